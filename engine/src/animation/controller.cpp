/*
 * Turns the JSON of an animation state machine into an AnimatorController and answers two later
 * needs: finding a state or parameter by name and sampling a curve at a time.
 * parseAnimatorController reads parameters, clips, states and transitions in that order, because
 * each section is checked against the ones before it and names become indexes into their vectors.
 * The read functions hand down a Reader and a growing key such as "clips.run.curves[0].keys[2]",
 * so the first fault throws an AssetError that names its place. Sampling does no checks of its own
 * and relies on what the parsing has refused.
 */
#include "animation/controller.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Where the reader stands, so that every fault names its file and key.
class Reader {
public:
    explicit Reader(const std::string& file) : _file(file) {}

    // Being [[noreturn]], it lets functions such as readProperty end on a call to it without a
    // return value, and lets code after a failed check count on the check.
    [[noreturn]] void fail(const std::string& key, const std::string& why) const {
        throw AssetError(_file + ": " + key + ": " + why);
    }
    // Hands its argument back so that a check and a use fit in one expression. The result refers
    // into the caller's Json and lives no longer than that.
    const Json& object(const Json& j, const std::string& key) const {
        if (!j.is_object()) fail(key, "expected an object");
        return j;
    }
    const Json& array(const Json& j, const std::string& key) const {
        if (!j.is_array()) fail(key, "expected an array");
        return j;
    }
    // An empty string is refused like a wrong type. The type test must come first, since
    // get<std::string>() on another type throws the JSON library's own exception, without file or
    // key.
    std::string string(const Json& j, const std::string& key) const {
        if (!j.is_string() || j.get<std::string>().empty()) fail(key, "expected a name");
        return j.get<std::string>();
    }
    float number(const Json& j, const std::string& key) const {
        if (!j.is_number() || !std::isfinite(j.get<double>())) fail(key, "expected a number");
        return j.get<float>();
    }
    bool boolean(const Json& j, const std::string& key) const {
        if (!j.is_boolean()) fail(key, "expected true or false");
        return j.get<bool>();
    }
    // Refuses misspelt optional keys, which would otherwise leave a default in place unnoticed:
    // "lenght" in a clip fails instead of giving a clip of derived length. Callers check that j is
    // an object first.
    void onlyKeys(const Json& j, const std::string& key, std::initializer_list<const char*> known) const {
        for (const auto& item : j.items()) {
            const std::string& k = item.key();
            if (std::none_of(known.begin(), known.end(), [&](const char* n) { return k == n; }))
                fail(key + "." + k, "unknown key");
        }
    }

private:
    // A reference, not a copy: the string given to the constructor must outlive the Reader. In
    // parseAnimatorController it is the caller's argument, which does.
    const std::string& _file;
};

AnimatedProperty readProperty(const Reader& r, const Json& j, const std::string& key) {
    const std::string p = r.string(j, key);
    if (p == "position") return AnimatedProperty::Position;
    if (p == "rotation") return AnimatedProperty::Rotation;
    if (p == "scale") return AnimatedProperty::Scale;
    if (p == "active") return AnimatedProperty::Active;
    r.fail(key, "expected \"position\", \"rotation\", \"scale\" or \"active\"");
}

// The curve's property must be known before its keys are read, as it decides what a value looks
// like: [0.5, true] for Active, [0.5, vector] for the others.
AnimationKey readKey(const Reader& r, const Json& j, AnimatedProperty property, const std::string& key) {
    if (!j.is_array() || j.size() != 2) r.fail(key, "expected [time, value]");
    AnimationKey k;
    k.time = r.number(j[0], key + "[0]");
    if (k.time < 0.0f) r.fail(key + "[0]", "a key's time cannot be negative");
    if (property == AnimatedProperty::Active) {
        k.value.x = r.boolean(j[1], key + "[1]") ? 1.0f : 0.0f;
    } else {
        // readVec3 sees only the value, so its error is caught and thrown again with the file and
        // key in front.
        try {
            k.value = readVec3(j[1]);
        } catch (const AssetError& e) {
            r.fail(key + "[1]", e.what());
        }
        if (!isFinite(k.value)) r.fail(key + "[1]", "expected finite numbers");
    }
    return k;
}

AnimationCurve readCurve(const Reader& r, const Json& j, const std::string& key) {
    r.object(j, key);
    r.onlyKeys(j, key, {"path", "property", "keys"});
    AnimationCurve c;
    // A missing path stays empty, and an explicit empty string is accepted too, unlike the names
    // read through Reader::string.
    if (j.contains("path")) {
        if (!j["path"].is_string()) r.fail(key + ".path", "expected a path of names");
        c.path = j["path"].get<std::string>();
    }
    if (!j.contains("property")) r.fail(key + ".property", "missing");
    c.property = readProperty(r, j["property"], key + ".property");
    if (!j.contains("keys")) r.fail(key + ".keys", "missing");
    const Json& keys = r.array(j["keys"], key + ".keys");
    if (keys.empty()) r.fail(key + ".keys", "a curve needs at least one key");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string at = key + ".keys[" + std::to_string(i) + "]";
        c.keys.push_back(readKey(r, keys[i], c.property, at));
        // Equal times are refused as well: 0, 0.5, 0.5 fails at keys[2]. AnimationCurve::sample
        // needs this, because it divides by the distance between neighbouring keys.
        if (i > 0 && c.keys[i].time <= c.keys[i - 1].time) r.fail(at, "keys must be in ascending time");
    }
    return c;
}

AnimationClip readClip(const Reader& r, const std::string& name, const Json& j, const std::string& key) {
    r.object(j, key);
    r.onlyKeys(j, key, {"length", "loop", "curves", "events"});
    AnimationClip clip;
    clip.name = name;
    if (j.contains("loop")) clip.loop = r.boolean(j["loop"], key + ".loop");
    float lastKey = 0.0f;
    if (j.contains("curves")) {
        const Json& curves = r.array(j["curves"], key + ".curves");
        for (std::size_t i = 0; i < curves.size(); ++i) {
            clip.curves.push_back(readCurve(r, curves[i], key + ".curves[" + std::to_string(i) + "]"));
            // back() is valid on the keys because readCurve refuses an empty list, and ascending
            // order makes the last key the latest. Curves ending at 0.4 and 1.2 seconds give 1.2.
            lastKey = std::max(lastKey, clip.curves.back().keys.back().time);
        }
    }
    // Without a length the clip lasts until its last key; a single pose lasts a second.
    clip.length = lastKey > 0.0f ? lastKey : 1.0f;
    // A given length replaces the derived one and is not compared with the keys, so it may end
    // before the last key or run on after it.
    if (j.contains("length")) {
        clip.length = r.number(j["length"], key + ".length");
        if (clip.length <= 0.0f) r.fail(key + ".length", "a clip must last longer than 0 seconds");
    }
    if (j.contains("events")) {
        const Json& events = r.array(j["events"], key + ".events");
        for (std::size_t i = 0; i < events.size(); ++i) {
            const std::string at = key + ".events[" + std::to_string(i) + "]";
            r.object(events[i], at);
            r.onlyKeys(events[i], at, {"normalizedTime", "method"});
            AnimationEvent e;
            if (!events[i].contains("method")) r.fail(at + ".method", "missing");
            e.method = r.string(events[i]["method"], at + ".method");
            // Without a time the event keeps the default of 1, the clip's end. Both 0 and 1 are
            // allowed, and events stay in authored order, not sorted by time.
            if (events[i].contains("normalizedTime")) {
                e.normalizedTime = r.number(events[i]["normalizedTime"], at + ".normalizedTime");
                if (e.normalizedTime < 0.0f || e.normalizedTime > 1.0f)
                    r.fail(at + ".normalizedTime", "expected a value in 0..1");
            }
            clip.events.push_back(std::move(e));
        }
    }
    return clip;
}

AnimatorParameter readParameter(const Reader& r, const std::string& name, const Json& j, const std::string& key) {
    AnimatorParameter p;
    p.name = name;
    // Two forms are accepted: "speed": "float", or "speed": {"type": "float", "default": 2}. The
    // pointer selects the value that holds the type name, so both share the code below.
    const Json* type = &j;
    if (j.is_object()) {
        r.onlyKeys(j, key, {"type", "default"});
        if (!j.contains("type")) r.fail(key + ".type", "missing");
        type = &j["type"];
    }
    const std::string kind = r.string(*type, j.is_object() ? key + ".type" : key);
    if (kind == "trigger")
        p.kind = ParameterKind::Trigger;
    else if (kind == "float")
        p.kind = ParameterKind::Float;
    else if (kind == "bool")
        p.kind = ParameterKind::Bool;
    else
        r.fail(key, "expected \"trigger\", \"float\" or \"bool\"");
    if (j.is_object() && j.contains("default")) {
        if (p.kind == ParameterKind::Trigger) r.fail(key + ".default", "a trigger has no default");
        // Every default is stored as a float, a bool as 1 or 0; the parameter's kind tells how to
        // read it.
        p.defaultValue = p.kind == ParameterKind::Bool ? (r.boolean(j["default"], key + ".default") ? 1.0f : 0.0f)
                                                       : r.number(j["default"], key + ".default");
    }
    return p;
}

// Looks the name up in c.parameters, so all parameters must have been read before. The parameter's
// kind then decides which test the condition may make.
TransitionCondition readCondition(const Reader& r, const AnimatorController& c, const Json& j, const std::string& key) {
    r.object(j, key);
    r.onlyKeys(j, key, {"trigger", "param", "greater", "less", "equals"});
    TransitionCondition cond;
    const bool isTrigger = j.contains("trigger");
    const std::string nameKey = key + (isTrigger ? ".trigger" : ".param");
    if (!isTrigger && !j.contains("param")) r.fail(key, "expected {\"trigger\": name} or {\"param\": name, ...}");
    const std::string name = r.string(isTrigger ? j["trigger"] : j["param"], nameKey);
    cond.parameter = c.findParameter(name);
    if (cond.parameter < 0) r.fail(nameKey, "unknown parameter '" + name + "'");
    const ParameterKind kind = c.parameters[cond.parameter].kind;
    if (isTrigger) {
        if (kind != ParameterKind::Trigger) r.fail(nameKey, "'" + name + "' is not a trigger");
        // The condition's kind is Trigger by default, so only the parameter index had to be filled
        // in.
        return cond;
    }
    if (kind == ParameterKind::Float) {
        // The two sides are equal when both keys are present or both are absent, so this one test
        // refuses either case and leaves exactly one key.
        if (j.contains("greater") == j.contains("less"))
            r.fail(key, "a float condition takes one of \"greater\" or \"less\"");
        cond.kind = j.contains("greater") ? ConditionKind::Greater : ConditionKind::Less;
        const char* which = j.contains("greater") ? "greater" : "less";
        cond.threshold = r.number(j[which], key + "." + which);
    } else if (kind == ParameterKind::Bool) {
        if (!j.contains("equals")) r.fail(key + ".equals", "a bool condition needs \"equals\": true or false");
        cond.kind = r.boolean(j["equals"], key + ".equals") ? ConditionKind::IsTrue : ConditionKind::IsFalse;
    } else {
        r.fail(nameKey, "a trigger is tested with {\"trigger\": name}");
    }
    return cond;
}

int readStateName(const Reader& r, const AnimatorController& c, const Json& j, const std::string& key) {
    const std::string name = r.string(j, key);
    const int s = c.findState(name);
    if (s < 0) r.fail(key, "unknown state '" + name + "'");
    return s;
}

AnimatorTransition readTransition(const Reader& r, const AnimatorController& c, const Json& j, const std::string& key) {
    r.object(j, key);
    r.onlyKeys(j, key, {"from", "to", "trigger", "conditions", "exitTime", "canTransitionToSelf"});
    AnimatorTransition t;
    if (!j.contains("from")) r.fail(key + ".from", "missing (a state name or \"any\")");
    // "any" is recognised before state names are searched and leaves from at kAnyState (-1). The
    // type is tested first so that a non-string reaches readStateName and fails there with its
    // key.
    if (!(j["from"].is_string() && j["from"].get<std::string>() == "any"))
        t.from = readStateName(r, c, j["from"], key + ".from");
    if (!j.contains("to")) r.fail(key + ".to", "missing");
    t.to = readStateName(r, c, j["to"], key + ".to");
    // The short form "trigger": "jump" is wrapped as a condition object and read like the others.
    // Passing the transition's own key makes a fault read "transitions[2].trigger". It may stand
    // beside "conditions" and comes first in the list.
    if (j.contains("trigger")) t.conditions.push_back(readCondition(r, c, Json{{"trigger", j["trigger"]}}, key));
    if (j.contains("conditions")) {
        const Json& conditions = r.array(j["conditions"], key + ".conditions");
        for (std::size_t i = 0; i < conditions.size(); ++i)
            t.conditions.push_back(readCondition(r, c, conditions[i], key + ".conditions[" + std::to_string(i) + "]"));
    }
    // Needs from to be settled already: an exit time is measured on the source state's clip, and
    // an any-state transition has no single source.
    if (j.contains("exitTime")) {
        if (t.from == AnimatorTransition::kAnyState)
            r.fail(key + ".exitTime", "an any-state transition has no exit time");
        t.exitTime = r.number(j["exitTime"], key + ".exitTime");
        if (*t.exitTime < 0.0f || *t.exitTime > 1.0f) r.fail(key + ".exitTime", "expected a value in 0..1");
    }
    if (j.contains("canTransitionToSelf"))
        t.canTransitionToSelf = r.boolean(j["canTransitionToSelf"], key + ".canTransitionToSelf");
    // Without either it would be taken every frame.
    if (t.conditions.empty() && !t.exitTime) r.fail(key, "a transition needs conditions or an exit time");
    return t;
}

}  // namespace

// Expects at least one key and strictly ascending times, as readCurve ensures. A curve with one
// key returns that key's value at any time.
Vec3 AnimationCurve::sample(float time) const {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The two returns above leave time strictly between the
    // first and last key, so next is neither begin() nor end() and next - 1 exists. A time exactly
    // on a key makes that key a.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    if (property == AnimatedProperty::Active) return a.value;
    // With x = 0 at 1 s and x = 10 at 3 s, time 1.5 gives f = 0.25 and x = 2.5. Rotations blend as
    // plain numbers per axis: halfway from 350 to 10 degrees is 180, not 0.
    const float f = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;
}

// The result is the position in states, the same number that transitions keep in from and to, so
// reordering states after parsing would break them.
int AnimatorController::findState(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findParameter(std::string_view parameter) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

AnimatorController parseAnimatorController(const Json& j, const std::string& name, const std::string& file) {
    const Reader r(file);
    AnimatorController c;
    c.name = name;
    c.file = file;
    r.object(j, "root");
    r.onlyKeys(j, "root", {"parameters", "clips", "states", "defaultState", "transitions"});
    if (j.contains("parameters"))
        for (const auto& [pName, value] : r.object(j["parameters"], "parameters").items())
            c.parameters.push_back(readParameter(r, pName, value, "parameters." + pName));
    if (!j.contains("clips")) r.fail("clips", "missing");
    for (const auto& [cName, value] : r.object(j["clips"], "clips").items())
        c.clips.push_back(readClip(r, cName, value, "clips." + cName));
    // The type is tested before empty(), and at least one state is required so that the default
    // index 0 points at a real one.
    if (!j.contains("states") || !j["states"].is_object() || j["states"].empty())
        r.fail("states", "expected at least one state {\"NAME\": {\"clip\": CLIP}}");
    for (const auto& [sName, value] : j["states"].items()) {
        const std::string key = "states." + sName;
        r.object(value, key);
        r.onlyKeys(value, key, {"clip", "speed"});
        AnimatorState s;
        s.name = sName;
        if (!value.contains("clip")) r.fail(key + ".clip", "missing");
        const std::string clip = r.string(value["clip"], key + ".clip");
        const auto found =
            std::find_if(c.clips.begin(), c.clips.end(), [&](const AnimationClip& k) { return k.name == clip; });
        if (found == c.clips.end()) r.fail(key + ".clip", "unknown clip '" + clip + "'");
        // States refer to clips by index, so the clips vector must be complete by now and keep its
        // order afterwards.
        s.clip = static_cast<int>(found - c.clips.begin());
        if (value.contains("speed")) {
            s.speed = r.number(value["speed"], key + ".speed");
            // Zero is allowed; only negative speeds are refused.
            if (s.speed < 0.0f) r.fail(key + ".speed", "a state cannot play backwards");
        }
        c.states.push_back(std::move(s));
    }
    // Read after the states, since the name is looked up among them. Without the key the default
    // is index 0, the first state in the order the JSON object iterates.
    if (j.contains("defaultState")) c.defaultState = readStateName(r, c, j["defaultState"], "defaultState");
    // Comes last because transitions name both states and parameters. The partition below keeps
    // authored order within each group: idle, any1, run, any2 becomes any1, any2, idle, run. The
    // move is harmless to the other vectors, as none of them stores a transition's index.
    if (j.contains("transitions")) {
        const Json& transitions = r.array(j["transitions"], "transitions");
        for (std::size_t i = 0; i < transitions.size(); ++i)
            c.transitions.push_back(readTransition(r, c, transitions[i], "transitions[" + std::to_string(i) + "]"));
    }
    // Any-state transitions are tried before those of the current state.
    std::stable_partition(c.transitions.begin(), c.transitions.end(),
                          [](const AnimatorTransition& t) { return t.from == AnimatorTransition::kAnyState; });
    return c;
}

}  // namespace engine
