/*
 * Plays one controller's state machine on an object: each step moves the current state's clip
 * forward, raises the clip events it passed, takes at most one transition and writes the sampled
 * curves to the bound objects. The controller is shared and never changed here; what differs per
 * animator (parameter values, state speeds, current state, time) is kept in members indexed like
 * the controller's lists. onCreate must fill those lists and bind the curves before a step or a
 * setter can index them. Setters only store values, which the next step's transitions read, while
 * play() changes state and pose at once.
 */
#include "engine/animator.h"

#include <algorithm>
#include <cmath>

#include "animation/animation_system.h"
#include "engine/assert.h"
#include "engine/log.h"
#include "engine/object.h"

namespace engine {
namespace {

AnimationSystem* animationOf(World& world) {
    AnimationSystem* system = world.system<AnimationSystem>();
    ENGINE_ASSERT(system != nullptr);
    return system;
}

// Whether normalized time `n` lies in the window (from, to] the clip just played; a looping clip
// passes each point once per cycle, and at most once per frame however fast it plays.
bool passed(float n, float from, float to, bool loop) {
    // Time that did not move passes nothing, so a paused clip, or one held at its end, does not
    // raise the same events each frame.
    if (to <= from) return false;
    // The window leaves out its start, so without this case a point at 0 would be missed when a
    // clip begins.
    if (n == 0.0f && from == 0.0f) return true;  // the first frame of the clip
    if (from < n && n <= to) return true;
    // `to` is not wrapped, so a point of the next cycle is looked for one higher: from 0.9 to 1.2,
    // an event at 0.1 counts as 1.1 and is passed. A window of a whole cycle or more holds every
    // point.
    return loop && (to - from >= 1.0f || (from < n + 1.0f && n + 1.0f <= to));
}

}  // namespace

void FieldTraits<AnimatorControllerRef>::read(const Json& j, AnimatorControllerRef& v, RefResolver& r) {
    v = {};
    if (j.is_null()) return;
    if (!j.is_string() || j.get<std::string>().empty())
        throw AssetError("expected the name of a controller under animations/");
    v.name = j.get<std::string>();
    // Read outside a world the controller is loaded when the animator is created.
    if (World* world = r.world()) v.controller = animationOf(*world)->controller(v.name);
}

void Animator::reflect(TypeBuilder& t) {
    t.field("controller", &Animator::_ref);
    t.field("speed", &Animator::_speed);
    t.field("unscaledTime", &Animator::_unscaledTime);
    // Both the authored start and the running state: onCreate looks this name up, and enter()
    // rewrites it at each change.
    t.field("state", &Animator::_state);
    t.field("normalizedTime", &Animator::_time);
}

// Without a usable controller the animator stays alive but idle: the fault is logged, and step()
// and the name lookups test for the null controller.
void Animator::onCreate() {
    if (!_ref.controller && !_ref.name.empty()) {
        try {
            _ref.controller = animationOf(world())->controller(_ref.name);
        } catch (const AssetError& e) {
            log::error("Animator '" + object().name() + "': " + e.what());
        }
    }
    // A negative speed would move time backwards, which passed() and the clamp at a clip's end do
    // not handle.
    if (!std::isfinite(_speed) || _speed < 0.0f) {
        log::error("Animator '" + object().name() + "': refused the authored speed; it plays at 1");
        _speed = 1.0f;
    }
    const AnimatorController* c = _ref.controller.get();
    if (!c) {
        _state.clear();
        _time = 0.0f;
        return;
    }
    // Appending in the controller's order makes a parameter's or state's index there valid here
    // too; both lists must be empty at this point.
    for (const AnimatorParameter& p : c->parameters) _values.push_back(p.defaultValue);
    for (const AnimatorState& s : c->states) _stateSpeeds.push_back(s.speed);
    int start = c->defaultState;
    if (!_state.empty()) {
        start = c->findState(_state);
        if (start < 0) {
            log::warning("Animator '" + object().name() + "': no state '" + _state + "' to start in; it starts in '" +
                         c->states[c->defaultState].name + "'");
            start = c->defaultState;
        }
    }
    // Must come before applyPose(), which indexes the targets made here.
    bind();
    enter(start, std::isfinite(_time) ? std::clamp(_time, 0.0f, 1.0f) : 0.0f);
    applyPose();
}

void Animator::onEnable() {
    if (AnimationSystem* system = animationOf(world())) system->add(*this);
}

void Animator::onDisable() {
    if (AnimationSystem* system = animationOf(world())) system->remove(*this);
}

// Looks each curve's path up once, so that posing needs no search by name. A path that is not
// found still gets an entry, which keeps target i beside curve i.
void Animator::bind() {
    const AnimatorController& c = *_ref.controller;
    _bound.resize(c.clips.size());
    for (std::size_t k = 0; k < c.clips.size(); ++k)
        for (const AnimationCurve& curve : c.clips[k].curves) {
            Object* target = object().findChild(curve.path);
            if (!target)
                log::warning("Animator '" + object().name() + "': clip '" + c.clips[k].name + "' of " + c.file +
                             " animates '" + curve.path + "', which is not below this object");
            _bound[k].targets.emplace_back(target);
        }
}

// Gives the index shared by the controller's parameters and _values, or -1 after a warning when
// there is no controller, no such name or another kind. Callers then leave the values alone or
// return a default.
int Animator::parameterOf(std::string_view name, ParameterKind kind) const {
    // Indexed by ParameterKind, so the order must follow that enum.
    static const char* const kinds[] = {"a trigger", "a float", "a bool"};
    const AnimatorController* c = _ref.controller.get();
    const int p = c ? c->findParameter(name) : -1;
    if (p < 0) {
        log::warning("Animator '" + object().name() + "': no parameter '" + std::string(name) + "'");
        return -1;
    }
    if (c->parameters[p].kind != kind) {
        log::warning("Animator '" + object().name() + "': parameter '" + std::string(name) + "' is not " +
                     kinds[static_cast<int>(kind)]);
        return -1;
    }
    return p;
}

// The trigger stays set over any number of frames until a transition that names it is taken or
// resetTrigger() clears it; setting it twice before that counts once.
void Animator::setTrigger(std::string_view name) {
    if (const int p = parameterOf(name, ParameterKind::Trigger); p >= 0) _values[p] = 1.0f;
}

void Animator::resetTrigger(std::string_view name) {
    if (const int p = parameterOf(name, ParameterKind::Trigger); p >= 0) _values[p] = 0.0f;
}

void Animator::setFloat(std::string_view name, float value) {
    if (!std::isfinite(value)) {
        log::error("Animator '" + object().name() + "': refused a value of '" + std::string(name) +
                   "' that is not finite");
        return;
    }
    if (const int p = parameterOf(name, ParameterKind::Float); p >= 0) _values[p] = value;
}

float Animator::getFloat(std::string_view name) const {
    const int p = parameterOf(name, ParameterKind::Float);
    return p >= 0 ? _values[p] : 0.0f;
}

void Animator::setBool(std::string_view name, bool value) {
    if (const int p = parameterOf(name, ParameterKind::Bool); p >= 0) _values[p] = value ? 1.0f : 0.0f;
}

bool Animator::getBool(std::string_view name) const {
    const int p = parameterOf(name, ParameterKind::Bool);
    return p >= 0 && _values[p] > 0.5f;
}

// Asks the controller directly instead of through parameterOf(), so an absent name gives no
// warning and any kind will do.
bool Animator::hasParameter(std::string_view name) const {
    return _ref.controller && _ref.controller->findParameter(name) >= 0;
}

// Naming the current state restarts it. Events before the given time are not raised, since only
// advance() raises them.
void Animator::play(std::string_view state, float normalizedTime) {
    const int s = _ref.controller ? _ref.controller->findState(state) : -1;
    if (s < 0) {
        log::warning("Animator '" + object().name() + "': no state '" + std::string(state) + "' to play");
        return;
    }
    enter(s, std::isfinite(normalizedTime) ? std::clamp(normalizedTime, 0.0f, 1.0f) : 0.0f);
    applyPose();
}

// Zero is accepted and freezes the clip; transitions are still tried each frame.
void Animator::setSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0.0f) {
        log::error("Animator '" + object().name() + "': refused speed " + std::to_string(speed));
        return;
    }
    _speed = speed;
}

// Changes this animator's own copy of the speed; the controller's authored value, shared with
// other animators, stays as it was.
void Animator::setStateSpeed(std::string_view state, float speed) {
    const int s = _ref.controller ? _ref.controller->findState(state) : -1;
    if (s < 0) {
        log::warning("Animator '" + object().name() + "': no state '" + std::string(state) + "' to set the speed of");
        return;
    }
    if (!std::isfinite(speed) || speed < 0.0f) {
        log::error("Animator '" + object().name() + "': refused speed " + std::to_string(speed) + " of state '" +
                   std::string(state) + "'");
        return;
    }
    _stateSpeeds[s] = speed;
}

float Animator::stateSpeed(std::string_view state) const {
    const int s = _ref.controller ? _ref.controller->findState(state) : -1;
    return s >= 0 ? _stateSpeeds[s] : 0.0f;
}

// Sets index, name and time together so that they agree. It does not touch the objects: the caller
// applies the pose afterwards.
void Animator::enter(int state, float normalizedTime) {
    // States come from the controller's own lists, checked when it was loaded.
    ENGINE_ASSERT(state >= 0 && static_cast<std::size_t>(state) < _ref.controller->states.size());
    _current = state;
    _state = _ref.controller->states[state].name;
    _time = normalizedTime;
}

void Animator::step(float scaledDeltaTime, float unscaledDeltaTime) {
    if (!_ref.controller) return;
    // Remembered because an event raised inside advance() may call play().
    const int before = _current;
    const auto [from, to] = advance(_unscaledTime ? unscaledDeltaTime : scaledDeltaTime);
    if (!isActiveAndEnabled() || object().destroying()) return;  // an event switched it off
    // An event that chose a state itself has the last word this frame.
    if (_current == before) takeTransitions(from, to);
    applyPose();
}

// Returns the window of normalized time just played, with its end not wrapped, so that exit times
// can be tested against the same window as the events.
std::pair<float, float> Animator::advance(float deltaTime) {
    const AnimatorController& c = *_ref.controller;
    const AnimationClip& clip = c.clips[c.states[_current].clip];
    const float from = _time;
    // Seconds become a share of the clip: 0.1 s at speed 1 and state speed 2 in a clip of 0.5 s
    // adds 0.4.
    float to = from + deltaTime * _speed * _stateSpeeds[_current] / clip.length;
    if (!std::isfinite(to)) to = from + 1.0f;  // speeds so large they overflow play one whole cycle
    if (!clip.loop) to = std::min(to, 1.0f);
    // Stored before the events are raised, so that a receiver's play() is not overwritten. A
    // looping clip that reached 1.2 goes on from 0.2.
    _time = clip.loop ? to - std::floor(to) : to;
    // Which events are due depends only on the clip and the times above, never on what a receiver does.
    for (const AnimationEvent& e : clip.events) {
        if (!passed(e.normalizedTime, from, to, clip.loop)) continue;
        raise(e.method, clip.name);
        if (!isActiveAndEnabled() || object().destroying()) break;
    }
    return {from, to};
}

void Animator::raise(const std::string& method, const std::string& clip) {
    bool received = false;
    // Receivers may add behaviours to the object: walk by index.
    const auto& behaviours = object().behaviours();
    // The size is read again on each pass, so a behaviour added at the end by a receiver is
    // visited too.
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour& b = *behaviours[i];
        if (!b.type().findMethod(method)) continue;
        received = true;
        b.callMethod(method);
    }
    if (!received)
        log::warning("Animator '" + object().name() + "': no behaviour of the object receives the event '" + method +
                     "' of clip '" + clip + "'");
}

// The exit time and all conditions must hold together; a transition with neither holds at once.
bool Animator::conditionsHold(const AnimatorTransition& t, float from, float to) const {
    if (t.exitTime) {
        const AnimationClip& clip = _ref.controller->clips[_ref.controller->states[_current].clip];
        // A looping clip must cross the exit time in this very frame: with 0.8, the window 0.7 to
        // 0.9 counts and 0.9 to 1.1 does not. A clip that does not loop stays past it, so
        // conditions met later can still take the transition.
        const bool reached = clip.loop ? passed(*t.exitTime, from, to, true) : _time >= *t.exitTime;
        if (!reached) return false;
    }
    for (const TransitionCondition& cond : t.conditions) {
        const float v = _values[cond.parameter];
        switch (cond.kind) {
            case ConditionKind::Trigger:
            case ConditionKind::IsTrue:
                if (v < 0.5f) return false;
                break;
            case ConditionKind::IsFalse:
                if (v > 0.5f) return false;
                break;
            // Both comparisons are strict: a value equal to the threshold is neither greater nor
            // less.
            case ConditionKind::Greater:
                if (!(v > cond.threshold)) return false;
                break;
            case ConditionKind::Less:
                if (!(v < cond.threshold)) return false;
                break;
        }
    }
    return true;
}

// The first transition in the list that holds wins and ends the search, so the list's order is the
// priority.
void Animator::takeTransitions(float from, float to) {
    const AnimatorController& c = *_ref.controller;
    for (const AnimatorTransition& t : c.transitions) {
        if (t.from != AnimatorTransition::kAnyState && t.from != _current) continue;
        // Otherwise a condition that stays true, such as a bool, would restart the state every
        // frame.
        if (t.from == AnimatorTransition::kAnyState && t.to == _current && !t.canTransitionToSelf) continue;
        if (!conditionsHold(t, from, to)) continue;
        // Only the taken transition uses up its triggers; those of transitions that did not hold
        // stay set for later frames.
        for (const TransitionCondition& cond : t.conditions)
            if (cond.kind == ConditionKind::Trigger) _values[cond.parameter] = 0.0f;
        // The new state starts at its beginning; time played beyond the exit point is not carried
        // over.
        enter(t.to, 0.0f);
        return;
    }
}

// Needs a valid _current and the targets from bind(). It writes only the properties the current
// clip has curves for; others keep what they last held.
void Animator::applyPose() {
    const AnimatorController& c = *_ref.controller;
    const int clipIndex = c.states[_current].clip;
    const AnimationClip& clip = c.clips[clipIndex];
    // Keys are in seconds: time 0.25 of a 2 s clip samples at 0.5 s.
    const float seconds = _time * clip.length;
    for (std::size_t i = 0; i < clip.curves.size(); ++i) {
        Object* target = _bound[clipIndex].targets[i].get();
        if (!target) continue;
        const Vec3 v = clip.curves[i].sample(seconds);
        switch (clip.curves[i].property) {
            case AnimatedProperty::Position:
                target->setLocalPosition(v);
                break;
            case AnimatedProperty::Rotation:
                target->setLocalEulerAngles(v);
                break;
            case AnimatedProperty::Scale:
                target->setLocalScale(v);
                break;
            case AnimatedProperty::Active:
                target->setActive(v.x > 0.5f);
                break;
        }
    }
}

}  // namespace engine
