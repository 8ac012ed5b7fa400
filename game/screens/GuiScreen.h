#pragma once
// The common kind of screen: every frame it reads the back key and the lifted touches (leerTouch);
// a lifted touch finds the object under it through the GUI camera and runs the action of every
// button that is that object (OnPointer). Screens list their buttons in their fixed order of testing.
//
// Without a touch screen (a keyboard, a gamepad) the same buttons are reached through a highlight:
// the first key puts it on the first button, then the arrows (the d-pad) move it to the nearest
// button the arrow points at on the screen, Confirm (Enter, the pad's A) presses the highlighted
// one, and Cancel (the pad's B) is the back key. The highlight is a marker made from the
// "GuiHighlight" template above the button.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"

class GuiScreen : public engine::Behaviour {
public:
    void leerTouch();
    void OnPointer(const engine::Vec3& position);
    // The back key's action; a screen without one reads the key and ignores it.
    virtual void back() {}

    // The button the highlight is on, or nullptr before the first arrow or Confirm.
    engine::Object* highlighted() const { return _highlighted.get(); }

protected:
    struct Button {
        engine::Object* object;
        std::function<void()> action;
    };
    // The screen's buttons in the order they are tested.
    virtual std::vector<Button> buttons() = 0;

    // A screen whose object is going away this frame takes no further taps or back presses: a second
    // finger on the same button must not, for instance, end the run twice.
    bool closing() const { return object().destroying(); }
    void close();

private:
    void readHighlightKeys();
    engine::Object* neighbour(const engine::Object& from, engine::Vec2 direction, const std::vector<Button>& usable);
    void placeMarker();

    engine::Handle<engine::Object> _highlighted;
    engine::Handle<engine::Object> _marker;
};
