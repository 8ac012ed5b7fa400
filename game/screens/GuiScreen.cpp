#include "screens/GuiScreen.h"

#include <algorithm>

#include "engine/colliders.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/world.h"
#include "screens/ScreenInput.h"

void GuiScreen::leerTouch() {
    if ((input().backPressed() || input().keyDown(engine::Key::Cancel)) && !closing()) back();
    for (const engine::Vec3& position : ScreenInput::endedTouches(input())) OnPointer(position);
    readHighlightKeys();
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

void GuiScreen::readHighlightKeys() {
    using engine::Key;
    const bool back = input().keyDown(Key::Left) || input().keyDown(Key::Up);
    const bool next = input().keyDown(Key::Right) || input().keyDown(Key::Down);
    const bool press = input().keyDown(Key::Confirm);
    if (closing() || (!back && !next && !press)) {
        placeMarker();
        return;
    }
    // Only buttons a tap could reach: shown ones.
    std::vector<Button> usable = buttons();
    std::erase_if(usable, [](const Button& b) { return !b.object || !b.object->activeInHierarchy(); });
    if (usable.empty()) return;
    const auto at =
        std::find_if(usable.begin(), usable.end(), [&](const Button& b) { return b.object == highlighted(); });
    const int count = static_cast<int>(usable.size());
    if (at == usable.end()) {
        _highlighted = usable.front().object;  // the first key shows where the highlight is
    } else if (back != next) {
        const int index = static_cast<int>(at - usable.begin());
        _highlighted = usable[static_cast<std::size_t>((index + (next ? 1 : count - 1)) % count)].object;
    } else if (press) {
        // As a tap on it would: every button that is this object acts.
        engine::Object* pressed = at->object;
        for (const Button& b : usable)
            if (b.object == pressed) b.action();
    }
    placeMarker();
}

void GuiScreen::placeMarker() {
    engine::Object* button = highlighted();
    if (!button || closing() || !button->activeInHierarchy()) {
        if (engine::Object* marker = _marker.get()) marker->setActive(false);
        return;
    }
    if (!_marker) {
        _marker = world().instantiate({"GuiHighlight"}, &object());
        if (!_marker) return;
    }
    float halfHeight = 0.0f;
    if (const auto* box = button->getComponent<engine::BoxCollider>())
        halfHeight = 0.5f * box->size().y * button->lossyScale().y;
    engine::Object* marker = _marker.get();
    marker->setActive(true);
    // The marker's root sits on the button's top edge, where it stays on screen for a button at any
    // side; its template places the pointer from there.
    marker->setPosition(button->position() + button->up() * halfHeight);
}

void GuiScreen::close() {
    world().destroy(&object());
}
