#pragma once
// Controls for a run whose HUD or end screens do not exist (a catalogue without "GuiHud",
// "GuiContinue" or "GuiGameOver"): the frame's tilt and vertical swipes become the skater's axis as
// in the HUD's gesture mode, and a tap answers the missing end screen (upper half: continue with
// coins when the player can pay; lower half: decline, then restart). It reads only the frame's
// input, so a recorded session replays the same. Where the real HUD or screen exists it does nothing.
#include "core/RunListener.h"
#include "engine/input.h"

namespace engine {
class World;
}

class StandInControls : public RunListener {
public:
    void apply(engine::World& world, const engine::FrameInput& input);

    void onRunStarted() override { _state = State::Playing; }
    void onContinued() override { _state = State::Playing; }
    void onContinueOffered() override { _state = State::Offered; }
    void onRunEnded() override { _state = State::Ended; }

private:
    enum class State { Playing, Offered, Ended };
    void steer(const engine::FrameInput& input);
    void answerScreen(engine::World& world, const engine::FrameInput& input);

    State _state = State::Playing;
    float _firstY = 0.0f;
};
