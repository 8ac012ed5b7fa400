/*
 * Puts a parsed InputScript behind an owning wrapper: parse() builds it from text, or returns null
 * with the parser's message in `error`, and the other calls forward to the script.
 */
#include "engine/input_playback.h"

#include "backend/headless/input_script.h"

namespace engine {

std::unique_ptr<InputPlayback> InputPlayback::parse(const std::string& text, std::string& error) {
    std::optional<InputScript> script = InputScript::parse(text, error);
    if (!script) return nullptr;
    return std::make_unique<InputPlayback>(std::make_unique<InputScript>(std::move(*script)));
}

InputPlayback::InputPlayback(std::unique_ptr<InputScript> script) : _script(std::move(script)) {}

// Defined where InputScript is a complete type, as unique_ptr needs to delete it.
InputPlayback::~InputPlayback() = default;

FrameInput InputPlayback::frame(long frame, Platform& platform) {
    return _script->frame(frame, platform);
}

std::optional<Vec2> InputPlayback::screen() const {
    return _script->screen();
}

std::optional<SafeInsets> InputPlayback::safeInsets() const {
    return _script->safeInsets();
}

}  // namespace engine
