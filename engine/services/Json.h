#pragma once
// Small helpers over nlohmann::json for reading authored and saved data into
// plain records: parsing with a readable error, and filling fields from
// members of the same names. Nothing here throws; every failure comes back
// as false plus a message naming the member.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

// No file the game reads nests arrays and objects this deep (the catalog, the
// deepest, nests three). Deeper text is a fault of the file: the library's
// copies, comparisons and printing recurse once per level, so a value nested
// 50,000 deep would overflow the stack. The text is measured before it is
// parsed, in one pass.
inline constexpr int kMaxJsonDepth = 32;

// Parses `text`, refusing nesting deeper than kMaxJsonDepth. On failure
// `error` reads like
// "parse error at line 3, column 7: syntax error while parsing object ..." or
// "nested deeper than 32 arrays and objects".
bool ParseJson(std::string_view text, Json& out, std::string& error);
// The same for an ordered_json (a reader that reports faults in file order).
bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error);

// Fills `out` from member `name` of `object`. A missing member (or a null
// one) leaves `out` unchanged and succeeds; a member of the wrong type, or an
// integer outside the field's range, fails with an error naming it. `object`
// must be a JSON object, otherwise the call fails.
bool ReadMember(const Json& object, std::string_view name, std::string& out, std::string& error);
bool ReadMember(const Json& object, std::string_view name, std::int32_t& out, std::string& error);
bool ReadMember(const Json& object, std::string_view name, bool& out, std::string& error);
bool ReadMember(const Json& object, std::string_view name, float& out, std::string& error);
bool ReadMember(const Json& object, std::string_view name, double& out, std::string& error);

// Finds member `name` when it is an array: `out` points at it, or is null
// when the member is missing. Fails when the member is present but not an
// array.
bool FindArrayMember(const Json& object, std::string_view name, const Json*& out,
                     std::string& error);

// "object", "array", "string", "integer", "number", "boolean" or "null".
std::string_view JsonKindName(const Json& value);

}  // namespace engine
