#pragma once
// The preference store kept in the data folder as "preferences.json", a JSON
// object of integers and strings. It is read once when constructed and
// written whole, atomically, on every change: the store is tiny, and this way
// a value survives a crash right after it was set.
//
// A store file that cannot be read as such an object is moved aside to
// "preferences.json.corrupt-<n>" (kept for a person to look at), a warning is
// logged, and the store starts empty. Members of another type are skipped
// with a warning. Saves go through the files service, so a failed one is
// logged, the value still holds for this run, and the service writes it as
// soon as the disk has room again (every frame and at the end of the run).
#include <string>

#include "engine/services/PreferenceValues.h"
#include "engine/services/Preferences.h"

namespace engine {

class Files;

class FilePreferences : public Preferences {
public:
    // The store of `files`' data folder, which must exist; `files` outlives it.
    explicit FilePreferences(Files& files);

    std::int32_t GetInt(const std::string& key) const override { return values_.GetInt(key); }
    std::string GetString(const std::string& key) const override { return values_.GetString(key); }
    void SetInt(const std::string& key, std::int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override { return values_.Has(key); }
    // Retries the files' failed saves, this one's among them.
    void Flush() override;
    bool Unsaved() const;

    const std::string& StorePath() const { return path_; }
    const PreferenceValues& Values() const { return values_; }

private:
    void Load();
    void MoveAside(const std::string& reason);
    void Save();

    Files& files_;
    std::string path_;
    PreferenceValues values_;
};

}  // namespace engine
