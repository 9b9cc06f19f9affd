// The backup file's format: what it writes, and every way a file that is not
// a whole backup of this version is refused with its reason.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/storage/Backup.h"

namespace {

using crossbar::backup::Entry;
namespace backup = crossbar::backup;

// The first entry starts with a zero byte, so its length is given; a plain literal would end there
// and be empty. The last entry has a name but no bytes.
const std::vector<Entry> kEntries = {
    {"player.kvd", std::string("\x00\x01\x02", 3)}, {"Logos1.kvd", "abc"}, {"empty.json", ""}};

// Overwrites four bytes in place, lowest first, so 2 becomes 02 00 00 00. The string must already
// reach at + 4.
void PutU32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The file with its checksum made right again after a change.
std::string Resealed(std::string s) {
    // The checksum covers everything before its own four bytes. Without this step a changed file
    // would be refused for its checksum, and the check a case is about would not be reached.
    PutU32(s, s.size() - 4, backup::Crc32(std::string_view(s).substr(0, s.size() - 4)));
    return s;
}

TEST(BackupFormat, WritesTheMagicLineTheVersionEachEntryAndTheChecksum) {
    // The expected bytes are put together by hand, not read back, so a change made alike to writer
    // and reader still fails here. They come to 16 + 4 + 4 + 1 + 2 + 4 + 3 + 4 = 38.
    const std::string file = backup::Write({{"ab", "xyz"}});
    std::string expected = "CROSSBAR BACKUP\n";
    expected += std::string("\x01\x00\x00\x00", 4);          // version 1
    expected += std::string("\x01\x00\x00\x00", 4);          // one entry
    // Two literals on purpose: in "\x02ab" the letters would be taken as further hex digits.
    expected += std::string("\x02", 1) + "ab";               // its name
    expected += std::string("\x03\x00\x00\x00", 4) + "xyz";  // its bytes
    const std::uint32_t crc = backup::Crc32(expected);
    for (int i = 0; i < 4; ++i)
        expected.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
    EXPECT_EQ(file, expected);
    // zlib's CRC-32, the one every tool computes.
    EXPECT_EQ(backup::Crc32("123456789"), 0xCBF43926u);
}

TEST(BackupFormat, ReadsBackWhatItWroteInOrder) {
    std::string error;
    auto read = backup::Read(backup::Write(kEntries), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, kEntries);
    // A backup of no entries is whole too: the result is present and holds an empty list, unlike a
    // refusal.
    auto none = backup::Read(backup::Write({}), error);
    ASSERT_TRUE(none) << error;
    EXPECT_TRUE(none->empty());
}

TEST(BackupFormat, RefusesEveryFileThatIsNotAWholeBackupOfItsVersion) {
    const std::string good = backup::Write(kEntries);
    // Offsets: the version at 16, the count at 20, the first name's length at 24.
    struct Case {
        const char* what;
        std::function<std::string()> make;
        // A part of the message, looked up with find, so the wording around it may change.
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"empty", [] { return std::string(); }, "not a Crossbar backup"},
        {"cut inside the magic line", [&] { return good.substr(0, 10); }, "ends too soon"},
        {"the magic line alone", [&] { return good.substr(0, 16); }, "ends too soon"},
        {"cut after the version", [&] { return good.substr(0, 20); }, "ends too soon"},
        {"one byte short", [&] { return good.substr(0, good.size() - 1); }, "checksum"},
        {"one byte more", [&] { return good + "x"; }, "checksum"},
        {"a byte of an entry changed",
         [&] {
             std::string s = good;
             // Eight bytes from the end lies the lowest byte of the last entry's length, since
             // empty.json has no bytes of its own: 0 becomes 1. The file is not resealed, so the
             // checksum must catch it.
             s[s.size() - 8] ^= 0x01;
             return s;
         },
         "checksum"},
        {"the checksum changed",
         [&] {
             std::string s = good;
             // Here the contents are intact and only the stored checksum is off.
             s.back() ^= 0x40;
             return s;
         },
         "checksum"},
        {"another file", [] { return std::string("\x89PNG\r\n\x1a\n and more bytes here"); },
         "not a Crossbar backup"},
        {"the magic line's last letter", [&] { return "CROSSBAR BACKUQ\n" + good.substr(16); },
         "not a Crossbar backup"},
        {"a newer version",
         [&] {
             std::string s = good;
             PutU32(s, 16, 2);
             return Resealed(s);
         },
         "newer Crossbar (format 2"},
        {"version 0",
         [&] {
             std::string s = good;
             // A version below the first is reported as damage, not as a newer format.
             PutU32(s, 16, 0);
             return Resealed(s);
         },
         "damaged (format 0)"},
        {"one entry more than there are",
         [&] {
             std::string s = good;
             // Three entries are there and four are claimed. Entries are numbered from 0 in the
             // message, so the fourth is entry 3.
             PutU32(s, 20, 4);
             return Resealed(s);
         },
         "entry 3 is missing"},
        {"one entry fewer than there are",
         [&] {
             std::string s = good;
             // The reader stops after the second entry, leaving the 1 + 10 + 4 = 15 bytes of
             // empty.json before the checksum.
             PutU32(s, 20, 2);
             return Resealed(s);
         },
         "bytes after the last entry"},
        {"an entry longer than the file",
         [&] {
             std::string s = good;
             // Past the name's length byte and the ten letters of player.kvd comes the length of
             // its data. The largest 32-bit value is used because adding it to an offset in 32
             // bits would wrap and could seem to fit.
             PutU32(s, 24 + 1 + 10, 0xFFFFFFFFu);
             return Resealed(s);
         },
         "player.kvd is cut short"},
        {"the same name twice",
         [] {
             // The second name, at 24 + 1 + 5 + 4 + 1 + 1, made the first's.
             std::string s = backup::Write({{"a.kvd", "1"}, {"b.kvd", "2"}});
             s[36] = 'a';
             return Resealed(s);
         },
         "a.kvd is there twice"},
        {"a name that leaves the folder",
         [&] {
             std::string s = backup::Write({{"ab", "x"}});
             // Byte 24 holds the name's length, so 25 and 26 are its two letters: "ab" becomes
             // "..".
             s[25] = '.', s[26] = '.';
             return Resealed(s);
         },
         "has no proper name"},
        {"a name with a separator",
         [&] {
             std::string s = backup::Write({{"abc", "x"}});
             // The middle letter, which makes the name "a/c".
             s[26] = '/';
             return Resealed(s);
         },
         "has no proper name"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(backup::Read(c.make(), error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(BackupFormat, TakesAFileOfTheLargestSizeAndNoByteMore) {
    // One entry that fills the file to the limit exactly.
    const std::size_t around = 16 + 4 + 4 + 1 + 1 + 4 + 4;
    std::string largest = backup::Write({{"x", std::string(backup::kMaxBytes - around, 'a')}});
    ASSERT_EQ(largest.size(), backup::kMaxBytes);
    std::string error;
    EXPECT_TRUE(backup::Read(largest, error)) << error;
    // Write does not enforce the limit; the refusal comes from Read.
    std::string larger = backup::Write({{"x", std::string(backup::kMaxBytes - around + 1, 'a')}});
    EXPECT_FALSE(backup::Read(larger, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST(BackupFormat, HoldsAtMostItsCountOfEntries) {
    std::vector<Entry> entries;
    // The names are numbered because a repeated one would be refused for that instead. The limit
    // is 64, so the one added below makes the 65 of the message.
    for (std::size_t i = 0; i < backup::kMaxEntries; ++i)
        entries.push_back({"e" + std::to_string(i), ""});
    std::string error;
    EXPECT_TRUE(backup::Read(backup::Write(entries), error)) << error;
    entries.push_back({"one-more", ""});
    EXPECT_FALSE(backup::Read(backup::Write(entries), error));
    EXPECT_NE(error.find("65 entries"), std::string::npos) << error;
}

TEST(BackupFormat, NamesAreShortPlainFileNames) {
    const std::string longest(backup::kMaxNameBytes, 'a');
    struct Case {
        std::string name;
        bool ok;
    };
    // Only "." and ".." are refused for their dots; "..." is an ordinary name. The name with a
    // zero byte is given its length, or it would be cut to "a" and pass.
    for (const Case& c : std::vector<Case>{{"player.kvd", true},
                                           {"Logos10.kvd", true},
                                           {"a_b-c.json", true},
                                           {longest, true},
                                           {longest + "a", false},
                                           {"", false},
                                           {".", false},
                                           {"..", false},
                                           {"...", true},
                                           {"a/b", false},
                                           {"a b", false},
                                           {"a\\b", false},
                                           {std::string("a\0b", 3), false},
                                           {"ñ.kvd", false}})
        EXPECT_EQ(backup::IsEntryName(c.name), c.ok) << c.name;
}

}  // namespace
