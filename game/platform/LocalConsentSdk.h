#pragma once
// The consent layer of desktop and headless runs, where no consent service exists: its answers are set
// (authored on the privacy manager, or by tests) and a request is answered from the frame loop, after
// the call that made it has returned, the way a service's answer would arrive.
#include <functional>
#include <string>

#include "platform/ConsentSdk.h"

class LocalConsentSdk : public ConsentSdk {
public:
    // Runs a step later, from the frame loop.
    using Later = std::function<void(std::function<void()>)>;

    explicit LocalConsentSdk(Later later) : _later(std::move(later)) {}

    void RequestConsentInfoUpdate(const std::string& appKey, ConsentListener& listener) override;
    ConsentDialogDue ShouldShowDialog() const override { return _due; }
    ConsentZone GetConsentZone() const override { return _zone; }

    void setDialogDue(ConsentDialogDue due) { _due = due; }
    void setZone(ConsentZone zone) { _zone = zone; }
    // A non-empty error makes every request fail with it.
    void setFailure(std::string error) { _failure = std::move(error); }
    // Answers as the service would for a player in that region: "gdpr" and "ccpa" make that dialog
    // due, "none" needs none. False, with nothing changed, for any other word.
    bool answerAsIn(const std::string& region);

    int requests() const { return _requests; }
    const std::string& lastAppKey() const { return _lastAppKey; }

private:
    Later _later;
    ConsentDialogDue _due = ConsentDialogDue::no;
    ConsentZone _zone = ConsentZone::none;
    std::string _failure;
    int _requests = 0;
    std::string _lastAppKey;
};

// Reads the authored words ("unknown", "yes", "no"; "unknown", "none", "GDPR", "CCPA"); an unknown word
// is logged and read as the default that lets the game start without a dialog.
ConsentDialogDue consentDialogDueFrom(const std::string& word);
ConsentZone consentZoneFrom(const std::string& word);
