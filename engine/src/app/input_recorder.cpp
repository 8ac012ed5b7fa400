#include "app/input_recorder.h"

#include <cstdio>

namespace engine {
namespace {

// Nine significant digits bring every float back bit for bit.
std::string number(float f) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(f));
    return buffer;
}

const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "canceled";
    }
    return "stationary";
}

constexpr const char* kKeyNames[] = {"left", "right", "up", "down", "space"};

}  // namespace

std::string formatTouchLine(long frame, const Touch& touch) {
    return std::to_string(frame) + " touch " + std::to_string(touch.fingerId) + " " + phaseName(touch.phase) + " " +
           number(touch.position.x) + " " + number(touch.position.y);
}

std::optional<InputRecorder> InputRecorder::open(const std::string& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return std::nullopt;
    out << "# recorded input: FRAME COMMAND ARGS\n";
    return InputRecorder(std::move(out));
}

void InputRecorder::frame(long frame, const FrameInput& input) {
    // A replay reports a touch without a line as stationary where it last was: only changes are written.
    for (const Touch& t : input.touches)
        if (t.phase != TouchPhase::Stationary) _out << formatTouchLine(frame, t) << "\n";
    if (input.acceleration != _acceleration) {
        _acceleration = input.acceleration;
        _out << frame << " accel " << number(_acceleration.x) << " " << number(_acceleration.y) << " "
             << number(_acceleration.z) << "\n";
    }
    if (input.keysDown[static_cast<int>(Key::Back)]) _out << frame << " back\n";
    if (input.enteredBackground) _out << frame << " background\n";
    if (input.enteredForeground) _out << frame << " foreground\n";
    for (int k = 0; k < static_cast<int>(Key::Back); ++k)
        if (input.keysHeld[k]) _out << frame << " key " << kKeyNames[k] << "\n";
}

bool InputRecorder::finish() {
    _out.flush();
    return static_cast<bool>(_out);
}

}  // namespace engine
