#include "screens/ScreenInput.h"

#include <optional>
#include <utility>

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
    // The cameras of that name are asked in drawing order (by depth, then by creation), found one by
    // one without a list: a scene holds only a few cameras, and a tap then allocates nothing.
    using Order = std::pair<int, int>;
    std::optional<Order> asked;
    for (;;) {
        engine::Camera* next = nullptr;
        Order nextOrder;
        int created = 0;
        world.forEachOfType<engine::Camera>([&](engine::Camera& camera) {
            const Order order{camera.depth(), created++};
            if (!camera.enabled() || camera.object().destroying() || camera.object().name() != cameraName) return;
            if ((asked && order <= *asked) || (next && nextOrder < order)) return;
            next = &camera;
            nextOrder = order;
        });
        if (!next) return nullptr;
        const engine::Ray ray = next->screenPointToRay({position.x, position.y});
        if (auto hit = engine::physics(world).raycast(ray, maxDistance)) return hit->object;
        asked = nextOrder;
    }
}

}  // namespace ScreenInput
