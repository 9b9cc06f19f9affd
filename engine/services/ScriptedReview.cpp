#include "engine/services/ScriptedReview.h"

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
    nextRequest_ = ReviewErrorCode::NoError;
    nextLaunch_ = ReviewErrorCode::NoError;
    SettleAll();
}

void ScriptedReview::ScriptRequestError(ReviewErrorCode code) {
    nextRequest_ = code;
    SettleAll();
}

void ScriptedReview::ScriptLaunchError(ReviewErrorCode code) {
    if (!nextRequest_) nextRequest_ = ReviewErrorCode::NoError;
    nextLaunch_ = code;
    SettleAll();
}

void ScriptedReview::SettleAll() {
    Settle(requestsPending_, nextRequest_, true);
    Settle(launchesPending_, nextLaunch_, false);
}

void ScriptedReview::Settle(Pending& pending, std::optional<ReviewErrorCode>& outcome,
                            bool isRequest) {
    while (outcome && !pending.empty()) {
        auto operation = pending.front().lock();
        pending.pop_front();
        if (!operation) continue;  // the game gave up on it
        ReviewInfo info;
        if (isRequest && *outcome == ReviewErrorCode::NoError) info.id = ++lastInfo_;
        queue_.Post([operation, code = *outcome, info] { operation->Complete(code, info); });
        outcome.reset();
    }
}

}  // namespace engine
