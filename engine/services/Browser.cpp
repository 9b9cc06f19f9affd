#include "engine/services/Browser.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool IsBrowsableAddress(std::string_view url) {
    std::size_t rest;
    if (StartsWithIgnoringCase(url, "https://"))
        rest = 8;
    else if (StartsWithIgnoringCase(url, "http://"))
        rest = 7;
    else
        return false;
    // A host must follow: "http:///etc" or "https://" alone are not pages.
    if (url.size() == rest || url[rest] == '/' || url[rest] == '?' || url[rest] == '#')
        return false;
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    return true;
}

bool CheckBrowsableAddress(std::string_view url) {
    if (IsBrowsableAddress(url)) return true;
    // The address may hold line breaks or terminal escapes; the log shows
    // them as '?' so that a refused address cannot forge log lines.
    std::string shown(url);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    Log::Warning("Refused to open \"" + shown +
                 "\" in the browser: only http and https addresses are opened");
    return false;
}

}  // namespace engine
