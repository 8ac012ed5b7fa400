#include "screens/GuiScreen.h"

#include "engine/object.h"
#include "engine/world.h"
#include "screens/ScreenInput.h"

void GuiScreen::leerTouch() {
    if (input().backPressed() && !closing()) back();
    for (const engine::Vec3& position : ScreenInput::endedTouches(input())) OnPointer(position);
}

void GuiScreen::OnPointer(const engine::Vec3& position) {
    if (closing()) return;
    engine::Object* hit =
        ScreenInput::objectUnder(world(), position, ScreenInput::kGuiCamera, ScreenInput::kGuiRayLength);
    if (!hit) return;
    // Every button is compared, even after an action has closed the screen: the list was taken before.
    for (const Button& b : buttons())
        if (b.object && b.object == hit) b.action();
}

void GuiScreen::close() {
    world().destroy(&object());
}
