#pragma once
// How screens read the touch screen: a tap counts when the finger lifts, and the object under it is
// found by a ray from a camera picked by its name.
#include <string_view>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace ScreenInput {

// The camera that draws the screens and the reach of its rays.
inline constexpr std::string_view kGuiCamera = "Gui Camera";
inline constexpr float kGuiRayLength = 20.0f;

// The positions (x, y in pixels, z = 0) of the touches that ended this frame, in the platform's order.
std::vector<engine::Vec3> endedTouches(const engine::Input& input);

// The object whose collider the ray through `position` hits first, trying every enabled camera named
// `cameraName` in camera order until one ray hits; nullptr when none does.
engine::Object* objectUnder(engine::World& world, const engine::Vec3& position, std::string_view cameraName,
                            float maxDistance);

}  // namespace ScreenInput
