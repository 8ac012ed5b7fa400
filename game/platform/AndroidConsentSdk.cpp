/*
 * Forwards consent requests to a Java wrapper object and turns its integer codes into the consent
 * enums. A request stores its listener, and the answer comes back through receive(), which empties
 * that single slot before calling the listener, so one request is answered at most once. A call
 * that does not reach Java posts its failure to the message queue under the same object name, so
 * both outcomes take the same path.
 */
#include "platform/AndroidConsentSdk.h"

#include <utility>

#include "engine/messages.h"
#include "platform/AndroidActivity.h"

using engine::java::JavaArg;

AndroidConsentSdk::AndroidConsentSdk(engine::java::Bridge bridge, std::string answerTo,
                                     std::shared_ptr<engine::MessageQueue> messages, std::string_view wrapperClass)
    : _bridge(bridge), _answerTo(std::move(answerTo)), _messages(std::move(messages)) {
    _wrapper = _bridge.newObject(wrapperClass);
}

void AndroidConsentSdk::RequestConsentInfoUpdate(const std::string& appKey, ConsentListener& listener) {
    // Stored before the Java call, so that an answer finds it. There is one slot: a later request
    // takes over the wait from an earlier one.
    _listener = &listener;
    const bool asked =
        _wrapper && _bridge.callVoid(_wrapper, "requestConsentInfoUpdate",
                                     {JavaArg::text(appKey), JavaArg::object(currentActivity(_bridge), kActivityClass),
                                      JavaArg::text(_answerTo)});
    if (!asked) _messages->post({_answerTo, "OnConsentInfoUpdateFailed", "the consent SDK cannot be reached"});
}

ConsentDialogDue AndroidConsentSdk::ShouldShowDialog() const {
    // A call without a result counts as 0 and falls to the default, so a failure reads as unknown
    // and not as "no dialog due".
    switch (_bridge.callInt32(_wrapper, "shouldShowDialog").value_or(0)) {
        case 1:
            return ConsentDialogDue::yes;
        case 2:
            return ConsentDialogDue::no;
        default:
            return ConsentDialogDue::unknown;
    }
}

ConsentZone AndroidConsentSdk::GetConsentZone() const {
    switch (_bridge.callInt32(_wrapper, "consentZone").value_or(0)) {
        case 1:
            return ConsentZone::none;
        case 2:
            return ConsentZone::GDPR;
        case 3:
            return ConsentZone::CCPA;
        default:
            return ConsentZone::unknown;
    }
}

void AndroidConsentSdk::receive(std::string_view handler, const std::optional<std::string>& argument) {
    if (!_listener) return;  // no request waits: a stray or repeated answer
    if (handler == "OnConsentInfoUpdated") {
        // The slot is emptied before the listener runs, so a new request made from inside the
        // handler is not wiped afterwards.
        std::exchange(_listener, nullptr)->OnConsentInfoUpdated();
    } else if (handler == "OnConsentInfoUpdateFailed") {
        std::exchange(_listener, nullptr)->OnConsentInfoUpdateFailed(argument.value_or(""));
    }
}
