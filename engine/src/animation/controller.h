#pragma once
// An animator controller: the clips, parameters, states and transitions of one animation state
// machine, read from assets/animations/NAME.json and shared by every Animator that names it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/reflect.h"

namespace engine {

enum class AnimatedProperty { Position, Rotation, Scale, Active };

struct AnimationKey {
    float time = 0.0f;  // seconds from the clip's start
    Vec3 value{0.0f};   // Active keys hold 1 (shown) or 0 (hidden) in x
};

// One property of one object, found by its path of names from the animator's object.
struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;  // at least one, in ascending time

    // Position, rotation (Euler degrees) and scale interpolate linearly and hold their end values;
    // Active holds each key until the next.
    Vec3 sample(float time) const;
};

struct AnimationEvent {
    float normalizedTime = 1.0f;  // 0..1 of the clip
    std::string method;           // a registered method of a behaviour on the animator's object
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds, above 0
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;
};

enum class ParameterKind { Trigger, Float, Bool };

struct AnimatorParameter {
    std::string name;
    ParameterKind kind = ParameterKind::Float;
    float defaultValue = 0.0f;  // bools and triggers: 0 or 1
};

enum class ConditionKind { Trigger, Greater, Less, IsTrue, IsFalse };

struct TransitionCondition {
    int parameter = 0;
    ConditionKind kind = ConditionKind::Trigger;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<TransitionCondition> conditions;
    std::optional<float> exitTime;     // normalized time of the source state's clip
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    int clip = 0;
    float speed = 1.0f;
};

struct AnimatorController {
    std::string name;
    std::string file;  // "animations/NAME.json", for messages
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // in authored order; any-state ones are tried first
    int defaultState = 0;

    int findState(std::string_view state) const;          // -1 when absent
    int findParameter(std::string_view parameter) const;  // -1 when absent
};

// Checks everything and throws AssetError naming `file` and the key at the first fault.
AnimatorController parseAnimatorController(const Json& j, const std::string& name, const std::string& file);

}  // namespace engine
