/*
 * Forwards each call to a PreferenceValues member, so a missing key reads as 0 or an empty string.
 */
#pragma once
// A preference store held in memory only, for tests.
#include "engine/services/PreferenceValues.h"
#include "engine/services/Preferences.h"

namespace engine {

class MemoryPreferences : public Preferences {
public:
    std::int32_t GetInt(const std::string& key) const override { return values_.GetInt(key); }
    std::string GetString(const std::string& key) const override { return values_.GetString(key); }
    // A key holds one value of one type: setting an integer replaces a string stored under the
    // same key, and GetString then returns an empty string.
    void SetInt(const std::string& key, std::int32_t value) override { values_.Set(key, value); }
    void SetString(const std::string& key, const std::string& value) override {
        values_.Set(key, value);
    }
    bool HasKey(const std::string& key) const override { return values_.Has(key); }

    void Clear() { values_.Clear(); }

private:
    PreferenceValues values_;
};

}  // namespace engine
