#pragma once
// The binding of desktop runs, where no advertising plugin exists: fixed answers, and the Load, Lose and
// interstitial moments reported as successfully closed at once, so the game never waits on them.
#include "platform/BasePlatforms.h"
#include "platform/IPlatforms.h"

class EditorPlatform : public BasePlatforms, public IPlatforms {
public:
    explicit EditorPlatform(PlatformCallback callback);

    void Initialize(bool value) override;
    bool LoadingComplete() override;
    std::int32_t GetIntProperty(const std::string& key, std::int32_t default_value) override;
    std::string GetStringProperty(const std::string& key, const std::string& default_value) override;
    void SetBannerPosition(BannerPosition position) override;
    void ExitGame() override;
    void EnterGame() override;
    bool IsRewardedAvailable() override;
    bool IsInterstitialAvailable() override;
    void ShowRewarded() override;
    void ShowInterstitial() override;
    void OnLoaded() override;
    void OnLose() override;
    void OnWin() override;
    void OnExitGame() override;
    void OnRate() override;
    void ShowRate() override;
    bool RateAvailable() override;
    void OnShare() override;
    void ShowNativeMessage(const std::string& message) override;
    void SetLanguage(const std::string& language) override;
    std::string GetDeviceLanguage() override;
    std::string GetText(const std::string& key) override;
    void CloseApp() override;

private:
    void editorLine();
};
