/*
 * A consent request runs from RequestBegin through ServiceRequest to the consent layer, whose
 * answer comes back through OnConsentInfoUpdated or OnConsentInfoUpdateFailed. From there it
 * either ends in report() or shows a dialog whose button handler stores the answer and then
 * reports. The status is read from the preferences each time instead of being cached, so a stored
 * answer is seen at once by every query. onCreate builds the layer and onStart makes it available
 * to requests, so a request belongs after both.
 */
#include "platform/PrivacyManager.h"

#include <array>
#include <utility>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "platform/AndroidConsentSdk.h"
#include "platform/LocalConsentSdk.h"
#include "platform/Logger.h"
#include "platform/PrivacyPage.h"
#include "platform/QbAds.h"

engine::SingletonSlot<PrivacyManager> PrivacyManager::_instance;

namespace {
// The session's setting, for the game's thread: a street checker's world on a thread of its own
// answers as authored.
std::string& localRegion() {
    // One string per thread: a region set on one thread is not seen by managers created on
    // another.
    thread_local std::string region;
    return region;
}
}  // namespace

void PrivacyManager::setLocalRegion(std::string region) {
    localRegion() = std::move(region);
}

namespace {
constexpr std::string_view kTag = "PrivacyManager";
constexpr float kPopupDelay = 0.1f;  // real seconds before a requested dialog appears

void line(std::string_view message) {
    logMessage(kTag, message, logType::debug);
}
bool known(std::int32_t value) {
    return value >= 0 && value <= 4;
}
}  // namespace

const char* toString(PrivacyConsentStatus status) {
    // The order follows the enumeration's values, since the status is used as the index: 3 gives
    // "CCPA_not_accepted".
    static constexpr std::array<const char*, 5> kNames = {"Unknown", "GDPR_accepted", "CCPA_accepted",
                                                          "CCPA_not_accepted", "Unnecessary"};
    const auto value = static_cast<std::int32_t>(status);
    return known(value) ? kNames[static_cast<std::size_t>(value)] : "Unknown";
}

void PrivacyManager::reflect(engine::TypeBuilder& t) {
    t.field("GDPR", &PrivacyManager::GDPR);
    t.field("CCPA", &PrivacyManager::CCPA);
    t.field("privacyURL", &PrivacyManager::privacyURL);
    t.field("stackConcentKeyForAndroid", &PrivacyManager::stackConcentKeyForAndroid);
    t.field("localDialogDue", &PrivacyManager::localDialogDue);
    t.field("localZone", &PrivacyManager::localZone);
    t.field("localFailure", &PrivacyManager::localFailure);
}

PrivacyManager* PrivacyManager::Instance() {
    if (!_instance)
        if (engine::World* world = engine::World::current()) _instance = world->findObjectOfType<PrivacyManager>(true);
    return _instance.get();
}

void PrivacyManager::onCreate() {
    object().setPersistent();
    line("Awake()");
    const std::string& platform = world().platform().platformName();
    // On a platform that is neither of these the key keeps its initial empty value.
    if (platform == "Android") stackConsentKey = stackConcentKeyForAndroid;
    if (platform == "IPhonePlayer") stackConsentKey = stackConcentkeyForApple;
    if (platform == "Android") {
        _sdk = std::make_unique<AndroidConsentSdk>(engine::java::Bridge::process(), object().name(),
                                                   world().messageQueue());
        return;
    }
    auto local =
        std::make_unique<LocalConsentSdk>([this](std::function<void()> step) { startRoutine(later(std::move(step))); });
    local->setDialogDue(consentDialogDueFrom(localDialogDue));
    local->setZone(consentZoneFrom(localZone));
    local->setFailure(localFailure);
    // Applied after the authored answers so that a known region overrides them; an unknown one
    // changes nothing and they stand.
    if (!localRegion().empty() && !local->answerAsIn(localRegion()))
        engine::log::warning("PrivacyManager: unknown consent region '" + localRegion() + "'; answering as authored");
    _sdk = std::move(local);
}

void PrivacyManager::receiveMessage(std::string_view handler, const std::optional<std::string>& argument) {
    // Asks `_sdk`, not `consentSdk`, so messages arriving before onStart are delivered too. With
    // any other layer in use they are ignored.
    if (auto* android = dynamic_cast<AndroidConsentSdk*>(_sdk.get())) android->receive(handler, argument);
}

void PrivacyManager::onStart() {
    consentSdk = _sdk.get();
}

void PrivacyManager::setConsentSdk(std::unique_ptr<ConsentSdk> sdk) {
    _sdk = std::move(sdk);
    // Before onStart the pointer is still null and stays so, since onStart will pick up the new
    // layer. Afterwards it has to follow `_sdk`, or it would point at the layer just destroyed.
    if (consentSdk) consentSdk = _sdk.get();
}

LocalConsentSdk* PrivacyManager::localConsent() const {
    return dynamic_cast<LocalConsentSdk*>(_sdk.get());
}

engine::Routine PrivacyManager::later(std::function<void()> step) {
    // The step is a by-value parameter, so the routine keeps it alive across the wait.
    co_await engine::NextFrame{};
    step();
}

PrivacyConsentStatus PrivacyManager::GetPrivacyConsentStatus() const {
    // A player who has never answered has no stored value and reads as 0, Unknown. A bad value
    // such as 9 is only read as Unknown here; the preferences are not corrected.
    const std::int32_t value = world().preferences().getInt(consentPlayerPref, 0);
    if (known(value)) return static_cast<PrivacyConsentStatus>(value);
    logMessage(kTag, "stored consent " + std::to_string(value) + " is not an answer; read as Unknown",
               logType::warning);
    return PrivacyConsentStatus::Unknown;
}

bool PrivacyManager::IsConsentAccepted() const {
    return IsGDPRAccepted() || IsCCPAAccepted();
}

void PrivacyManager::store(PrivacyConsentStatus status) {
    world().preferences().setInt(consentPlayerPref, static_cast<std::int32_t>(status));
    // Saved at once, so that an answer survives even if the app is closed right after, as
    // RevokeConsent does.
    world().preferences().save();
}

void PrivacyManager::ChangePrivacyConsentStatus(PrivacyConsentStatus status) {
    const auto value = static_cast<std::int32_t>(status);
    // Goes through the range check before storing: 3 is kept, while 0, 7 or -1 all end as 0.
    store(value >= 1 && value <= 4 ? status : PrivacyConsentStatus::Unknown);
}

void PrivacyManager::RevokeConsent() {
    store(PrivacyConsentStatus::Unknown);
    if (QbAds* ads = QbAds::GetInstance()) ads->CloseApp();
}

void PrivacyManager::OnPrivacyButtonClick() {
    openPrivacyPage(world().platform(), privacyURL);
}

void PrivacyManager::RequestBegin(std::function<void(bool)> done) {
    // A new request replaces a callback still waiting; the earlier one is then never called.
    callback = std::move(done);
    const PrivacyConsentStatus status = GetPrivacyConsentStatus();
    // Only a given acceptance spares the question; every other answer is checked again at each launch.
    if (status == PrivacyConsentStatus::GDPR_accepted) {
        line("User already accept consent");
        report(true);
        return;
    }
    line(std::string("Actual status is: ") + toString(status));
    line("Begin Web Request...");
    ServiceRequest();
}

void PrivacyManager::ServiceRequest() {
    line("ServiceRequest()");
    if (!world().platform().networkReachable()) {
        logMessage("GDPRManager", "No Internet Connection!", logType::warning);
        // Offline, the zone cannot be asked for, so a player with no answer gets the GDPR dialog.
        // With any other stored status, such as Unnecessary, the launch goes on.
        if (GetPrivacyConsentStatus() == PrivacyConsentStatus::Unknown)
            show(GDPR);
        else
            report(true);
        return;
    }
    // Null until onStart has run, so an online request made earlier ends here with false.
    if (!consentSdk) {
        report(false);
        return;
    }
    consentSdk->RequestConsentInfoUpdate(stackConsentKey, *this);
    line("ServiceRequest()");
}

void PrivacyManager::OnConsentInfoUpdated() {
    const ConsentDialogDue due = consentSdk ? consentSdk->ShouldShowDialog() : ConsentDialogDue::unknown;
    const ConsentZone zone = consentSdk ? consentSdk->GetConsentZone() : ConsentZone::unknown;
    engine::log::info(std::string("Consent dialog due: ") + toString(due));
    engine::log::info(std::string("Consent zone: ") + toString(zone));
    const PrivacyConsentStatus status = GetPrivacyConsentStatus();
    // For example, due yes in zone CCPA shows the dialog when the stored status is 0 or 4, while 2
    // or 3 falls through to report(true). In zone GDPR the dialog comes up whatever is stored.
    if (due == ConsentDialogDue::yes) {
        if (zone == ConsentZone::GDPR) {
            show(GDPR);
            return;
        }
        // A CCPA answer once given stands; only the GDPR zone asks again.
        if (status != PrivacyConsentStatus::CCPA_accepted && status != PrivacyConsentStatus::CCPA_not_accepted) {
            show(CCPA);
            return;
        }
    } else if (status == PrivacyConsentStatus::Unknown) {
        // Only an Unknown status is overwritten; an answer the player gave earlier stays stored
        // when no dialog is due.
        store(PrivacyConsentStatus::Unnecessary);
    }
    report(true);
}

void PrivacyManager::OnConsentInfoUpdateFailed(const std::string&) {
    // The zone is not known after a failure, so the GDPR dialog is shown whatever status is
    // stored, and the request stays open until it is answered.
    show(GDPR);
}

void PrivacyManager::show(engine::Handle<engine::Object> dialog) {
    startRoutine(ShowConsentPopup(std::move(dialog)));
}

// The dialog is held by handle and looked up only after the wait, because it may be destroyed in
// the meantime.
engine::Routine PrivacyManager::ShowConsentPopup(engine::Handle<engine::Object> dialog) {
    line("ShowConsentPopup()");
    co_await engine::WaitRealSeconds{kPopupDelay};
    if (engine::Object* shown = dialog.get()) {
        shown->setActive(true);
        // No report here: the callback stays pending until one of the dialog's buttons is handled.
        co_return;
    }
    // Without its dialog the question can never be answered: go on as if consent were refused rather
    // than keep the launch waiting for ever.
    logMessage(kTag, "the consent dialog to show does not exist; going on without consent", logType::error);
    report(false);
}

void PrivacyManager::hide(engine::Object* dialog) {
    if (dialog) dialog->setActive(false);
}

// Each request is answered once: a later answer finds no callback.
void PrivacyManager::report(bool result) {
    // The callback is emptied before it is called, so one that starts a new request from inside
    // `done` keeps its new callback.
    if (auto done = std::exchange(callback, {})) done(result);
}

void PrivacyManager::OnAcceptGDPRButtonClick() {
    // Stored before reporting, so that the callback already reads the new status.
    store(PrivacyConsentStatus::GDPR_accepted);
    hide(GDPR.get());
    report(true);
}

void PrivacyManager::OnAcceptCCPAButtonClick() {
    store(PrivacyConsentStatus::CCPA_accepted);
    hide(CCPA.get());
    report(true);
}

void PrivacyManager::OnCancelCCPAButtonClick() {
    // A refusal is stored as an answer of its own, 3, which lets OnConsentInfoUpdated tell it from
    // a question never answered.
    store(PrivacyConsentStatus::CCPA_not_accepted);
    hide(CCPA.get());
    report(false);
}
