/*
 * Checks the review error names, the operation object, and two review services: one told its
 * outcomes by a script, the other asking the player through a dialog. Both follow the same path: a
 * request yields a ReviewInfo, a launch takes that info, and the returned operation stays pending
 * until the MainThreadQueue is drained. The cases therefore call, drain, and only then read the
 * result. A dialog launch also needs an answer before a drain can finish it.
 */
#include <gtest/gtest.h>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/DialogReview.h"
#include "engine/services/RecordingBrowser.h"
#include "engine/services/ScriptedReview.h"

using namespace engine;

namespace {

TEST(ReviewErrors, NamesReadBackAsTheirCodes) {
    for (auto code : {ReviewErrorCode::NoError, ReviewErrorCode::ServiceUnavailable,
                      ReviewErrorCode::NetworkUnavailable, ReviewErrorCode::InvalidRequest,
                      ReviewErrorCode::InvalidReviewInfo, ReviewErrorCode::Cancelled,
                      ReviewErrorCode::Unknown}) {
        // Starting from Unknown makes a parse that returns true without storing anything fail the
        // comparison for the six other codes.
        ReviewErrorCode read = ReviewErrorCode::Unknown;
        ASSERT_TRUE(ParseReviewErrorCode(ReviewErrorName(code), read)) << ReviewErrorName(code);
        EXPECT_EQ(read, code);
    }
    ReviewErrorCode read;
    // Matching is case sensitive: NetworkUnavailable parses, its lower-case form does not.
    EXPECT_FALSE(ParseReviewErrorCode("networkunavailable", read));
    EXPECT_FALSE(ParseReviewErrorCode("", read));
}

TEST(ReviewErrors, OperationsDescribeThemselves) {
    ReviewOperation launch("LaunchReviewFlow");
    EXPECT_EQ(launch.ToString(), "LaunchReviewFlow (pending)");
    launch.Complete(ReviewErrorCode::NetworkUnavailable);
    launch.Complete(ReviewErrorCode::NoError);  // the first completion stands
    EXPECT_EQ(launch.ToString(), "LaunchReviewFlow (done, NetworkUnavailable)");
}

class ScriptedReviewTest : public testing::Test {
protected:
    // The queue is declared before the service that is built on it, so it is constructed first and
    // destroyed last.
    MainThreadQueue queue;
    ScriptedReview review{queue};
};

TEST_F(ScriptedReviewTest, OperationsWaitUntilTheScriptSaysHowTheyEnd) {
    auto request = review.RequestReviewFlow();
    // Draining before any instruction must leave the request pending; there is no default outcome.
    queue.Drain();
    EXPECT_FALSE(request->IsDone());
    review.ScriptOk();
    EXPECT_FALSE(request->IsDone());  // never inside the call
    queue.Drain();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), ReviewErrorCode::NoError);
    EXPECT_NE(request->Result().id, 0u);

    auto launch = review.LaunchReviewFlow(request->Result());  // told already by ScriptOk
    EXPECT_FALSE(launch->IsDone());
    queue.Drain();
    EXPECT_TRUE(launch->IsDone());
    EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);

    // One ScriptOk covers one request and one launch, so this second request has nothing to end
    // it.
    auto next = review.RequestReviewFlow();  // the instruction was used up
    queue.Drain();
    EXPECT_FALSE(next->IsDone());
}

TEST_F(ScriptedReviewTest, ScriptedErrors) {
    review.ScriptRequestError(ReviewErrorCode::ServiceUnavailable);
    auto failed = review.RequestReviewFlow();
    queue.Drain();
    EXPECT_EQ(failed->Error(), ReviewErrorCode::ServiceUnavailable);
    // A failed request leaves the id at 0, which a successful one must not return.
    EXPECT_EQ(failed->Result().id, 0u);

    review.ScriptLaunchError(ReviewErrorCode::InvalidRequest);  // the request goes through
    auto request = review.RequestReviewFlow();
    queue.Drain();
    EXPECT_EQ(request->Error(), ReviewErrorCode::NoError);
    auto launch = review.LaunchReviewFlow(request->Result());
    queue.Drain();
    EXPECT_EQ(launch->Error(), ReviewErrorCode::InvalidRequest);
    EXPECT_EQ(launch->ToString(), "LaunchReviewFlow (done, InvalidRequest)");
    // The failed request is counted as well as the one that went through.
    EXPECT_EQ(review.Requests(), 2);
    EXPECT_EQ(review.Launches(), 1);
}

TEST_F(ScriptedReviewTest, AnAbandonedOperationDoesNotUseUpAnInstruction) {
    review.RequestReviewFlow();  // dropped at once, as when the screen is left
    auto kept = review.RequestReviewFlow();
    // Two requests were made but one instruction is given; it has to reach the one still held.
    review.ScriptRequestError(ReviewErrorCode::Cancelled);
    queue.Drain();
    ASSERT_TRUE(kept->IsDone());
    EXPECT_EQ(kept->Error(), ReviewErrorCode::Cancelled);
}

class DialogReviewTest : public testing::Test {
protected:
    MainThreadQueue queue;
    RecordingBrowser browser;
    DialogReview review{&browser, "https://crossbar.example/rate", queue};

    // Gets a valid ReviewInfo for a launch. This service needs no script: one drain completes the
    // request.
    ReviewInfo Requested() {
        auto request = review.RequestReviewFlow();
        EXPECT_FALSE(request->IsDone());
        queue.Drain();
        EXPECT_EQ(request->Error(), ReviewErrorCode::NoError);
        return request->Result();
    }
};

TEST_F(DialogReviewTest, ALaunchShowsTheDialogAndEndsWhenAnswered) {
    auto launch = review.LaunchReviewFlow(Requested());
    queue.Drain();
    EXPECT_TRUE(review.Dialog().shown);
    EXPECT_FALSE(launch->IsDone());

    // Kept as a reference so that the checks after the click see the dialog's changed state.
    const ReviewDialog& dialog = review.Dialog();
    EXPECT_TRUE(review.Click(10, 10));  // outside the buttons: taken, nothing happens
    EXPECT_TRUE(dialog.shown);
    EXPECT_TRUE(review.Click(dialog.rateButton.x + 5, dialog.rateButton.y + 5));
    EXPECT_FALSE(dialog.shown);
    queue.Drain();
    EXPECT_TRUE(launch->IsDone());
    EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);
    EXPECT_EQ(browser.Opened(), std::vector<std::string>{"https://crossbar.example/rate"});
    // With the dialog closed, the same point that was taken before is no longer taken.
    EXPECT_FALSE(review.Click(10, 10));
}

TEST_F(DialogReviewTest, DecliningAlsoEndsWithoutErrorAndOpensNothing) {
    auto launch = review.LaunchReviewFlow(Requested());
    // The answer comes before any drain, so a launch must accept it straight away.
    review.Answer(false);
    queue.Drain();
    EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);
    EXPECT_TRUE(browser.Opened().empty());
}

TEST_F(DialogReviewTest, InformationNoRequestGaveIsRefused) {
    // A default ReviewInfo stands for one that did not come from a request; the launch ends with
    // an error and the dialog stays hidden.
    auto launch = review.LaunchReviewFlow(ReviewInfo{});
    queue.Drain();
    EXPECT_EQ(launch->Error(), ReviewErrorCode::InvalidReviewInfo);
    EXPECT_FALSE(review.Dialog().shown);
}

}  // namespace
