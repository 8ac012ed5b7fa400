#include "engine/world.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <utility>

#include "app/input_recorder.h"
#include "core/builtins.h"
#include "engine/assert.h"
#include "engine/audio_clip.h"
#include "engine/log.h"
#include "input/desktop_controls.h"
#include "render/font_atlas.h"
#include "scene/object_store.h"
#include "scene/scene_builder.h"
#include "scene/scheduler.h"
#include "scene/transform_history.h"

namespace engine {
namespace {
// Each thread's current world: a side world's stepping on a checker's thread never shows on the game's.
thread_local World* t_current = nullptr;
}  // namespace

World* World::current() {
    return t_current;
}

class World::CurrentScope {
public:
    explicit CurrentScope(World& world) : _previous(std::exchange(t_current, &world)) {}
    ~CurrentScope() { t_current = _previous; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    World* _previous;
};

std::shared_ptr<void>& World::perWorldSlot(std::size_t slot) {
    if (slot >= _perWorld.size()) _perWorld.resize(slot + 1);
    return _perWorld[slot];
}

std::size_t World::nextTypeIndexSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

const std::vector<Behaviour*>& World::typeMembers(std::size_t slot, bool (*matches)(Behaviour*)) const {
    return _store->membersOf(slot, matches);
}

std::size_t World::objectCount() const {
    return _store->objects().size();
}

std::uint64_t World::objectsMade() const {
    return _store->objectsMade();
}

World::World(const WorldConfig& config)
    : _config(config),
      _assets(config.assetSource ? Assets(config.assetSource) : Assets(config.assetsDir)),
      _files(config.dataDir),
      _preferences(_files),
      _store(std::make_unique<ObjectStore>()),
      _scheduler(std::make_unique<Scheduler>(_time)),
      _controls(std::make_unique<DesktopControls>()) {
    reseedRandom(config.seed);
    if (!config.side) _previousCurrent = std::exchange(t_current, this);
    const CurrentScope scope(*this);
    installBuiltins(*this);
    // Room for what a busy frame destroys, taken once: destroying a batch then allocates nothing.
    _timedDestroys.reserve(256);
    _marked.reserve(1024);
    _dying.reserve(1024);
    _retired.reserve(2048);
}

World::~World() {
    {
        const CurrentScope scope(*this);
        // Leaving the world is like quitting: every behaviour is disabled and destroyed with its hooks.
        for (const auto& o : _store->objects()) markDestroying(*o);
        destroyPending();
        _scheduler.reset();
        _store->clear();
        _systems.clear();
        _perWorld.clear();
    }
    // Every way out of the game ends here, early error exits too.
    if (_preferences.dirty()) _preferences.save();
    if (t_current == this) t_current = _previousCurrent;
}

void World::reseedRandom(std::uint64_t seed) {
    // The gameplay stream draws on the seed itself; each other stream on a seed of its own from it.
    for (std::size_t i = 0; i < _random.size(); ++i) _random[i].reseed(seed + i * 0xD1B54A32D192ED03ull);
}

void World::setTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        log::error("World: refused time scale " + std::to_string(scale));
        return;
    }
    _time.timeScale = scale;
}

void World::addSystem(std::unique_ptr<System> system) {
    _systems.push_back(std::move(system));
}

Object* World::createObject(std::string name, Object* parent) {
    Object* o = &_store->add(std::make_unique<Object>(*this, std::move(name)));
    if (parent) o->setParent(parent, false);
    return o;
}

Object* World::instantiateTemplate(const std::string& name, Object* parent, bool isClone, const Placement* placement) {
    const CurrentScope scope(*this);
    SceneBuilder builder(*this);
    try {
        const auto known = _prototypes.find(name);
        Object* root = known != _prototypes.end() ? builder.copy(*known->second, parent, isClone)
                                                  : builder.buildTemplate(name, parent, isClone);
        if (known == _prototypes.end()) _prototypes.emplace(name, builder.prototype());
        if (placement) {
            root->setPosition(placement->position);
            root->setRotation(placement->rotation);
        }
        runCreationHooks(builder.created());
        return root;
    } catch (const AssetError& e) {
        log::error(std::string("World: cannot copy template: ") + e.what());
        discard(builder.created());
        return nullptr;
    }
}

Object* World::instantiate(const TemplateRef& ref, Object* parent) {
    if (ref.empty()) {
        log::error("World: instantiate of an empty template reference");
        return nullptr;
    }
    return instantiateTemplate(ref.name, parent, true, nullptr);
}

Object* World::instantiate(const TemplateRef& ref, const Vec3& position, const Quat& rotation, Object* parent) {
    if (ref.empty()) {
        log::error("World: instantiate of an empty template reference");
        return nullptr;
    }
    const Placement placement{position, rotation};
    return instantiateTemplate(ref.name, parent, true, &placement);
}

void World::runCreationHooks(const std::vector<Object*>& created) {
    if (created.empty()) return;
    // Nothing else is made while a builder runs: a parent older than the first object built is not one
    // of them.
    const std::uint64_t first = created.front()->_sequence;
    // Kept on a stack shared with the copies the hooks make (indices, as theirs may grow it), so that
    // a copy allocates nothing here.
    const std::size_t from = _tops.size();
    for (Object* o : created)
        if (!o->_parent || o->_parent->_sequence < first) _tops.emplace_back(o);
    const std::size_t to = _tops.size();
    for (std::size_t i = from; i < to; ++i)
        if (Object* o = _tops[i].get(); o && o->activeInHierarchy() && !o->_destroying) activateTree(*o);
    _tops.resize(from);
}

void World::discard(const std::vector<Object*>& created) {
    for (Object* o : created) {
        if (o->_parent && std::find(created.begin(), created.end(), o->_parent) == created.end())
            o->_parent->removeChild(o);
    }
    _store->discard(created);
}

void World::attachBehaviour(Object& object, std::unique_ptr<Behaviour> behaviour) {
    _store->attach(object, std::move(behaviour));
}

void World::activateTree(Object& object) {
    if (object._destroying || !object.activeInHierarchy()) return;
    // Hooks may add behaviours or children: walk by index and over copies.
    for (std::size_t i = 0; i < object._behaviours.size(); ++i) {
        Behaviour* b = object._behaviours[i].get();
        if (b->destroyed()) continue;
        if (!b->created()) {
            b->markCreated();
            _pendingStart.push_back(b);
            b->onCreate();
        }
        if (b->_enabled && !b->notifiedEnabled() && object.activeInHierarchy() && !object._destroying) notifyEnable(*b);
    }
    walkChildren(object, [this](Object& c) { activateTree(c); });
}

void World::deactivateTree(Object& object) {
    for (const auto& b : object._behaviours) {
        notifyDisable(*b);
        _scheduler->stopAll(*b);
    }
    walkChildren(object, [this](Object& c) { deactivateTree(c); });
}

template <class Visit>
void World::walkChildren(Object& object, const Visit& visit) {
    // Over a copy of the children as they are now (hooks may add or remove some), kept on a stack
    // shared by the whole walk: activating or deactivating a tree allocates nothing.
    const std::size_t from = _walk.size();
    _walk.insert(_walk.end(), object._children.begin(), object._children.end());
    const std::size_t to = _walk.size();
    for (std::size_t i = from; i < to; ++i)
        if (_walk[i]->_activeSelf) visit(*_walk[i]);
    _walk.resize(from);
}

void World::notifyEnable(Behaviour& b) {
    b.markEnabled(true);
    if (b._type && b._type->hooks.update) _updaters.add(b, b._sequence);
    if (b._type && b._type->hooks.lateUpdate) _lateUpdaters.add(b, b._sequence);
    b.onEnable();
}

void World::notifyDisable(Behaviour& b) {
    if (!b.notifiedEnabled()) return;
    b.markEnabled(false);
    _updaters.remove(b._sequence);
    _lateUpdaters.remove(b._sequence);
    b.onDisable();
}

void World::destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) {
        _timedDestroys.push_back({Handle<Object>(object), _time.gameTime + delay});
        return;
    }
    markDestroying(*object);
}

void World::destroy(Behaviour* behaviour) {
    if (!behaviour || behaviour->destroyed()) return;
    _behaviourDestroys.emplace_back(behaviour);
    _destroyQueued = true;
}

void World::markDestroying(Object& object) {
    if (object._destroying) return;
    ENGINE_ASSERT(&object._world == this);  // another world's object would never leave this one's lists
    object._destroying = true;
    _destroyQueued = true;
    ++_sceneChanges;
    _marked.push_back(&object);
    for (Object* c : object._children) markDestroying(*c);
}

void World::destroyPending() {
    while (_destroyQueued) {
        _destroyQueued = false;
        _retired.clear();
        auto retire = [&](Behaviour& b) {
            if (b.destroyed()) return;
            notifyDisable(b);
            if (b.created()) b.onDestroy();
            b.markDestroyed();
            _retired.push_back(&b);
            _scheduler->forget(b);
            for (const auto& s : _systems) s->onBehaviourGone(b);
        };
        for (const auto& h : _behaviourDestroys)
            if (Behaviour* b = h.get()) retire(*b);
        // Kept from frame to frame, so that a frame that destroys something allocates nothing here.
        // Only the objects marked since the last pass are looked at, in creation order, as the hooks
        // have always run; the lists below are searched by address, without touching what they hold.
        std::vector<Object*>& dying = _dying;
        dying.clear();
        dying.swap(_marked);
        std::sort(dying.begin(), dying.end(),
                  [](const Object* a, const Object* b) { return a->_sequence < b->_sequence; });
        for (Object* o : dying)
            for (std::size_t i = 0; i < o->_behaviours.size(); ++i) retire(*o->_behaviours[i]);

        std::uint64_t oldestRetired = ~std::uint64_t{0};
        for (const Behaviour* b : _retired) oldestRetired = std::min(oldestRetired, b->_sequence);
        std::sort(_retired.begin(), _retired.end());
        const auto retired = [&](Behaviour* b) { return std::binary_search(_retired.begin(), _retired.end(), b); };
        if (!_retired.empty()) {
            _store->forgetRetired(_retired, oldestRetired);
            std::erase_if(_pendingStart, retired);
        }
        for (const auto& h : _behaviourDestroys) {
            if (Behaviour* b = h.get(); b && !b->_object->_destroying)
                std::erase_if(b->_object->_behaviours,
                              [b](const std::unique_ptr<Behaviour>& p) { return p.get() == b; });
        }
        _behaviourDestroys.clear();
        for (Object* o : dying)
            if (o->_parent && !o->_parent->_destroying) o->_parent->removeChild(o);
        _store->removeDying(dying);
        dying.clear();
    }
}

Object* World::find(std::string_view name) const {
    const NameList* named = _store->findNamed(name);
    if (!named) return nullptr;
    for (const NamedObject& n : *named)
        if (!n.object->_destroying && n.object->activeInHierarchy()) return n.object;
    return nullptr;
}

Object* World::findWithTag(std::string_view tag) const {
    for (const auto& o : _store->objects())
        if (o->_tag == tag && !o->_destroying && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    collectWithTag(tag, out);
    return out;
}

void World::collectWithTag(std::string_view tag, std::vector<Object*>& out) const {
    out.clear();
    for (const auto& o : _store->objects())
        if (o->_tag == tag && !o->_destroying && o->activeInHierarchy()) out.push_back(o.get());
}

std::vector<Object*> World::roots() const {
    std::vector<Object*> out;
    for (const auto& o : _store->objects())
        if (!o->_parent) out.push_back(o.get());
    return out;
}

void World::loadScene(std::string name) {
    if (!_assets.hasScene(name)) {
        log::error("World: cannot load unknown scene '" + name + "'");
        return;
    }
    _pendingScene = std::move(name);
}

void World::loadSceneNow(const std::string& name) {
    const CurrentScope scope(*this);
    loadScene(name);
    changeScene();
}

void World::createPersistentObjects() {
    for (const std::string& t : _assets.build().persistentTemplates)
        if (Object* o = instantiateTemplate(t, nullptr, false, nullptr)) o->setPersistent();
}

void World::changeScene() {
    if (_pendingScene.empty()) return;
    const std::string name = std::exchange(_pendingScene, {});
    for (const auto& o : _store->objects())
        if (!o->_parent && !o->_persistent) markDestroying(*o);
    destroyPending();
    SceneBuilder builder(*this);
    try {
        builder.buildScene(_assets.scene(name));
    } catch (const AssetError& e) {
        log::error(std::string("World: cannot load scene: ") + e.what());
        discard(builder.created());
        return;
    }
    _sceneName = name;
    runCreationHooks(builder.created());
}

void World::validateAssets() {
    const CurrentScope scope(*this);
    // Built without hooks into this world and removed again: nothing runs, nothing is kept.
    auto check = [&](auto build) {
        SceneBuilder builder(*this);
        try {
            build(builder);
        } catch (...) {
            discard(builder.created());
            throw;
        }
        discard(builder.created());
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
    _assets.build();
    for (const std::string& t : _assets.templateNames())
        check([&](SceneBuilder& b) { b.buildTemplate(t, nullptr, false); });
    for (const std::string& s : _assets.sceneNames()) check([&](SceneBuilder& b) { b.buildScene(_assets.scene(s)); });
}

void World::runStarts() {
    // The two lists keep their storage from frame to frame: what waits to start costs no allocation.
    std::vector<Behaviour*>& pending = _starting;
    pending.clear();
    pending.swap(_pendingStart);
    for (Behaviour* b : pending) {
        if (b->destroyed()) continue;
        if (!b->isActiveAndEnabled()) {
            _pendingStart.push_back(b);  // starts when it first becomes active and enabled
            continue;
        }
        b->markStarted();  // listed once, until it starts: onStart runs once
        b->onStart();
    }
}

void World::deliverContact(Object& receiver, const Contact& contact, bool trigger) {
    if (receiver._destroying || !receiver.activeInHierarchy()) return;
    for (std::size_t i = 0; i < receiver._behaviours.size(); ++i) {
        Behaviour* b = receiver._behaviours[i].get();
        if (!b->isActiveAndEnabled()) continue;
        if (trigger)
            b->onTriggerEnter(contact);
        else
            b->onCollisionEnter(contact);
    }
}

void World::startInputRecording() {
    _inputRecording =
        std::make_unique<InputRecorder>(InputRecorder::inMemory(_input.screenSize(), _platform.platformName()));
    _recordedFrames = 0;
}

std::string World::recordedInput() const {
    return _inputRecording ? _inputRecording->text() : std::string();
}

std::string World::takeInputRecording() {
    std::string text = _inputRecording ? _inputRecording->text() : std::string();
    _inputRecording.reset();
    _recordedFrames = 0;
    return text;
}

void World::step(float deltaTime, const FrameInput& input) {
    const CurrentScope scope(*this);
    // As the device gave it, before the keys become tilt and swipes: a replay turns them the same way.
    if (_inputRecording) _inputRecording->frame(++_recordedFrames, input, _platform.networkReachable());
    if (_time.frameCount == 0) {
        // A world without a readable build (a test's) keeps the defaults; the loader reports the fault.
        try {
            _controls->setSettings(readDesktopControlSettings(_assets.build().controls));
        } catch (const AssetError&) {
        }
    }
    if (_history) _history->remember(_store->objects());
    _input.setFrame(input);
    _controls->apply(_input.frame(), deltaTime, _input.screenSize());
    _time.frameCount += 1;
    _time.unscaledDeltaTime = deltaTime;
    _time.deltaTime = deltaTime * _time.timeScale;
    _time.gameTime += _time.deltaTime;
    _time.realTime += deltaTime;

    // Phase timing reads the clock only when asked for, so that a normal frame pays one branch per phase.
    using Clock = std::chrono::steady_clock;
    Clock::time_point mark;
    auto lap = [&](double& into) {
        if (!_phaseTiming) return;
        const Clock::time_point now = Clock::now();
        into += std::chrono::duration<double>(now - mark).count();
        mark = now;
    };
    if (_phaseTiming) {
        _phaseTimes = {};
        mark = Clock::now();
    }

    if (_input.enteredForeground()) applicationPaused(false);
    runStarts();
    // Behaviours made from here on wait for the next frame.
    const std::uint64_t madeBefore = _store->behavioursMade();
    _updaters.run(madeBefore, [](Behaviour& b) {
        if (b.started() && b.isActiveAndEnabled()) b.onUpdate();
    });
    lap(_phaseTimes.behaviours);
    for (const auto& s : _systems) s->physicsStep(_time.deltaTime);
    lap(_phaseTimes.physics);
    _scheduler->run();
    deliverMessages();
    _lateUpdaters.run(madeBefore, [](Behaviour& b) {
        if (b.started() && b.isActiveAndEnabled()) b.onLateUpdate();
    });
    if (_input.enteredBackground()) applicationPaused(true);
    lap(_phaseTimes.behaviours);
    finishFrame();
    if (_holdAsked) {
        _holdAsked = false;
        if (!_heldPicture) _heldPicture = std::make_unique<TransformHistory>();
        _heldPicture->remember(_store->objects());
    }
    // The frame's changes to the preferences reach the disk before the next frame, so that a kill
    // (which the system does to apps in the background every day) loses nothing the player did.
    if (_input.focusLost() && _preferences.dirty())
        _preferences.save();
    else
        _preferences.saveChanges();
    lap(_phaseTimes.end);
}

void World::draw(float blend) {
    const CurrentScope scope(*this);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = _phaseTiming ? Clock::now() : Clock::time_point{};
    if (blend < 1.0f && !_history) _history = std::make_unique<TransformHistory>();  // from the next step on
    TransformHistory* shown = pictureHeld() ? _heldPicture.get() : _history.get();
    const float towardNow = pictureHeld() ? 0.0f : std::max(blend, 0.0f);
    const bool moved = shown && (pictureHeld() || blend < 1.0f) && shown->blend(_store->objects(), towardNow);
    for (const auto& s : _systems) s->render();
    if (moved) shown->restore();
    if (_phaseTiming) _phaseTimes.render += std::chrono::duration<double>(Clock::now() - start).count();
}

void World::holdPicture(float seconds) {
    if (!(seconds > 0.0f)) return;
    const double until = _time.realTime + static_cast<double>(seconds);
    if (!pictureHeld()) _holdAsked = true;
    _pictureHeldUntil = std::max(_pictureHeldUntil, until);
}

void World::sendMessage(std::string objectName, std::string handler, std::optional<std::string> argument) {
    _messages->post(Message{std::move(objectName), std::move(handler), std::move(argument)});
}

void World::deliverMessages() {
    for (const Message& m : _messages->takeAll()) {
        Object* target = find(m.objectName);
        if (!target) {
            log::warning("World: message '" + m.handler + "' for the missing object '" + m.objectName + "' dropped");
            continue;
        }
        const Handle<Object> alive(target);
        for (std::size_t i = 0; alive && i < target->_behaviours.size(); ++i) {
            Behaviour* b = target->_behaviours[i].get();
            if (!b->isActiveAndEnabled()) continue;
            if (auto* receiver = dynamic_cast<MessageReceiver*>(b)) receiver->receiveMessage(m.handler, m.argument);
        }
    }
}

void World::applicationPaused(bool paused) {
    // Going away, the game acts first (what it writes is then flushed); coming back, the systems do.
    if (!paused)
        for (const auto& s : _systems) s->applicationPaused(false);
    const std::vector<Behaviour*> told = findObjectsOfType<Behaviour>();  // hooks may create or destroy objects
    for (Behaviour* b : told)
        if (!b->destroyed() && b->isActiveAndEnabled()) b->onApplicationPause(paused);
    if (paused) {
        for (const auto& s : _systems) s->applicationPaused(true);
        _preferences.save();
    }
}

void World::finishFrame() {
    std::erase_if(_timedDestroys, [&](const TimedDestroy& t) {
        Object* o = t.object.get();
        if (!o) return true;
        if (t.atGameTime > _time.gameTime) return false;
        markDestroying(*o);
        return true;
    });
    destroyPending();
    changeScene();
    _updaters.compact();
    _lateUpdaters.compact();
}

}  // namespace engine
