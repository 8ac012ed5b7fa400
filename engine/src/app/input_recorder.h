#pragma once
// Writes the input of a session as an input file (backend/headless/input_script.h) that --input
// plays back: touches that change, the accelerometer when it changes, the back key and keys pressed.
// A key held over several frames is written as a press in each of them.
#include <fstream>
#include <optional>
#include <string>

#include "engine/input.h"

namespace engine {

class InputRecorder {
public:
    // Nothing when the file cannot be written.
    static std::optional<InputRecorder> open(const std::string& file);
    void frame(long frame, const FrameInput& input);
    bool finish();

private:
    explicit InputRecorder(std::ofstream out) : _out(std::move(out)) {}
    std::ofstream _out;
    Vec3 _acceleration{0.0f, 0.0f, -1.0f};  // what a replay assumes before its first accel line
};

// One line of the input file, without the newline; exposed for tests.
std::string formatTouchLine(long frame, const Touch& touch);

}  // namespace engine
