#pragma once
// The review service of the headless build: operations stay pending until
// the script says how they end ("review ok", "review request-error CODE",
// "review launch-error CODE", CODE being a name from ReviewService.h, or any
// other name, which fails as Unknown under the name given). Each
// instruction is used up by the next operation it concerns, whether that
// operation is already pending or comes later; either way it completes at
// the next drain of the main-thread queue.
//   ScriptOk: the next request and the next launch succeed.
//   ScriptRequestError: the next request fails with the code.
//   ScriptLaunchError: the next launch fails with the code; the next request
//     succeeds unless an instruction for it is already waiting.
// Main thread only.
#include <deque>
#include <optional>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/ReviewService.h"

namespace engine {

class ScriptedReview : public ReviewService {
public:
    explicit ScriptedReview(MainThreadQueue& queue = MainThreadQueue::Main()) : queue_(queue) {}

    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;

    void ScriptOk();
    void ScriptRequestError(ReviewErrorCode code, std::string name = {});
    void ScriptLaunchError(ReviewErrorCode code, std::string name = {});
    // The code of a name, or Unknown under that name for one the codes lack.
    void ScriptRequestError(const std::string& name);
    void ScriptLaunchError(const std::string& name);

    int Requests() const { return requests_; }
    int Launches() const { return launches_; }

private:
    using Pending = std::deque<std::weak_ptr<ReviewOperation>>;
    struct Outcome {
        ReviewErrorCode code = ReviewErrorCode::NoError;
        std::string name;  // empty: the code's own
    };

    void Settle(Pending& pending, std::optional<Outcome>& outcome, bool isRequest);
    void SettleAll();

    MainThreadQueue& queue_;
    Pending requestsPending_;
    Pending launchesPending_;
    std::optional<Outcome> nextRequest_;
    std::optional<Outcome> nextLaunch_;
    std::uint64_t lastInfo_ = 0;
    int requests_ = 0;
    int launches_ = 0;
};

}  // namespace engine
