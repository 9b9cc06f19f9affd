#pragma once
// Byte builders for the storage tests, and the two reference files laid out
// by hand, byte by byte, from the file formats (not produced by the writer).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace storage_test {

inline std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

inline std::string Le32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return Bytes(
        {int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF), int(bits >> 24)});
}

// Serialization header: record 0, root id 1, header id -1, version 1.0.
inline std::string Header() {
    return Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00,
                  0x00, 0x00, 0x00, 0x00});
}

// The player file of a player with 0 correct answers and 15 coins: 145 bytes.
inline std::string GoldenPlayerFile() {
    return Header() +
           // offset 17: library record, id 2, 70-byte name
           Bytes({0x0C, 0x02, 0x00, 0x00, 0x00, 0x46}) +
           "CrossbarQuizApp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null" +
           // offset 93: class with members and types, object id 1
           Bytes({0x05, 0x01, 0x00, 0x00, 0x00, 0x0A}) + "PlayerData" +
           // offset 109: two members
           Bytes({0x02, 0x00, 0x00, 0x00, 0x08}) + "aciertos" + Bytes({0x05}) + "coins" +
           // offset 128: both primitive, both 32-bit integers; library 2
           Bytes({0x00, 0x00, 0x08, 0x08, 0x02, 0x00, 0x00, 0x00}) +
           // offset 136: aciertos 0, coins 15, message end
           Bytes({0x00, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x0B});
}

// The progress file of two quizzes ABC (solved) and DEF: 46 bytes.
inline std::string GoldenProgressFile() {
    return Header() +
           // offset 17: array of strings, object id 1, two entries
           Bytes({0x11, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00}) +
           // offset 26: string id 2 "ABC*"; offset 36: string id 3 "DEF"
           Bytes({0x06, 0x02, 0x00, 0x00, 0x00, 0x04}) + "ABC*" +
           Bytes({0x06, 0x03, 0x00, 0x00, 0x00, 0x03}) + "DEF" +
           // offset 45: message end
           Bytes({0x0B});
}

// Entry records of a progress file, for texts shorter than 128 bytes.
inline std::string Str(std::int32_t id, std::string_view text) {
    return Bytes({0x06}) + Le32(id) + Bytes({int(text.size())}) + std::string(text);
}
inline std::string Ref(std::int32_t id) {
    return Bytes({0x09}) + Le32(id);
}
inline std::string Null() {
    return Bytes({0x0A});
}
inline std::string Nulls256(int count) {
    return Bytes({0x0D, count});
}
inline std::string Nulls(std::int32_t count) {
    return Bytes({0x0E}) + Le32(count);
}

// A progress file claiming `count` entries, followed by `entries` and the end.
inline std::string Array(std::int32_t count, const std::string& entries) {
    return Header() + Bytes({0x11}) + Le32(1) + Le32(count) + entries + Bytes({0x0B});
}

}  // namespace storage_test
