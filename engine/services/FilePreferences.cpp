#include "engine/services/FilePreferences.h"

#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/FileLimits.h"
#include "engine/services/Files.h"
#include "engine/services/Json.h"

namespace engine {

FilePreferences::FilePreferences(Files& files)
    : files_(files), path_(files.DataPath() + "/preferences.json") {
    Load();
}

void FilePreferences::Load() {
    FileRead read = ReadFileSafely(path_, file_limits::kPreferences);
    switch (read.fault) {
        case ReadFault::None:
            break;
        case ReadFault::Missing:
            return;
        case ReadFault::NotRegular:
            // A folder or a FIFO of that name: nothing to keep, and saving
            // later will report the fault.
            Log::Warning("Cannot read the preferences " + path_ +
                         " (not a regular file); starting with none");
            return;
        case ReadFault::TooLarge:
        case ReadFault::Unreadable:
            return MoveAside(read.error);
    }
    const std::string& text = *read.bytes;
    Json root;
    std::string error;
    if (!ParseJson(text, root, error)) return MoveAside(error);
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
    // The files service says why a file could not be moved.
    if (std::optional<std::string> aside = files_.SetAside(path_)) {
        Log::Warning("The preferences " + path_ + " cannot be read (" + reason + "); kept as " +
                     *aside + ", starting with none");
        return;
    }
    Log::Warning("The preferences " + path_ + " cannot be read (" + reason +
                 ") nor moved aside; starting with none");
}

void FilePreferences::SetInt(const std::string& key, std::int32_t value) {
    if (values_.Set(key, value)) Save();
}

void FilePreferences::SetString(const std::string& key, const std::string& value) {
    if (values_.Set(key, value)) Save();
}

bool FilePreferences::Unsaved() const {
    return files_.WriteWaiting(path_);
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
    // A failed save is logged and kept for a retry by the files service.
    files_.Write(path_, text);
}

void FilePreferences::Flush() {
    files_.RetryFailedWrites();
}

}  // namespace engine
