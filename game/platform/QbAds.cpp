/*
 * Passes the game's advertising requests to one platform binding and spreads the answers to
 * listeners. onCreate picks the binding; without one, calls that need it do nothing or return a
 * default. Answers arrive as a handler name with optional text, through CallbackListener or
 * receiveMessage; findHandler maps the name to a member, and the closed-result handlers end in
 * tellListeners, which turns the text into a bool. Starting the plugin is separate: Initialize
 * runs a routine that waits for a network, and onInitializationComplete stops it. Listeners are
 * raw pointers, each kept beside a handle that tells whether a scene entity behind it still
 * exists.
 */
#include "platform/QbAds.h"

#include <algorithm>
#include <array>

#include "engine/java_bridge.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "platform/AndroidPlatform.h"
#include "platform/EditorPlatform.h"
#include "platform/Logger.h"

engine::SingletonSlot<QbAds> QbAds::instance;

namespace {

constexpr std::string_view kTag = "QbAds";
constexpr float kWatchdogPeriod = 10.0f;  // seconds of game time between two tries to start the plugin

// A test's binding, for the game's thread: a street checker's world on a thread of its own uses
// the platform's own.
QbAds::PlatformFactory& platformOverride() {
    // Starts out empty on each thread, which DefinePlatform reads as no override.
    thread_local QbAds::PlatformFactory factory;
    return factory;
}

void line(std::string_view message) {
    logMessage(kTag, message, logType::debug);
}

// Only the exact four-character text counts as success: "True", "1" or nothing are all failures.
bool isTrue(std::string_view data) {
    return data == "true";
}

// The players without the advertising plugin, a browser's among them, answer locally as the editor does.
bool isDesktop(std::string_view platformName) {
    static constexpr std::array<std::string_view, 7> kDesktops = {
        "LinuxPlayer", "WindowsPlayer", "OSXPlayer", "WebGLPlayer", "LinuxEditor", "WindowsEditor", "OSXEditor"};
    return std::find(kDesktops.begin(), kDesktops.end(), platformName) != kDesktops.end();
}

// Listeners that are scene entities are tracked: once destroyed they are never called.
engine::Handle<engine::Entity> tracking(engine::Entity* asEntity) {
    return engine::Handle<engine::Entity>(asEntity);
}
// Serial 0 marks a listener that is no entity (tracking was given a null cast). It has no lifetime
// to check and counts as present, so whoever owns it must unregister it before it goes. For an
// entity the handle itself decides.
bool stillThere(const engine::Handle<engine::Entity>& owner) {
    return owner.id().serial == 0 || owner;
}

}  // namespace

// One row of the dispatch table. Exactly one of the two pointers is set: the dispatchers test one
// and call the other without a further check.
struct QbAds::Handler {
    std::string_view name;
    void (QbAds::*withData)(std::string_view);  // the closed-result handlers
    void (QbAds::*withoutData)();               // onInitializationComplete
};

void QbAds::reflect(engine::TypeBuilder& t) {
    t.field("headlessBinding", &QbAds::headlessBinding);
    // CallbackListener reaches this handler through invoke by name, so the text here must match
    // the name in findHandler's table.
    t.method("onInitializationComplete", &QbAds::onInitializationComplete);
}

void QbAds::overridePlatform(PlatformFactory factory) {
    platformOverride() = std::move(factory);
}

QbAds* QbAds::GetInstance() {
    return instance.get();
}

void QbAds::onCreate() {
    line("Awake()");
    DefinePlatform();
    qb_listeners.clear();
    // Room for every screen that listens at once (a scene has a few): a screen registering as it
    // starts then allocates nothing.
    qb_listeners.reserve(8);
    // The first bridge takes the slot and outlives scene changes. A later one still has a binding
    // and a listener list of its own, but GetInstance goes on answering the first.
    if (!instance) {
        instance = this;
        object().setPersistent();
    }
}

void QbAds::DefinePlatform() {
    const std::string& platformName = world().platform().platformName();
    line("Running Platform: " + platformName);
    // The bindings may outlive a call into this bridge only through the handle: they hold no pointer.
    PlatformCallback callback = [self = engine::Handle<QbAds>(this)](const std::string& method,
                                                                     const std::optional<std::string>& value) {
        // An answer that comes after the bridge is destroyed finds an empty handle and is dropped.
        if (QbAds* bridge = self.get()) bridge->CallbackListener(method, value);
    };
    // The override is asked before the platform's name counts, so a test's binding wins on every
    // platform, Headless included.
    if (platformOverride()) {
        currentPlatform = platformOverride()(std::move(callback));
        line("Overridden Platform Selected");
        return;
    }
    currentPlatform = platformFor(platformName, std::move(callback));
}

// Reduces the platform's name to "editor", "android" or "none" and builds that binding. For
// example "WebGLPlayer" gives the editor binding, "Headless" gives what headlessBinding says, and
// a name matched by no test stays "none" and returns null, which the forwarding methods check for.
std::unique_ptr<IPlatforms> QbAds::platformFor(const std::string& platformName, PlatformCallback callback) {
    std::string kind = "none";
    if (platformName == "Android") kind = "android";
    if (isDesktop(platformName)) kind = "editor";
    if (platformName == "Headless") {
        kind = headlessBinding;
        // A misspelt field falls back to the editor binding with a warning rather than leaving the
        // run without a binding; only the exact text "none" does that.
        if (kind != "editor" && kind != "android" && kind != "none") {
            logMessage(kTag, "unknown headlessBinding '" + kind + "'; using the editor binding", logType::warning);
            kind = "editor";
        }
    }
    if (kind == "editor") {
        auto binding = std::make_unique<EditorPlatform>(std::move(callback));
        line("Editor Platform Selected");
        return binding;
    }
    if (kind == "android") {
        auto binding = std::make_unique<AndroidPlatform>(std::move(callback), world().platform(),
                                                         engine::java::Bridge::process(), world().messageQueue());
        line("Android Platform Selected");
        return binding;
    }
    return nullptr;
}

void QbAds::AddListener(IQBListener* remote) {
    if (!remote) return;
    // The cast goes from the listener interface across to the entity base of the same object and
    // gives null when there is none. Duplicates are kept: a listener added twice is told twice and
    // needs two removals.
    qb_listeners.push_back({remote, tracking(dynamic_cast<engine::Entity*>(remote))});
}

// Compares addresses only and never calls through the pointer. Removing a listener that was not
// added does nothing.
void QbAds::RemoveListener(IQBListener* remote) {
    const auto it = std::find_if(qb_listeners.begin(), qb_listeners.end(),
                                 [remote](const Listener& l) { return l.listener == remote; });
    if (it != qb_listeners.end()) qb_listeners.erase(it);
}

// There is one slot, not a list: a second call replaces the first listener.
void QbAds::AddCompleteListener(IQBCompleteListener* remote) {
    qb_initialization = remote;
    _initializationOwner = tracking(dynamic_cast<engine::Entity*>(remote));
}

void QbAds::RemoveCompleteListener() {
    qb_initialization = nullptr;
    _initializationOwner.reset();
}

void QbAds::Initialize(bool value) {
    line("Initialize()");
    // The id is kept so that onInitializationComplete can stop the routine. Each call starts a
    // routine of its own, with its own value.
    if (engine::RoutineId id = startRoutine(ConnectionWatchdog(value))) _watchdogs.push_back(id);
}

// Tries at once and then every ten seconds until a network is there. If the network comes back
// after 25 seconds, the tries at 0, 10 and 20 fail and the one at 30 starts the plugin.
engine::Routine QbAds::ConnectionWatchdog(bool value) {
    while (!initialized) {
        line("ConnectionWatchdog: Try to connect!");
        if (networkReachable()) {
            if (currentPlatform) currentPlatform->Initialize(value);
            // Set once the request has been made, not when the plugin answers, and also when there
            // is no binding. It ends the loop, so the binding is asked once even if no answer
            // comes.
            initialized = true;
        }
        co_await engine::WaitSeconds{kWatchdogPeriod};
    }
}

bool QbAds::networkReachable() const {
    return world().platform().networkReachable();
}

// Without a binding nothing is started or shown: queries answer their defaults, false or empty text.
bool QbAds::LoadingComplete() {
    // The default here is true, unlike the other yes-or-no queries, so a caller that waits for
    // loading is not held up by a binding that does not exist.
    return currentPlatform ? currentPlatform->LoadingComplete() : true;
}
std::int32_t QbAds::GetIntProperty(const std::string& key, std::int32_t default_value) {
    return currentPlatform ? currentPlatform->GetIntProperty(key, default_value) : default_value;
}
std::string QbAds::GetStringProperty(const std::string& key, const std::string& default_value) {
    return currentPlatform ? currentPlatform->GetStringProperty(key, default_value) : default_value;
}
void QbAds::SetBannerPosition(BannerPosition position) {
    if (currentPlatform) currentPlatform->SetBannerPosition(position);
}
void QbAds::ExitGame() {
    if (currentPlatform) currentPlatform->ExitGame();
}
void QbAds::EnterGame() {
    if (currentPlatform) currentPlatform->EnterGame();
}
bool QbAds::IsRewardedAvailable() {
    return currentPlatform && currentPlatform->IsRewardedAvailable();
}
bool QbAds::IsInterstitialAvailable() {
    return currentPlatform && currentPlatform->IsInterstitialAvailable();
}
void QbAds::ShowRewarded() {
    if (currentPlatform) currentPlatform->ShowRewarded();
}
void QbAds::ShowInterstitial() {
    if (currentPlatform) currentPlatform->ShowInterstitial();
}
void QbAds::OnLoaded() {
    line("OnLoaded()");
    if (currentPlatform) currentPlatform->OnLoaded();
}
void QbAds::OnLose() {
    // Without a network no advertisement can come: the run moves on at once.
    if (!networkReachable()) {
        // The listeners are called before OnLose returns, so a caller must be ready for OnAdClose
        // inside its own call.
        onAdLoseClosedResult("false");
        return;
    }
    if (currentPlatform) currentPlatform->OnLose();
}
void QbAds::OnWin() {
    // The same answer as in OnLose, reported for the Win placement.
    if (!networkReachable()) {
        onAdWinClosedResult("false");
        return;
    }
    if (currentPlatform) currentPlatform->OnWin();
}
void QbAds::OnExitGame() {
    if (currentPlatform) currentPlatform->OnExitGame();
}
void QbAds::OnRate() {}  // rating events are not the plugin's business
void QbAds::ShowRate() {
    if (currentPlatform) currentPlatform->ShowRate();
}
bool QbAds::RateAvailable() {
    return currentPlatform && currentPlatform->RateAvailable();
}
void QbAds::OnShare() {
    if (currentPlatform) currentPlatform->OnShare();
}
void QbAds::ShowNativeMessage(const std::string& message) {
    if (currentPlatform) currentPlatform->ShowNativeMessage(message);
}
void QbAds::SetLanguage(const std::string& language) {
    if (currentPlatform) currentPlatform->SetLanguage(language);
}
std::string QbAds::GetDeviceLanguage() {
    return currentPlatform ? currentPlatform->GetDeviceLanguage() : "";
}
std::string QbAds::GetText(const std::string& key) {
    return currentPlatform ? currentPlatform->GetText(key) : "";
}
void QbAds::CloseApp() {
    if (currentPlatform) currentPlatform->CloseApp();
}

void QbAds::onInitializationComplete() {
    line("onInitializationComplete()");
    if (qb_initialization && stillThere(_initializationOwner)) qb_initialization->OnInitializationComplete();
    // The list is emptied before the routines are stopped, so a second completion message finds
    // nothing left to stop.
    for (engine::RoutineId id : std::exchange(_watchdogs, {})) stopRoutine(id);
}

void QbAds::onAdLoadClosedResult(std::string_view data) {
    line("onAdLoadClosedResult() data: " + std::string(data));
    tellListeners(Placements::Load, data);
}
void QbAds::onAdWinClosedResult(std::string_view data) {
    tellListeners(Placements::Win, data);
}
void QbAds::onAdLoseClosedResult(std::string_view data) {
    tellListeners(Placements::Lose, data);
}
// The plugin's exit advertisement closes like the one after loading, and is reported as such.
void QbAds::onAdExitClosedResult(std::string_view data) {
    tellListeners(Placements::Load, data);
}
void QbAds::onAdRewardedClosedResult(std::string_view data) {
    line("onAdRewardedClosedResult() data: " + std::string(data));
    tellListeners(Placements::AdRewarded, data);
}
void QbAds::onAdInterstitialClosedResult(std::string_view data) {
    line("onAdInterstitialClosedResult() data: " + std::string(data));
    tellListeners(Placements::AdInterstitial, data);
}

// Each closed-result handler ends here. The text becomes a bool once, so every listener hears the
// same result: "true" gives true, while "false", "True" and empty text give false.
void QbAds::tellListeners(Placements placement, std::string_view data) {
    const bool result = isTrue(data);
    // A listener destroyed without unregistering is skipped and forgotten rather than called.
    auto gone = [](const Listener& l) { return !stillThere(l.owner); };
    std::erase_if(qb_listeners, gone);
    // Walks a copy, because a listener may add or remove listeners from inside OnAdClose, which
    // would invalidate iterators into qb_listeners. One added during the walk first hears the next
    // answer.
    const std::vector<Listener> listeners = qb_listeners;
    for (const Listener& l : listeners)
        if (!gone(l)) l.listener->OnAdClose(placement, result);
}

// Finds a handler by its exact, case-sensitive name, or returns null. The table is static, so the
// returned pointer and the name in it stay valid after the call, and a new handler needs a row
// here to be reachable.
const QbAds::Handler* QbAds::findHandler(std::string_view name) {
    static const std::array<Handler, 7> kHandlers = {{
        {"onInitializationComplete", nullptr, &QbAds::onInitializationComplete},
        {"onAdLoadClosedResult", &QbAds::onAdLoadClosedResult, nullptr},
        {"onAdWinClosedResult", &QbAds::onAdWinClosedResult, nullptr},
        {"onAdLoseClosedResult", &QbAds::onAdLoseClosedResult, nullptr},
        {"onAdExitClosedResult", &QbAds::onAdExitClosedResult, nullptr},
        {"onAdRewardedClosedResult", &QbAds::onAdRewardedClosedResult, nullptr},
        {"onAdInterstitialClosedResult", &QbAds::onAdInterstitialClosedResult, nullptr},
    }};
    for (const Handler& h : kHandlers)
        if (h.name == name) return &h;
    return nullptr;
}

std::optional<std::string> QbAds::bounded(const std::string& handler,
                                          const std::optional<std::string>& argument) const {
    // A missing argument passes through as missing, because CallbackListener treats it differently
    // from empty text. The limit itself is allowed: 1024 characters pass, 1025 become empty text.
    if (!argument || argument->size() <= cMaxArgumentLength) return argument;
    // A listener waiting for this answer must still hear one: an argument too long to be "true" is
    // a false one, never a lost one.
    logMessage(
        kTag,
        "'" + handler + "' came with an argument of " + std::to_string(argument->size()) + " characters; read as false",
        logType::warning);
    return std::string();
}

void QbAds::CallbackListener(const std::string& method, const std::optional<std::string>& rawArgs) {
    const Handler* h = findHandler(method);
    if (!h) return;
    const std::optional<std::string> args = bounded(method, rawArgs);
    if (args) {
        // With an argument the handler runs inside this call. An argument-less handler runs too,
        // and the text is ignored.
        if (h->withData)
            (this->*h->withData)(*args);
        else
            (this->*h->withoutData)();
        return;
    }
    // Without an argument only an argument-less handler can be reached, and only later.
    if (h->withoutData) invoke(h->name, 0.0f);
}

void QbAds::receiveMessage(std::string_view handler, const std::optional<std::string>& rawArgument) {
    const Handler* h = findHandler(handler);
    if (!h) return;
    const std::optional<std::string> argument = bounded(std::string(handler), rawArgument);
    // A missing argument becomes empty text, so listeners waiting for an answer still get one, a
    // false result.
    if (h->withData)
        (this->*h->withData)(argument.value_or(""));
    else
        (this->*h->withoutData)();
}
