#pragma once
// The values of a preference store: each key holds either a 32-bit integer
// or a string, the last one written. Shared by the file-backed store and the
// in-memory one so both answer reads the same way.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

class PreferenceValues {
public:
    using Value = std::variant<std::int32_t, std::string>;

    // 0 for a key never written or holding a string.
    std::int32_t GetInt(const std::string& key) const;
    // "" for a key never written or holding an integer.
    std::string GetString(const std::string& key) const;
    bool Has(const std::string& key) const { return values_.count(key) != 0; }
    // True when the stored value changed.
    bool Set(const std::string& key, Value value);
    void Clear() { values_.clear(); }

    const std::map<std::string, Value>& All() const { return values_; }

private:
    std::map<std::string, Value> values_;
};

}  // namespace engine
