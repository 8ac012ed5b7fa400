#pragma once
// What the ad bridge asks of a platform binding.
#include <cstdint>
#include <string>

#include "platform/Placements.h"

class IPlatforms {
public:
    virtual ~IPlatforms() = default;

    virtual void Initialize(bool value) = 0;  // `value`: the user's consent to advertising
    virtual bool LoadingComplete() = 0;
    virtual std::int32_t GetIntProperty(const std::string& key, std::int32_t default_value) = 0;
    virtual std::string GetStringProperty(const std::string& key, const std::string& default_value) = 0;
    virtual void SetBannerPosition(BannerPosition position) = 0;
    virtual void ExitGame() = 0;
    virtual void EnterGame() = 0;
    virtual bool IsRewardedAvailable() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual void ShowRewarded() = 0;      // answered through onAdRewardedClosedResult
    virtual void ShowInterstitial() = 0;  // answered through onAdInterstitialClosedResult
    virtual void OnLoaded() = 0;          // answered through onAdLoadClosedResult
    virtual void OnLose() = 0;            // answered through onAdLoseClosedResult
    virtual void OnWin() = 0;             // answered through onAdWinClosedResult
    virtual void OnExitGame() = 0;
    virtual void OnRate() = 0;
    virtual void ShowRate() = 0;
    virtual bool RateAvailable() = 0;
    virtual void OnShare() = 0;
    virtual void ShowNativeMessage(const std::string& message) = 0;
    virtual void SetLanguage(const std::string& language) = 0;
    virtual std::string GetDeviceLanguage() = 0;
    virtual std::string GetText(const std::string& key) = 0;
    virtual void CloseApp() = 0;
};
