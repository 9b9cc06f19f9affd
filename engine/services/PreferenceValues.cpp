/*
 * Maps each key to one value, an integer or a string; reading it as the other type gives the same
 * default as a missing key.
 */
#include "engine/services/PreferenceValues.h"

namespace engine {

std::int32_t PreferenceValues::GetInt(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : 0;
}

std::string PreferenceValues::GetString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string();
}

bool PreferenceValues::Set(const std::string& key, Value value) {
    // Returns whether the store changed. The value is passed as a copy, so it is still intact for
    // the comparison below.
    auto [it, inserted] = values_.try_emplace(key, value);
    if (inserted) return true;
    if (it->second == value) return false;
    it->second = std::move(value);
    return true;
}

}  // namespace engine
