/*
 * Replays a recorded attempt in a side world with its own folder, separate from the game's world.
 * start() checks the recording before it creates anything, then prepares the world and loads the
 * scene; step() feeds it one recorded frame at a time until the stated end.
 */
#include "daily/GhostRide.h"

#include <system_error>

#include "core/Game.h"
#include "daily/DailyStreet.h"
#include "engine/files.h"
#include "engine/input_playback.h"
#include "engine/object.h"
#include "engine/world.h"
#include "register_types.h"
#include "solver/Ride.h"

namespace Daily {
namespace {

// Each frame advances the ride by the same time, however long the real frame took: 600 frames are
// 10 seconds.
constexpr float kStep = 1.0f / 60.0f;

}  // namespace

std::unique_ptr<GhostRide> GhostRide::start(engine::World& game, const DailyRecording& recording, std::string& error) {
    std::unique_ptr<engine::InputPlayback> input = engine::InputPlayback::parse(recording.script, error);
    if (!input) return nullptr;
    const std::optional<Date> date = Date::parse(recording.date);
    if (!date) {
        error = "the recording's date " + recording.date + " is no day";
        return nullptr;
    }
    // A ride before this one left its folder behind only if the game was killed: it is the ride's own.
    const std::filesystem::path folder = std::filesystem::path(game.files().persistentDataPath()) / kFolder;
    // The error_code overload does not throw, and a missing folder is no error to it.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    engine::WorldConfig config{{}, folder, recording.seed};
    config.assetSource = game.assets().sharedSource();
    config.side = true;
    auto world = std::make_unique<engine::World>(config);
    registerGameTypes(world->types());
    if (input->screen()) world->input().setScreenSize(*input->screen());
    if (input->safeInsets()) world->input().setSafeInsets(*input->safeInsets());
    createRunObjects(*world);
    // Must precede the scene's loading: it stores the seed the run takes, and marks the world as
    // replaying so that its end is not saved as a best.
    DailyStreet::of(*world).replay(*date, recording.seed, recording.end, recording.rider);
    world->loadSceneNow(std::string(kDailyScene));
    return std::unique_ptr<GhostRide>(new GhostRide(folder, std::move(world), std::move(input), recording.end));
}

GhostRide::GhostRide(std::filesystem::path folder, std::unique_ptr<engine::World> world,
                     std::unique_ptr<engine::InputPlayback> input, const AttemptEnd& end)
    : _folder(std::move(folder)), _world(std::move(world)), _input(std::move(input)), _end(end) {}

GhostRide::~GhostRide() {
    // The world goes first because its files lie in the folder removed next; left to the members'
    // own order, it would outlive the removal.
    _world.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

bool GhostRide::step() {
    if (over()) return false;
    // Frames count from 1: with an end at frame 600, 600 calls ride frames 1 to 600 and the next
    // returns false.
    ++_frame;
    _world->step(kStep, _input->frame(_frame, _world->platform()));
    return true;
}

engine::Object* GhostRide::skater() const {
    const Game* game = _world->findObjectOfType<Game>();
    return game ? game->getSkater() : nullptr;
}

}  // namespace Daily
