#pragma once
// Writes the input of a session as an input file (backend/headless/input_script.h) that --input
// plays back anywhere: a header with the screen (touches are in its pixels), the insets it kept clear
// (where the buttons were placed) and the platform, then
// touches that change, the accelerometer and the stick when they change, the back key, the keys
// held in each frame, the loss of focus and the network's reachability when it changes. Keys are
// written as they come from the device, before the engine turns them into tilt and swipes, so that
// a replay turns them the same way.
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/input.h"

namespace engine {

class InputRecorder {
public:
    // Nothing when the file cannot be written.
    static std::optional<InputRecorder> open(const std::string& file, Vec2 screen, const SafeInsets& insets,
                                             const std::string& platformName);
    // The same script kept in memory, for text().
    static InputRecorder inMemory(Vec2 screen, const SafeInsets& insets, const std::string& platformName);
    // `networkReachable` is what the game will be told in this frame.
    void frame(long frame, const FrameInput& input, bool networkReachable);
    bool finish();
    // What an in-memory recorder has written so far.
    std::string text() const;

private:
    explicit InputRecorder(std::unique_ptr<std::ostream> out, Vec2 screen, const SafeInsets& insets,
                           const std::string& platformName);
    std::unique_ptr<std::ostream> _out;
    // What a replay assumes before its first lines.
    Vec3 _acceleration{0.0f, 0.0f, -1.0f};
    Vec2 _stick{0.0f};
    bool _network = true;
};

// One line of the input file, without the newline; exposed for tests.
std::string formatTouchLine(long frame, const Touch& touch);

}  // namespace engine
