#pragma once
// How content asks for the text of a language key, without depending on the
// language manager: the caller hands in its lookup.
#include <functional>
#include <string>
#include <string_view>

namespace crossbar {

// Returns the localized value of a key, or kMissingText when the table lacks it.
using LocalizedLookup = std::function<std::string(const std::string& key)>;

// What a lookup answers for a key that the language table does not hold.
inline constexpr std::string_view kMissingText = "Localized text not found";

}  // namespace crossbar
