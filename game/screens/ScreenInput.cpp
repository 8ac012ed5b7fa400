#include "screens/ScreenInput.h"

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/world.h"

namespace ScreenInput {

std::vector<engine::Vec3> endedTouches(const engine::Input& input) {
    std::vector<engine::Vec3> ended;
    for (const engine::Touch& t : input.touches())
        if (t.phase == engine::TouchPhase::Ended) ended.emplace_back(t.position.x, t.position.y, 0.0f);
    return ended;
}

engine::Object* objectUnder(engine::World& world, const engine::Vec3& position, std::string_view cameraName,
                            float maxDistance) {
    // Kept from call to call: a tap on a button allocates nothing.
    thread_local std::vector<engine::Camera*> cameras;
    engine::Camera::collectCameras(world, cameras);
    for (engine::Camera* camera : cameras) {
        if (camera->object().name() != cameraName) continue;
        const engine::Ray ray = camera->screenPointToRay({position.x, position.y});
        if (auto hit = engine::physics(world).raycast(ray, maxDistance)) return hit->object;
    }
    return nullptr;
}

}  // namespace ScreenInput
