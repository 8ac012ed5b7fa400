/*
 * Turns a session's input into lines of text, written to a file or to memory through the same
 * stream pointer. The constructor writes the header, then each call to frame() adds lines for what
 * happened in that frame. Network, accelerometer and stick are compared with the values last
 * written, so frame() has to see each frame in turn or a change is logged late. finish() comes
 * last and tells whether the output held up.
 */
#include "app/input_recorder.h"

#include <cstdio>

#include "backend/headless/input_script.h"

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
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Canceled:
            return "canceled";
    }
    // Reached only by a value outside the cases above; the switch has no default.
    return "stationary";
}

}  // namespace

std::string formatTouchLine(long frame, const Touch& touch) {
    return std::to_string(frame) + " touch " + std::to_string(touch.fingerId) + " " + phaseName(touch.phase) + " " +
           number(touch.position.x) + " " + number(touch.position.y);
}

InputRecorder::InputRecorder(std::unique_ptr<std::ostream> out, Vec2 screen, const SafeInsets& insets,
                             const std::string& platformName)
    : _out(std::move(out)) {
    *_out << "# recorded input: FRAME COMMAND ARGS\n";
    *_out << "screen " << number(screen.x) << " " << number(screen.y) << "\n";
    // A screen without insets says nothing of them, as recordings made before they were written.
    if (insets != SafeInsets{})
        *_out << "safe-area " << number(insets.top) << " " << number(insets.bottom) << " " << number(insets.left) << " "
              << number(insets.right) << "\n";
    // The name must stay a single word on its line, so one with blanks, line breaks or # is left
    // out, not escaped.
    if (!platformName.empty() && platformName.find_first_of(" \t\r\n#") == std::string::npos)
        *_out << "platform " << platformName << "\n";
}

std::optional<InputRecorder> InputRecorder::open(const std::string& file, Vec2 screen, const SafeInsets& insets,
                                                 const std::string& platformName) {
    auto out = std::make_unique<std::ofstream>(file, std::ios::binary | std::ios::trunc);
    // Checked before the constructor runs, because that writes the header at once.
    if (!*out) return std::nullopt;
    return InputRecorder(std::move(out), screen, insets, platformName);
}

InputRecorder InputRecorder::inMemory(Vec2 screen, const SafeInsets& insets, const std::string& platformName) {
    return InputRecorder(std::make_unique<std::ostringstream>(), screen, insets, platformName);
}

std::string InputRecorder::text() const {
    // A recorder that writes to a file holds another stream type, so the cast gives null and the
    // text is empty.
    const auto* memory = dynamic_cast<const std::ostringstream*>(_out.get());
    return memory ? memory->str() : std::string();
}

void InputRecorder::frame(long frame, const FrameInput& input, bool networkReachable) {
    // `_network` starts as true: a session that begins online writes no line, one that begins
    // offline at frame 0 writes "0 network off".
    if (networkReachable != _network) {
        _network = networkReachable;
        *_out << frame << " network " << (_network ? "on" : "off") << "\n";
    }
    // A replay reports a touch without a line as stationary where it last was: only changes are written.
    for (const Touch& t : input.touches)
        if (t.phase != TouchPhase::Stationary) *_out << formatTouchLine(frame, t) << "\n";
    // The first comparison is with (0, 0, -1), so a device that reports just that from the start
    // writes nothing.
    if (input.acceleration != _acceleration) {
        _acceleration = input.acceleration;
        *_out << frame << " accel " << number(_acceleration.x) << " " << number(_acceleration.y) << " "
              << number(_acceleration.z) << "\n";
    }
    if (input.stick != _stick) {
        _stick = input.stick;
        *_out << frame << " stick " << number(_stick.x) << " " << number(_stick.y) << "\n";
    }
    // The back key is written for the frame it goes down in, not while it is held, unlike the keys
    // below.
    if (input.keysDown[static_cast<int>(Key::Back)]) *_out << frame << " back\n";
    // A key pressed and let go within one frame was held in it.
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (const char* name = keyName(static_cast<Key>(k)); name && (input.keysHeld[k] || input.keysDown[k]))
            *_out << frame << " key " << name << "\n";
    if (input.focusLost) *_out << frame << " focus lost\n";
    if (input.enteredBackground) *_out << frame << " background\n";
    if (input.enteredForeground) *_out << frame << " foreground\n";
}

bool InputRecorder::finish() {
    // Flushing first brings out errors in text still buffered; an earlier failure also shows, as a
    // stream keeps its error state.
    _out->flush();
    return static_cast<bool>(*_out);
}

}  // namespace engine
