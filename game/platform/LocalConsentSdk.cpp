/*
 * Answers consent requests from values set beforehand: a request posts a step through `_later`,
 * and the listener called by that step can then read the dialog and zone from the getters.
 */
#include "platform/LocalConsentSdk.h"

#include <array>
#include <utility>

#include "engine/log.h"

const char* toString(ConsentDialogDue due) {
    // Indexed by the enumerator's value, so the names must keep the enumeration's order.
    static constexpr std::array<const char*, 3> kNames = {"unknown", "yes", "no"};
    return kNames[static_cast<std::size_t>(due)];
}

const char* toString(ConsentZone zone) {
    static constexpr std::array<const char*, 4> kNames = {"unknown", "none", "GDPR", "CCPA"};
    return kNames[static_cast<std::size_t>(zone)];
}

void LocalConsentSdk::RequestConsentInfoUpdate(const std::string& appKey, ConsentListener& listener) {
    ++_requests;
    _lastAppKey = appKey;
    ConsentListener* answered = &listener;
    // The failure text is copied now, while the dialog and zone stay in the members, so a
    // setZone() made before the answer still counts but a setFailure() does not. The listener is
    // held by address and must outlive the step.
    _later([answered, failure = _failure] {
        if (failure.empty())
            answered->OnConsentInfoUpdated();
        else
            answered->OnConsentInfoUpdateFailed(failure);
    });
}

bool LocalConsentSdk::answerAsIn(const std::string& region) {
    if (region == "gdpr" || region == "ccpa") {
        _due = ConsentDialogDue::yes;
        _zone = region == "gdpr" ? ConsentZone::GDPR : ConsentZone::CCPA;
        return true;
    }
    if (region == "none") {
        _due = ConsentDialogDue::no;
        _zone = ConsentZone::none;
        return true;
    }
    return false;
}

ConsentDialogDue consentDialogDueFrom(const std::string& word) {
    // The comparison is exact: "Yes" matches nothing and is read as no.
    for (ConsentDialogDue due : {ConsentDialogDue::unknown, ConsentDialogDue::yes, ConsentDialogDue::no})
        if (word == toString(due)) return due;
    engine::log::warning("PrivacyManager: unknown consent dialog answer '" + word + "'; no dialog is due");
    return ConsentDialogDue::no;
}

ConsentZone consentZoneFrom(const std::string& word) {
    for (ConsentZone zone : {ConsentZone::unknown, ConsentZone::none, ConsentZone::GDPR, ConsentZone::CCPA})
        if (word == toString(zone)) return zone;
    engine::log::warning("PrivacyManager: unknown consent zone '" + word + "'; using none");
    return ConsentZone::none;
}
