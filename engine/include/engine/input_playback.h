#pragma once
// An input script (the text --record writes and --input reads) played frame by frame into a world
// of the game's own making: a recording's replay beside the game, as a ghost of an earlier run.
#include <memory>
#include <optional>
#include <string>

#include "engine/input.h"

namespace engine {

class InputScript;
class Platform;

class InputPlayback {
public:
    // Nothing, with a message naming the line, when the text is no input script.
    static std::optional<InputPlayback> parse(const std::string& text, std::string& error);
    ~InputPlayback();
    InputPlayback(InputPlayback&&) noexcept;
    InputPlayback& operator=(InputPlayback&&) noexcept;

    // The input of `frame` (counted from 1, asked in order); network lines act on `platform`.
    FrameInput frame(long frame, Platform& platform);
    // The screen the touches are pixels of, when the script's header says.
    std::optional<Vec2> screen() const;

private:
    explicit InputPlayback(std::unique_ptr<InputScript> script);
    std::unique_ptr<InputScript> _script;
};

}  // namespace engine
