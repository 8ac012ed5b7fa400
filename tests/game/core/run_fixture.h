#pragma once
// The one fixture of the real run scene ("SceneIngame"), on the shared scene fixture. What a test
// needs of the run comes in its options: by default the tests steer the skater themselves through
// Skater::setAxis before every frame, and the HUD, which would overwrite that axis each frame with what
// it reads from the screen, is silenced; RunOptions::playing() keeps the HUD live, so that scripted
// touches and tilt reach it as a player's would; RunOptions::steeredByTest() keeps the HUD on screen
// but out of the steering, for the street's own tests.
//
// The ad bridge gets a recording binding (whether a rewarded video is ready is a test's choice; the Lose
// moment is closed by the test, as the plugin would), and game services a layer that notes scores.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bot/TarmiroSession.h"
#include "core/Game.h"
#include "core/GuiHud.h"
#include "core/Skater.h"
#include "core/sAxis.h"
#include "daily/DailyStreet.h"
#include "engine/audio.h"
#include "engine/colliders.h"
#include "engine/object.h"
#include "engine/rigidbody.h"
#include "engine/wheel.h"
#include "engine/world.h"
#include "game/platform/platform_fixture.h"
#include "market/Configuration.h"
#include "market/Store.h"
#include "platform/GameServices.h"
#include "platform/GameServicesManager.h"
#include "platform/QbAds.h"
#include "register_types.h"
#include "support/scene_fixture.h"

namespace run_test {

using testing_support::kFrame;
using testing_support::tilt;
using testing_support::touch;
using testing_support::touches;

using Prefs = std::vector<std::pair<std::string, int>>;

// What of the HUD runs: nothing (the test steers), everything but its steering, or all of it.
enum class HudMode { Off, NotSteering, Live };

// Ads that note every request; a rewarded video is ready only when the test says so.
class RunAds : public platform_test::FakePlatform {
public:
    RunAds(std::vector<std::string>& calls, const bool& rewarded) : FakePlatform(calls), _rewarded(rewarded) {}
    bool IsRewardedAvailable() override { return _rewarded; }

private:
    const bool& _rewarded;
};

// A game-services layer that signs in as told and keeps the scores it is sent.
class RecordingServices : public GameServices {
public:
    RecordingServices(bool signIn, std::vector<int>& reported) : _signIn(signIn), _reported(reported) {}
    void Activate() override {}
    void Authenticate(std::function<void(bool)> done) override { done(_signIn); }
    bool IsAuthenticated() const override { return _signIn; }
    void ShowLeaderboardUI() override {}
    void ReportScore(std::int32_t score, const std::string&, std::function<void(bool)> done) override {
        _reported.push_back(score);
        if (done) done(true);
    }

private:
    bool _signIn;
    std::vector<int>& _reported;
};

// Runs a callable in the update phase after the skater's own update (updates go in creation order).
class AfterSkater : public engine::Behaviour {
    ENGINE_BEHAVIOUR(AfterSkater)
public:
    static void reflect(engine::TypeBuilder&) {}
    std::function<void()> call;

protected:
    void onUpdate() override {
        if (call) call();
    }
};

struct RunOptions {
    float coins = 0.0f;       // the coin stock before the run
    bool rewarded = false;    // a rewarded video is ready
    bool online = true;       // the device reaches the network
    bool signedIn = true;     // game services signed the player in
    int skaterType = -1;      // stored "SkaterType" before the scene loads; -1 leaves it unset
    int multiplierLevel = 0;  // upgrade levels owned
    int imanLevel = 0;
    engine::Vec2 screen{1080.0f, 1920.0f};  // the screen's pixels, as the cameras see them from the start
    std::uint64_t seed = 7;                 // the game's random numbers
    bool invulnerable = false;              // the session's benchmark setting: the skater rides through
    Prefs prefs{};                          // stored before anything starts, as a player's earlier choices
    HudMode hud = HudMode::Off;
    int startFrames = 1;  // the first builds the run; a live HUD and the skater start in the second
    // YYYY-MM-DD: the run is a daily attempt at that day's street (taken as certified, unsearched).
    std::optional<std::string> daily{};

    // The run as a player meets it, after `prefs`: the HUD live and started.
    static RunOptions playing(Prefs prefs = {}) {
        RunOptions o;
        o.prefs = std::move(prefs);
        o.hud = HudMode::Live;
        o.startFrames = 2;
        return o;
    }
    // The street's own tests (seed 1): the HUD shows, but the test steers and places the skater.
    static RunOptions steeredByTest() {
        RunOptions o;
        o.seed = 1;
        o.hud = HudMode::NotSteering;
        return o;
    }
};

class RunScene : public testing_support::SceneFixture {
public:
    explicit RunScene(const RunOptions& options = {},
                      std::shared_ptr<testing_support::TempDir> data = std::make_shared<testing_support::TempDir>())
        : SceneFixture({.scene = "SceneIngame",
                        .seed = options.seed,
                        .startFrames = options.startFrames,
                        .prefs = options.prefs,
                        .ads = [this](PlatformCallback) { return std::make_unique<RunAds>(platformCalls, _rewarded); },
                        .data = std::move(data)}),
          _rewarded(options.rewarded) {
        if (options.invulnerable) {
            engine::SessionSettings invulnerable;
            invulnerable.invulnerable = true;
            _session = std::make_unique<TarmiroSession>(world, invulnerable);
        }
        world.types().add<AfterSkater>();
        start([&] {
            world.input().setScreenSize(options.screen);
            world.platform().setNetworkReachable(options.online);
            if (GameServicesManager* services = GameServicesManager::GetInstance()) {
                services->setServices(std::make_unique<RecordingServices>(options.signedIn, leaderboard));
                services->Connect(nullptr);
            }
            Market::Store& store = *Market::Store::Instance();
            store.GiveCoins(options.coins);
            if (options.multiplierLevel) store.Give("multiplicador", static_cast<float>(options.multiplierLevel));
            if (options.imanLevel) store.Give("iman", static_cast<float>(options.imanLevel));
            if (options.skaterType >= 0)
                Configuration::Instance().setSkaterType(static_cast<eSkaterType>(options.skaterType));
            if (options.daily) {
                Daily::DailyStreet& daily = Daily::DailyStreet::of(world);
                daily.setToday(*Daily::Date::parse(*options.daily));
                daily.assumeCertified(Daily::seedOf(daily.today()), "taken by the test");
                daily.startAttempt();
            }
        });
        if (options.hud == HudMode::Off) silenceHud();  // the run controller built the run in the first frame
        if (options.hud == HudMode::NotSteering)
            if (engine::Object* hud = game().getGuiHud())
                if (auto* controls = hud->getComponent<GuiHud>()) controls->setEnabled(false);
    }
    ~RunScene() override { world.preferences().save(); }

    Game& game() { return *Game::Instance(); }
    engine::Object& skaterObject() { return *game().getSkater(); }
    Skater& skater() { return *skaterObject().getComponent<Skater>(); }
    engine::Rigidbody& body() { return *skaterObject().getComponent<engine::Rigidbody>(); }
    engine::Wheel& frontWheel() { return *skaterObject().findChild("WheelFront")->getComponent<engine::Wheel>(); }
    engine::Wheel& rearWheel() { return *skaterObject().findChild("WheelRear")->getComponent<engine::Wheel>(); }
    engine::Object& triggerVolume() { return *skaterObject().findChild("Model/Collider"); }
    engine::Object& hudObject() {
        engine::Object* hud = game().getGuiHud();
        EXPECT_NE(hud, nullptr) << "the run has no HUD";
        return *hud;
    }
    GuiHud& hud() { return *hudObject().getComponent<GuiHud>(); }
    engine::Object& hudPart(std::string_view path) {
        engine::Object* part = hudObject().findChild(path);
        EXPECT_NE(part, nullptr) << path;
        return *part;
    }
    // Where a part of the HUD appears on the screen, as the "Gui Camera" sees it.
    using SceneFixture::screenPointOf;
    engine::Vec2 screenPointOf(std::string_view path) { return SceneFixture::screenPointOf(hudPart(path)); }
    // Starts the run scene again, in the same world and data folder.
    void reload() { start(); }

    // Steps frames with the skater's axis set before each.
    void frames(int n, sAxis axis = {}) {
        for (int i = 0; i < n; ++i) {
            skater().setAxis(axis);
            step();
        }
    }
    void seconds(float s, sAxis axis = {}) { frames(static_cast<int>(std::lround(s * 60.0f)), axis); }

    // Puts the skater on the street at (x, z) as a continue would, then lets one frame set its speed.
    void placeSkater(float x, float z) {
        skater().reset(z);
        skaterObject().setPosition({x, 0.1f, z});
        frames(1);
    }
    // Moves the skater to (x, 0.1, z) at once, moving forward at `speed`, without a frame; a skater far
    // to the side (x = 50) meets none of the obstacles, cars or pickups that lie in the lanes.
    void moveSkater(float z, float speed, float x = 0.0f) {
        skaterObject().setPosition({x, 0.1f, z});
        body().setVelocity({0.0f, 0.0f, speed});
    }

    // The spawner of that type, and switching it off so that a test sees only what it lays itself.
    template <class T>
    T& spawner() {
        return *world.findObjectOfType<T>();
    }
    template <class T>
    void silence() {
        spawner<T>().setEnabled(false);
    }
    // The direct children of the container object with that name.
    std::vector<engine::Object*> contents(const std::string& container) {
        engine::Object* c = world.find(container);
        return c ? c->children() : std::vector<engine::Object*>{};
    }
    engine::Object* make(const std::string& templateName, const engine::Vec3& at, engine::Object* parent = nullptr) {
        return world.instantiate({templateName}, at, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), parent);
    }

    // Stops the obstacle spawner and clears what it laid. Tests that ride far ahead use it: the spawner
    // catches up one batch a frame and could drop an obstacle right on the skater.
    void withoutTraffic() {
        if (engine::Object* spawner = world.find("ObjectSpawner")) spawner->setActive(false);
        if (engine::Object* obstacles = world.find("Obstacles")) world.destroy(obstacles);
    }

    // A wall across the street on the obstacle layer, among the spawner's obstacles when it has them, so
    // that a continue clears it as it clears theirs.
    void wallAt(float z) {
        engine::Object* wall = world.createObject("Wall", world.find("Obstacles"));
        wall->setLayer(9);
        wall->setPosition({0.0f, 0.5f, z});
        wall->addComponent<engine::BoxCollider>()->setSize({8.0f, 1.0f, 0.3f});
    }

    // Stops the coin spawner and clears what it laid, for tests that count the coins they hand over:
    // the street's first row comes within two seconds.
    void withoutCoins() {
        if (engine::Object* spawner = world.find("CoinSpawner")) spawner->setActive(false);
        if (engine::Object* coins = world.find("Coins")) world.destroy(coins);
    }

    // Calls `f` every frame right after the skater has worked out its velocity and steering angle.
    void afterSkaterUpdate(std::function<void()> f) {
        world.createObject("AfterSkater")->addComponent<AfterSkater>()->call = std::move(f);
    }

    // Times a clip has started playing (its path under assets/).
    int played(const std::string& clip) const {
        int n = 0;
        for (const engine::AudioEvent& e : world.system<engine::AudioSystem>()->log())
            if (e.kind == engine::AudioEventKind::Play && e.clipPath == clip) ++n;
        return n;
    }
    int asked(const std::string& call) const { return platformCallsNamed(call); }

    // The plugin's answer that the Lose advertisement has closed.
    void closeLose() { QbAds::GetInstance()->onAdLoseClosedResult("true"); }

    float coinStock() { return Market::Store::Instance()->FindCoin()->Stock(); }

    void setRewarded(bool ready) { _rewarded = ready; }

private:
    void silenceHud() {
        engine::Object* hud = game().getGuiHud();
        if (!hud) return;
        std::vector<engine::Behaviour*> all;
        hud->getComponentsInChildren(all, true);
        for (engine::Behaviour* b : all) b->setEnabled(false);
    }

    bool _rewarded;
    std::unique_ptr<TarmiroSession> _session;  // attached to the world while it lives

public:
    std::vector<int> leaderboard;
};

}  // namespace run_test
