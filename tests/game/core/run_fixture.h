#pragma once
// The real run scene ("SceneIngame") on the shared scene fixture. The tests
// steer the skater themselves through Skater::setAxis before every frame; the HUD, once the catalogue
// has one, would overwrite that axis each frame with what it reads from the screen, so it is silenced.
//
// The ad bridge gets a recording binding (whether a rewarded video is ready is a test's choice; the Lose
// moment is closed by the test, as the plugin would), and game services a layer that notes scores.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/Skater.h"
#include "core/sAxis.h"
#include "engine/audio.h"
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
};

class RunScene : public testing_support::SceneFixture {
public:
    explicit RunScene(const RunOptions& options = {},
                      std::shared_ptr<testing_support::TempDir> data = std::make_shared<testing_support::TempDir>())
        : SceneFixture({.scene = "SceneIngame",
                        .seed = options.seed,
                        .ads = [this](PlatformCallback) { return std::make_unique<RunAds>(platformCalls, _rewarded); },
                        .data = std::move(data)}),
          _rewarded(options.rewarded) {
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
        });
        silenceHud();  // the run controller built the run in the first frame
    }
    ~RunScene() override { world.preferences().save(); }

    Game& game() { return *Game::Instance(); }
    engine::Object& skaterObject() { return *game().getSkater(); }
    Skater& skater() { return *skaterObject().getComponent<Skater>(); }
    engine::Rigidbody& body() { return *skaterObject().getComponent<engine::Rigidbody>(); }
    engine::Wheel& frontWheel() { return *skaterObject().findChild("WheelFront")->getComponent<engine::Wheel>(); }
    engine::Wheel& rearWheel() { return *skaterObject().findChild("WheelRear")->getComponent<engine::Wheel>(); }
    engine::Object& triggerVolume() { return *skaterObject().findChild("Model/Collider"); }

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

    // Stops the obstacle spawner and clears what it laid. Tests that ride far ahead use it: the spawner
    // catches up one batch a frame and could drop an obstacle right on the skater.
    void withoutTraffic() {
        if (engine::Object* spawner = world.find("ObjectSpawner")) spawner->setActive(false);
        if (engine::Object* obstacles = world.find("Obstacles")) world.destroy(obstacles);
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

public:
    std::vector<int> leaderboard;
};

}  // namespace run_test
