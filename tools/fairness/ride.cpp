/*
 * Runs the real game without a player, one fixed time step at a time, and remembers what was fed
 * in. The constructor builds a world, loads the run scene, finds the skater and adds the requested
 * obstacles. After that each step() advances the world and appends one entry to the input history,
 * which writeInput() can turn into a recording. Falls arrive on a separate path, through the
 * session object registered with the world, and are read back with fellOver().
 */
#include "ride.h"

#include <stdexcept>

#include "app/input_recorder.h"
#include "bot/RunLog.h"
#include "core/Game.h"
#include "core/RunListener.h"
#include "core/Skater.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/rigidbody.h"
#include "engine/session.h"
#include "register_types.h"

// The ride's session: not invulnerable, no bot; it keeps the name of the first thing the skater
// fell over.
class FallWatch : public engine::Session, public RunListener {
public:
    explicit FallWatch(engine::World& world) : engine::Session({}), _world(world) { _world.setSession(this); }
    // Uses the world, so this object has to be destroyed while the world is still alive.
    ~FallWatch() override { _world.setSession(nullptr); }
    FallWatch(const FallWatch&) = delete;
    FallWatch& operator=(const FallWatch&) = delete;

    void beforeFrame(long, engine::World&, engine::FrameInput&) override {}
    engine::Json statistics(engine::World&) override { return engine::Json::object(); }
    void onCollision(const engine::Object& what, bool acted) override {
        // Contacts that did not act are ignored, and an empty name means no fall yet, so later
        // hits leave the first one in place.
        if (acted && fell.empty()) fell = templateNameOf(what);
    }
    std::string fell;

private:
    engine::World& _world;
};

Ride::Ride(const RideSetup& setup) {
    // The game's chatter would repeat in every copy of the process.
    engine::log::setSink([](engine::LogLevel, std::string_view) {});
    _world = std::make_unique<engine::World>(engine::WorldConfig{setup.assetsDir, setup.dataDir, setup.seed});
    _fallWatch = std::make_unique<FallWatch>(*_world);
    registerGameTypes(_world->types());
    _world->validateAssets();
    _world->createPersistentObjects();
    _world->loadSceneNow("SceneIngame");
    // Goes through step(), so this neutral frame is counted and becomes the first entry of the
    // recording. The placements below are added after it and take no part in it.
    step({});
    Game* game = Game::Instance();
    _skaterObject = game ? game->getSkater() : nullptr;
    _skater = _skaterObject ? _skaterObject->getComponent<Skater>() : nullptr;
    // The position getters use the skater's object without a null check and rely on this throw.
    if (!_skater) throw std::runtime_error("the run scene made no skater");
    engine::Object* obstacles = _world->find("Obstacles");
    for (const Placement& p : setup.placements)
        if (!_world->instantiate({p.templateName}, {0.0f, 0.0f, p.z}, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), obstacles))
            throw std::runtime_error("no template " + p.templateName);
}

Ride::~Ride() = default;

void Ride::step(const engine::FrameInput& input) {
    _world->step(kRideStep, input);
    ++_frame;
    // Other input fields are not kept, so they will be missing from the written file.
    _input.push_back({input.acceleration.x, input.touches, _world->platform().networkReachable()});
}

float Ride::z() const {
    return _skaterObject->position().z;
}
float Ride::x() const {
    return _skaterObject->position().x;
}

float Ride::forwardSpeed() const {
    const auto* body = _skaterObject->getComponent<engine::Rigidbody>();
    return body ? body->velocity().z : 0.0f;
}

float Ride::sidewaysSpeed() const {
    const auto* body = _skaterObject->getComponent<engine::Rigidbody>();
    return body ? body->velocity().x : 0.0f;
}

const std::string& Ride::fellOver() const {
    return _fallWatch->fell;
}

bool Ride::writeInput(const std::string& file) const {
    auto recorder = engine::InputRecorder::open(file, _world->input().screenSize(), _world->platform().platformName());
    if (!recorder) return false;
    for (std::size_t i = 0; i < _input.size(); ++i) {
        engine::FrameInput in;
        in.acceleration.x = _input[i].tilt;
        in.touches = _input[i].touches;
        // Recorded frames count from 1: entry 0, the constructor's neutral frame, is written as
        // frame 1.
        recorder->frame(static_cast<long>(i) + 1, in, _input[i].network);
    }
    return recorder->finish();
}
