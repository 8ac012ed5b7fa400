#pragma once
// The consent layer on Android: our Java wrapper of the consent SDK (com.tarmiro.platform.ConsentSdkBridge,
// android/app/src/main/java), reached through the engine's Java bridge. The wrapper answers a request
// later, with a message to the privacy manager's object, which hands it here.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/java_bridge.h"
#include "platform/ConsentSdk.h"

namespace engine {
class MessageQueue;
}

class AndroidConsentSdk final : public ConsentSdk {
public:
    static constexpr std::string_view cWrapperClass = "com.tarmiro.platform.ConsentSdkBridge";

    // `answerTo` names the object whose receiver calls receive(); a request that cannot reach the
    // wrapper fails through `messages`, so that it too is answered later, once.
    AndroidConsentSdk(engine::java::Bridge bridge, std::string answerTo, std::shared_ptr<engine::MessageQueue> messages,
                      std::string_view wrapperClass = cWrapperClass);

    void RequestConsentInfoUpdate(const std::string& appKey, ConsentListener& listener) override;
    ConsentDialogDue ShouldShowDialog() const override;
    ConsentZone GetConsentZone() const override;

    // A message for the manager's object; the wrapper's answers reach the waiting listener.
    void receive(std::string_view handler, const std::optional<std::string>& argument);

private:
    engine::java::Bridge _bridge;
    engine::java::JavaObject _wrapper;
    std::string _answerTo;
    std::shared_ptr<engine::MessageQueue> _messages;
    ConsentListener* _listener = nullptr;
};
