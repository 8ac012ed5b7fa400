/*
 * Builds one run in a world of its own and drives it frame by frame. The constructor makes the
 * world, attaches the session that notes falls, loads the scene and plays one empty frame, after
 * which the skater can be looked up and the extra obstacles placed. From then on step() is the one
 * way forward, and the readers look at the live skater. A new ride therefore already stands at
 * frame 1 with one input kept.
 */
#include "solver/Ride.h"

#include <stdexcept>

#include "bot/RunLog.h"
#include "core/Game.h"
#include "core/RunListener.h"
#include "core/Skater.h"
#include "engine/files.h"
#include "engine/object.h"
#include "engine/rigidbody.h"
#include "engine/session.h"
#include "register_types.h"

// The ride's session: not invulnerable, no bot; it keeps the name of the first thing the skater
// fell over.
class FallWatch : public engine::Session, public RunListener {
public:
    explicit FallWatch(engine::World& world) : engine::Session({}), _world(world) { _world.setSession(this); }
    // Reaches into the world, so the watch must be destroyed while the world still lives; the
    // member order in Ride sees to that.
    ~FallWatch() override { _world.setSession(nullptr); }
    FallWatch(const FallWatch&) = delete;
    FallWatch& operator=(const FallWatch&) = delete;

    void beforeFrame(long, engine::World&, engine::FrameInput&) override {}
    engine::Json statistics(engine::World&) override { return engine::Json::object(); }
    void onCollision(const engine::Object& what, bool acted) override {
        // Only a collision that acted counts, and a name once stored is not replaced by later
        // ones.
        if (acted && fell.empty()) fell = templateNameOf(what);
    }
    std::string fell;

private:
    engine::World& _world;
};

Ride::Ride(const RideSetup& setup) {
    engine::WorldConfig config{setup.assetsDir, setup.dataDir, setup.seed};
    config.assetSource = setup.assetSource;
    config.side = setup.side;
    _world = std::make_unique<engine::World>(config);
    _fallWatch = std::make_unique<FallWatch>(*_world);
    registerGameTypes(_world->types());
    if (setup.validate) _world->validateAssets();
    // Made before the scene is loaded, because the run finds these objects by name.
    if (setup.side)
        createRunObjects(*_world);
    else
        _world->createPersistentObjects();
    _world->loadSceneNow("SceneIngame");
    // What --record writes of the ride's input, from its first frame.
    _world->startInputRecording();
    // Goes through the ride's own step, so this frame is counted and kept like the others.
    step({});
    // Found in its own world: a side world is current only while it steps.
    Game* game = _world->findObjectOfType<Game>();
    _skaterObject = game ? game->getSkater() : nullptr;
    _skater = _skaterObject ? _skaterObject->getComponent<Skater>() : nullptr;
    if (!_skater) throw std::runtime_error("the run scene made no skater");
    engine::Object* obstacles = _world->find("Obstacles");
    // A failure throws out of the constructor; the members already built are then destroyed in
    // reverse order, the watch before its world.
    for (const Placement& p : setup.placements)
        if (!_world->instantiate({p.templateName}, {0.0f, 0.0f, p.z}, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), obstacles))
            throw std::runtime_error("no template " + p.templateName);
}

// Defaulted here because unique_ptr needs the full FallWatch type, which the header only declares.
Ride::~Ride() = default;

void createRunObjects(engine::World& world) {
    for (const char* name : {"Main", "TemplatesList", "Store"})
        if (engine::Object* o = world.instantiate({name})) {
            o->setName(name);
            o->setPersistent();
        }
}

// The time step is fixed, whatever the real frame rate, and the counter grows with the list:
// inputs().size() equals frame().
void Ride::step(const engine::FrameInput& input) {
    _world->step(kRideStep, input);
    ++_frame;
    _inputs.push_back(input);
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

// Writes the world's own recording, not `_inputs`.
bool Ride::writeInput(const std::string& file) const {
    return engine::Files::writeAllText(file, _world->recordedInput());
}
