#pragma once
// What the bottom of the picture shows: rays from the main camera through the bottom corners and the
// bottom centre of the screen, tried against every drawn box of the live street segments (the street
// has no colliders; its pieces are boxes laid without rotation). A ray that meets none of them within
// the camera's reach shows the sky where the street should be.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/CameraController.h"
#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/object.h"
#include "engine/world.h"

namespace run_test {

// The distance along the ray to the box, or a negative value when it misses.
inline float rayMeetsBox(const engine::Ray& ray, const engine::Vec3& low, const engine::Vec3& high) {
    float near = 0.0f, far = 1e30f;
    for (int a = 0; a < 3; ++a) {
        const float d = ray.direction[a];
        if (std::fabs(d) < 1e-9f) {
            if (ray.origin[a] < low[a] || ray.origin[a] > high[a]) return -1.0f;
            continue;
        }
        float t0 = (low[a] - ray.origin[a]) / d, t1 = (high[a] - ray.origin[a]) / d;
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return -1.0f;
    }
    return near;
}

inline bool meetsStreet(engine::World& world, const engine::Ray& ray, float reach) {
    engine::Object* streets = world.find("Streets");
    if (!streets) return false;
    // Newest first: the bottom of the picture lies near the skater, on the segment under it or the next.
    const std::vector<engine::Object*> segments = streets->children();
    for (auto s = segments.rbegin(); s != segments.rend(); ++s) {
        // Segments and their pieces are laid without rotation or scale.
        const engine::Vec3 start = (*s)->position();
        for (engine::Object* piece : (*s)->children()) {
            const auto* mesh = piece->getComponent<engine::MeshRenderer>();
            if (!mesh) continue;
            const engine::Vec3 centre = start + piece->localPosition();
            const engine::Vec3 half = mesh->size() * 0.5f;
            const float t = rayMeetsBox(ray, centre - half, centre + half);
            if (t >= 0.0f && t <= reach) return true;
        }
    }
    return false;
}

// The bottom-left, bottom-centre and bottom-right pixels of the screen.
inline std::array<engine::Vec2, 3> bottomPixels(const engine::Camera& camera) {
    const engine::Vec4 r = camera.pixelRect();
    return {engine::Vec2{r.x, r.y}, engine::Vec2{r.x + r.z * 0.5f, r.y}, engine::Vec2{r.x + r.z, r.y}};
}

// For every view of the main camera's rig (the camera is put back on the player's view afterwards):
// a line for each bottom pixel that shows no street, naming the view and the pixel. Empty: street
// under the whole bottom edge of every view.
inline std::vector<std::string> holesUnderViews(engine::World& world) {
    std::vector<std::string> holes;
    engine::Object* cameraObject = world.find("Main Camera");
    auto* camera = cameraObject ? cameraObject->getComponent<engine::Camera>() : nullptr;
    auto* rig = cameraObject ? cameraObject->getComponent<CameraController>() : nullptr;
    if (!camera || !rig) return {"no main camera with its rig"};
    const int chosen = rig->_indiceCamara;
    for (int view = 0; view < rig->viewCount(); ++view) {
        rig->_indiceCamara = view;
        rig->moveCamera();
        for (const engine::Vec2& pixel : bottomPixels(*camera))
            if (!meetsStreet(world, camera->screenPointToRay(pixel), camera->farClip()))
                holes.push_back("view " + std::to_string(view) + " pixel x " + std::to_string(pixel.x) +
                                " at camera z " + std::to_string(cameraObject->position().z));
    }
    rig->_indiceCamara = chosen;
    rig->moveCamera();
    return holes;
}

}  // namespace run_test
