#pragma once
// The review service of the desktop build: a rating dialog of the game's
// own. A request succeeds at the next drain; a launch shows the dialog and
// completes when the player answers it. Choosing to rate opens the rating
// page in the browser. Like a phone's service, a launch succeeds whatever the
// player chose: the game cannot tell whether a review was left.
//
// The engine's renderer draws Dialog() and hands pointer presses to Click().
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/Browser.h"
#include "engine/services/Overlay.h"
#include "engine/services/ReviewService.h"

namespace engine {

// Rectangles in layout units (see Overlay.h).
struct ReviewDialog {
    bool shown = false;
    std::string title;
    std::string message;
    std::string rateLabel;
    std::string laterLabel;
    OverlayRect panel;
    OverlayRect rateButton;
    OverlayRect laterButton;
};

class DialogReview : public ReviewService {
public:
    // `browser` may be null (nothing is opened); it must outlive this object.
    DialogReview(Browser* browser, std::string ratingUrl,
                 MainThreadQueue& queue = MainThreadQueue::Main());

    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;

    const ReviewDialog& Dialog() const { return dialog_; }
    // Closes the dialog and completes the launches waiting on it.
    void Answer(bool rate);
    // True when the dialog took the press (it takes every press while shown).
    bool Click(float x, float y);

private:
    Browser* browser_;
    std::string ratingUrl_;
    MainThreadQueue& queue_;
    ReviewDialog dialog_;
    std::vector<std::shared_ptr<ReviewOperation>> waiting_;
    std::uint64_t lastInfo_ = 0;
};

}  // namespace engine
