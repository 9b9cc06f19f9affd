/*
 * Settles a web request once, as success or failure, and decides which address schemes may be
 * fetched.
 */
#include "engine/services/WebGet.h"

#include <array>

namespace engine {

void WebRequest::Succeed(std::string text) {
    if (done_) return;
    done_ = true;
    succeeded_ = true;
    text_ = std::move(text);
}

void WebRequest::Fail(std::string error) {
    if (done_) return;
    done_ = true;
    error_ = std::move(error);
}

bool IsFetchableAddress(std::string_view url) {
    static constexpr std::array<std::string_view, 3> kSchemes{"file://", "http://", "https://"};
    for (std::string_view scheme : kSchemes) {
        if (url.size() < scheme.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < scheme.size() && same; ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            same = c == scheme[i];
        }
        if (same) return true;
    }
    return false;
}

}  // namespace engine
