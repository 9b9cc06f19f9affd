/*
 * Writes and reads two small binary object streams through a pair of private cursors: Writer
 * appends to a string, Reader moves a position through a view of the bytes. A stream opens with a
 * header that names the root id, which must match the id of the root object, and closes with an
 * end record. The Read functions return none at the first mismatch. The HoldsOther functions tell
 * a foreign stream from a damaged one; they parse the bytes again from the start with Readers of
 * their own, so they depend on no earlier call.
 */
#include "game/storage/Nrbf.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace crossbar::nrbf {
namespace {

// The values are the type bytes as they stand in the stream, so they cannot be renumbered without
// making stored files unreadable.
enum RecordType : std::uint8_t {
    kSerializationHeader = 0,
    kClassWithMembersAndTypes = 5,
    kObjectString = 6,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySingleString = 17,
};

constexpr std::uint8_t kMemberKindPrimitive = 0;
constexpr std::uint8_t kPrimitiveInt32 = 8;

constexpr std::int32_t kRootId = 1;
// The library and the first string can both have id 2 because they never meet in one stream: the
// library record belongs to the player file, the strings to the array.
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kFirstEntryId = 2;

constexpr std::string_view kClassName = "PlayerData";
constexpr std::string_view kAciertos = "aciertos";
constexpr std::string_view kCoins = "coins";

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The lead byte tells how many continuation bytes follow, and the
        // smallest code point that needs that many.
        std::size_t extra = 0;
        char32_t min = 0;
        char32_t point = 0;
        // The masks test the high bits that mark a sequence of 2, 3 or 4 bytes, and the rest of
        // the lead byte starts the code point. A stray continuation byte (0x80 to 0xBF) matches
        // none of them and is refused in the last branch.
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            min = 0x80;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            min = 0x800;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            min = 0x10000;
            point = lead & 0x07;
        } else {
            return false;
        }
        // The sequence needs extra + 1 bytes, so having only `extra` left is already too few.
        if (text.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits. E2 82 AC starts with 0x2, becomes 0x82 and
            // then 0x20AC, which is above the minimum of 0x800 and so passes.
            point = (point << 6) | (next & 0x3F);
        }
        // The minimum catches overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes
        // are meant for.
        if (point < min || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Reads the stream front to back; every read fails, rather than reading past
// the end, when the bytes are not there.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool Byte(std::uint8_t& out) {
        if (pos_ >= bytes_.size()) return false;
        out = static_cast<std::uint8_t>(bytes_[pos_++]);
        return true;
    }

    bool Int32(std::int32_t& out) {
        // pos_ never passes the end, so the subtraction cannot wrap. On failure nothing is
        // consumed and `out` keeps its value.
        if (bytes_.size() - pos_ < 4) return false;
        std::uint32_t value = 0;
        for (int k = 0; k < 4; ++k) {
            value |= std::uint32_t{static_cast<std::uint8_t>(bytes_[pos_ + k])} << (8 * k);
        }
        pos_ += 4;
        out = static_cast<std::int32_t>(value);
        return true;
    }

    // A length-prefixed UTF-8 string. The length is at most five groups of 7
    // bits and at most 2^31 - 1, and must fit in the bytes left.
    bool String(std::string& out) {
        std::uint32_t length = 0;
        for (int group = 0;; ++group) {
            std::uint8_t byte;
            if (!Byte(byte)) return false;
            // Four groups have given 28 bits, so the fifth may add only 3 to stay within 31. The
            // test also refuses a fifth byte with its continuation bit set, which is what ends the
            // loop after five groups at the latest.
            if (group == 4 && byte > 0x07) return false;
            length |= std::uint32_t{byte & 0x7Fu} << (7 * group);
            if ((byte & 0x80) == 0) break;
        }
        if (length > bytes_.size() - pos_) return false;
        std::string_view text = bytes_.substr(pos_, length);
        // By now the length bytes have been consumed, so a failed String leaves the position in
        // the middle of the stream. Callers give up on failure instead of trying another read.
        if (!IsValidUtf8(text)) return false;
        out.assign(text);
        pos_ += length;
        return true;
    }

    // Consumes the type byte even when it is not the expected one. Where several types are
    // possible, the caller reads the byte itself and switches on it.
    bool Record(RecordType expected) {
        std::uint8_t type;
        return Byte(type) && type == expected;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Record 0: root id, header id (not used), version 1.0.
bool ReadHeader(Reader& in, std::int32_t& rootId) {
    std::int32_t headerId, major, minor;
    // The chain of && fixes the order of the reads and stops at the first that fails, so major and
    // minor are compared only once they have been filled.
    return in.Record(kSerializationHeader) && in.Int32(rootId) && in.Int32(headerId) &&
           in.Int32(major) && in.Int32(minor) && major == 1 && minor == 0;
}

class Writer {
public:
    void Byte(std::uint8_t value) { out_.push_back(static_cast<char>(value)); }

    void Int32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int k = 0; k < 4; ++k)
            Byte(static_cast<std::uint8_t>(bits >> (8 * k)));
    }

    void String(std::string_view text) {
        // Programmer mistake: nothing the game stores comes near 2 GiB.
        assert(text.size() <= std::size_t{std::numeric_limits<std::int32_t>::max()});
        auto length = static_cast<std::uint32_t>(text.size());
        // Lowest seven bits first, with the high bit set while more follow. A length of 300 gives
        // 0xAC and then 0x02; a length of 0 skips the loop and writes a single 0x00.
        while (length >= 0x80) {
            Byte(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<std::uint8_t>(length));
        out_.append(text);
    }

    void Header() {
        Byte(kSerializationHeader);
        Int32(kRootId);
        Int32(-1);
        Int32(1);
        Int32(0);
    }

    // Moves the buffer out, so it is the last call made on a writer.
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

}  // namespace

std::string WritePlayerData(const PlayerData& data) {
    Writer out;
    out.Header();
    out.Byte(kLibrary);
    out.Int32(kLibraryId);
    out.String(kLibraryName);
    out.Byte(kClassWithMembersAndTypes);
    out.Int32(kRootId);
    out.String(kClassName);
    out.Int32(2);
    out.String(kAciertos);
    out.String(kCoins);
    // Both member kinds come first, then both types, not kind and type member by member.
    // ReadPlayerData expects the same grouping, and the values follow in the order of the names.
    out.Byte(kMemberKindPrimitive);
    out.Byte(kMemberKindPrimitive);
    out.Byte(kPrimitiveInt32);
    out.Byte(kPrimitiveInt32);
    out.Int32(kLibraryId);
    out.Int32(data.aciertos);
    out.Int32(data.coins);
    out.Byte(kMessageEnd);
    return out.Take();
}

std::optional<PlayerData> ReadPlayerData(std::string_view bytes) {
    Reader in(bytes);
    std::int32_t rootId;
    if (!ReadHeader(in, rootId)) return std::nullopt;

    std::int32_t libraryId;
    std::string libraryName;
    if (!in.Record(kLibrary) || !in.Int32(libraryId) || !in.String(libraryName)) {
        return std::nullopt;
    }

    std::int32_t objectId, memberCount;
    std::string className;
    if (!in.Record(kClassWithMembersAndTypes) || !in.Int32(objectId) || !in.String(className) ||
        !in.Int32(memberCount)) {
        return std::nullopt;
    }
    // The count must be 2 before the names are read, since the arrays below have room for just two
    // members.
    if (objectId != rootId || className != kClassName || memberCount != 2) return std::nullopt;

    std::string names[2];
    std::uint8_t kinds[2], types[2];
    if (!in.String(names[0]) || !in.String(names[1]) || !in.Byte(kinds[0]) || !in.Byte(kinds[1]) ||
        !in.Byte(types[0]) || !in.Byte(types[1])) {
        return std::nullopt;
    }
    for (int k = 0; k < 2; ++k) {
        if (kinds[k] != kMemberKindPrimitive || types[k] != kPrimitiveInt32) return std::nullopt;
    }
    // The order of the names decides which value belongs to which field. Requiring one of the two
    // exact pairs also refuses a stream that gives the same name twice.
    const bool declaredOrder = names[0] == kAciertos && names[1] == kCoins;
    const bool swappedOrder = names[0] == kCoins && names[1] == kAciertos;
    if (!declaredOrder && !swappedOrder) return std::nullopt;

    std::int32_t classLibraryId;
    std::int32_t values[2];
    // The class must refer to the library record read earlier. The id itself is free, so a stream
    // that numbers its library other than 2 still reads.
    if (!in.Int32(classLibraryId) || classLibraryId != libraryId || !in.Int32(values[0]) ||
        !in.Int32(values[1]) || !in.Record(kMessageEnd)) {
        return std::nullopt;
    }

    PlayerData data;
    data.aciertos = declaredOrder ? values[0] : values[1];
    data.coins = declaredOrder ? values[1] : values[0];
    return data;
}

std::string WriteStringArray(const std::vector<std::string>& entries) {
    Writer out;
    out.Header();
    out.Byte(kArraySingleString);
    out.Int32(kRootId);
    // Programmer mistake: a progress list holds one entry per quiz of a level.
    assert(entries.size() <= kMaxEntries);
    out.Int32(static_cast<std::int32_t>(entries.size()));
    std::int32_t id = kFirstEntryId;
    for (const std::string& entry : entries) {
        out.Byte(kObjectString);
        out.Int32(id++);
        out.String(entry);
    }
    out.Byte(kMessageEnd);
    return out.Take();
}

std::optional<std::vector<std::string>> ReadStringArray(std::string_view bytes) {
    Reader in(bytes);
    std::int32_t rootId;
    if (!ReadHeader(in, rootId)) return std::nullopt;

    std::int32_t objectId, count;
    if (!in.Record(kArraySingleString) || !in.Int32(objectId) || !in.Int32(count)) {
        return std::nullopt;
    }
    // A negative count has to be refused before the cast, which would turn it into a huge size.
    if (objectId != rootId || count < 0 || static_cast<std::size_t>(count) > kMaxEntries) {
        return std::nullopt;
    }
    const auto length = static_cast<std::size_t>(count);

    std::vector<std::string> entries;
    // Every entry but those in null runs takes at least a byte.
    entries.reserve(std::min(length, bytes.size()));
    // Object id of each string record -> the entry that holds its text.
    std::unordered_map<std::int32_t, std::size_t> stringIds;
    // Text held by the entries so far, references counted at full length.
    std::size_t decoded = 0;
    // Called before a text is added, so `decoded` stays at or below the limit and the subtraction
    // cannot wrap. Nulls add no text and do not pass through here.
    auto holds = [&decoded](const std::string& text) {
        if (text.size() > kMaxDecodedBytes - decoded) return false;
        decoded += text.size();
        return true;
    };
    // Runs until the declared number of entries is reached, not until a number of records, since
    // one null record can fill many places. A count of 0 skips it and gives an empty list, which
    // is not the same as none.
    while (entries.size() < length) {
        std::uint8_t type;
        if (!in.Byte(type)) return std::nullopt;
        switch (type) {
            case kObjectString: {
                std::int32_t id;
                std::string text;
                if (!in.Int32(id) || !in.String(text) || !holds(text)) return std::nullopt;
                // An id may stand for one object only, so the root's id or a repeated one is
                // refused. The index is taken before the push below, when size() is the place this
                // text will get.
                if (id == rootId || !stringIds.emplace(id, entries.size()).second) {
                    return std::nullopt;
                }
                entries.push_back(std::move(text));
                break;
            }
            case kMemberReference: {
                std::int32_t id;
                if (!in.Int32(id)) return std::nullopt;
                auto found = stringIds.find(id);
                // Only strings already read are in the map, so a reference to a later one fails. A
                // copy counts in full: a text of 1,000 bytes referred to twice adds up to 3,000.
                if (found == stringIds.end() || !holds(entries[found->second])) return std::nullopt;
                entries.push_back(entries[found->second]);
                break;
            }
            case kObjectNull:
                entries.emplace_back();
                break;
            case kObjectNullMultiple256:
            case kObjectNullMultiple: {
                std::size_t nulls;
                if (type == kObjectNullMultiple256) {
                    std::uint8_t small;
                    if (!in.Byte(small)) return std::nullopt;
                    nulls = small;
                } else {
                    std::int32_t large;
                    if (!in.Int32(large) || large < 0) return std::nullopt;
                    nulls = static_cast<std::size_t>(large);
                }
                // A run may not go past the declared count: with 5 entries declared and 2 read, a
                // run of 4 is refused and a run of 3 ends the list. This keeps the subtraction
                // valid on each pass.
                if (nulls == 0 || nulls > length - entries.size()) return std::nullopt;
                entries.resize(entries.size() + nulls);
                break;
            }
            default:
                return std::nullopt;
        }
    }
    if (!in.Record(kMessageEnd)) return std::nullopt;
    return entries;
}

namespace {

// The type of the first record after a well-formed header, when it is one
// the format knows.
std::optional<std::uint8_t> RootRecordType(std::string_view bytes) {
    Reader in(bytes);
    std::int32_t rootId;
    std::uint8_t type;
    // Types up to 17 pass even if the enum has no name for them, such as 1; a higher byte counts
    // as damage rather than as a foreign root.
    if (!ReadHeader(in, rootId) || !in.Byte(type) || type > kArraySingleString) return std::nullopt;
    return type;
}

}  // namespace

// False covers both a stream of ours and a damaged one, so it does not mean that ReadPlayerData
// will succeed. True needs enough well-formed bytes to show that the root is something else.
bool HoldsOtherRootThanPlayer(std::string_view bytes) {
    auto type = RootRecordType(bytes);
    if (!type) return false;
    // A class's library record comes before the class record itself.
    if (*type != kLibrary && *type != kClassWithMembersAndTypes) return true;
    // A class record that reads whole as far as its name, of another class.
    Reader in(bytes);
    // `id` first takes the library's id and then the class's, and `name` likewise; only the
    // class's values are compared below.
    std::int32_t rootId, id;
    std::string name;
    if (!ReadHeader(in, rootId)) return false;
    if (*type == kLibrary && (!in.Record(kLibrary) || !in.Int32(id) || !in.String(name)))
        return false;
    if (!in.Record(kClassWithMembersAndTypes) || !in.Int32(id) || !in.String(name)) return false;
    if (id != rootId) return false;
    if (name != kClassName) return true;
    // A PlayerData of other members is another type of that name too; one
    // whose member names do not read whole is damaged.
    std::int32_t count;
    if (!in.Int32(count)) return false;
    // With 0, 1 or 3 members it is a different type, while a negative count cannot come from a
    // sound stream and so counts as damage.
    if (count != 2) return count >= 0;
    std::string first, second;
    if (!in.String(first) || !in.String(second)) return false;
    const bool ours =
        (first == kAciertos && second == kCoins) || (first == kCoins && second == kAciertos);
    // Only the names decide. Two members with our names but of another type give false here,
    // though ReadPlayerData refuses them.
    return !ours;
}

bool HoldsOtherRootThanStringArray(std::string_view bytes) {
    auto type = RootRecordType(bytes);
    // With no readable root type the result is false, so a damaged header is not taken for foreign
    // data.
    return type && *type != kArraySingleString;
}

}  // namespace crossbar::nrbf
