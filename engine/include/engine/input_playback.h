#pragma once
// An input file (as --record writes it and --input plays it) played into a world by the game itself,
// one frame at a time: a recording ridden again inside the game, beside the player's own input.
#include <memory>
#include <optional>
#include <string>

#include "engine/input.h"
#include "engine/math.h"

namespace engine {

class InputScript;
class Platform;

class InputPlayback {
public:
    // Nothing, with a message naming the line, when the text is not an input file.
    static std::unique_ptr<InputPlayback> parse(const std::string& text, std::string& error);
    explicit InputPlayback(std::unique_ptr<InputScript> script);
    ~InputPlayback();
    InputPlayback(const InputPlayback&) = delete;
    InputPlayback& operator=(const InputPlayback&) = delete;

    // The input of `frame`, counted from 1 and asked in order; its network lines act on `platform`.
    FrameInput frame(long frame, Platform& platform);
    // The screen the input was made on (its touches are in that screen's pixels), when it says.
    std::optional<Vec2> screen() const;
    // The insets that screen kept clear (where the buttons were), when it says.
    std::optional<SafeInsets> safeInsets() const;

private:
    std::unique_ptr<InputScript> _script;
};

}  // namespace engine
