#include "engine/services/FilePreferences.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Json.h"

namespace engine {

FilePreferences::FilePreferences(std::string dataPath)
    : path_(std::move(dataPath) + "/preferences.json") {
    Load();
}

void FilePreferences::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    std::optional<std::string> text = ReadWholeFile(path_);
    if (!text) {
        // Present but unreadable (permissions, a folder of that name): moving
        // it would likely fail too, and writing later will report the fault.
        Log::Warning("Cannot read the preferences " + path_ + "; starting with none");
        return;
    }
    Json root;
    std::string error;
    if (!ParseJson(*text, root, error)) return MoveAside(error);
    if (!root.is_object())
        return MoveAside("expected an object, found " + std::string(JsonKindName(root)));

    for (const auto& [key, value] : root.items()) {
        std::int32_t number = 0;
        if (value.is_string()) {
            values_.Set(key, value.get<std::string>());
        } else if (value.is_number_integer() && ReadMember(root, key, number, error)) {
            values_.Set(key, number);
        } else {
            Log::Warning("Preference \"" + key + "\" in " + path_ +
                         " is neither a 32-bit integer nor a string; skipped");
        }
    }
}

void FilePreferences::MoveAside(const std::string& reason) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path_ + ".corrupt-" + std::to_string(n);
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(path_, aside, ec);
        if (ec) break;
        Log::Warning("The preferences " + path_ + " cannot be read (" + reason + "); kept as " +
                     aside + ", starting with none");
        return;
    }
    Log::Warning("The preferences " + path_ + " cannot be read (" + reason +
                 ") nor moved aside; starting with none");
}

void FilePreferences::SetInt(const std::string& key, std::int32_t value) {
    if (values_.Set(key, value) || unsaved_) Save();
}

void FilePreferences::SetString(const std::string& key, const std::string& value) {
    if (values_.Set(key, value) || unsaved_) Save();
}

void FilePreferences::Save() {
    Json root = Json::object();
    for (const auto& entry : values_.All()) {
        const std::string& key = entry.first;
        std::visit([&](const auto& v) { root[key] = v; }, entry.second);
    }
    // Invalid UTF-8 in a string would make the writer throw; it is stored with
    // replacement characters instead.
    std::string text = root.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
    std::string error;
    unsaved_ = !WriteFileAtomically(path_, text, error);
    if (unsaved_) Log::Warning("Cannot save the preferences: " + error);
}

}  // namespace engine
