#pragma once
// The consent-management layer the privacy manager talks to: one request for fresh consent information
// (answered later through the listener, exactly once), then whether a consent dialog is due and the
// user's regulatory zone.
#include <string>

enum class ConsentDialogDue { unknown, yes, no };
enum class ConsentZone { unknown, none, GDPR, CCPA };

const char* toString(ConsentDialogDue due);
const char* toString(ConsentZone zone);

class ConsentListener {
public:
    virtual ~ConsentListener() = default;
    virtual void OnConsentInfoUpdated() = 0;
    virtual void OnConsentInfoUpdateFailed(const std::string& error) = 0;
};

class ConsentSdk {
public:
    virtual ~ConsentSdk() = default;

    // `listener` must stay alive until it has been answered or the layer is destroyed.
    virtual void RequestConsentInfoUpdate(const std::string& appKey, ConsentListener& listener) = 0;
    virtual ConsentDialogDue ShouldShowDialog() const = 0;
    virtual ConsentZone GetConsentZone() const = 0;
};
