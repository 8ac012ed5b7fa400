#pragma once
// A world with the start-up singletons (Logger, QbAds, GameServicesManager), a captured log, and doubles
// for the ad bridge's binding and listeners.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/world.h"
#include "platform/IPlatforms.h"
#include "platform/IQBListener.h"
#include "platform/QbAds.h"
#include "register_types.h"
#include "support/temp_dir.h"

namespace platform_test {

inline std::string placementName(Placements p) {
    static const char* kNames[] = {"Load", "Win", "Lose", "Exit", "AdRewarded", "AdInterstitial"};
    return kNames[static_cast<int>(p)];
}

// Hears results as "Lose:false".
class RecordingListener : public IQBListener {
public:
    explicit RecordingListener(std::vector<std::string>& heard, std::string name = "")
        : _heard(heard), _name(std::move(name)) {}
    void OnAdClose(Placements placement, bool result) override {
        _heard.push_back(_name + placementName(placement) + ":" + (result ? "true" : "false"));
    }

private:
    std::vector<std::string>& _heard;
    std::string _name;
};

class RecordingCompleteListener : public IQBCompleteListener {
public:
    void OnInitializationComplete() override { ++calls; }
    int calls = 0;
};

// A binding that notes every request by name and answers queries with set values.
class FakePlatform : public IPlatforms {
public:
    explicit FakePlatform(std::vector<std::string>& calls) : _calls(calls) {}
    void Initialize(bool value) override { note(std::string("Initialize(") + (value ? "true" : "false") + ")"); }
    bool LoadingComplete() override { return note("LoadingComplete"), loadingComplete; }
    std::int32_t GetIntProperty(const std::string& key, std::int32_t) override {
        return note("GetIntProperty " + key), 5;
    }
    std::string GetStringProperty(const std::string& key, const std::string&) override {
        return note("GetStringProperty " + key), "remote";
    }
    void SetBannerPosition(BannerPosition p) override { note("SetBannerPosition " + std::to_string(int(p))); }
    void ExitGame() override { note("ExitGame"); }
    void EnterGame() override { note("EnterGame"); }
    bool IsRewardedAvailable() override { return note("IsRewardedAvailable"), true; }
    bool IsInterstitialAvailable() override { return note("IsInterstitialAvailable"), true; }
    void ShowRewarded() override { note("ShowRewarded"); }
    void ShowInterstitial() override { note("ShowInterstitial"); }
    void OnLoaded() override { note("OnLoaded"); }
    void OnLose() override { note("OnLose"); }
    void OnWin() override { note("OnWin"); }
    void OnExitGame() override { note("OnExitGame"); }
    void OnRate() override { note("OnRate"); }
    void ShowRate() override { note("ShowRate"); }
    bool RateAvailable() override { return note("RateAvailable"), true; }
    void OnShare() override { note("OnShare"); }
    void ShowNativeMessage(const std::string& m) override { note("ShowNativeMessage " + m); }
    void SetLanguage(const std::string& l) override { note("SetLanguage " + l); }
    std::string GetDeviceLanguage() override { return note("GetDeviceLanguage"), "es"; }
    std::string GetText(const std::string& key) override { return note("GetText " + key), "texto"; }
    void CloseApp() override { note("CloseApp"); }

    bool loadingComplete = false;

private:
    void note(std::string call) { _calls.push_back(std::move(call)); }
    std::vector<std::string>& _calls;
};

// The start-up singletons in a fresh world. `binding` chooses the bridge's binding: "fake" for a
// FakePlatform noting into `platformCalls`, or a platform name ("Headless", "LinuxPlayer", "Android", ...).
class PlatformTest : public ::testing::Test {
protected:
    explicit PlatformTest(const std::string& binding = "fake")
        : dataDir(scratch.path() / "data"), world(engine::WorldConfig{TARMIRO_ASSETS_DIR, dataDir, 7}) {
        registerGameTypes(world.types());
        if (binding == "fake") {
            QbAds::overridePlatform([this](PlatformCallback callback) {
                this->callback = std::move(callback);
                auto fake = std::make_unique<FakePlatform>(platformCalls);
                this->fake = fake.get();
                return fake;
            });
        } else {
            world.platform().setPlatformName(binding);
        }
        world.createPersistentObjects();
        QbAds::overridePlatform({});
        ads = QbAds::GetInstance();
    }

    void stepSeconds(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) world.step(1.0f / 60);
    }
    bool logged(std::string_view tag, std::string_view message) const {
        return log.containsExactly(engine::LogLevel::Info, "TMRO: " + std::string(tag) + " - " + std::string(message));
    }
    int countLogged(std::string_view tag, std::string_view message) const {
        const std::string text = "TMRO: " + std::string(tag) + " - " + std::string(message);
        int n = 0;
        for (const auto& l : log.lines()) n += l.text == text;
        return n;
    }

    engine::LogCapture log;
    // Removed after the world, whose last writes (the preferences) go there.
    testing_support::TempDir scratch;
    std::filesystem::path dataDir;  // fresh: not made yet
    engine::World world;
    std::vector<std::string> platformCalls;
    std::vector<std::string> heard;
    FakePlatform* fake = nullptr;
    PlatformCallback callback;
    QbAds* ads = nullptr;
};

}  // namespace platform_test
