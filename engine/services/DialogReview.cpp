/*
 * Runs the review flow as a dialog whose state the renderer reads. RequestReviewFlow hands out a
 * numbered ReviewInfo, LaunchReviewFlow accepts it and shows the dialog, and Click turns a press
 * into Answer, which releases the waiting launches. Results go through the queue, so the caller
 * holds its operation before it completes.
 */
#include "engine/services/DialogReview.h"

namespace engine {

DialogReview::DialogReview(Browser* browser, std::string ratingUrl, MainThreadQueue& queue)
    : browser_(browser), ratingUrl_(std::move(ratingUrl)), queue_(queue) {
    dialog_.title = "Enjoying Crossbar?";
    dialog_.message = "Tell other players what you think of it.";
    dialog_.rateLabel = "Rate";
    dialog_.laterLabel = "Not now";
    dialog_.panel = {90, 660, 900, 600};
    dialog_.rateButton = {570, 1080, 360, 130};
    dialog_.laterButton = {150, 1080, 360, 130};
}

std::shared_ptr<ReviewOperation> DialogReview::RequestReviewFlow() {
    auto operation = std::make_shared<ReviewOperation>("RequestReviewFlow");
    // Incremented first, so ids start at 1 and 0 is never issued. After two requests, 1 and 2 can
    // be launched, while 0 and 3 are refused.
    ReviewInfo info{++lastInfo_};
    queue_.Post([operation, info] { operation->Complete(ReviewErrorCode::NoError, info); });
    return operation;
}

std::shared_ptr<ReviewOperation> DialogReview::LaunchReviewFlow(const ReviewInfo& info) {
    auto operation = std::make_shared<ReviewOperation>("LaunchReviewFlow");
    if (info.id == 0 || info.id > lastInfo_) {
        queue_.Post([operation] { operation->Complete(ReviewErrorCode::InvalidReviewInfo); });
        return operation;
    }
    // A second launch while the dialog is up waits on the same dialog.
    dialog_.shown = true;
    waiting_.push_back(operation);
    return operation;
}

void DialogReview::Answer(bool rate) {
    // A second answer does nothing, so the page is not opened twice.
    if (!dialog_.shown) return;
    dialog_.shown = false;
    if (rate && browser_) browser_->Open(ratingUrl_);
    for (auto& operation : waiting_)
        queue_.Post([operation] { operation->Complete(ReviewErrorCode::NoError); });
    waiting_.clear();
}

bool DialogReview::Click(float x, float y) {
    if (!dialog_.shown) return false;
    if (dialog_.rateButton.Contains(x, y))
        Answer(true);
    else if (dialog_.laterButton.Contains(x, y))
        Answer(false);
    // A press outside both buttons is swallowed and leaves the dialog open.
    return true;
}

}  // namespace engine
