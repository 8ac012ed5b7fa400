#pragma once
// The World runs one game: it owns the objects, the behaviour types, the authored data, time, input,
// random numbers, the preferences store, files and platform services, and it steps frames.
//
// Frame order (step):
//   1. input       the backend's input for this frame becomes current
//   2. start       onStart of every behaviour that has not started yet
//   3. update      onUpdate of every active, enabled behaviour, in creation order
//   4. physics     systems step with the scaled frame time; contacts are delivered after the step
//   5. routines    timed routines whose wait is over, then delayed calls that are due
//   5b. messages   messages posted since the last frame reach their objects (messages.h)
//   6. late update onLateUpdate
//   6b. background the frame the app goes to the background: onApplicationPause(true), the systems
//                  pause (sound), the preferences are written. Coming back, before the starts:
//                  the systems resume, then onApplicationPause(false).
//   7. end         objects destroyed this frame go (onDisable, onDestroy); a requested scene loads
// Drawing is apart from the steps (draw): a window draws once per picture, after as many steps as
// the time since the last picture holds, in between the last two steps' transforms.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/assets.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/messages.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/time.h"
#include "engine/update_list.h"

namespace engine {

// A part of the engine that takes its turn in the frame (physics, audio, rendering).
class System {
public:
    virtual ~System() = default;
    virtual void physicsStep(float /*scaledDeltaTime*/) {}
    virtual void render() {}
    // Called when an object or behaviour leaves the world, before it is freed.
    virtual void onBehaviourGone(Behaviour&) {}
    // The app went to the background (true) or came back (false).
    virtual void applicationPaused(bool /*paused*/) {}
};

struct WorldConfig {
    std::filesystem::path assetsDir;  // an assets folder with its index, or a pack file
    std::filesystem::path dataDir;
    std::uint64_t seed = 1;
    // Where the assets come from when they are not at a path (the APK's asset manager); replaces assetsDir.
    std::shared_ptr<const AssetSource> assetSource = nullptr;
};

class Scheduler;
class DesktopControls;
class TransformHistory;
struct TemplatePrototype;

class World {
public:
    explicit World(const WorldConfig& config);
    ~World();
    // The most recently created World that is still alive: what static game singletons search.
    static World* current();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    TypeRegistry& types() { return _types; }
    Assets& assets() { return _assets; }
    const Time& time() const { return _time; }
    float timeScale() const { return _time.timeScale; }
    void setTimeScale(float scale);
    Input& input() { return _input; }
    Random& random() { return _random; }
    Files& files() { return _files; }
    Preferences& preferences() { return _preferences; }
    Platform& platform() { return _platform; }

    void addSystem(std::unique_ptr<System> system);
    template <class T>
    T* system() const {
        for (const auto& s : _systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Objects.
    Object* createObject(std::string name, Object* parent = nullptr);
    // A copy of a template, named "NAME(Clone)". Unknown templates are logged and give nullptr.
    Object* instantiate(const TemplateRef& ref, Object* parent = nullptr);
    Object* instantiate(const TemplateRef& ref, const Vec3& position, const Quat& rotation, Object* parent = nullptr);
    // Destroys the object and its children at the end of this frame, or after `delay` seconds of game time.
    void destroy(Object* object, float delay = 0.0f);
    void destroy(Behaviour* behaviour);

    // The first active object with that name, searching every object in creation order, or nullptr.
    Object* find(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    // The same into `out`, whose storage it reuses (a caller asking every frame allocates nothing).
    void collectWithTag(std::string_view tag, std::vector<Object*>& out) const;
    // Behaviours of a type (or derived from it) in creation order, from a list the world keeps per
    // type from the first question on. collectObjectsOfType reuses `out`'s storage.
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    template <class T>
    void collectObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    // Calls visit(T&) on each, in the same order; visit must not make or destroy behaviours.
    template <class T, class Visit>
    void forEachOfType(Visit&& visit, bool includeInactive = false) const;
    // Every root object, in creation order.
    std::vector<Object*> roots() const;
    std::size_t objectCount() const { return _objects.size(); }
    // How many objects were ever made: a frame that raises it laid something new.
    std::uint64_t objectsMade() const { return _nextObjectSequence; }

    // Scenes. loadScene takes effect at the end of the frame; loadSceneNow at once (start-up, tests).
    void loadScene(std::string name);
    void loadSceneNow(const std::string& name);
    const std::string& sceneName() const { return _sceneName; }
    // Makes the persistent templates of the build, as if the player had come through the start-up scene.
    void createPersistentObjects();

    // Steps one frame of `deltaTime` real seconds with the given input. The keys and the gamepad
    // become tilt and swipes first (input/desktop_controls.h), so every source of input agrees.
    void step(float deltaTime, const FrameInput& input = {});
    // The systems draw the world as it stands after the last step (`blend` 1), or `blend` of the
    // way from the step before it to the last one: objects are drawn where they would be in between,
    // and put back exactly afterwards, so drawing never changes what the next step sees.
    void draw(float blend = 1.0f);
    bool quitRequested() const { return _platform.quitRequested(); }

    // Queues a message for the behaviours of the object named `objectName`; safe from any thread.
    // Delivered in the message phase of the next frame that runs. Native code that may outlive this
    // World posts through messageQueue() instead, which stays valid as long as it is held.
    void sendMessage(std::string objectName, std::string handler, std::optional<std::string> argument = {});
    std::shared_ptr<MessageQueue> messageQueue() const { return _messages; }

    // Delivers a physics contact to the behaviours of `receiver` (physics systems call this).
    void deliverContact(Object& receiver, const Contact& contact, bool trigger);

    // Builds every template and scene once, without hooks, and throws AssetError at the first fault.
    void validateAssets();

    // The live scene as JSON (see docs/architecture.md for the format).
    Json dump() const;

    // Seconds spent in the phases of the last step, measured only while switched on (statistics).
    struct PhaseTimes {
        double behaviours = 0.0;  // starts, update, routines, messages, late update
        double physics = 0.0;
        double render = 0.0;
        double end = 0.0;  // destruction and scene change
    };
    void setPhaseTiming(bool on) { _phaseTiming = on; }
    const PhaseTimes& phaseTimes() const { return _phaseTimes; }

    // Counts every change of an object's transform, active flag, layer or destruction: a system that
    // mirrors the scene (physics) has nothing to follow while it stays the same.
    std::uint64_t sceneChanges() const { return _sceneChanges; }
    // Rigid bodies report a new velocity here, so that physics hands it on.
    void noteSceneChange() { ++_sceneChanges; }

private:
    friend class Object;
    friend class Behaviour;
    friend class SceneBuilder;

    void attachBehaviour(Object& object, std::unique_ptr<Behaviour> behaviour);
    void activateTree(Object& object);    // hooks for objects that became active
    void deactivateTree(Object& object);  // hooks for objects that stopped being active
    template <class Visit>
    void walkChildren(Object& object, const Visit& visit);  // each active child, as the walk began
    void notifyEnable(Behaviour& b);
    void notifyDisable(Behaviour& b);
    void markDestroying(Object& object);
    void finishFrame();
    void destroyPending();
    void changeScene();
    void runStarts();
    void applicationPaused(bool paused);
    void deliverMessages();
    struct Placement {
        Vec3 position;
        Quat rotation;
    };
    // A copy of the template, at `placement` in world space when given.
    Object* instantiateTemplate(const std::string& name, Object* parent, bool isClone, const Placement* placement);
    void runCreationHooks(const std::vector<Object*>& created);
    void discard(const std::vector<Object*>& created);
    World* _previousCurrent = nullptr;

    void objectChanged(Object&) { ++_sceneChanges; }
    // The list of the objects named `name`. Lists stay once made, even empty (the names a game uses
    // are few), so that objects and template prototypes hold on to theirs instead of looking it up.
    NameList& namedList(const std::string& name) { return _objectsByName[name]; }
    void addToNameIndex(Object& object);
    void removeFromNameIndex(Object& object);

    // The behaviours of one type, for the type queries.
    struct TypeIndex {
        bool (*matches)(Behaviour*) = nullptr;
        std::vector<Behaviour*> members;    // in creation order; destroyed ones leave at the end of the frame
        std::vector<signed char> verdicts;  // by TypeInfo::index: 0 not asked yet, 1 a member, -1 not
    };
    static std::size_t nextTypeIndexSlot();
    template <class T>
    static std::size_t typeIndexSlot() {
        static const std::size_t slot = nextTypeIndexSlot();
        return slot;
    }
    template <class T>
    TypeIndex& typeIndex() const;
    static bool belongs(TypeIndex& index, Behaviour& b);
    template <class T>
    static T* castTo(Behaviour* b) {
        if constexpr (std::is_base_of_v<Behaviour, T>)
            return static_cast<T*>(b);
        else
            return dynamic_cast<T*>(b);
    }

    WorldConfig _config;
    TypeRegistry _types;
    Assets _assets;
    Time _time;
    Input _input;
    Random _random;
    Files _files;
    Preferences _preferences;
    Platform _platform;
    std::vector<std::unique_ptr<System>> _systems;
    // Each template that has been copied without a fault, ready for the next copies.
    std::map<std::string, std::unique_ptr<const TemplatePrototype>, std::less<>> _prototypes;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Every object by name, each list in creation order. Declared before the objects, which leave it
    // when they are freed.
    std::unordered_map<std::string, NameList, NameHash, std::equal_to<>> _objectsByName;
    mutable std::vector<std::unique_ptr<TypeIndex>> _typeIndexes;  // by typeIndexSlot<T>()
    std::uint64_t _nextObjectSequence = 0;
    std::uint64_t _nextBehaviourSequence = 0;
    std::uint64_t _sceneChanges = 0;
    UpdateList _updaters;      // behaviours with onUpdate that are active and enabled
    UpdateList _lateUpdaters;  // the same for onLateUpdate
    std::vector<std::unique_ptr<Object>> _objects;
    std::vector<Behaviour*> _pendingStart;
    std::vector<Behaviour*> _starting;  // scratch of runStarts
    std::vector<Object*> _walk;         // scratch of activateTree and deactivateTree
    std::vector<Handle<Object>> _tops;  // scratch of runCreationHooks
    struct TimedDestroy {
        Handle<Object> object;
        double atGameTime;
    };
    std::vector<TimedDestroy> _timedDestroys;
    std::vector<Handle<Behaviour>> _behaviourDestroys;
    bool _destroyQueued = false;
    std::vector<Object*> _marked;      // marked for destruction since the last destroyPending pass
    std::vector<Object*> _dying;       // scratch of destroyPending
    std::vector<Behaviour*> _retired;  // scratch of destroyPending: the behaviours it retired, by address
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<DesktopControls> _controls;
    // Kept once drawing asks for blends; a world that is never drawn in between pays nothing.
    std::unique_ptr<TransformHistory> _history;
    std::shared_ptr<MessageQueue> _messages = std::make_shared<MessageQueue>();
    std::string _sceneName;
    std::string _pendingScene;
    bool _phaseTiming = false;
    PhaseTimes _phaseTimes;
};

template <class T>
World::TypeIndex& World::typeIndex() const {
    const std::size_t slot = typeIndexSlot<T>();
    if (slot >= _typeIndexes.size()) _typeIndexes.resize(slot + 1);
    if (!_typeIndexes[slot]) {
        auto index = std::make_unique<TypeIndex>();
        index->matches = [](Behaviour* b) { return dynamic_cast<T*>(b) != nullptr; };
        for (const auto& o : _objects)
            for (const auto& b : o->_behaviours)
                if (!b->_destroyed && belongs(*index, *b)) index->members.push_back(b.get());
        // Behaviours added to older objects later come later.
        std::sort(index->members.begin(), index->members.end(),
                  [](const Behaviour* a, const Behaviour* b) { return a->_sequence < b->_sequence; });
        _typeIndexes[slot] = std::move(index);
    }
    return *_typeIndexes[slot];
}

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
    for (Behaviour* b : typeIndex<T>().members) {
        if (b->_destroyed) continue;
        if (!includeInactive && !b->object().activeInHierarchy()) continue;
        return castTo<T>(b);
    }
    return nullptr;
}

template <class T>
void World::collectObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    for (Behaviour* b : typeIndex<T>().members) {
        if (b->_destroyed) continue;
        if (!includeInactive && !b->object().activeInHierarchy()) continue;
        out.push_back(castTo<T>(b));
    }
}

template <class T, class Visit>
void World::forEachOfType(Visit&& visit, bool includeInactive) const {
    for (Behaviour* b : typeIndex<T>().members) {
        if (b->_destroyed) continue;
        if (!includeInactive && !b->object().activeInHierarchy()) continue;
        visit(*castTo<T>(b));
    }
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    collectObjectsOfType(out, includeInactive);
    return out;
}

}  // namespace engine
