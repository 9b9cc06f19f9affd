/*
 * Turns JSON text into settings: Load reads the file, passing a size limit, and hands the text to
 * Parse, which commits its result only when every read succeeds.
 */
#include "engine/services/Settings.h"

#include "engine/core/Log.h"
#include "engine/services/FileLimits.h"
#include "engine/services/Files.h"
#include "engine/services/Json.h"

namespace engine {

bool Settings::Parse(std::string_view text, Settings& out, std::string& error) {
    Json root;
    if (!ParseJson(text, root, error)) return false;
    if (!root.is_object()) {
        error = "expected an object, found " + std::string(JsonKindName(root));
        return false;
    }
    // Works on a copy, so a failure at gameUrl cannot leave the four earlier members half applied,
    // and members absent from the text keep the values the caller had.
    Settings read = out;
    if (!ReadMember(root, "bannerAdUnitId", read.bannerAdUnitId, error) ||
        !ReadMember(root, "rewardedAdUnitId", read.rewardedAdUnitId, error) ||
        !ReadMember(root, "privacyPolicyUrl", read.privacyPolicyUrl, error) ||
        !ReadMember(root, "ratingUrl", read.ratingUrl, error) ||
        !ReadMember(root, "gameUrl", read.gameUrl, error))
        return false;
    out = std::move(read);
    return true;
}

Settings Settings::Load(const Files& files, const std::string& path) {
    Settings settings;
    std::optional<std::string> text = files.Read(path, file_limits::kSettings);
    if (!text) {
        Log::Error("Cannot read the settings " + path);
        return settings;
    }
    std::string error;
    if (!Parse(*text, settings, error)) Log::Error("Bad settings " + path + ": " + error);
    // Still all empty strings after a failed Parse, which assigns to its output only on success.
    return settings;
}

}  // namespace engine
