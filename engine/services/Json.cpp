#include "engine/services/Json.h"

#include <limits>

namespace engine {
namespace {

// Looks the member up; null when the member is absent or JSON null.
bool FindMember(const Json& object, std::string_view name, const Json*& member,
                std::string& error) {
    member = nullptr;
    if (!object.is_object()) {
        error = "expected an object holding \"" + std::string(name) + "\", found " +
                std::string(JsonKindName(object));
        return false;
    }
    auto it = object.find(name);
    if (it != object.end() && !it->is_null()) member = &*it;
    return true;
}

bool WrongType(std::string_view name, std::string_view expected, const Json& found,
               std::string& error) {
    error = "member \"" + std::string(name) + "\" should be " + std::string(expected) + ", found " +
            std::string(JsonKindName(found));
    return false;
}

}  // namespace

std::string_view JsonKindName(const Json& value) {
    if (value.is_object()) return "object";
    if (value.is_array()) return "array";
    if (value.is_string()) return "string";
    if (value.is_number_integer()) return "integer";
    if (value.is_number()) return "number";
    if (value.is_boolean()) return "boolean";
    return "null";
}

namespace {

// Whether the text opens more than kMaxJsonDepth arrays and objects inside
// one another, looked at before parsing: one pass over the bytes, brackets
// inside strings not counted. (The library's parse callback could stop it
// too, but it makes parsing long arrays quadratic.)
bool TooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character, whatever it is
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

template <class J>
bool ParseLimited(std::string_view text, J& out, std::string& error) {
    if (TooDeep(text)) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " arrays and objects";
        return false;
    }
    // nlohmann reports syntax errors by exception, and a number too large
    // for a double ("1e400") by another kind; neither leaves this function.
    try {
        out = J::parse(text.begin(), text.end());
        return true;
    } catch (const typename J::exception& e) {
        // what() starts with a "[json.exception.parse_error.101] " tag that
        // says nothing to a reader; the rest holds the line and column.
        std::string message = e.what();
        if (auto end = message.find("] ");
            !message.empty() && message[0] == '[' && end != std::string::npos)
            message.erase(0, end + 2);
        error = message;
        return false;
    }
}

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string& error) {
    return ParseLimited(text, out, error);
}

bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error) {
    return ParseLimited(text, out, error);
}

bool ReadMember(const Json& object, std::string_view name, std::string& out, std::string& error) {
    const Json* member;
    if (!FindMember(object, name, member, error)) return false;
    if (!member) return true;
    if (!member->is_string()) return WrongType(name, "a string", *member, error);
    out = member->get_ref<const std::string&>();
    return true;
}

bool ReadMember(const Json& object, std::string_view name, std::int32_t& out, std::string& error) {
    const Json* member;
    if (!FindMember(object, name, member, error)) return false;
    if (!member) return true;
    if (!member->is_number_integer()) return WrongType(name, "an integer", *member, error);
    // Unsigned values past the signed 64-bit range are out of range as well.
    bool inRange =
        member->is_number_unsigned()
            ? member->get<std::uint64_t>() <=
                  static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
            : member->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                  member->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!inRange) {
        error = "member \"" + std::string(name) + "\" is outside the 32-bit integer range";
        return false;
    }
    out = static_cast<std::int32_t>(member->get<std::int64_t>());
    return true;
}

bool ReadMember(const Json& object, std::string_view name, bool& out, std::string& error) {
    const Json* member;
    if (!FindMember(object, name, member, error)) return false;
    if (!member) return true;
    if (!member->is_boolean()) return WrongType(name, "a boolean", *member, error);
    out = member->get<bool>();
    return true;
}

bool ReadMember(const Json& object, std::string_view name, double& out, std::string& error) {
    const Json* member;
    if (!FindMember(object, name, member, error)) return false;
    if (!member) return true;
    if (!member->is_number()) return WrongType(name, "a number", *member, error);
    out = member->get<double>();
    return true;
}

bool ReadMember(const Json& object, std::string_view name, float& out, std::string& error) {
    double value = out;
    if (!ReadMember(object, name, value, error)) return false;
    out = static_cast<float>(value);
    return true;
}

bool FindArrayMember(const Json& object, std::string_view name, const Json*& out,
                     std::string& error) {
    const Json* member;
    if (!FindMember(object, name, member, error)) return false;
    if (member && !member->is_array()) return WrongType(name, "an array", *member, error);
    out = member;
    return true;
}

}  // namespace engine
