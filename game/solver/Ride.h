#pragma once
// The run of one seed, as `tarmiro --headless --scene SceneIngame --seed S` plays it: the real run
// scene with the build's persistent objects (beside the game: only those a run needs), in a world of
// its own, stepped at 1/60 s, with the
// frames' input kept so that a line of play can be played again from the start (the run is
// deterministic: the same input brings it to the same state) or written out as an input file and
// replayed by the game itself.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/world.h"

class Skater;
class FallWatch;

// An extra obstacle put on the street once the run has started (a made-up stretch).
struct Placement {
    std::string templateName;
    float z = 0.0f;
};

struct RideSetup {
    std::filesystem::path assetsDir;
    std::filesystem::path dataDir;
    std::uint64_t seed = 1;
    std::vector<Placement> placements;
    // The game's own assets, shared, instead of assetsDir (a ride beside the game).
    std::shared_ptr<const engine::AssetSource> assetSource = nullptr;
    // A side world, which never takes the game's place (engine/world.h): a ride beside the game. It
    // makes only the persistent objects a run needs (createRunObjects).
    bool side = false;
    // Every template and scene checked first; a ride beside the game, which checked them, skips it.
    bool validate = true;
};

class Ride {
public:
    explicit Ride(const RideSetup& setup);
    ~Ride();
    Ride(const Ride&) = delete;
    Ride& operator=(const Ride&) = delete;

    // One frame with this input; the input is kept.
    void step(const engine::FrameInput& input);
    long frame() const { return _frame; }
    // The input of every frame so far, in order.
    const std::vector<engine::FrameInput>& inputs() const { return _inputs; }

    engine::World& world() { return *_world; }
    engine::Object& skaterObject() const { return *_skaterObject; }
    Skater& skater() const { return *_skater; }
    float z() const;
    float x() const;
    float forwardSpeed() const;
    float sidewaysSpeed() const;
    // The first thing the skater fell over, once it is down.
    const std::string& fellOver() const;

    // Writes the input of every frame so far as an input file (--input plays it back).
    bool writeInput(const std::string& file) const;

private:
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<FallWatch> _fallWatch;  // the world's session; goes before the world
    engine::Object* _skaterObject = nullptr;
    Skater* _skater = nullptr;
    long _frame = 0;
    std::vector<engine::FrameInput> _inputs;
};

constexpr float kRideStep = 1.0f / 60.0f;

// What the run scene needs of the build's persistent objects: its root, the catalogue and the
// inventory (whose upgrade levels a run reads), named as the build's are (the run finds them by
// name). The platform's services (ads, game services, privacy) stay out: a world beside the game's
// must not bind them a second time.
void createRunObjects(engine::World& world);
