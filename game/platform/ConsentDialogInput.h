#pragma once
// How the consent dialogs find the button under a tap: a ray from the camera named "Main Camera",
// 50 units long.
#include <string_view>

#include "engine/math.h"
#include "screens/ScreenInput.h"

namespace ConsentDialogInput {

inline constexpr std::string_view kCamera = "Main Camera";
inline constexpr float kRayLength = 50.0f;

inline engine::Object* objectUnder(engine::World& world, const engine::Vec3& position) {
    return ScreenInput::objectUnder(world, position, kCamera, kRayLength);
}

}  // namespace ConsentDialogInput
