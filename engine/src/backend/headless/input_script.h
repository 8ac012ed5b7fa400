#pragma once
// Scripted input for headless runs. One event a line, "FRAME COMMAND ARGS", frames counted from 1:
//   12 touch 0 began 540 300     finger 0 goes down at pixel (540, 300) (origin bottom-left)
//   14 touch 0 moved 540 500     ... moves; frames without a line report it as stationary
//   15 touch 0 ended 540 500     ... lifts (also: canceled)
//   20 accel 0.3 0 -1            accelerometer in g, kept until the next accel line
//   30 back                      the back key
//   31 key left                  a desktop key (left, right, up, down, space) for that frame
//   40 network off               network reachability (on / off) from that frame on
//   50 background                the app goes to the background (the phone's home key)
//   80 foreground                ... and comes back
// '#' starts a comment; blank lines are ignored.
#include <map>
#include <optional>
#include <string>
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

private:
    struct Event {
        long frame = 0;
        enum class Kind { Touch, Accel, Back, Key, Network, Background, Foreground } kind = Kind::Back;
        int finger = 0;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position{0.0f};
        Vec3 acceleration{0.0f};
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
};

}  // namespace engine
