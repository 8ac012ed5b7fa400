/*
 * Turns the traffic through the ad bridge into plain strings, so a test can compare a whole
 * sequence with one expected list. The binding double appends its requests to a vector the test
 * owns, and the result listener appends placement and outcome to another. Both keep references, so
 * those vectors must outlive them, and the entries stand in call order. Queries are noted too,
 * before their preset answer is returned.
 */
#pragma once
// Doubles for the ad bridge: a binding that notes every request by name, and listeners that note what
// they hear. The platform services' fixture is platform_test.h.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/IPlatforms.h"
#include "platform/IQBListener.h"

namespace platform_test {

// The enumerator's number is the index, so the table has to keep the order of Placements, and a
// new placement needs its string here before it is passed in.
inline std::string placementName(Placements p) {
    static const char* kNames[] = {"Load", "Win", "Lose", "Exit", "AdRewarded", "AdInterstitial"};
    return kNames[static_cast<int>(p)];
}

// Hears results as "Lose:false".
class RecordingListener : public IQBListener {
public:
    // The name is put in front of the entry without a separator: "a." gives "a.Lose:true", which
    // tells several listeners on one vector apart.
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
    // The comma operator notes the call first and then yields the value on its right; the other
    // queries use the same form.
    bool LoadingComplete() override { return note("LoadingComplete"), loadingComplete; }
    // The caller's default is neither noted nor returned, so a 5 proves that the answer came from
    // the binding.
    std::int32_t GetIntProperty(const std::string& key, std::int32_t) override {
        return note("GetIntProperty " + key), 5;
    }
    std::string GetStringProperty(const std::string& key, const std::string&) override {
        return note("GetStringProperty " + key), "remote";
    }
    // The position is noted by its number: BannerPosition::down becomes "SetBannerPosition 2".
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

    // Unlike the other answers, which are fixed, this one can be changed by a test between calls.
    bool loadingComplete = false;

private:
    void note(std::string call) { _calls.push_back(std::move(call)); }
    std::vector<std::string>& _calls;
};

}  // namespace platform_test
