#pragma once
// The binding of Android runs: drives the native advertising plugin (Java class "com.quibo.QbAds") through
// the engine's Java bridge. The plugin answers later by sending messages to the bridge's scene object.
#include <memory>
#include <string>
#include <string_view>

#include "engine/java_bridge.h"
#include "platform/BasePlatforms.h"
#include "platform/IPlatforms.h"

namespace engine {
class MessageQueue;
class Platform;
}  // namespace engine

class AndroidPlatform : public BasePlatforms, public IPlatforms {
public:
    // The plugin's mediation set-up: one provider for the banner and the interstitial.
    static constexpr std::string_view cMediation =
        R"({"providers":[{"name":"admob","placements":["banner","interstitial"]}],"order":["admob"]})";

    // `messages` receives what the plugin sends through the player class's sendMessage.
    AndroidPlatform(PlatformCallback callback, engine::Platform& platform, engine::java::Bridge bridge,
                    std::shared_ptr<engine::MessageQueue> messages);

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
    // Logs `request`, then asks the plugin and logs "myPlugin <request>". When there is no plugin, or
    // the plugin's method fails, `waitedHandler` (if any) hears "false" at once: the loading scene,
    // the end of a run and the continue screen wait for that answer and would otherwise wait forever.
    void command(const std::string& request, const char* javaMethod, const char* waitedHandler = nullptr);

    engine::java::JavaObject varnuActivity;
    engine::java::JavaObject myPlugin;
    const std::string myPlugin_Classname = "com.quibo.QbAds";
    const std::string varnuActivity_Classname = "com.tarmiro.engine.EnginePlayer";

    engine::Platform& _platform;
    engine::java::Bridge _bridge;
};
