#pragma once
// Key-value preference store: 32-bit integers and strings by key. A key never
// written reads as 0 or as the empty string.
#include <cstdint>
#include <string>

namespace engine {

class Preferences {
public:
    virtual ~Preferences() = default;
    virtual std::int32_t GetInt(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key) const = 0;
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    // Writes what an earlier save could not (a full disk). A store that saves
    // nothing does nothing.
    virtual void Flush() {}
};

}  // namespace engine
