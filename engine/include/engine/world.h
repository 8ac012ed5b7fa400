#pragma once
// The World runs one game: it owns the objects, the behaviour types, the authored data, time, input,
// random numbers, the preferences store, files and platform services, and it steps frames.
//
// step() runs one frame and draw() draws one picture, in the order docs/architecture.md ("Frame
// order") lists, the one description of it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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
    // The step that ends made behaviours (a scene loaded, something laid): room for them is taken
    // now, so that the steps and pictures after it allocate nothing, with or without a picture between.
    virtual void behavioursMade() {}
};

struct WorldConfig {
    std::filesystem::path assetsDir;  // an assets folder with its index, or a pack file
    std::filesystem::path dataDir;
    std::uint64_t seed = 1;
    // Where the assets come from when they are not at a path (the APK's asset manager); replaces assetsDir.
    std::shared_ptr<const AssetSource> assetSource = nullptr;
    // A side world (a ghost's, a street checker's) plays beside the game's own and never takes its
    // place as current(): it is current only on its own thread while its own work runs (its making,
    // steps, drawing, scene loads, copies of templates, its end).
    bool side = false;
};

class InputPlayback;
class Session;
struct WorldState;

class World {
public:
    explicit World(const WorldConfig& config);
    ~World();
    // What the game's singletons search: on each thread, the world whose work is running there (a
    // side world's during its steps), else the most recently created World that is not a side world
    // and is still alive on that thread. A World is made, stepped and ended on one thread.
    static World* current();
    // Whether this world was made as a side world (WorldConfig::side).
    bool isSide() const { return _side; }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    TypeRegistry& types() { return _types; }
    Assets& assets() { return _assets; }
    const Time& time() const { return _time; }
    float timeScale() const { return _time.timeScale; }
    void setTimeScale(float scale);
    Input& input() { return _input; }
    Random& random(RandomStream stream = RandomStream::gameplay) { return _random[static_cast<int>(stream)]; }
    // Every stream starts again as in a world made with `seed`.
    void reseedRandom(std::uint64_t seed);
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
    std::size_t objectCount() const;
    // How many objects were ever made: a frame that raises it laid something new.
    std::uint64_t objectsMade() const;

    // Scenes. loadScene takes effect at the end of the frame; loadSceneNow at once (start-up, tests).
    void loadScene(std::string name);
    void loadSceneNow(const std::string& name);
    const std::string& sceneName() const;
    // Makes the persistent templates of the build, as if the player had come through the start-up scene.
    void createPersistentObjects();

    // Keeps the input of every step from the next one on as an input script, as --record writes it
    // (its frames counted from 1 at that step), until takeInputRecording() hands the text over and
    // stops: a run recorded inside the game replays with --input.
    void startInputRecording();
    bool recordingInput() const;
    // How many steps the recording holds so far (0 when none is under way).
    long recordedFrames() const;
    // The recording so far (empty when none is under way); it goes on.
    std::string recordedInput() const;
    std::string takeInputRecording();
    // Takes the input of every step from the next one on from `playback` (its frames counted from 1
    // at that step) in place of the device's, until stopInputPlayback(): a recording watched again
    // inside the game goes as it was made, and nothing the player does steers it. A recording under
    // way keeps what the steps were given.
    void startInputPlayback(std::unique_ptr<InputPlayback> playback);
    bool playingInput() const;
    // How many steps the playback has given so far (0 when none is under way).
    long playedFrames() const;
    void stopInputPlayback();
    // The input the last step was given: during a playback the device's, which input() does not
    // show, for the few controls that stand beside the playback (a watch's speed and its way out).
    const FrameInput& givenInput() const;
    // How many fixed steps the app runs for each picture it shows: 2 plays the world at double
    // speed with steps of the same length, so that it goes exactly as it would at 1.
    void setStepsPerPicture(int steps);
    int stepsPerPicture() const { return _stepsPerPicture; }

    // Steps one frame of `deltaTime` real seconds with the given input. The keys and the gamepad
    // become tilt and swipes first (input/desktop_controls.h), so every source of input agrees.
    void step(float deltaTime, const FrameInput& input = {});
    // The systems draw the world as it stands after the last step (`blend` 1), or `blend` of the
    // way from the step before it to the last one: objects are drawn where they would be in between,
    // and put back exactly afterwards, so drawing never changes what the next step sees.
    void draw(float blend = 1.0f);
    // For `seconds` of real time the pictures show the world as it stands at the end of this step,
    // while the steps go on: a hit-stop that only the eye sees. A hold asked for during one keeps the
    // picture it holds and lasts until the later of the two ends.
    void holdPicture(float seconds);
    bool pictureHeld() const;
    bool quitRequested() const { return _platform.quitRequested(); }
    // The session this world plays in (its settings, the game's watcher of its runs), or none (a
    // test's or a tool's world). A session attaches itself for its lifetime, which ends first.
    Session* session() const;
    void setSession(Session* session);

    // Queues a message for the behaviours of the object named `objectName`; safe from any thread.
    // Delivered in the message phase of the next frame that runs. Native code that may outlive this
    // World posts through messageQueue() instead, which stays valid as long as it is held.
    void sendMessage(std::string objectName, std::string handler, std::optional<std::string> argument = {});
    std::shared_ptr<MessageQueue> messageQueue() const;

    // Delivers a physics contact to the behaviours of `receiver` (physics systems call this).
    void deliverContact(Object& receiver, const Contact& contact, bool trigger);

    // Builds every template and scene once, without hooks, and throws AssetError at the first fault.
    void validateAssets();

    // The live scene as JSON (see docs/architecture.md for the format).
    // exact: positions and rotations (as quaternions) with every bit, instead of rounded to 1e-4.
    Json dump(bool exact = false) const;

    // Seconds spent in the phases of the last step, measured only while switched on (statistics).
    struct PhaseTimes {
        double behaviours = 0.0;  // starts, update, routines, messages, late update
        double physics = 0.0;
        double render = 0.0;
        double end = 0.0;  // destruction and scene change
    };
    void setPhaseTiming(bool on);
    const PhaseTimes& phaseTimes() const;

    // One T per world, made by `make` (returning a new T) on first use: state the game keeps for each
    // world apart, so that a side world's runs never write the game's.
    template <class T, class Make>
    T& perWorld(Make&& make) {
        std::shared_ptr<void>& slot = perWorldSlot(typeIndexSlot<T>());
        if (!slot) slot = std::shared_ptr<T>(make());
        return *static_cast<T*>(slot.get());
    }

    // Counts every change of an object's transform, active flag, layer or destruction: a system that
    // mirrors the scene (physics) has nothing to follow while it stays the same.
    std::uint64_t sceneChanges() const { return _sceneChanges; }
    // Rigid bodies report a new velocity here, so that physics hands it on.
    void noteSceneChange() { ++_sceneChanges; }

private:
    friend class SceneAccess;  // the engine's scene code reaches the world's inner parts through it
    std::shared_ptr<void>& perWorldSlot(std::size_t slot);

    // The behaviours of a type (or derived from it), in creation order, from the object store.
    static std::size_t nextTypeIndexSlot();
    template <class T>
    static std::size_t typeIndexSlot() {
        static const std::size_t slot = nextTypeIndexSlot();
        return slot;
    }
    const std::vector<Behaviour*>& typeMembers(std::size_t slot, bool (*matches)(Behaviour*)) const;
    template <class T>
    const std::vector<Behaviour*>& membersOfType() const {
        return typeMembers(typeIndexSlot<T>(), [](Behaviour* b) { return dynamic_cast<T*>(b) != nullptr; });
    }
    template <class T>
    static T* castTo(Behaviour* b) {
        if constexpr (std::is_base_of_v<Behaviour, T>)
            return static_cast<T*>(b);
        else
            return dynamic_cast<T*>(b);
    }

    bool _side = false;
    World* _previousCurrent = nullptr;  // what current() gives again once this world ends
    TypeRegistry _types;
    Assets _assets;
    Time _time;
    Input _input;
    int _stepsPerPicture = 1;
    std::array<Random, static_cast<int>(RandomStream::count)> _random;
    Files _files;
    Preferences _preferences;
    Platform _platform;
    std::vector<std::unique_ptr<System>> _systems;
    std::uint64_t _sceneChanges = 0;
    // The objects and their lifecycles, the scheduler, the scene and picture bookkeeping (scene/world_state.h).
    std::unique_ptr<WorldState> _state;
};

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
    for (Behaviour* b : membersOfType<T>()) {
        if (b->destroyed()) continue;
        if (!includeInactive && !b->object().activeInHierarchy()) continue;
        return castTo<T>(b);
    }
    return nullptr;
}

template <class T>
void World::collectObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    for (Behaviour* b : membersOfType<T>()) {
        if (b->destroyed()) continue;
        if (!includeInactive && !b->object().activeInHierarchy()) continue;
        out.push_back(castTo<T>(b));
    }
}

template <class T, class Visit>
void World::forEachOfType(Visit&& visit, bool includeInactive) const {
    for (Behaviour* b : membersOfType<T>()) {
        if (b->destroyed()) continue;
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
