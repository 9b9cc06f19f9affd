#pragma once
// The file format of a backup a player can carry: named entries, each a
// file's bytes, in one file of the game's own. Version 1, integers
// little-endian:
//
//   offset  size  content
//   0       16    the magic line "CROSSBAR BACKUP\n"
//   16      4     the format's version: 1
//   20      4     the number of entries n
//   24      ...   n entries, each: a name length (1 byte, 1 to 64), the
//                 name (ASCII letters, digits, '.', '_', '-'), a byte count
//                 (4 bytes), the bytes
//   end-4   4     CRC-32 (zlib's) of every byte before it
//
// A reader checks the whole file before it hands anything out: its size, the
// magic line, the version, the checksum, and that the entries fill the file
// exactly, with names unique and of the allowed form. It never trusts a
// length beyond the bytes that are there. What the names mean, and which are
// allowed, is the caller's (CopiaSeguridad).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crossbar::backup {

inline constexpr std::string_view kMagic = "CROSSBAR BACKUP\n";
inline constexpr std::uint32_t kVersion = 1;
// A backup of every level played to its end is a few tens of kB; a file
// larger than this is not one, and is never read whole.
inline constexpr std::size_t kMaxBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxNameBytes = 64;
inline constexpr std::size_t kMaxEntries = 64;

struct Entry {
    std::string name;
    std::string bytes;
    friend bool operator==(const Entry&, const Entry&) = default;
};

// The file for these entries, in their order. The caller keeps the names to
// the allowed form and the whole within kMaxBytes (asserted).
std::string Write(const std::vector<Entry>& entries);

// The entries of a whole backup file; none, with `error` saying what is wrong
// in a sentence a player can read ("the file is not a Crossbar backup", ...),
// when any check fails.
std::optional<std::vector<Entry>> Read(std::string_view bytes, std::string& error);

// Whether a name has the allowed form.
bool IsEntryName(std::string_view name);

// zlib's CRC-32 of the bytes.
std::uint32_t Crc32(std::string_view bytes);

}  // namespace crossbar::backup
