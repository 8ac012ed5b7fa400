/*
 * Turns a text script into header values and a list of events, then plays the events back one
 * frame at a time. parse() accepts the whole text or stops at the first bad line, and it
 * guarantees that event frames never decrease. frame() depends on that order: it moves one cursor,
 * _next, forward through the list. Fingers that are down, the tilt and the stick carry over from
 * one call to the next, while key presses and app events last for a single frame.
 */
#include "backend/headless/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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

// Read in both directions, by keyName() and keyNamed(), so a key added here is known to both.
constexpr std::pair<Key, const char*> kKeyNames[] = {
    {Key::Left, "left"},   {Key::Right, "right"},     {Key::Up, "up"},         {Key::Down, "down"},
    {Key::Space, "space"}, {Key::Confirm, "confirm"}, {Key::Cancel, "cancel"}, {Key::Pause, "pause"},
};

bool finite(float v) {
    return std::isfinite(v);
}

// A day of frames at 60 a second, as the command line's longest session.
constexpr long kMostFrames = 24L * 60 * 60 * 60;

// The whole word has to be digits: "42x" stops before its end, and a number past 64 bits reports
// an error.
bool readSeed(const std::string& digits, std::uint64_t& out) {
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    return ec == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

// Null for a key outside the table, such as Key::Back.
const char* keyName(Key key) {
    for (const auto& [k, name] : kKeyNames)
        if (k == key) return name;
    return nullptr;
}

std::optional<Key> keyNamed(const std::string& name) {
    for (const auto& [k, n] : kKeyNames)
        if (name == n) return k;
    return std::nullopt;
}

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    long lastFrame = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Cut before anything is read, so a '#' ends a note's text too: "note end a#b" keeps only
        // "a".
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        std::string command;
        // Fresh for each line, so fields that a command does not set keep their defaults.
        Event e;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        // A leading number marks an event; any other line is blank or belongs to the header.
        if (!(in >> e.frame)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            // The failed read of a number left the stream in error; without this the word could
            // not be read either.
            in.clear();
            std::string word;
            in >> word;
            const bool header = word == "screen" || word == "safe-area" || word == "platform" || word == "scene" ||
                                word == "seed" || word == "frames" || word == "note";
            // Only known header words get this message; an unknown word falls through to "expected
            // a frame number" wherever it stands.
            if (header && !script._events.empty())
                return fail("'" + word + "' belongs in the header, before the first event");
            std::string extra;
            if (word == "note") {
                std::string key, value;
                if (!(in >> key)) return fail("expected: note KEY TEXT");
                // The text is the rest of the line with its inner spaces, and may be empty. Since
                // it can hold many words, a note skips the check for extra words below.
                std::getline(in >> std::ws, value);
                while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
                    value.pop_back();
                script._notes.emplace_back(std::move(key), std::move(value));
                continue;
            } else if (word == "scene") {
                if (!(in >> script._scene)) return fail("expected: scene NAME");
            } else if (word == "seed") {
                // Read as a word first, because a stream would accept "-1" for an unsigned number
                // and wrap it to 2^64 - 1.
                std::string digits;
                std::uint64_t seed = 0;
                if (!(in >> digits) || !readSeed(digits, seed)) return fail("expected: seed N (0 to 2^64 - 1)");
                script._seed = seed;
            } else if (word == "frames") {
                // The upper limit works out to 5184000 frames.
                long frames = 0;
                if (!(in >> frames) || frames < 1 || frames > kMostFrames)
                    return fail("expected: frames N (1 to " + std::to_string(kMostFrames) + ")");
                script._frames = frames;
            } else if (word == "screen") {
                Vec2 size;
                // A phone's screen, give or take: beyond this a size is a mistake, not a device.
                if (!(in >> size.x >> size.y) || !finite(size.x) || !finite(size.y) || size.x < 1 || size.y < 1 ||
                    size.x > 16384 || size.y > 16384)
                    return fail("expected: screen WIDTH HEIGHT (pixels, 1..16384)");
                script._screen = size;
            } else if (word == "safe-area") {
                SafeInsets i;
                // Zero is allowed here, unlike in a screen size, as an edge may need no inset.
                auto inRange = [](float v) { return finite(v) && v >= 0 && v <= 16384; };
                if (!(in >> i.top >> i.bottom >> i.left >> i.right) || !inRange(i.top) || !inRange(i.bottom) ||
                    !inRange(i.left) || !inRange(i.right))
                    return fail("expected: safe-area TOP BOTTOM LEFT RIGHT (pixels, 0..16384)");
                script._safeInsets = i;
            } else if (word == "platform") {
                if (!(in >> script._platformName)) return fail("expected: platform NAME");
            } else {
                return fail("expected a frame number");
            }
            // Catches a value too many, as in "seed 42 7". A header line given twice is no error:
            // the later one replaces the earlier.
            if (in >> extra) return fail("unexpected '" + extra + "'");
            continue;
        }
        if (e.frame < 1) return fail("frames are counted from 1");
        // Equal frames pass, so several events can share a frame; they are applied in the order of
        // their lines.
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
        } else if (command == "stick") {
            if (!(in >> e.stick.x >> e.stick.y) || !finite(e.stick.x) || !finite(e.stick.y))
                return fail("expected: stick X Y");
            // Each axis is limited on its own: "stick 1.5 -2" becomes (1, -1). The finite check
            // comes first because a clamp does not reliably remove a NaN.
            e.stick = glm::clamp(e.stick, Vec2(-1.0f), Vec2(1.0f));
            e.kind = Event::Kind::Stick;
        } else if (command == "back") {
            e.kind = Event::Kind::Back;
        } else if (command == "focus") {
            std::string what;
            if (!(in >> what) || what != "lost") return fail("expected: focus lost");
            e.kind = Event::Kind::FocusLost;
        } else if (command == "key") {
            std::string name;
            // "back" is refused here, as it has no entry in the key table and is a command of its
            // own.
            if (!(in >> name) || !keyNamed(name))
                return fail("expected: key left|right|up|down|space|confirm|cancel|pause");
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

// One such event anywhere in the script is enough, whatever else it holds.
bool InputScript::plays() const {
    for (const Event& e : _events)
        if (e.kind == Event::Kind::Touch || e.kind == Event::Kind::Accel || e.kind == Event::Kind::Stick ||
            e.kind == Event::Kind::Back || e.kind == Event::Kind::Key)
            return true;
    return false;
}

// Starts from the fingers left down by the last call, lays this frame's events over them, then
// stores which fingers remain down for the next call.
FrameInput InputScript::frame(long frame, Platform& platform) {
    FrameInput out;
    std::map<int, Touch> touches;
    // A finger without a line this frame is still reported, in its last place and with no
    // movement. The map keeps one entry per finger, ordered by id.
    for (auto& [id, t] : _touches) touches[id] = Touch{id, TouchPhase::Stationary, t.position, Vec2(0.0f)};
    // The cursor never goes back, so asking for the same frame twice finds its events only the
    // first time. Going from frame 1 to 5 passes the lines of 2 to 4 without applying them.
    for (; _next < _events.size() && _events[_next].frame <= frame; ++_next) {
        const Event& e = _events[_next];
        if (e.frame < frame) continue;  // lines for frames that were never run
        switch (e.kind) {
            case Event::Kind::Touch: {
                auto known = _touches.find(e.finger);
                // Movement is measured from where the finger was after the previous call; a finger
                // that begins or was not known gets none. Began at (540, 300) and then moved to
                // (540, 500), it reports (0, 200). With several lines for one finger in a frame,
                // the last one is what gets reported.
                const Vec2 from =
                    known == _touches.end() || e.phase == TouchPhase::Began ? e.position : known->second.position;
                touches[e.finger] = Touch{e.finger, e.phase, e.position, e.position - from};
                break;
            }
            case Event::Kind::Accel:
                _acceleration = e.acceleration;
                break;
            case Event::Kind::Stick:
                _stick = e.stick;
                break;
            case Event::Kind::Back:
                // Set as down and held together, so the press shows in this very frame without
                // comparing it to the one before.
                out.keysDown[static_cast<int>(Key::Back)] = out.keysHeld[static_cast<int>(Key::Back)] = true;
                break;
            // Held only: the engine's input reads the first frame of a row as the press.
            case Event::Kind::Key:
                out.keysHeld[static_cast<int>(e.key)] = true;
                break;
            case Event::Kind::FocusLost:
                out.focusLost = true;
                break;
            case Event::Kind::Network:
                // Goes straight to the platform rather than into the frame's input, and holds
                // there until another network line.
                platform.setNetworkReachable(e.on);
                break;
            case Event::Kind::Background:
                // Going to the background also counts as losing focus; coming back sets only its
                // own flag.
                out.enteredBackground = out.focusLost = true;
                break;
            case Event::Kind::Foreground:
                out.enteredForeground = true;
                break;
        }
    }
    _touches.clear();
    for (auto& [id, t] : touches) {
        out.touches.push_back(t);
        // A finger that ended or was canceled is reported this once and then forgotten, so it does
        // not turn up as stationary in the next frame.
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) _touches[id] = Tracked{t.position};
    }
    // Copied into every frame, with or without a line for it; before the first accel line the tilt
    // is (0, 0, -1), and the stick starts centred.
    out.acceleration = _acceleration;
    out.stick = _stick;
    return out;
}

}  // namespace engine
