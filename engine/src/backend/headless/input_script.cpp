#include "backend/headless/input_script.h"

#include <algorithm>
#include <sstream>

#include "engine/platform.h"

namespace engine {
namespace {

std::optional<TouchPhase> phaseNamed(const std::string& s) {
    if (s == "began") return TouchPhase::Began;
    if (s == "moved") return TouchPhase::Moved;
    if (s == "stationary") return TouchPhase::Stationary;
    if (s == "ended") return TouchPhase::Ended;
    if (s == "canceled") return TouchPhase::Canceled;
    return std::nullopt;
}

std::optional<Key> keyNamed(const std::string& s) {
    if (s == "left") return Key::Left;
    if (s == "right") return Key::Right;
    if (s == "up") return Key::Up;
    if (s == "down") return Key::Down;
    if (s == "space") return Key::Space;
    return std::nullopt;
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    long lastFrame = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        std::string command;
        Event e;
        if (!(in >> e.frame)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            error = "line " + std::to_string(number) + ": expected a frame number";
            return std::nullopt;
        }
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        if (e.frame < 1) return fail("frames are counted from 1");
        if (e.frame < lastFrame) return fail("frames must not go backwards");
        lastFrame = e.frame;
        if (!(in >> command)) return fail("expected a command");
        if (command == "touch") {
            std::string phase;
            if (!(in >> e.finger >> phase >> e.position.x >> e.position.y)) return fail("expected: touch ID PHASE X Y");
            auto p = phaseNamed(phase);
            if (!p) return fail("unknown touch phase '" + phase + "'");
            e.kind = Event::Kind::Touch;
            e.phase = *p;
        } else if (command == "accel") {
            if (!(in >> e.acceleration.x >> e.acceleration.y >> e.acceleration.z)) return fail("expected: accel X Y Z");
            e.kind = Event::Kind::Accel;
        } else if (command == "back") {
            e.kind = Event::Kind::Back;
        } else if (command == "key") {
            std::string name;
            if (!(in >> name) || !keyNamed(name)) return fail("expected: key left|right|up|down|space");
            e.kind = Event::Kind::Key;
            e.key = *keyNamed(name);
        } else if (command == "background") {
            e.kind = Event::Kind::Background;
        } else if (command == "foreground") {
            e.kind = Event::Kind::Foreground;
        } else if (command == "network") {
            std::string state;
            if (!(in >> state) || (state != "on" && state != "off")) return fail("expected: network on|off");
            e.kind = Event::Kind::Network;
            e.on = state == "on";
        } else {
            return fail("unknown command '" + command + "'");
        }
        std::string extra;
        if (in >> extra) return fail("unexpected '" + extra + "'");
        script._events.push_back(e);
    }
    return script;
}

FrameInput InputScript::frame(long frame, Platform& platform) {
    FrameInput out;
    std::map<int, Touch> touches;
    for (auto& [id, t] : _touches) touches[id] = Touch{id, TouchPhase::Stationary, t.position, Vec2(0.0f)};
    for (; _next < _events.size() && _events[_next].frame <= frame; ++_next) {
        const Event& e = _events[_next];
        if (e.frame < frame) continue;  // lines for frames that were never run
        switch (e.kind) {
            case Event::Kind::Touch: {
                auto known = _touches.find(e.finger);
                const Vec2 from = known == _touches.end() || e.phase == TouchPhase::Began ? e.position : known->second.position;
                touches[e.finger] = Touch{e.finger, e.phase, e.position, e.position - from};
                break;
            }
            case Event::Kind::Accel: _acceleration = e.acceleration; break;
            case Event::Kind::Back: out.keysDown[static_cast<int>(Key::Back)] = out.keysHeld[static_cast<int>(Key::Back)] = true; break;
            case Event::Kind::Key: out.keysDown[static_cast<int>(e.key)] = out.keysHeld[static_cast<int>(e.key)] = true; break;
            case Event::Kind::Network: platform.setNetworkReachable(e.on); break;
            case Event::Kind::Background: out.enteredBackground = out.focusLost = true; break;
            case Event::Kind::Foreground: out.enteredForeground = true; break;
        }
    }
    _touches.clear();
    for (auto& [id, t] : touches) {
        out.touches.push_back(t);
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) _touches[id] = Tracked{t.position};
    }
    out.acceleration = _acceleration;
    return out;
}

}  // namespace engine
