/*
 * Runs one game world: it steps the simulation, draws it and builds or removes the objects in it.
 * A step takes input, advances the clocks, then runs starts, updates, physics, scheduled work,
 * messages and late updates in that order; destruction and scene changes wait until those passes
 * are over. Drawing is separate and may move objects for a picture, but puts them back before it
 * returns. Nearly all state sits in WorldState, and template and scene building goes through
 * SceneBuilder, with creation hooks run only once a build has succeeded.
 */
#include "engine/world.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <utility>

#include "core/builtins.h"
#include "engine/assert.h"
#include "engine/audio_clip.h"
#include "engine/log.h"
#include "render/font_atlas.h"
#include "scene/scene_access.h"
#include "scene/scene_builder.h"
#include "scene/world_state.h"

namespace engine {
namespace {
// Each thread's current world: a side world's stepping on a checker's thread never shows on the game's.
thread_local World* t_current = nullptr;

// Makes a world current on this thread for a scope (its own work), and the previous one after.
class CurrentScope {
public:
    // Scopes nest: each keeps the world it displaced, so they must end in reverse order, as locals
    // do. A world stepped inside another's hook gives the thread back to the outer one.
    explicit CurrentScope(World& world) : _previous(std::exchange(t_current, &world)) {}
    ~CurrentScope() { t_current = _previous; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    World* _previous;
};

struct Placement {
    Vec3 position;
    Quat rotation;
};

// A copy of the template, at `placement` in world space when given.
Object* instantiateTemplate(World& world, const std::string& name, Object* parent, bool isClone,
                            const Placement* placement) {
    const CurrentScope scope(world);
    WorldState& state = SceneAccess::state(world);
    SceneBuilder builder(world);
    try {
        // The first copy of a template is built from its asset and leaves a prototype; later
        // copies come from that. A build that throws never reaches the emplace, so a faulty
        // template is tried again from its asset next time.
        const auto known = state.prototypes.find(name);
        Object* root = known != state.prototypes.end() ? builder.copy(*known->second, parent, isClone)
                                                       : builder.buildTemplate(name, parent, isClone);
        if (known == state.prototypes.end()) state.prototypes.emplace(name, builder.prototype());
        // Placed before the creation hooks run, so that they already see the object where it was
        // asked for.
        if (placement) {
            root->setPosition(placement->position);
            root->setRotation(placement->rotation);
        }
        state.lifecycles.runCreationHooks(builder.created());
        return root;
    } catch (const AssetError& e) {
        log::error(std::string("World: cannot copy template: ") + e.what());
        // Takes away whatever part of the copy was made before the fault; the caller gets nullptr,
        // not half an object.
        state.lifecycles.discard(builder.created());
        return nullptr;
    }
}

// The scene asked for during the frame (if any) replaces every root object that does not persist.
void changeScene(World& world) {
    WorldState& state = SceneAccess::state(world);
    if (state.pendingScene.empty()) return;
    // Emptied before any hook runs: a hook that asks for another scene during this change leaves
    // its request for the next one, and it is not wiped here.
    const std::string name = std::exchange(state.pendingScene, {});
    for (const auto& o : state.store.objects())
        if (!o->parent() && !o->persistent()) state.lifecycles.markDestroying(*o);
    state.lifecycles.destroyPending();
    SceneBuilder builder(world);
    try {
        builder.buildScene(world.assets().scene(name));
    } catch (const AssetError& e) {
        log::error(std::string("World: cannot load scene: ") + e.what());
        // The old scene's objects were given up before the build began, so after a fault the world
        // goes on with its persistent objects, and sceneName still holds the earlier name.
        state.lifecycles.discard(builder.created());
        return;
    }
    // Set before the creation hooks, so that sceneName() gives them the scene they belong to.
    state.sceneName = name;
    state.lifecycles.runCreationHooks(builder.created());
}

void deliverMessages(World& world) {
    for (const Message& m : SceneAccess::state(world).messages->takeAll()) {
        // find() passes over inactive and dying objects, so a message to one of those counts as
        // missing and is dropped too.
        Object* target = world.find(m.objectName);
        if (!target) {
            log::warning("World: message '" + m.handler + "' for the missing object '" + m.objectName + "' dropped");
            continue;
        }
        // A receiver may destroy its own object. The handle is tested before each touch of target,
        // and the index with a fresh size() keeps the loop valid when a receiver adds behaviours.
        const Handle<Object> alive(target);
        for (std::size_t i = 0; alive && i < target->behaviours().size(); ++i) {
            Behaviour* b = target->behaviours()[i].get();
            if (!b->isActiveAndEnabled()) continue;
            if (auto* receiver = dynamic_cast<MessageReceiver*>(b)) receiver->receiveMessage(m.handler, m.argument);
        }
    }
}

void applicationPaused(World& world, const std::vector<std::unique_ptr<System>>& systems, bool paused) {
    // Going away, the game acts first (what it writes is then flushed); coming back, the systems do.
    if (!paused)
        for (const auto& s : systems) s->applicationPaused(false);
    // The list is a copy: a behaviour made by one of these hooks is not told, and one destroyed or
    // disabled by an earlier hook is skipped by the test below.
    const std::vector<Behaviour*> told = world.findObjectsOfType<Behaviour>();  // hooks may create or destroy objects
    for (Behaviour* b : told)
        if (!b->destroyed() && b->isActiveAndEnabled()) SceneAccess::applicationPause(*b, paused);
    if (paused) {
        for (const auto& s : systems) s->applicationPaused(true);
        // Last, so that what the behaviours and the systems wrote on the way out is in the file.
        world.preferences().save();
    }
}

}  // namespace

World* World::current() {
    return t_current;
}

// Slots appear on first use: asking for slot 3 of a list of 2 makes it 4 long, with the new
// entries null. The reference points into the vector, so a later call with a higher slot can leave
// it dangling; don't keep it.
std::shared_ptr<void>& World::perWorldSlot(std::size_t slot) {
    std::vector<std::shared_ptr<void>>& slots = _state->perWorld;
    if (slot >= slots.size()) slots.resize(slot + 1);
    return slots[slot];
}

// One counter for all worlds and threads. Asking twice gives two different numbers, so a caller
// must keep the one it got.
std::size_t World::nextTypeIndexSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

const std::vector<Behaviour*>& World::typeMembers(std::size_t slot, bool (*matches)(Behaviour*)) const {
    return _state->store.membersOf(slot, matches);
}

std::size_t World::objectCount() const {
    return _state->store.objects().size();
}

std::uint64_t World::objectsMade() const {
    return _state->store.objectsMade();
}

World::World(const WorldConfig& config)
    : _assets(config.assetSource ? Assets(config.assetSource) : Assets(config.assetsDir)),
      _files(config.dataDir),
      _preferences(_files),
      _state(std::make_unique<WorldState>(*this, _time, _systems)) {
    _side = config.side;
    reseedRandom(config.seed);
    // A world that is not a side world stays current on its thread until it is destroyed. A side
    // world is current only inside its own calls, which is why the scope below is still needed for
    // its builtins.
    if (!config.side) _previousCurrent = std::exchange(t_current, this);
    const CurrentScope scope(*this);
    installBuiltins(*this);
}

World::~World() {
    {
        const CurrentScope scope(*this);
        // Leaving the world is like quitting: every behaviour is disabled and destroyed with its hooks.
        for (const auto& o : _state->store.objects()) _state->lifecycles.markDestroying(*o);
        // The last hooks run here, while the scheduler, the store, the systems and the per-world
        // data all still exist; only then are these taken down.
        _state->lifecycles.destroyPending();
        _state->scheduler.reset();
        _state->store.clear();
        _systems.clear();
        _state->perWorld.clear();
    }
    // Every way out of the game ends here, early error exits too.
    if (_preferences.dirty()) _preferences.save();
    // With A made first and B second, ending B makes A current again. A side world finds another
    // world here, or none, and leaves it alone.
    if (t_current == this) t_current = _previousCurrent;
}

// Equal seeds give equal streams. From the third stream on the offset exceeds 64 bits and wraps
// round, which unsigned arithmetic defines.
void World::reseedRandom(std::uint64_t seed) {
    // The gameplay stream draws on the seed itself; each other stream on a seed of its own from it.
    for (std::size_t i = 0; i < _random.size(); ++i) _random[i].reseed(seed + i * 0xD1B54A32D192ED03ull);
}

void World::setTimeScale(float scale) {
    // Zero is allowed and freezes game time; NaN and infinity are refused because they would stay
    // in gameTime for good. A refused value leaves the old scale.
    if (!std::isfinite(scale) || scale < 0.0f) {
        log::error("World: refused time scale " + std::to_string(scale));
        return;
    }
    _time.timeScale = scale;
}

void World::addSystem(std::unique_ptr<System> system) {
    _systems.push_back(std::move(system));
}

// The store owns the object; the pointer returned is only borrowed. No creation hooks are run from
// here.
Object* World::createObject(std::string name, Object* parent) {
    Object* o = &_state->store.add(std::make_unique<Object>(*this, std::move(name)));
    if (parent) o->setParent(parent, false);
    return o;
}

Object* World::instantiate(const TemplateRef& ref, Object* parent) {
    if (ref.empty()) {
        log::error("World: instantiate of an empty template reference");
        return nullptr;
    }
    return instantiateTemplate(*this, ref.name, parent, true, nullptr);
}

Object* World::instantiate(const TemplateRef& ref, const Vec3& position, const Quat& rotation, Object* parent) {
    if (ref.empty()) {
        log::error("World: instantiate of an empty template reference");
        return nullptr;
    }
    const Placement placement{position, rotation};
    return instantiateTemplate(*this, ref.name, parent, true, &placement);
}

void World::destroy(Object* object, float delay) {
    if (!object) return;
    // The delay counts in game time: 2 seconds asked at gameTime 10 fall due at 12, which takes 4
    // real seconds at half speed and never comes at scale 0. Zero or less marks the object now,
    // and it goes at the end of the step.
    if (delay > 0.0f) {
        _state->lifecycles.destroyLater(*object, _time.gameTime + delay);
        return;
    }
    _state->lifecycles.markDestroying(*object);
}

void World::destroy(Behaviour* behaviour) {
    if (behaviour) _state->lifecycles.destroy(*behaviour);
}

Object* World::find(std::string_view name) const {
    const NameList* named = _state->store.findNamed(name);
    if (!named) return nullptr;
    for (const NamedObject& n : *named)
        if (!n.object->destroying() && n.object->activeInHierarchy()) return n.object;
    return nullptr;
}

Object* World::findWithTag(std::string_view tag) const {
    for (const auto& o : _state->store.objects())
        if (o->tag() == tag && !o->destroying() && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    collectWithTag(tag, out);
    return out;
}

void World::collectWithTag(std::string_view tag, std::vector<Object*>& out) const {
    // Cleared but not freed, so a caller that passes the same vector every frame soon stops
    // allocating.
    out.clear();
    for (const auto& o : _state->store.objects())
        if (o->tag() == tag && !o->destroying() && o->activeInHierarchy()) out.push_back(o.get());
}

// Inactive and dying objects are included, unlike in the searches by name and tag.
std::vector<Object*> World::roots() const {
    std::vector<Object*> out;
    for (const auto& o : _state->store.objects())
        if (!o->parent()) out.push_back(o.get());
    return out;
}

// Only notes the request; the change comes at the end of the step. A second call in the same step
// replaces the first, while an unknown name leaves an earlier request standing.
void World::loadScene(std::string name) {
    if (!_assets.hasScene(name)) {
        log::error("World: cannot load unknown scene '" + name + "'");
        return;
    }
    _state->pendingScene = std::move(name);
}

void World::loadSceneNow(const std::string& name) {
    const CurrentScope scope(*this);
    loadScene(name);
    changeScene(*this);
}

const std::string& World::sceneName() const {
    return _state->sceneName;
}

// These are not marked as clones. A template that fails is logged and skipped, and the rest are
// still made; setPersistent comes after the creation hooks have run.
void World::createPersistentObjects() {
    for (const std::string& t : _assets.build().persistentTemplates)
        if (Object* o = instantiateTemplate(*this, t, nullptr, false, nullptr)) o->setPersistent();
}

void World::validateAssets() {
    const CurrentScope scope(*this);
    // Built without hooks into this world and removed again: nothing runs, nothing is kept.
    auto check = [&](auto build) {
        // A builder for each asset, so that discard takes away exactly what this one made. Any
        // exception, not just AssetError, is cleaned up after and then passed on, which ends the
        // validation at the first fault.
        SceneBuilder builder(*this);
        try {
            build(builder);
        } catch (...) {
            _state->lifecycles.discard(builder.created());
            throw;
        }
        _state->lifecycles.discard(builder.created());
    };
    _assets.source().verify();
    // A font or a sound the index lists is read through at the start too: a damaged one would
    // otherwise show no text, or play silence, for the whole session.
    for (const std::string& file : _assets.source().files()) {
        if (file.ends_with(".ttf") && !FontAtlas::readable(_assets.source().read(file)))
            throw AssetError(file + ": not a font that can be read");
        if (file.ends_with(".wav"))
            if (const std::string fault = wavFault(_assets.source().read(file)); !fault.empty())
                throw AssetError(file + ": " + fault);
        if (file.ends_with(".ogg"))
            if (const std::string fault = oggVorbisFault(_assets.source().read(file)); !fault.empty())
                throw AssetError(file + ": " + fault);
    }
    // Called for its faults alone: an unreadable build throws here.
    _assets.build();
    for (const std::string& t : _assets.templateNames())
        check([&](SceneBuilder& b) { b.buildTemplate(t, nullptr, false); });
    for (const std::string& s : _assets.sceneNames()) check([&](SceneBuilder& b) { b.buildScene(_assets.scene(s)); });
}

void World::deliverContact(Object& receiver, const Contact& contact, bool trigger) {
    if (receiver.destroying() || !receiver.activeInHierarchy()) return;
    // By index, since a hook may add behaviours to the receiver; each is asked afresh whether it
    // is enabled, as an earlier hook may have switched it off.
    for (std::size_t i = 0; i < receiver.behaviours().size(); ++i) {
        Behaviour* b = receiver.behaviours()[i].get();
        if (!b->isActiveAndEnabled()) continue;
        if (trigger)
            SceneAccess::triggerEnter(*b, contact);
        else
            SceneAccess::collisionEnter(*b, contact);
    }
}

// Starting again while recording drops what was kept so far and counts from 0.
void World::startInputRecording() {
    _state->inputRecording = std::make_unique<InputRecorder>(
        InputRecorder::inMemory(_input.screenSize(), _input.safeInsets(), _platform.platformName()));
    _state->recordedFrames = 0;
}

bool World::recordingInput() const {
    return _state->inputRecording != nullptr;
}

long World::recordedFrames() const {
    return _state->recordedFrames;
}

std::string World::recordedInput() const {
    return _state->inputRecording ? _state->inputRecording->text() : std::string();
}

std::string World::takeInputRecording() {
    // Copied out before the recorder is freed; without a recording the result is empty.
    std::string text = recordedInput();
    _state->inputRecording.reset();
    _state->recordedFrames = 0;
    return text;
}

void World::startInputPlayback(std::unique_ptr<InputPlayback> playback) {
    ENGINE_ASSERT(playback != nullptr);
    _state->inputPlayback = std::move(playback);
    _state->playedFrames = 0;
}

bool World::playingInput() const {
    return _state->inputPlayback != nullptr;
}

long World::playedFrames() const {
    return _state->playedFrames;
}

void World::stopInputPlayback() {
    _state->inputPlayback.reset();
    _state->playedFrames = 0;
}

// During playback _input holds the played input, so what the device really gave is kept apart and
// returned here.
const FrameInput& World::givenInput() const {
    return _state->inputPlayback ? _state->givenInput : _input.frame();
}

void World::setStepsPerPicture(int steps) {
    ENGINE_ASSERT(steps >= 1);
    _stepsPerPicture = steps;
}

void World::step(float deltaTime, const FrameInput& given) {
    const CurrentScope scope(*this);
    if (_state->inputPlayback) {
        _state->givenInput = given;
        // Counted up first, so the first step asks for frame 1. A recording made during playback
        // keeps this played input, not the device's.
        _state->playedInput = _state->inputPlayback->frame(++_state->playedFrames, _platform);
    }
    const FrameInput& input = _state->inputPlayback ? _state->playedInput : given;
    // As the device gave it, before the keys become tilt and swipes: a replay turns them the same way.
    if (_state->inputRecording)
        _state->inputRecording->frame(++_state->recordedFrames, input, _platform.networkReachable());
    if (_time.frameCount == 0) {
        // A world without a readable build (a test's) keeps the defaults; the loader reports the fault.
        try {
            _state->controls.setSettings(readDesktopControlSettings(_assets.build().controls));
        } catch (const AssetError&) {
        }
    }
    WorldState& state = *_state;
    // Must come before anything in the step can move an object, or the blend would start from a
    // half-finished step.
    if (state.history) state.history->remember(state.store.objects());
    _input.setFrame(input);
    // Given the unscaled time, so slow motion does not slow the controls.
    state.controls.apply(_input.frame(), deltaTime, _input.screenSize());
    _time.frameCount += 1;
    _time.unscaledDeltaTime = deltaTime;
    // At scale 0.5 a step of 0.02 gives deltaTime 0.01; after 100 such steps gameTime has grown by
    // 1 and realTime by 2.
    _time.deltaTime = deltaTime * _time.timeScale;
    _time.gameTime += _time.deltaTime;
    _time.realTime += deltaTime;

    // Phase timing reads the clock only when asked for, so that a normal frame pays one branch per phase.
    using Clock = std::chrono::steady_clock;
    Clock::time_point mark;
    // Each lap starts where the last one ended, so no time falls between phases. Behaviours get
    // two laps, one on each side of physics, which add up.
    auto lap = [&](double& into) {
        if (!state.phaseTiming) return;
        const Clock::time_point now = Clock::now();
        into += std::chrono::duration<double>(now - mark).count();
        mark = now;
    };
    if (state.phaseTiming) {
        state.phaseTimes = {};
        mark = Clock::now();
    }

    // Taken before the starts, unlike madeBefore. With 10 made so far and a start that makes 2,
    // madeBefore is 12 and those 2 are updated this frame; the comparison with 10 at the end tells
    // the systems that something was made.
    const std::uint64_t behavioursBefore = state.store.behavioursMade();
    if (_input.enteredForeground()) applicationPaused(*this, _systems, false);
    state.lifecycles.runStarts();
    // Behaviours made from here on wait for the next frame.
    const std::uint64_t madeBefore = state.store.behavioursMade();
    state.lifecycles.runUpdates(madeBefore);
    lap(state.phaseTimes.behaviours);
    for (const auto& s : _systems) s->physicsStep(_time.deltaTime);
    lap(state.phaseTimes.physics);
    state.scheduler->run();
    deliverMessages(*this);
    // The same bound as for the updates: a behaviour made during an update gets neither hook this
    // frame, rather than a late update without its update.
    state.lifecycles.runLateUpdates(madeBefore);
    if (_input.enteredBackground()) applicationPaused(*this, _systems, true);
    lap(state.phaseTimes.behaviours);
    state.lifecycles.destroyDue(_time.gameTime);
    state.lifecycles.destroyPending();
    // After all passes, so that no loop over behaviours is under way when the scene's objects are
    // replaced.
    changeScene(*this);
    state.lifecycles.compact();
    // Waits for the end of the step so that the held picture shows finished transforms, after any
    // scene change.
    if (state.holdAsked) {
        state.holdAsked = false;
        if (!state.heldPicture) state.heldPicture = std::make_unique<TransformHistory>();
        state.heldPicture->remember(state.store.objects());
    }
    // After the scene change, so the room covers the objects it brought.
    if (state.history) state.history->reserve(state.store.objects().size());
    if (state.store.behavioursMade() != behavioursBefore)
        for (const auto& system : _systems) system->behavioursMade();
    // The frame's changes to the preferences reach the disk before the next frame, so that a kill
    // (which the system does to apps in the background every day) loses nothing the player did.
    if (_input.focusLost() && _preferences.dirty())
        _preferences.save();
    else
        _preferences.saveChanges();
    lap(state.phaseTimes.end);
}

void World::draw(float blend) {
    const CurrentScope scope(*this);
    using Clock = std::chrono::steady_clock;
    WorldState& state = *_state;
    const Clock::time_point start = state.phaseTiming ? Clock::now() : Clock::time_point{};
    // The new history has nothing remembered yet, so this first picture shows the objects where
    // they are.
    if (blend < 1.0f && !state.history) {
        state.history = std::make_unique<TransformHistory>();  // from the next step on
        state.history->reserve(state.store.objects().size());
    }
    TransformHistory* shown = pictureHeld() ? state.heldPicture.get() : state.history.get();
    // 0 shows the remembered transforms unchanged, which is what a held picture needs whatever
    // blend was passed. Otherwise, an x that went from 2 to 4 is drawn at 2.5 for a blend of 0.25.
    const float towardNow = pictureHeld() ? 0.0f : std::max(blend, 0.0f);
    const bool moved = shown && (pictureHeld() || blend < 1.0f) && shown->blend(state.store.objects(), towardNow);
    for (const auto& s : _systems) s->render();
    // Put back at once, so that the next step starts from the real transforms and not the drawn
    // ones.
    if (moved) shown->restore();
    if (state.phaseTiming) state.phaseTimes.render += std::chrono::duration<double>(Clock::now() - start).count();
}

void World::holdPicture(float seconds) {
    // Written this way round so that NaN is refused as well.
    if (!(seconds > 0.0f)) return;
    const double until = _time.realTime + static_cast<double>(seconds);
    // A picture already held stays the one shown; a further call can only lengthen it.
    if (!pictureHeld()) _state->holdAsked = true;
    // Never shortens a hold: at realTime 10 with a hold until 12, asking for 1 second leaves 12.
    // Real time is used, so the time scale has no effect.
    _state->pictureHeldUntil = std::max(_state->pictureHeldUntil, until);
}

bool World::pictureHeld() const {
    return _state->heldPicture && _time.realTime < _state->pictureHeldUntil;
}

Session* World::session() const {
    return _state->session;
}

void World::setSession(Session* session) {
    _state->session = session;
}

// Turning it off leaves the last measured times readable, as only a timed step clears them.
void World::setPhaseTiming(bool on) {
    _state->phaseTiming = on;
}

const World::PhaseTimes& World::phaseTimes() const {
    return _state->phaseTimes;
}

// Nothing is looked up yet: the name is resolved at delivery, after the scheduler has run and
// before the late updates.
void World::sendMessage(std::string objectName, std::string handler, std::optional<std::string> argument) {
    _state->messages->post(Message{std::move(objectName), std::move(handler), std::move(argument)});
}

// Shared ownership, so a holder may keep the queue beyond the world's end.
std::shared_ptr<MessageQueue> World::messageQueue() const {
    return _state->messages;
}

}  // namespace engine
