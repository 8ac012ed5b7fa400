#include "platform/PrivacyManager.h"

#include "engine/object.h"
#include "engine/world.h"
#include "platform/QbAds.h"

engine::Handle<PrivacyManager> PrivacyManager::_instance;

void PrivacyManager::reflect(engine::TypeBuilder& t) {
    t.field("privacyURL", &PrivacyManager::privacyURL);
}

PrivacyManager* PrivacyManager::Instance() {
    if (!_instance)
        if (engine::World* world = engine::World::current()) _instance = world->findObjectOfType<PrivacyManager>(true);
    return _instance.get();
}

void PrivacyManager::onCreate() {
    object().setPersistent();
}

PrivacyConsentStatus PrivacyManager::GetPrivacyConsentStatus() const {
    return static_cast<PrivacyConsentStatus>(world().preferences().getInt(consentPlayerPref, 0));
}

bool PrivacyManager::IsConsentAccepted() const {
    return IsGDPRAccepted() || IsCCPAAccepted();
}

void PrivacyManager::store(PrivacyConsentStatus status) {
    world().preferences().setInt(consentPlayerPref, static_cast<std::int32_t>(status));
    world().preferences().save();
}

void PrivacyManager::ChangePrivacyConsentStatus(PrivacyConsentStatus status) {
    const auto value = static_cast<std::int32_t>(status);
    store(value >= 1 && value <= 4 ? status : PrivacyConsentStatus::Unknown);
}

void PrivacyManager::RevokeConsent() {
    store(PrivacyConsentStatus::Unknown);
    if (QbAds* ads = QbAds::GetInstance()) ads->CloseApp();
}

void PrivacyManager::OnPrivacyButtonClick() {
    world().platform().openUrl(privacyURL);
}
