#include "animation/animation_system.h"

#include <algorithm>

namespace engine {

std::shared_ptr<const AnimatorController> AnimationSystem::controller(const std::string& name) {
    if (auto found = _controllers.find(name); found != _controllers.end()) return found->second;
    const std::string file = "animations/" + name + ".json";
    const std::optional<std::string> text = _world.assets().readFile(file);
    if (!text) throw AssetError(file + ": file is missing");
    Json j;
    try {
        j = Json::parse(*text);
    } catch (const Json::exception& e) {  // a syntax fault, or a number beyond a double's range
        throw AssetError(file + ": malformed JSON: " + e.what());
    }
    auto parsed = std::make_shared<const AnimatorController>(parseAnimatorController(j, name, file));
    _controllers.emplace(name, parsed);
    return parsed;
}

void AnimationSystem::add(Animator& animator) {
    _animators.emplace_back(&animator);
}

void AnimationSystem::remove(Animator& animator) {
    std::erase_if(_animators, [&](const Handle<Animator>& h) { return h.get() == &animator || !h; });
}

void AnimationSystem::physicsStep(float scaledDeltaTime) {
    // Clip events may enable or disable animators: walk a copy and skip those that stopped. The copy
    // keeps its storage from frame to frame, so that a frame allocates nothing here.
    _stepping.assign(_animators.begin(), _animators.end());
    const float unscaled = _world.time().unscaledDeltaTime;
    for (const Handle<Animator>& h : _stepping)
        if (Animator* a = h.get(); a && a->isActiveAndEnabled() && !a->object().destroying())
            a->step(scaledDeltaTime, unscaled);
}

}  // namespace engine
