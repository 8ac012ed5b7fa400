#pragma once
// The single door between the game and the native advertising plugin. Requests go to the platform
// binding chosen when the bridge is created; the plugin's answers (a handler name and one text argument)
// come back through the handlers below and reach the registered listeners as OnAdClose calls.
//
// Which binding: "Android" gets the Android binding; desktop players and editors get the editor binding
// (so the Load and Lose moments are always answered); a headless run uses the authored field
// `headlessBinding` ("editor", "android" or "none"); any other platform has none.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/messages.h"
#include "engine/singleton.h"
#include "platform/BasePlatforms.h"
#include "platform/IPlatforms.h"
#include "platform/IQBListener.h"

class QbAds : public engine::Behaviour, public engine::MessageReceiver {
    ENGINE_BEHAVIOUR(QbAds)
public:
    static void reflect(engine::TypeBuilder& t);

    // Handler arguments longer than this read as false: the plugin's answers are a word long.
    static constexpr std::size_t cMaxArgumentLength = 1024;

    // Makes every later bridge use the binding that `factory` makes instead of its platform's (tests).
    // An empty factory restores the choice by platform.
    using PlatformFactory = std::function<std::unique_ptr<IPlatforms>(PlatformCallback)>;
    static void overridePlatform(PlatformFactory factory);

    static QbAds* GetInstance();

    void AddListener(IQBListener* remote);
    void RemoveListener(IQBListener* remote);
    void AddCompleteListener(IQBCompleteListener* remote);
    void RemoveCompleteListener();

    void Initialize(bool value);
    bool LoadingComplete();

    std::int32_t GetIntProperty(const std::string& key, std::int32_t default_value);
    std::string GetStringProperty(const std::string& key, const std::string& default_value);
    void SetBannerPosition(BannerPosition position);
    void ExitGame();
    void EnterGame();
    bool IsRewardedAvailable();
    bool IsInterstitialAvailable();
    void ShowRewarded();
    void ShowInterstitial();
    void OnLoaded();
    void OnLose();
    void OnWin();
    void OnExitGame();
    void OnRate();
    void ShowRate();
    bool RateAvailable();
    void OnShare();
    void ShowNativeMessage(const std::string& message);
    void SetLanguage(const std::string& language);
    std::string GetDeviceLanguage();
    std::string GetText(const std::string& key);
    void CloseApp();

    // Handlers, reached by name from the bindings (CallbackListener) and the plugin (messages).
    void onInitializationComplete();
    void onAdLoadClosedResult(std::string_view data);
    void onAdWinClosedResult(std::string_view data);
    void onAdLoseClosedResult(std::string_view data);
    void onAdExitClosedResult(std::string_view data);
    void onAdRewardedClosedResult(std::string_view data);
    void onAdInterstitialClosedResult(std::string_view data);

    // Dispatch by name: only the handlers above answer; any other name is ignored without a trace.
    // With an argument the handler runs at once; without one only onInitializationComplete can be
    // reached, and it runs from the frame loop after this call has returned.
    void CallbackListener(const std::string& method, const std::optional<std::string>& args);
    // The plugin's messages; handled at once (they already arrive in the frame loop).
    void receiveMessage(std::string_view handler, const std::optional<std::string>& argument) override;

    bool isInitialized() const { return initialized; }
    IPlatforms* platform() const { return currentPlatform.get(); }

protected:
    void onCreate() override;

private:
    struct Handler;
    struct Listener {
        IQBListener* listener;
        engine::Handle<engine::Entity> owner;  // set when the listener is a scene entity
    };

    void DefinePlatform();
    std::unique_ptr<IPlatforms> platformFor(const std::string& platformName, PlatformCallback callback);
    engine::Routine ConnectionWatchdog(bool value);
    void tellListeners(Placements placement, std::string_view data);
    bool networkReachable() const;
    static const Handler* findHandler(std::string_view name);
    // The argument a handler is called with: an over-long one becomes empty text (a false result).
    std::optional<std::string> bounded(const std::string& handler, const std::optional<std::string>& argument) const;

    std::unique_ptr<IPlatforms> currentPlatform;
    bool initialized = false;
    static engine::SingletonSlot<QbAds> instance;
    std::vector<Listener> qb_listeners;
    IQBCompleteListener* qb_initialization = nullptr;
    engine::Handle<engine::Entity> _initializationOwner;

    std::string headlessBinding = "editor";
    std::vector<engine::RoutineId> _watchdogs;
};
