/*
 * Recomputes an element's local position every late update from the camera's size, the screen size
 * and the safe area. Each result starts from the position stored at creation, not the current one,
 * so shifts do not add up over frames. Without an orthographic camera of the given name the
 * element stays where it is.
 */
#include "screens/EdgeAnchor.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/world.h"

void EdgeAnchor::reflect(engine::TypeBuilder& t) {
    t.field("_camera", &EdgeAnchor::_camera);
    t.field("_vertical", &EdgeAnchor::_vertical);
    t.field("_horizontal", &EdgeAnchor::_horizontal);
    t.field("_designHalfHeight", &EdgeAnchor::_designHalfHeight);
    t.field("_designHalfWidth", &EdgeAnchor::_designHalfWidth);
    t.field("_roomY", &EdgeAnchor::_roomY);
    t.field("_roomX", &EdgeAnchor::_roomX);
}

void EdgeAnchor::onCreate() {
    _authored = object().localPosition();
    _created = true;
    place();
}

void EdgeAnchor::onLateUpdate() {
    place();
}

void EdgeAnchor::place() {
    // Before onCreate the stored position is still zero, and placing from it would lose the
    // authored one.
    if (!_created) return;
    const engine::Camera* camera = engine::Camera::find(world(), _camera);
    if (!camera || !camera->orthographic()) return;
    const engine::Input& input = world().input();
    const engine::Vec2 screen = input.screenSize();
    const engine::Vec4 safe = input.safeArea();
    const float halfHeight = camera->orthographicSize();
    const float unitsPerPixel = 2.0f * halfHeight / std::max(camera->pixelRect().w, 1.0f);
    // How far the element moves toward the edge at `side` (+1 or -1): out to the screen's edge, then
    // in by the part of the inset its room does not take.
    const auto shift = [&](int side, float screenHalf, float designHalf, float insetPixels, float room) {
        if (side == 0) return 0.0f;
        // With 0.01 units per pixel, a 100-pixel inset is 1.0 unit; a room of 0.4 leaves 0.6. If
        // the screen half is 6 and the design half 5, the top element moves up 6 - 5 - 0.6 = 0.4.
        const float intrusion = std::max(0.0f, insetPixels * unitsPerPixel - room);
        return static_cast<float>(side) * (screenHalf - designHalf - intrusion);
    };
    // The safe area is x, y, width, height measured from the bottom left, so the top and right
    // insets are what remains.
    const float top = screen.y - safe.y - safe.w, bottom = safe.y;
    const float right = screen.x - safe.x - safe.z, left = safe.x;
    const float dx =
        shift(_horizontal, halfHeight * camera->aspect(), _designHalfWidth, _horizontal > 0 ? right : left, _roomX);
    const float dy = shift(_vertical, halfHeight, _designHalfHeight, _vertical > 0 ? top : bottom, _roomY);
    const engine::Vec3 local = _authored + engine::Vec3(dx, dy, 0.0f);
    if (local != object().localPosition()) object().setLocalPosition(local);
}
