/*
 * Packs named byte strings into one checksummed file and unpacks them again. Write appends the
 * header, the entries and a closing CRC-32 in one pass. Read works from the outside in: size,
 * magic and version first, then the checksum, and only then the entries, walked with an offset
 * that must end exactly where the checksum starts. A failed check in Read leaves through Fail, so
 * a partly read list never reaches the caller. Both directions rely on the same little-endian
 * helpers, and a change of layout has to be made in both.
 */
#include "game/storage/Backup.h"

#include <zlib.h>

#include <algorithm>
#include <cassert>
#include <set>

namespace crossbar::backup {
namespace {

// Magic, version and entry count: 16 + 4 + 4 = 24. With the checksum, a backup of no entries takes
// 28 bytes, the least that Read accepts.
constexpr std::size_t kHeaderBytes = kMagic.size() + 4 + 4;
constexpr std::size_t kCrcBytes = 4;

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Checks no bounds: the caller makes sure that the four bytes from `at` are there. The step
// through unsigned char keeps a byte such as 0xFF from being sign-extended into the higher bits.
std::uint32_t GetU32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

// Has Read's own result type, so a check can set the message and leave in one statement.
std::optional<std::vector<Entry>> Fail(std::string& error, std::string message) {
    error = std::move(message);
    return std::nullopt;
}

std::string Damaged(const std::string& why) {
    return "the backup is damaged (" + why + ")";
}

}  // namespace

bool IsEntryName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    // Never a name a path would read as this folder or its parent.
    return name != "." && name != "..";
}

std::uint32_t Crc32(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most a uInt at a time.
    while (!bytes.empty()) {
        const std::size_t n = std::min<std::size_t>(bytes.size(), 1u << 30);
        // Passing the last result back in makes the CRC over the pieces equal to the CRC over the
        // whole.
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(n));
        bytes.remove_prefix(n);
    }
    return static_cast<std::uint32_t>(crc);
}

std::string Write(const std::vector<Entry>& entries) {
    std::string out(kMagic);
    PutU32(out, kVersion);
    PutU32(out, static_cast<std::uint32_t>(entries.size()));
    for (const Entry& e : entries) {
        // The caller's names come from its own table.
        assert(IsEntryName(e.name));
        // One byte is enough for the length, as an allowed name has at most 64 characters.
        out.push_back(static_cast<char>(e.name.size()));
        out += e.name;
        PutU32(out, static_cast<std::uint32_t>(e.bytes.size()));
        out += e.bytes;
    }
    // The checksum is worked out before PutU32 appends anything, so it covers all bytes but its
    // own.
    PutU32(out, Crc32(out));
    // The caller checks the size against kMaxBytes before it writes the file.
    return out;
}

std::optional<std::vector<Entry>> Read(std::string_view bytes, std::string& error) {
    if (bytes.size() > kMaxBytes)
        return Fail(error, "the file is too large to be a Crossbar backup (" +
                               std::to_string(bytes.size()) + " bytes; a backup has at most " +
                               std::to_string(kMaxBytes) + ")");
    if (bytes.substr(0, kMagic.size()) != kMagic)
        // A file cut inside the magic line is a backup that ends too soon.
        return Fail(error, !bytes.empty() && kMagic.substr(0, bytes.size()) == bytes
                               ? Damaged("it ends too soon")
                               : "the file is not a Crossbar backup");
    if (bytes.size() < kMagic.size() + 4) return Fail(error, Damaged("it ends too soon"));
    // Judged before the checksum and the entries, so that a file of a later format is reported as
    // newer even if the rest of its layout differs.
    const std::uint32_t version = GetU32(bytes, kMagic.size());
    if (version > kVersion)
        return Fail(error, "the backup was made by a newer Crossbar (format " +
                               std::to_string(version) + "; this one reads format " +
                               std::to_string(kVersion) + ")");
    if (version != kVersion) return Fail(error, Damaged("format " + std::to_string(version)));
    if (bytes.size() < kHeaderBytes + kCrcBytes) return Fail(error, Damaged("it ends too soon"));
    // Where the entries end and the checksum starts. The size check above keeps the subtraction
    // from wrapping.
    const std::size_t body = bytes.size() - kCrcBytes;
    if (Crc32(bytes.substr(0, body)) != GetU32(bytes, body))
        return Fail(error, Damaged("its checksum does not match; it may have been cut short"));

    const std::uint32_t count = GetU32(bytes, kMagic.size() + 4);
    if (count > kMaxEntries) return Fail(error, Damaged(std::to_string(count) + " entries"));
    std::vector<Entry> entries;
    std::set<std::string, std::less<>> seen;
    std::size_t at = kHeaderBytes;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at >= body) return Fail(error, Damaged("entry " + std::to_string(i) + " is missing"));
        const std::size_t nameSize = static_cast<unsigned char>(bytes[at++]);
        // The first test keeps the second subtraction from wrapping. With 10 bytes left and a name
        // of 7, only 3 remain for the 4-byte size, so the entry is cut short. A length of 0 passes
        // here and is refused by IsEntryName.
        if (nameSize > body - at || body - at - nameSize < 4)
            return Fail(error, Damaged("entry " + std::to_string(i) + " is cut short"));
        std::string_view name = bytes.substr(at, nameSize);
        if (!IsEntryName(name))
            return Fail(error, Damaged("entry " + std::to_string(i) + " has no proper name"));
        if (!seen.insert(std::string(name)).second)
            return Fail(error, Damaged(std::string(name) + " is there twice"));
        at += nameSize;
        const std::uint32_t size = GetU32(bytes, at);
        at += 4;
        // Compared with the bytes left rather than as at + size, a sum that could wrap where
        // size_t has 32 bits.
        if (size > body - at) return Fail(error, Damaged(std::string(name) + " is cut short"));
        entries.push_back({std::string(name), std::string(bytes.substr(at, size))});
        at += size;
    }
    if (at != body) return Fail(error, Damaged("bytes after the last entry"));
    return entries;
}

}  // namespace crossbar::backup
