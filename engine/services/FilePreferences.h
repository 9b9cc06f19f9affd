#pragma once
// The preference store kept in the data folder as "preferences.json", a JSON
// object of integers and strings. It is read once when constructed and
// written whole, atomically, on every change: the store is tiny, and this way
// a value survives a crash right after it was set.
//
// A store file that cannot be read as such an object is moved aside to
// "preferences.json.corrupt-<n>" (kept for a person to look at), a warning is
// logged, and the store starts empty. Members of another type are skipped
// with a warning. A failed save is logged; the value still holds for this
// run, and Flush, called every frame and at the end of the run, writes it
// as soon as the disk has room again.
#include <string>

#include "engine/services/PreferenceValues.h"
#include "engine/services/Preferences.h"

namespace engine {

class FilePreferences : public Preferences {
public:
    // `dataPath` is the data folder, which must exist.
    explicit FilePreferences(std::string dataPath);

    std::int32_t GetInt(const std::string& key) const override { return values_.GetInt(key); }
    std::string GetString(const std::string& key) const override { return values_.GetString(key); }
    void SetInt(const std::string& key, std::int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override { return values_.Has(key); }
    void Flush() override;
    bool Unsaved() const { return unsaved_; }

    const std::string& StorePath() const { return path_; }
    const PreferenceValues& Values() const { return values_; }

    // Free room a retry waits for: the file and its temporary copy, with margin.
    static constexpr unsigned long long kRoomForASave = 64 * 1024;

private:
    void Load();
    void MoveAside(const std::string& reason);
    void Save();

    std::string path_;
    PreferenceValues values_;
    // Set while the file lags behind the values (a save failed), so the next
    // write retries even if it changes nothing.
    bool unsaved_ = false;
};

}  // namespace engine
