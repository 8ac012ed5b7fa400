#include "scene/transform_history.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/assert.h"
#include "engine/object.h"
#include "scene/scene_access.h"

namespace engine {

void TransformHistory::remember(const std::vector<std::unique_ptr<Object>>& objects) {
    // A step between a blend and its restore would remember (and step from) in-between transforms.
    ENGINE_ASSERT(_replaced.empty());
    _remembered.clear();  // keeps its storage: no allocation per step once the scene has settled
    for (const auto& o : objects)
        _remembered.push_back({o->entityId().serial, o->localPosition(), o->localRotation(), o->localScale()});
}

bool TransformHistory::blend(const std::vector<std::unique_ptr<Object>>& objects, float blend) {
    ENGINE_ASSERT(_replaced.empty());  // the last blend's live transforms are not put back yet

    std::size_t next = 0;
    for (const auto& o : objects) {
        const std::uint32_t serial = o->entityId().serial;
        while (next < _remembered.size() && _remembered[next].serial < serial) ++next;  // gone since
        if (next == _remembered.size()) break;  // this one and all after it are new
        const Pose& was = _remembered[next];
        if (was.serial != serial) continue;
        const Vec3& position = o->localPosition();
        const Quat& rotation = o->localRotation();
        const Vec3& scale = o->localScale();
        if (was.position == position && was.rotation == rotation && was.scale == scale) continue;
        Pose between{serial, glm::mix(was.position, position, blend), glm::slerp(was.rotation, rotation, blend),
                     glm::mix(was.scale, scale, blend)};
        SceneAccess::swapLocalTransform(*o, between.position, between.rotation, between.scale);
        _replaced.emplace_back(o.get(), between);  // now holds the live transform
    }
    return !_replaced.empty();
}

void TransformHistory::restore() {
    for (auto& [object, live] : _replaced)
        SceneAccess::swapLocalTransform(*object, live.position, live.rotation, live.scale);
    _replaced.clear();
}

void TransformHistory::reserve(std::size_t objects) {
    if (objects <= _remembered.capacity()) return;
    // Doubling, as the vectors would: a scene that lays a few objects a frame moves them rarely.
    const std::size_t room = std::max(objects, 2 * _remembered.capacity());
    _remembered.reserve(room);
    _replaced.reserve(room);
}

}  // namespace engine
