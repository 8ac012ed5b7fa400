#pragma once
// The day's best attempt ridden again in a world of its own, a frame at a time: the recording's
// street (its seed) and input, so that its skater takes the attempt's line frame for frame. The
// world has no window and no sound, holds only what a run needs (the catalogue and the inventory,
// none of the platform's services, so it never asks for an advertisement), keeps its files in a
// folder of its own that goes with it, and stops at the recording's end: the frame of its crash.
#include <filesystem>
#include <memory>
#include <string>

#include "daily/DailyRecording.h"

namespace engine {
class InputPlayback;
class Object;
class World;
}  // namespace engine

namespace Daily {

class GhostRide {
public:
    // The folder of `game`'s data folder that a ride keeps its files in.
    static constexpr const char* kFolder = "ghost-ride";

    // The run scene of `recording` loaded in a world beside `game`; nothing, with the reason in
    // `error`, when its input cannot be read.
    static std::unique_ptr<GhostRide> start(engine::World& game, const DailyRecording& recording, std::string& error);
    ~GhostRide();
    GhostRide(const GhostRide&) = delete;
    GhostRide& operator=(const GhostRide&) = delete;

    // Rides the recording's next frame; false, riding nothing, once its end is reached.
    bool step();
    // Frames ridden so far.
    long frame() const { return _frame; }
    bool over() const { return _frame >= _end.frames; }
    // The ride's skater, in the ride's world.
    engine::Object* skater() const;
    engine::World& world() { return *_world; }

private:
    GhostRide(std::filesystem::path folder, std::unique_ptr<engine::World> world,
              std::unique_ptr<engine::InputPlayback> input, const AttemptEnd& end);

    std::filesystem::path _folder;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::InputPlayback> _input;
    AttemptEnd _end;
    long _frame = 0;
};

}  // namespace Daily
