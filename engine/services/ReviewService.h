#pragma once
// The in-app review service: the game asks for a review flow, then launches
// it with the information the request returned. Both operations complete
// later, during a drain of the main-thread queue (never inside the call);
// the game polls them once per frame.
//
// Error codes and their names (what the game logs):
//   NoError             the operation succeeded
//   ServiceUnavailable  no review service on this device
//   NetworkUnavailable  the service could not be reached
//   InvalidRequest      the service refused the request
//   InvalidReviewInfo   the launch was given information no request returned
//   Cancelled           the operation was abandoned
//   Unknown             any other failure
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class ReviewErrorCode {
    NoError,
    ServiceUnavailable,
    NetworkUnavailable,
    InvalidRequest,
    InvalidReviewInfo,
    Cancelled,
    Unknown,
};

std::string_view ReviewErrorName(ReviewErrorCode code);
// Reads a name as written above; false for any other text.
bool ParseReviewErrorCode(std::string_view name, ReviewErrorCode& out);

// What a successful request gives, to be handed to the launch.
struct ReviewInfo {
    std::uint64_t id = 0;  // 0: none
};

class ReviewOperation {
public:
    // `name` is the operation's own ("RequestReviewFlow", "LaunchReviewFlow").
    explicit ReviewOperation(std::string name) : name_(std::move(name)) {}

    bool IsDone() const { return done_; }
    ReviewErrorCode Error() const { return error_; }
    // The request's result; empty for a launch or a failed request.
    const ReviewInfo& Result() const { return result_; }
    // The error's name: its code's, or the one the service gave for a
    // failure of its own that none of the codes names (read as Unknown).
    std::string ErrorName() const;
    // "LaunchReviewFlow (done, NoError)", "RequestReviewFlow (pending)".
    std::string ToString() const;

    // For services, on the main thread. The first completion stands.
    void Complete(ReviewErrorCode error, ReviewInfo result = {}, std::string errorName = {});

private:
    std::string name_;
    bool done_ = false;
    ReviewErrorCode error_ = ReviewErrorCode::NoError;
    std::string errorName_;
    ReviewInfo result_;
};

class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace engine
