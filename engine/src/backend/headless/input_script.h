#pragma once
// Scripted input. A header may come first, then one event a line, "FRAME COMMAND ARGS", frames
// counted from 1:
//   screen 1080 1920             the screen the input was made on, in pixels (header)
//   safe-area 96 48 0 0          the insets it kept clear: top, bottom, left, right, in its pixels (header)
//   platform LinuxPlayer         the platform it was made on (header)
//   scene SceneIngame            the scene the session starts in, as --scene (header)
//   seed 42                      the session's seed, as --seed (header)
//   frames 3600                  how many frames the session runs unless the command line says (header)
//   note KEY TEXT                a fact for the game, kept as it is (header; a recording's stated end)
//   12 touch 0 began 540 300     finger 0 goes down at pixel (540, 300) (origin bottom-left)
//   14 touch 0 moved 540 500     ... moves; frames without a line report it as stationary
//   15 touch 0 ended 540 500     ... lifts (also: canceled)
//   20 accel 0.3 0 -1            accelerometer in g, kept until the next accel line
//   21 stick 0.8 0               a gamepad's left stick, kept until the next stick line
//   30 back                      the back key
//   31 key left                  a key held in that frame (left, right, up, down, space, confirm,
//                                cancel, pause); it counts as pressed in the first of a row of frames
//   35 focus lost                the player left the game (another window, an unplugged gamepad)
//   40 network off               network reachability (on / off) from that frame on
//   50 background                the app goes to the background (the phone's home key)
//   80 foreground                ... and comes back
// '#' starts a comment; blank lines are ignored.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input.h"

namespace engine {

class Platform;

class InputScript {
public:
    // Nothing, with a message naming the line, when the text is malformed.
    static std::optional<InputScript> parse(const std::string& text, std::string& error);

    // The input of `frame`; network lines act on the platform. Frames must be asked in order.
    FrameInput frame(long frame, Platform& platform);
    bool empty() const { return _events.empty(); }
    // Whether it plays (touches, tilt, stick, keys), rather than only saying what happens to the app
    // (focus, background, network), which may go beside the bot.
    bool plays() const;
    // The header's screen size and platform name, when it gives them.
    std::optional<Vec2> screen() const { return _screen; }
    // The header's insets, when it gives them (a screen without them gives none).
    std::optional<SafeInsets> safeInsets() const { return _safeInsets; }
    const std::string& platformName() const { return _platformName; }
    // The header's scene, seed and length: a recording replays as it was made.
    const std::string& scene() const { return _scene; }
    std::optional<std::uint64_t> seed() const { return _seed; }
    std::optional<long> frames() const { return _frames; }
    // The header's notes, in their order: (KEY, TEXT).
    const std::vector<std::pair<std::string, std::string>>& notes() const { return _notes; }

private:
    struct Event {
        long frame = 0;
        enum class Kind {
            Touch,
            Accel,
            Stick,
            Back,
            Key,
            FocusLost,
            Network,
            Background,
            Foreground
        } kind = Kind::Back;
        int finger = 0;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position{0.0f};
        Vec3 acceleration{0.0f};
        Vec2 stick{0.0f};
        Key key = Key::Back;
        bool on = true;
    };
    struct Tracked {
        Vec2 position;
    };
    std::vector<Event> _events;
    std::size_t _next = 0;
    std::map<int, Tracked> _touches;
    Vec3 _acceleration{0.0f, 0.0f, -1.0f};
    Vec2 _stick{0.0f};
    std::optional<Vec2> _screen;
    std::optional<SafeInsets> _safeInsets;
    std::string _platformName;
    std::string _scene;
    std::optional<std::uint64_t> _seed;
    std::optional<long> _frames;
    std::vector<std::pair<std::string, std::string>> _notes;
};

// The names of keys in `key` lines; the back key has a command of its own and no name.
const char* keyName(Key key);
std::optional<Key> keyNamed(const std::string& name);

}  // namespace engine
