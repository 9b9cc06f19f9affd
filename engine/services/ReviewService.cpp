/*
 * Translates review error codes to names and back through one table, and moves an operation from
 * pending to done. A service calls Complete with the outcome; the game, polling the same object,
 * then reads the code, result and name.
 */
#include "engine/services/ReviewService.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<ReviewErrorCode, std::string_view>, 7> kNames{{
    {ReviewErrorCode::NoError, "NoError"},
    {ReviewErrorCode::ServiceUnavailable, "ServiceUnavailable"},
    {ReviewErrorCode::NetworkUnavailable, "NetworkUnavailable"},
    {ReviewErrorCode::InvalidRequest, "InvalidRequest"},
    {ReviewErrorCode::InvalidReviewInfo, "InvalidReviewInfo"},
    {ReviewErrorCode::Cancelled, "Cancelled"},
    {ReviewErrorCode::Unknown, "Unknown"},
}};

}  // namespace

std::string_view ReviewErrorName(ReviewErrorCode code) {
    for (const auto& [c, name] : kNames)
        if (c == code) return name;
    return "Unknown";
}

bool ParseReviewErrorCode(std::string_view name, ReviewErrorCode& out) {
    for (const auto& [code, n] : kNames) {
        if (n == name) {
            out = code;
            return true;
        }
    }
    // `out` is left as it was, so test the return value before reading it.
    return false;
}

// A name given by the service wins: a failure completed as Unknown with "Foo" reads "Foo", not
// "Unknown".
std::string ReviewOperation::ErrorName() const {
    return errorName_.empty() ? std::string(ReviewErrorName(error_)) : errorName_;
}

std::string ReviewOperation::ToString() const {
    if (!done_) return name_ + " (pending)";
    return name_ + " (done, " + ErrorName() + ")";
}

void ReviewOperation::Complete(ReviewErrorCode error, ReviewInfo result, std::string errorName) {
    if (done_) return;
    done_ = true;
    error_ = error;
    // A failure leaves the result's id at 0, and a success drops any name passed.
    if (error == ReviewErrorCode::NoError)
        result_ = result;
    else
        errorName_ = std::move(errorName);
}

}  // namespace engine
