#pragma once
// The common kind of screen: every frame it reads the back key and the lifted touches (leerTouch);
// a lifted touch finds the object under it through the GUI camera and runs the action of every
// button that is that object (OnPointer). Screens list their buttons in their fixed order of testing.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"

class GuiScreen : public engine::Behaviour {
public:
    void leerTouch();
    void OnPointer(const engine::Vec3& position);
    // The back key's action; a screen without one reads the key and ignores it.
    virtual void back() {}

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
};
