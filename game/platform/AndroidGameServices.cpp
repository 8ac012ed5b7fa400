/*
 * Sends sign-in, leaderboard and score calls to a Java wrapper and matches its later answers to
 * the callables waiting for them. Sign-ins and score reports have separate queues, filled before
 * the Java call and emptied from the front by receive(), so answers of one kind must come in the
 * order of their requests. A request that fails to reach Java posts a "false" message, which takes
 * its turn in the same way.
 */
#include "platform/AndroidGameServices.h"

#include "engine/messages.h"
#include "platform/AndroidActivity.h"

using engine::java::JavaArg;

AndroidGameServices::AndroidGameServices(engine::java::Bridge bridge, std::string answerTo,
                                         std::shared_ptr<engine::MessageQueue> messages, std::string_view wrapperClass)
    : _bridge(bridge), _answerTo(std::move(answerTo)), _messages(std::move(messages)) {
    _wrapper = _bridge.newObject(wrapperClass);
}

void AndroidGameServices::failLater(const char* handler) {
    _messages->post({_answerTo, handler, "false"});
}

void AndroidGameServices::Activate() {
    _bridge.callVoid(_wrapper, "activate", {JavaArg::object(currentActivity(_bridge), kActivityClass)});
}

void AndroidGameServices::Authenticate(std::function<void(bool)> done) {
    // Queued before the call, so that the answer finds it. An empty callable is queued too,
    // because each answer removes one entry and the pairing would slip without it.
    _signIns.push_back(std::move(done));
    if (!_bridge.callVoid(_wrapper, "authenticate", {JavaArg::text(_answerTo)})) failLater("OnAuthenticated");
}

bool AndroidGameServices::IsAuthenticated() const {
    return _bridge.callBoolean(_wrapper, "isAuthenticated").value_or(false);
}

void AndroidGameServices::ShowLeaderboardUI() {
    _bridge.callVoid(_wrapper, "showLeaderboard");
}

void AndroidGameServices::ReportScore(std::int32_t score, const std::string& leaderboardId,
                                      std::function<void(bool)> done) {
    _reports.push_back(std::move(done));
    if (!_bridge.callVoid(_wrapper, "reportScore",
                          {JavaArg::int32(score), JavaArg::text(leaderboardId), JavaArg::text(_answerTo)}))
        failLater("OnScoreReported");
}

void AndroidGameServices::receive(std::string_view handler, const std::optional<std::string>& argument) {
    std::deque<std::function<void(bool)>>* waiting = handler == "OnAuthenticated"   ? &_signIns
                                                     : handler == "OnScoreReported" ? &_reports
                                                                                    : nullptr;
    if (!waiting || waiting->empty()) return;  // not ours, or nothing waits for it
    // Moved out and popped before it runs, so the callable may queue another request without
    // disturbing the entry being answered.
    const std::function<void(bool)> done = std::move(waiting->front());
    waiting->pop_front();
    // Only the exact text "true" means success: "True", an empty text and a missing argument all
    // report false.
    if (done) done(argument == "true");
}
