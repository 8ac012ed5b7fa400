#include "screens/GuiScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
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
    const engine::Vec2 step((input().keyDown(Key::Right) ? 1.0f : 0.0f) - (input().keyDown(Key::Left) ? 1.0f : 0.0f),
                            (input().keyDown(Key::Up) ? 1.0f : 0.0f) - (input().keyDown(Key::Down) ? 1.0f : 0.0f));
    const bool arrow = input().keyDown(Key::Left) || input().keyDown(Key::Right) || input().keyDown(Key::Up) ||
                       input().keyDown(Key::Down);
    const bool press = input().keyDown(Key::Confirm);
    if (closing() || (!arrow && !press)) {
        placeMarker();
        return;
    }
    // Only buttons a tap could reach: shown ones.
    std::vector<Button> usable = buttons();
    std::erase_if(usable, [](const Button& b) { return !b.object || !b.object->activeInHierarchy(); });
    if (usable.empty()) return;
    const auto at =
        std::find_if(usable.begin(), usable.end(), [&](const Button& b) { return b.object == highlighted(); });
    if (at == usable.end()) {
        _highlighted = usable.front().object;  // the first key shows where the highlight is
    } else if (arrow) {
        if (engine::Object* next = neighbour(*at->object, step, usable)) _highlighted = next;
    } else {
        // As a tap on it would: every button that is this object acts.
        engine::Object* pressed = at->object;
        for (const Button& b : usable)
            if (b.object == pressed) b.action();
    }
    placeMarker();
}

// The arrows go where they point on the screen: of the buttons that lie that way from `from`, the
// nearest, a button off to the side counting as further than one straight ahead. Screens are laid
// out in rows, so left and right keep to buttons about level with `from`, while up and down go to
// the nearest row that way (buttons within a twentieth of the screen's height of the nearest one)
// and there to the button nearest across (the left one of two as near, as a row is read), so that a
// pair of half-width buttons under a wide one is not skipped for a button straight below them. None
// that way (or opposite arrows together): the
// highlight stays.
engine::Object* GuiScreen::neighbour(const engine::Object& from, engine::Vec2 direction,
                                     const std::vector<Button>& usable) {
    const engine::Camera* camera = engine::Camera::find(world(), ScreenInput::kGuiCamera);
    if (!camera || (direction.x == 0.0f && direction.y == 0.0f)) return nullptr;
    const engine::Vec2 dir = direction / std::sqrt(direction.x * direction.x + direction.y * direction.y);
    const auto onScreen = [&](const engine::Object& o) {
        const engine::Vec3 p = camera->worldToScreenPoint(o.position());
        return engine::Vec2(p.x, p.y);
    };
    const engine::Vec2 origin = onScreen(from);
    constexpr float kSideWeight = 2.0f;
    constexpr float kSameRowPixels = 1.0f;  // buttons level with `from` are not "above" or "below" it
    const bool vertical = dir.x == 0.0f;
    const float rowPixels = 0.05f * input().screenSize().y;
    constexpr float kTiePixels = 0.5f;
    struct Candidate {
        engine::Object* object;
        float along, side, x;
    };
    std::vector<Candidate> candidates;
    float nearestRow = INFINITY;
    for (const Button& b : usable) {
        if (b.object == &from) continue;
        const engine::Vec2 offset = onScreen(*b.object) - origin;
        const float along = offset.x * dir.x + offset.y * dir.y;
        const float side = std::fabs(offset.x * dir.y - offset.y * dir.x);
        if (along <= kSameRowPixels || (dir.y == 0.0f && side >= along)) continue;
        candidates.push_back({b.object, along, side, offset.x});
        nearestRow = std::min(nearestRow, along);
    }
    const Candidate* best = nullptr;
    float bestScore = 0.0f;
    for (const Candidate& c : candidates) {
        if (vertical && c.along > nearestRow + rowPixels) continue;
        const float score = vertical ? c.side : c.along + kSideWeight * c.side;
        const bool tie = best && std::fabs(score - bestScore) <= kTiePixels;
        if (!best || (tie ? c.x < best->x : score < bestScore)) {
            best = &c;
            bestScore = score;
        }
    }
    return best ? best->object : nullptr;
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
