#pragma once
// Steps the enabled animators of active objects once per frame, after the updates, and keeps the
// controllers read from assets/animations/ so that every animator naming one shares it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "animation/controller.h"
#include "engine/animator.h"
#include "engine/world.h"

namespace engine {

class AnimationSystem final : public System {
public:
    explicit AnimationSystem(World& world) : _world(world) {}

    // Throws AssetError naming the file and the key when the controller is missing or malformed.
    std::shared_ptr<const AnimatorController> controller(const std::string& name);

    void add(Animator& animator);
    void remove(Animator& animator);
    void physicsStep(float scaledDeltaTime) override;

private:
    World& _world;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> _controllers;
    std::vector<Handle<Animator>> _animators;  // in the order they were enabled
    std::vector<Handle<Animator>> _stepping;   // the animators of the frame being stepped
};

}  // namespace engine
