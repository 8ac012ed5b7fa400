#pragma once
// Keeps a screen element at the edge it belongs to, whatever the screen's shape, and clear of the
// strips the system keeps (a camera cut-out, a gesture bar). The element is authored on the designed
// view of its GUI camera (`_designHalfHeight` above and below the camera's axis, `_designHalfWidth`
// to each side). On a taller or wider screen it keeps its authored distance from the screen's edge;
// an inset at that edge moves it in by as much as the inset is wider than the free room the design
// leaves between the element and the edge (`_roomY` at the top or bottom, `_roomX` at the side).
// Elements that share an edge and a room move together. The camera must be orthographic and
// unrotated, the element's parents unscaled.
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"

class EdgeAnchor : public engine::Behaviour {
    ENGINE_BEHAVIOUR(EdgeAnchor)
public:
    static void reflect(engine::TypeBuilder& t);

    // Moves the element to its place for the current screen and insets.
    void place();

protected:
    void onCreate() override;
    void onLateUpdate() override;

private:
    std::string _camera = "Gui Camera";
    int _vertical = 0;    // +1 top, -1 bottom, 0 keeps the authored height
    int _horizontal = 0;  // +1 right, -1 left, 0 keeps the authored x
    float _designHalfHeight = 5.0f;
    float _designHalfWidth = 2.8125f;
    float _roomY = 0.0f;
    float _roomX = 0.0f;
    engine::Vec3 _authored{0.0f};  // the authored local position
    bool _created = false;
};
