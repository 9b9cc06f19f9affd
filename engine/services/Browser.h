#pragma once
// The system browser, used to open web pages (the privacy policy, links on
// the screens). Only http and https addresses are opened; anything else is
// refused with a warning.
#include <string>
#include <string_view>

namespace engine {

class Browser {
public:
    virtual ~Browser() = default;
    // True when the address was handed over; false, with a warning, when it
    // was refused or could not be handed over.
    virtual bool Open(const std::string& url) = 0;
};

// An address the browser may open: http:// or https:// (any case) followed
// by a host, and no spaces, control characters or DEL anywhere.
bool IsBrowsableAddress(std::string_view url);

// Logs the refusal and returns false when `url` is not browsable.
bool CheckBrowsableAddress(std::string_view url);

}  // namespace engine
