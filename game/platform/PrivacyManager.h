#pragma once
// The player's answer to the privacy-consent question. At launch it asks the consent layer whether a
// dialog is due and in which regulatory zone, shows the GDPR or CCPA dialog when one is, keeps the answer
// in the preferences store (saved at once) and reports one bool to the launcher. The options screen
// revokes a given answer through it. Lives on a persistent object of the start-up scene; the two dialogs
// are children of that object, inactive until shown.
//
// Desktop and headless runs use the local consent layer, whose answers are authored here:
// `localDialogDue` ("unknown", "yes", "no"), `localZone` ("unknown", "none", "GDPR", "CCPA") and
// `localFailure` (a non-empty text makes the request fail). The defaults need no dialog.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/messages.h"
#include "engine/object.h"
#include "engine/singleton.h"
#include "platform/ConsentSdk.h"

class LocalConsentSdk;

enum class PrivacyConsentStatus : std::int32_t {
    Unknown = 0,
    GDPR_accepted = 1,
    CCPA_accepted = 2,
    CCPA_not_accepted = 3,
    Unnecessary = 4
};

const char* toString(PrivacyConsentStatus status);

class PrivacyManager : public engine::Behaviour, public ConsentListener, public engine::MessageReceiver {
    ENGINE_BEHAVIOUR(PrivacyManager)
public:
    static void reflect(engine::TypeBuilder& t);
    // The live manager, searched for in the loaded scenes when none is cached.
    static PrivacyManager* Instance();
    // The region the local consent layer answers for in place of its authored answers ("gdpr",
    // "ccpa", "none"; empty: as authored), for managers made from now on: how a desktop or headless
    // session shows the dialogs.
    static void setLocalRegion(std::string region);

    // Starts the consent flow; `callback` hears the outcome once, possibly before this returns, possibly
    // only after the player has answered a dialog.
    void RequestBegin(std::function<void(bool)> callback);

    bool IsConsentAccepted() const;
    bool IsGDPRAccepted() const { return GetPrivacyConsentStatus() == PrivacyConsentStatus::GDPR_accepted; }
    bool IsCCPAAccepted() const { return GetPrivacyConsentStatus() == PrivacyConsentStatus::CCPA_accepted; }
    bool IsConsentCanceled() const { return GetPrivacyConsentStatus() == PrivacyConsentStatus::CCPA_not_accepted; }
    // The stored answer; a stored value outside the enumeration is logged and read as Unknown.
    PrivacyConsentStatus GetPrivacyConsentStatus() const;
    // Stores a known answer (1 to 4); anything else is stored as Unknown.
    void ChangePrivacyConsentStatus(PrivacyConsentStatus status);
    // Forgets the answer and closes the app, so that the next launch asks again.
    void RevokeConsent();
    void OnPrivacyButtonClick();

    // The dialogs' answers.
    void OnAcceptGDPRButtonClick();
    void OnAcceptCCPAButtonClick();
    void OnCancelCCPAButtonClick();

    // The consent layer's answers to a request.
    void OnConsentInfoUpdated() override;
    void OnConsentInfoUpdateFailed(const std::string& error) override;

    const std::string& getPrivacyURL() const { return privacyURL; }
    const std::string& appKey() const { return stackConsentKey; }
    engine::Object* gdprDialog() const { return GDPR.get(); }
    engine::Object* ccpaDialog() const { return CCPA.get(); }

    // Replaces the consent layer (another platform's SDK, tests).
    void setConsentSdk(std::unique_ptr<ConsentSdk> sdk);
    // The local layer when it is the one in use, else nullptr.
    LocalConsentSdk* localConsent() const;

    // On Android the consent layer's answers come as messages to this object.
    void receiveMessage(std::string_view handler, const std::optional<std::string>& argument) override;

protected:
    void onCreate() override;
    void onStart() override;

private:
    void ServiceRequest();
    void show(engine::Handle<engine::Object> dialog);
    engine::Routine ShowConsentPopup(engine::Handle<engine::Object> dialog);
    engine::Routine later(std::function<void()> step);
    static void hide(engine::Object* dialog);
    void report(bool result);
    void store(PrivacyConsentStatus status);

    std::function<void(bool)> callback;
    engine::Handle<engine::Object> GDPR;
    engine::Handle<engine::Object> CCPA;
    std::string privacyURL;
    std::string consentPlayerPref = "Consent_value";
    std::string stackConcentKeyForAndroid;
    std::string stackConcentkeyForApple;
    std::string stackConsentKey;
    static engine::SingletonSlot<PrivacyManager> _instance;
    ConsentSdk* consentSdk = nullptr;

    std::string localDialogDue = "no";
    std::string localZone = "none";
    std::string localFailure;
    std::unique_ptr<ConsentSdk> _sdk;
};
