#pragma once
// The animation state machine of one animated object. Its controller (assets/animations/NAME.json)
// holds clips that key the local position, Euler rotation, scale and visibility of the object's
// descendants by path of names, the parameters, the states and the transitions between them.
//
// The animator steps once per frame after the updates, with the scaled frame time (or the real one
// when "unscaledTime" is set), and only while its object is active and it is enabled. Each step
// advances the current state, raises the clip events it passed, takes at most one transition and
// sets the pose. Triggers stay set until a transition uses them or resetTrigger clears them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"

namespace engine {

struct AnimatorController;
struct AnimatorTransition;
enum class ParameterKind;

// A controller named in authored data ("Skater" for assets/animations/Skater.json). Reading it
// loads and checks the controller: a missing or malformed one fails loading.
struct AnimatorControllerRef {
    std::string name;
    std::shared_ptr<const AnimatorController> controller;
};

template <>
struct FieldTraits<AnimatorControllerRef> {
    static void read(const Json& j, AnimatorControllerRef& v, RefResolver& r);
    static Json write(const AnimatorControllerRef& v) { return v.name.empty() ? Json() : Json(v.name); }
};

// Authored fields: "controller", "speed", "unscaledTime", and "state" / "normalizedTime" (where it
// starts; the dump shows where it stands).
class Animator : public Behaviour {
    ENGINE_BEHAVIOUR(Animator)
public:
    static void reflect(TypeBuilder& t);

    // Parameters. An unknown name, or one of another kind, is logged and ignored.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    // Goes to the state at once, at `normalizedTime` of its clip, and sets its pose.
    void play(std::string_view state, float normalizedTime = 0.0f);

    // Multiplies the speed of every state (1 by default). Negative or non-finite values are refused.
    void setSpeed(float speed);
    float speed() const { return _speed; }
    // The speed of one state, over its authored one, for this animator only.
    void setStateSpeed(std::string_view state, float speed);
    float stateSpeed(std::string_view state) const;

    // "" without a controller.
    const std::string& currentStateName() const { return _state; }
    bool isInState(std::string_view state) const { return _ref.controller && _state == state; }
    // 0..1 of the current state's clip; a looping clip starts over at 0.
    float normalizedTime() const { return _time; }

    // Called by the animation system with this frame's time.
    void step(float scaledDeltaTime, float unscaledDeltaTime);

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Bound {  // the animated objects of one clip, curve by curve
        std::vector<Handle<Object>> targets;
    };

    int parameterOf(std::string_view name, ParameterKind kind) const;
    void enter(int state, float normalizedTime);
    // Advances the current state and raises the events passed; gives the window of normalized time
    // it covered, before a looping clip wraps.
    std::pair<float, float> advance(float deltaTime);
    bool conditionsHold(const AnimatorTransition& t, float from, float to) const;
    void takeTransitions(float from, float to);
    void applyPose();
    void bind();

    void raise(const std::string& method, const std::string& clip);

    AnimatorControllerRef _ref;
    float _speed = 1.0f;
    bool _unscaledTime = false;
    std::string _state;
    float _time = 0.0f;

    int _current = -1;
    std::vector<float> _values;       // one per parameter; triggers and bools hold 0 or 1
    std::vector<float> _stateSpeeds;  // one per state
    std::vector<Bound> _bound;        // one per clip
};

}  // namespace engine
