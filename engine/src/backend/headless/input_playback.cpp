#include "engine/input_playback.h"

#include "backend/headless/input_script.h"

namespace engine {

std::optional<InputPlayback> InputPlayback::parse(const std::string& text, std::string& error) {
    std::optional<InputScript> script = InputScript::parse(text, error);
    if (!script) return std::nullopt;
    return InputPlayback(std::make_unique<InputScript>(std::move(*script)));
}

InputPlayback::InputPlayback(std::unique_ptr<InputScript> script) : _script(std::move(script)) {}
InputPlayback::~InputPlayback() = default;
InputPlayback::InputPlayback(InputPlayback&&) noexcept = default;
InputPlayback& InputPlayback::operator=(InputPlayback&&) noexcept = default;

FrameInput InputPlayback::frame(long frame, Platform& platform) {
    return _script->frame(frame, platform);
}

std::optional<Vec2> InputPlayback::screen() const {
    return _script->screen();
}

}  // namespace engine
