/*
 * Pairs review operations with scripted outcomes, whichever comes first. Calls queue weak
 * references to pending operations, the Script methods fill one outcome slot per kind, and both
 * end in SettleAll, which matches what it can. A match is completed through the main-thread queue,
 * so an operation is still pending when its call returns.
 */
#include "engine/services/ScriptedReview.h"

#include <utility>

namespace engine {

std::shared_ptr<ReviewOperation> ScriptedReview::RequestReviewFlow() {
    ++requests_;
    auto operation = std::make_shared<ReviewOperation>("RequestReviewFlow");
    requestsPending_.push_back(operation);
    SettleAll();
    return operation;
}

std::shared_ptr<ReviewOperation> ScriptedReview::LaunchReviewFlow(const ReviewInfo&) {
    ++launches_;
    auto operation = std::make_shared<ReviewOperation>("LaunchReviewFlow");
    launchesPending_.push_back(operation);
    SettleAll();
    return operation;
}

void ScriptedReview::ScriptOk() {
    nextRequest_ = Outcome{};
    nextLaunch_ = Outcome{};
    SettleAll();
}

void ScriptedReview::ScriptRequestError(ReviewErrorCode code, std::string name) {
    nextRequest_ = Outcome{code, std::move(name)};
    SettleAll();
}

void ScriptedReview::ScriptLaunchError(ReviewErrorCode code, std::string name) {
    // Without this, a request with no instruction waiting would stay pending and hold up the
    // launch that follows it.
    if (!nextRequest_) nextRequest_ = Outcome{};
    nextLaunch_ = Outcome{code, std::move(name)};
    SettleAll();
}

namespace {

// "Cancelled" gives that code and no name; "Foo" gives Unknown and "Foo".
std::pair<ReviewErrorCode, std::string> CodeOf(const std::string& name) {
    ReviewErrorCode code;
    if (ParseReviewErrorCode(name, code)) return {code, {}};
    return {ReviewErrorCode::Unknown, name};
}

}  // namespace

void ScriptedReview::ScriptRequestError(const std::string& name) {
    auto [code, given] = CodeOf(name);
    ScriptRequestError(code, std::move(given));
}

void ScriptedReview::ScriptLaunchError(const std::string& name) {
    auto [code, given] = CodeOf(name);
    ScriptLaunchError(code, std::move(given));
}

void ScriptedReview::SettleAll() {
    Settle(requestsPending_, nextRequest_, true);
    Settle(launchesPending_, nextLaunch_, false);
}

void ScriptedReview::Settle(Pending& pending, std::optional<Outcome>& outcome, bool isRequest) {
    // One outcome ends one live operation; the loop repeats only to skip dropped ones, which don't
    // use it up.
    while (outcome && !pending.empty()) {
        auto operation = pending.front().lock();
        pending.pop_front();
        if (!operation) continue;  // the game gave up on it
        ReviewInfo info;
        // Counting up before use makes the first id 1, since 0 means none.
        if (isRequest && outcome->code == ReviewErrorCode::NoError) info.id = ++lastInfo_;
        // The strong pointer keeps the operation alive until the drain, and the copied outcome
        // lets the slot be cleared at once.
        queue_.Post([operation, done = *outcome, info] {
            operation->Complete(done.code, info, done.name);
        });
        outcome.reset();
    }
}

}  // namespace engine
