/*
 * Stands in for the advertising plugin on runs that have none, with fixed answers and no ads. The
 * constructor stores the callback, through which the load, lose and interstitial requests report
 * their closing result before they return. The remaining requests either write one shared log line
 * or do nothing.
 */
#include "platform/EditorPlatform.h"

#include "platform/Logger.h"

EditorPlatform::EditorPlatform(PlatformCallback callback) {
    BasePlatforms::Initialize(std::move(callback));
}

// Every request that only notes itself writes the same line.
void EditorPlatform::editorLine() {
    logMessage("EditorPlatform", "Initialize()", logType::debug);
}

void EditorPlatform::Initialize(bool) {}
bool EditorPlatform::LoadingComplete() {
    // Nothing starts up here, so a wait that polls this ends at its first check.
    return true;
}
std::int32_t EditorPlatform::GetIntProperty(const std::string&, std::int32_t default_value) {
    // No property store stands behind this, so the caller's default is the answer for every key,
    // as it is for texts below.
    return default_value;
}
std::string EditorPlatform::GetStringProperty(const std::string&, const std::string& default_value) {
    return default_value;
}
void EditorPlatform::SetBannerPosition(BannerPosition) {
    editorLine();
}
void EditorPlatform::ExitGame() {}
void EditorPlatform::EnterGame() {}
bool EditorPlatform::IsRewardedAvailable() {
    return false;
}
bool EditorPlatform::IsInterstitialAvailable() {
    return false;
}
void EditorPlatform::ShowRewarded() {
    // Sends no closing result, so nothing may wait for one. IsRewardedAvailable() answers false,
    // which keeps callers that ask first from getting here.
    editorLine();
}
void EditorPlatform::ShowInterstitial() {
    // Answers although IsInterstitialAvailable() says false. The handler runs inside this call, so
    // the caller must be ready for the result before it asks.
    Callback("onAdInterstitialClosedResult", "true");
}
void EditorPlatform::OnLoaded() {
    Callback("onAdLoadClosedResult", "true");
}
void EditorPlatform::OnLose() {
    Callback("onAdLoseClosedResult", "true");
}
void EditorPlatform::OnWin() {
    editorLine();
}
void EditorPlatform::OnExitGame() {}
void EditorPlatform::OnRate() {
    editorLine();
}
void EditorPlatform::ShowRate() {
    editorLine();
}
bool EditorPlatform::RateAvailable() {
    return false;
}
void EditorPlatform::OnShare() {
    editorLine();
}
void EditorPlatform::ShowNativeMessage(const std::string&) {
    editorLine();
}
void EditorPlatform::SetLanguage(const std::string&) {
    editorLine();
}
std::string EditorPlatform::GetDeviceLanguage() {
    return "en";
}
std::string EditorPlatform::GetText(const std::string&) {
    return "empty";
}
void EditorPlatform::CloseApp() {}
