#pragma once
// The one way scene tests start the real game: the real assets and templates, a fresh data folder, the
// build's persistent objects, a scene loaded by name and stepped at a fixed 1/60 s with scripted input.
// The ad bridge talks to a binding the test chooses (by default one that notes every call), so no test
// ever reaches a plugin. The fixtures of the run, the HUD, the screens, the tutorial, the platform
// services, the launch, the store and the logger's world add their own helpers on top of this one: a
// test world of the real game and its data folder are made here and nowhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/platform/platform_fixture.h"
#include "platform/QbAds.h"
#include "register_types.h"
#include "support/temp_dir.h"

namespace testing_support {

constexpr float kFrame = 1.0f / 60.0f;

inline engine::Touch touch(int finger, engine::TouchPhase phase, engine::Vec2 position) {
    engine::Touch t;
    t.fingerId = finger;
    t.phase = phase;
    t.position = position;
    return t;
}

inline engine::FrameInput touches(std::vector<engine::Touch> list) {
    engine::FrameInput in;
    in.touches = std::move(list);
    return in;
}

// The device tilted sideways by `x` g, lying face up otherwise.
inline engine::FrameInput tilt(float x) {
    engine::FrameInput in;
    in.acceleration = {x, 0.0f, -1.0f};
    return in;
}

// Reads plain authored values only (numbers, flags): references are never resolved here.
class PlainValues : public engine::RefResolver {
public:
    engine::Object* resolveObject(const std::string& path) override {
        ADD_FAILURE() << "no references in test values: " << path;
        return nullptr;
    }
    void checkTemplate(const std::string&) override {}
};

// An authored field of a behaviour, by its name in the templates.
inline engine::Json field(const engine::Behaviour& b, const std::string& name) {
    return b.type().findField(name)->write(b);
}
inline void setField(engine::Behaviour& b, const std::string& name, const engine::Json& value) {
    PlainValues plain;
    b.type().findField(name)->read(b, value, plain);
}

struct SceneOptions {
    std::string scene{};     // loaded by start(); empty: the test starts one itself
    std::uint64_t seed = 7;  // the game's random numbers
    int startFrames = 1;     // frames stepped once the scene is loaded
    // Stored in the preferences before anything starts, as a player's earlier choices would be.
    std::vector<std::pair<std::string, int>> prefs{};
    // Files written into the data folder before anything starts (path below it, text).
    std::vector<std::pair<std::string, std::string>> dataFiles{};
    // The ad bridge's binding; empty: a binding that notes every call in `platformCalls`.
    QbAds::PlatformFactory ads{};
    // The runtime platform the world reports ("Android", "LinuxPlayer", ...); given, the bridge takes
    // that platform's own binding, as the game there does, and `ads` is not used.
    std::string platform{};
    // The data folder; a test that plays two sessions on one folder passes the same one twice.
    std::shared_ptr<TempDir> data = std::make_shared<TempDir>();
};

class SceneFixture {
public:
    explicit SceneFixture(SceneOptions options = {})
        : _options(std::move(options)),
          _data(_options.data),
          world({TARMIRO_ASSETS_DIR, _data->path(), _options.seed}) {
        registerGameTypes(world.types());
        for (const auto& [path, text] : _options.dataFiles) _data->write(path, text);
        for (const auto& [key, value] : _options.prefs) world.preferences().setInt(key, value);
        if (!_options.platform.empty()) {
            world.platform().setPlatformName(_options.platform);
            QbAds::overridePlatform({});
            return;
        }
        QbAds::overridePlatform(_options.ads ? _options.ads : [this](PlatformCallback) {
            return std::make_unique<platform_test::FakePlatform>(platformCalls);
        });
    }
    virtual ~SceneFixture() { QbAds::overridePlatform({}); }
    SceneFixture(const SceneFixture&) = delete;
    SceneFixture& operator=(const SceneFixture&) = delete;

    // Starts a scene as `--scene` does: the persistent objects first (once), `beforeScene` with them in
    // place, then the scene and its first frames.
    void start(const std::string& scene, const std::function<void()>& beforeScene = {}) {
        if (!QbAds::GetInstance()) world.createPersistentObjects();
        if (beforeScene) beforeScene();
        world.loadSceneNow(scene);
        for (int i = 0; i < _options.startFrames; ++i) step();
    }
    void start(const std::function<void()>& beforeScene = {}) { start(_options.scene, beforeScene); }

    void step(engine::FrameInput input = {}) { world.step(kFrame, std::move(input)); }
    void steps(int frames) {
        for (int i = 0; i < frames; ++i) step();
    }
    void stepSeconds(float seconds) { steps(static_cast<int>(std::lround(seconds * 60.0f))); }
    // Steps until `done` holds, at most `maxFrames`; false when it never did.
    template <class F>
    bool stepUntil(F done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

    engine::Object* find(const std::string& name) { return world.find(name); }

    // Where an object appears on the screen, as the "Gui Camera" sees it.
    engine::Vec2 screenPointOf(const engine::Object& object) {
        const engine::Camera* camera = engine::Camera::find(world, "Gui Camera");
        EXPECT_NE(camera, nullptr) << "no Gui Camera";
        if (!camera) return {};
        const engine::Vec3 p = camera->worldToScreenPoint(object.position());
        return {p.x, p.y};
    }
    // A finger put down on the object in one frame and lifted in the next.
    void tap(const engine::Object& object) {
        const engine::Vec2 at = screenPointOf(object);
        step(touches({touch(0, engine::TouchPhase::Began, at)}));
        step(touches({touch(0, engine::TouchPhase::Ended, at)}));
    }
    // A vertical swipe of `pixels` (positive: up) in three frames.
    void swipe(float pixels, engine::Vec2 from = {540, 900}) {
        step(touches({touch(0, engine::TouchPhase::Began, from)}));
        step(touches({touch(0, engine::TouchPhase::Moved, {from.x, from.y + pixels})}));
        step(touches({touch(0, engine::TouchPhase::Ended, {from.x, from.y + pixels})}));
    }
    void pressBack() {
        engine::FrameInput input;
        input.keysDown[static_cast<int>(engine::Key::Back)] = true;
        step(std::move(input));
    }

    int platformCallsNamed(const std::string& name) const {
        return static_cast<int>(std::count(platformCalls.begin(), platformCalls.end(), name));
    }
    const TempDir& data() const { return *_data; }

private:
    SceneOptions _options;
    std::shared_ptr<TempDir> _data;

public:
    std::vector<std::string> platformCalls;
    engine::World world;
};

}  // namespace testing_support
