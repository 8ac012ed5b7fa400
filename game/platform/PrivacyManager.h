#pragma once
// The player's answer to the privacy-consent question, kept in the preferences store, and its
// revocation from the options screen. Lives on a persistent object of the start-up scene.
#include <cstdint>
#include <string>

#include "engine/behaviour.h"

enum class PrivacyConsentStatus : std::int32_t {
    Unknown = 0,
    GDPR_accepted = 1,
    CCPA_accepted = 2,
    CCPA_not_accepted = 3,
    Unnecessary = 4
};

class PrivacyManager : public engine::Behaviour {
    ENGINE_BEHAVIOUR(PrivacyManager)
public:
    static void reflect(engine::TypeBuilder& t);
    // The live manager, searched for in the loaded scenes when none is cached.
    static PrivacyManager* Instance();

    bool IsConsentAccepted() const;
    bool IsGDPRAccepted() const { return GetPrivacyConsentStatus() == PrivacyConsentStatus::GDPR_accepted; }
    bool IsCCPAAccepted() const { return GetPrivacyConsentStatus() == PrivacyConsentStatus::CCPA_accepted; }
    bool IsConsentCanceled() const { return GetPrivacyConsentStatus() == PrivacyConsentStatus::CCPA_not_accepted; }
    PrivacyConsentStatus GetPrivacyConsentStatus() const;
    // Stores a known answer (1 to 4); anything else is stored as Unknown.
    void ChangePrivacyConsentStatus(PrivacyConsentStatus status);
    // Forgets the answer and closes the app, so that the next launch asks again.
    void RevokeConsent();
    void OnPrivacyButtonClick();

    const std::string& getPrivacyURL() const { return privacyURL; }

protected:
    void onCreate() override;

private:
    void store(PrivacyConsentStatus status);

    std::string privacyURL;
    std::string consentPlayerPref = "Consent_value";
    static engine::Handle<PrivacyManager> _instance;
};
