/*
 * Forwards the game's platform calls to a Java plugin object made in the constructor, and keeps
 * the game going when that object is missing or a call to it fails. Requests such as ShowRewarded
 * go through command(), which can answer a waiting handler itself; queries call the plugin
 * directly and fall back to a default. Quitting and opening the rating page go to the engine's
 * platform and so need no plugin. Several other calls do nothing or return a fixed value here.
 */
#include "platform/AndroidPlatform.h"

#include "core/Common.h"

#include "engine/messages.h"
#include "engine/platform.h"
#include "platform/Logger.h"

using engine::java::JavaArg;

namespace {
constexpr std::string_view kTag = "AndroidPlatform";
// Declared type of the player class's currentActivity field and of the activity argument of the
// plugin's initialize. JNI finds fields and methods by declared type, so both must match the Java
// side.
constexpr const char* kActivityType = "android.app.Activity";

void line(std::string_view message) {
    logMessage(kTag, message, logType::debug);
}
}  // namespace

AndroidPlatform::AndroidPlatform(PlatformCallback callback, engine::Platform& platform, engine::java::Bridge bridge,
                                 std::shared_ptr<engine::MessageQueue> messages)
    : _platform(platform), _bridge(bridge) {
    line("Constructor");
    // Qualified because this class's own Initialize(bool) hides the base's overload. The callable
    // has to be stored before command() can answer a handler through it.
    BasePlatforms::Initialize(std::move(callback));
    line("Setting Up 'myPlugin'");
    myPlugin = _bridge.newObject(myPlugin_Classname);
    line("Setting Up 'varnuActivity'");
    // Read once and kept: Initialize later hands this same activity to the plugin.
    varnuActivity = _bridge.staticObjectField(varnuActivity_Classname, "currentActivity", kActivityType);
    // The plugin answers through the player class; its messages reach the bridge's object in the frame loop.
    if (_bridge.available()) _bridge.bindMessageSender(varnuActivity_Classname, std::move(messages));
    line("Constructor End");
}

void AndroidPlatform::command(const std::string& request, const char* javaMethod, const char* waitedHandler) {
    line(request);
    // False both without a plugin and when the Java call fails. Either way a handler named by the
    // caller is answered from here: OnLose without a plugin ends in
    // Callback("onAdLoseClosedResult", "false").
    const bool asked = myPlugin && _bridge.callVoid(myPlugin, javaMethod);
    if (myPlugin) line("myPlugin " + request);
    if (!asked && waitedHandler) Callback(waitedHandler, "false");
}

void AndroidPlatform::Initialize(bool value) {
    line("Initialize()");
    if (!myPlugin) return;
    _bridge.callVoid(myPlugin, "initialize",
                     {JavaArg::text("Tarmiro"), JavaArg::object(varnuActivity, kActivityType), JavaArg::boolean(value),
                      JavaArg::text(std::string(cMediation))});
    line("myPlugin initialize");
}

bool AndroidPlatform::LoadingComplete() {
    line("Continue()");
    if (!myPlugin) return true;  // nothing to wait for: the launch moves on at once
    line("Continue ?");
    // A call that yields no value also counts as finished, so a failing plugin method cannot hold
    // up the launch.
    return _bridge.callBoolean(myPlugin, "loading").value_or(true);
}

std::int32_t AndroidPlatform::GetIntProperty(const std::string& key, std::int32_t default_value) {
    line("GetIntProperty");
    if (!myPlugin) return default_value;
    line("myPlugin GetIntProperty");
    // The default goes to the plugin and is also used here when the call yields no value.
    return _bridge.callInt32(myPlugin, "getIntProperty", {JavaArg::text(key), JavaArg::int32(default_value)})
        .value_or(default_value);
}

std::string AndroidPlatform::GetStringProperty(const std::string& key, const std::string& default_value) {
    line("GetStringProperty");
    if (!myPlugin) return default_value;
    line("myPlugin GetStringProperty");
    return _bridge.callText(myPlugin, "getStringProperty", {JavaArg::text(key), JavaArg::text(default_value)})
        .value_or(default_value);
}

void AndroidPlatform::SetBannerPosition(BannerPosition) {}
void AndroidPlatform::ExitGame() {
    command("ExitGame", "exitGame");
}
void AndroidPlatform::EnterGame() {
    command("EnterGame", "enterGame");
}

bool AndroidPlatform::IsRewardedAvailable() {
    line("IsRewardedAvailable()");
    if (!myPlugin) return false;
    line("IsRewardedAvailable");
    // Unlike the loading check, a failed call counts as no, so no ad is offered that the plugin
    // could not be asked about.
    return _bridge.callBoolean(myPlugin, "isRewardedAvailable").value_or(false);
}

// The game shows no interstitial of its own accord, so none is ever offered.
bool AndroidPlatform::IsInterstitialAvailable() {
    return false;
}

void AndroidPlatform::ShowRewarded() {
    command("ShowRewarded", "showRewarded", "onAdRewardedClosedResult");
}
void AndroidPlatform::ShowInterstitial() {
    // No waited handler is named, so a failed request gets no "false" answer.
    command("ShowInterstitial", "showInterstitial");
}
void AndroidPlatform::OnLoaded() {
    command("OnLoaded", "onLoaded", "onAdLoadClosedResult");
}
void AndroidPlatform::OnLose() {
    command("OnLose", "onLose", "onAdLoseClosedResult");
}
void AndroidPlatform::OnWin() {
    command("OnWin", "onWin");
}
void AndroidPlatform::OnExitGame() {}
void AndroidPlatform::OnRate() {}
void AndroidPlatform::ShowRate() {
    _platform.openUrl(Common::urlRate);
}

bool AndroidPlatform::RateAvailable() {
    line("RateAvailable()");
    if (!myPlugin) return false;
    line("RateAvailable");
    // The plugin decides whether rating is offered, although ShowRate itself opens the page
    // without it.
    return _bridge.callBoolean(myPlugin, "rateAvailable").value_or(false);
}

void AndroidPlatform::OnShare() {
    command("OnShare", "onShare");
}
void AndroidPlatform::ShowNativeMessage(const std::string&) {}
void AndroidPlatform::SetLanguage(const std::string&) {}
std::string AndroidPlatform::GetDeviceLanguage() {
    return {};
}
std::string AndroidPlatform::GetText(const std::string&) {
    return "empty";
}

void AndroidPlatform::CloseApp() {
    line("CloseApp()");
    _platform.quit();
}
