/*
 * Pins down the binary format of the two saved files, the player's values and the progress list,
 * byte by byte. Writer tests compare with golden bytes, round trips join writer and reader, and
 * reader tests feed hand-built streams that must be accepted or read as none. Streams are put
 * together from small record helpers or made by patching a golden file at fixed offsets, so a
 * change of layout moves those offsets too. Further tests check that the reader stays inside its
 * input and keeps its limits on entries and decoded bytes.
 */
#include "game/storage/Nrbf.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/Utf8Cases.h"
#include "tests/storage/StorageBytes.h"

using namespace storage_test;
using crossbar::PlayerData;
using Lista = std::vector<std::string>;
namespace nrbf = crossbar::nrbf;

namespace {

PlayerData Stored(std::int32_t aciertos, std::int32_t coins) {
    PlayerData data;
    data.aciertos = aciertos;
    data.coins = coins;
    return data;
}

// The bytes with `replacement` written over them from `offset` on.
std::string Patched(std::string bytes, std::size_t offset, const std::string& replacement) {
    // As many bytes go out as come in, so the file keeps its size and later offsets still hold, as
    // long as the replacement ends inside the file. An offset past the end throws
    // std::out_of_range.
    bytes.replace(offset, replacement.size(), replacement);
    return bytes;
}

// Bytes placed at the very end of readable memory: the page after them
// cannot be read, so a reader that reads even one byte past its input
// crashes, in any build.
class AtTheEndOfMemory {
public:
    // Maps whole pages, makes the last one unreadable and copies the bytes so that they end right
    // before it. If mapping fails, the constructor returns early and Ready() tells the caller.
    explicit AtTheEndOfMemory(std::string_view bytes) {
        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        // Rounds the input up to whole pages and adds one as the guard. With pages of 4096 bytes,
        // 145 bytes take 2 pages and an empty input takes the guard page alone.
        size_ = ((bytes.size() + page - 1) / page + 1) * page;
        base_ = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base_ == MAP_FAILED) return;
        char* guard = static_cast<char*>(base_) + size_ - page;
        ::mprotect(guard, page, PROT_NONE);
        // Counts back from the guard, not forward from the base, so that the first byte after the
        // input is already in the unreadable page.
        char* start = guard - bytes.size();
        if (!bytes.empty()) std::memcpy(start, bytes.data(), bytes.size());
        view_ = {start, bytes.size()};
    }
    ~AtTheEndOfMemory() {
        if (base_ != MAP_FAILED) ::munmap(base_, size_);
    }
    // A copy would unmap the same pages a second time in its destructor.
    AtTheEndOfMemory(const AtTheEndOfMemory&) = delete;
    AtTheEndOfMemory& operator=(const AtTheEndOfMemory&) = delete;

    bool Ready() const { return base_ != MAP_FAILED; }
    // The view points into the mapping and is valid only while this object lives.
    std::string_view View() const { return view_; }

private:
    void* base_ = MAP_FAILED;
    std::size_t size_ = 0;
    std::string_view view_;
};

}  // namespace

TEST(NrbfWriter, PlayerFileIsTheExactBytes) {
    const std::string expected = GoldenPlayerFile();
    ASSERT_EQ(expected.size(), 145u);
    // The 70 bytes of the name explain the offsets used below: its length is at 22, the name runs
    // from 23 to 92, and the class record starts at 93.
    EXPECT_EQ(nrbf::kLibraryName.size(), 70u);
    EXPECT_EQ(nrbf::WritePlayerData(Stored(0, 15)), expected);
}

TEST(NrbfWriter, ProgressFileIsTheExactBytes) {
    const std::string expected = GoldenProgressFile();
    // 17 bytes of header, 9 for the array's type, id and count, 10 for "ABC*", 9 for "DEF" and the
    // end byte make 46.
    ASSERT_EQ(expected.size(), 46u);
    EXPECT_EQ(nrbf::WriteStringArray({"ABC*", "DEF"}), expected);
}

TEST(NrbfWriter, LengthPrefixCountsUtf8Bytes) {
    // Ñ is two bytes: "ESPAÑA*" is 7 letters and 8 bytes.
    EXPECT_EQ(nrbf::WriteStringArray({"ESPAÑA*"}),
              Array(1, Bytes({0x06, 0x02, 0x00, 0x00, 0x00, 0x08, 'E', 'S', 'P', 'A', 0xC3, 0x91,
                              'A', '*'})));
    // 200 bytes need two groups of 7 bits: 0xC8 0x01.
    const std::string longEntry(200, 'X');
    // 200 is 1 * 128 + 72. The low group comes first: 72 is 0x48, and 0x80 is added because
    // another group follows, giving 0xC8; then comes 0x01.
    EXPECT_EQ(nrbf::WriteStringArray({longEntry}),
              Array(1, Bytes({0x06, 0x02, 0x00, 0x00, 0x00, 0xC8, 0x01}) + longEntry));
}

TEST(NrbfLengthPrefix, SevenBitsAGroupAtEveryWidth) {
    // Each length one below and at the next group's start, written and read.
    struct Case {
        std::size_t length;
        std::string prefix;
    };
    // The width grows at 128, 16384 and 2097152, that is 2^7, 2^14 and 2^21. For example, 0xFF
    // 0x7F is 127 + 127 * 128 = 16383, the most that two groups can hold.
    const Case cases[] = {
        {0, Bytes({0x00})},
        {1, Bytes({0x01})},
        {127, Bytes({0x7F})},
        {128, Bytes({0x80, 0x01})},
        {129, Bytes({0x81, 0x01})},
        {16383, Bytes({0xFF, 0x7F})},
        {16384, Bytes({0x80, 0x80, 0x01})},
        {2097151, Bytes({0xFF, 0xFF, 0x7F})},
        {2097152, Bytes({0x80, 0x80, 0x80, 0x01})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'L');
        const std::string bytes = Array(1, Bytes({0x06, 0x02, 0x00, 0x00, 0x00}) + c.prefix + text);
        // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of up to 2 MiB.
        EXPECT_TRUE(nrbf::WriteStringArray({text}) == bytes);
        EXPECT_EQ(nrbf::ReadStringArray(bytes), Lista{text});
        // One byte short of the length the prefix claims reads as nothing.
        if (c.length > 0) {
            const std::string shortOne =
                Array(1, Bytes({0x06, 0x02, 0x00, 0x00, 0x00}) + c.prefix + text.substr(1));
            // The reader would have to take the end byte as the last letter, and then no end of
            // message is left.
            EXPECT_FALSE(nrbf::ReadStringArray(shortOne));
        }
    }
    // A fifth group may carry only the bits that make 31.
    const std::string claimsTooMuch =
        Array(1, Bytes({0x06, 0x02, 0x00, 0x00, 0x00, 0x80, 0x80, 0x80, 0x80, 0x08}));
    // The last group, 0x08, stands for 8 * 2^28 = 2^31, one more than a signed 32-bit length can
    // hold. With 0x07 there the prefix itself would still be well formed.
    EXPECT_FALSE(nrbf::ReadStringArray(claimsTooMuch));
}

TEST(NrbfReader, AnEntryMustBeStrictUtf8) {
    for (const utf8_test::Utf8Case& c : utf8_test::Utf8Cases()) {
        SCOPED_TRACE(c.what);
        // The string gets id 2 because the array itself already uses id 1, and ids may not repeat.
        std::optional<Lista> read = nrbf::ReadStringArray(Array(1, Str(2, c.bytes)));
        EXPECT_EQ(read.has_value(), c.valid());
        if (read) {
            EXPECT_EQ(*read, Lista{c.bytes});
        }
    }
}

TEST(NrbfRoundTrip, PlayerValues) {
    const PlayerData cases[] = {
        Stored(0, 15),
        Stored(300, 7),  // more than one byte
        Stored(-1, 40),  // stored values come back unchanged, even out of range
        Stored(std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()),
    };
    // Goes through the bytes and back without looking at them, so it covers values for which no
    // golden file exists, such as negative ones and the limits of 32 bits.
    for (const PlayerData& data : cases) {
        SCOPED_TRACE(std::to_string(data.aciertos) + "/" + std::to_string(data.coins));
        std::optional<PlayerData> back = nrbf::ReadPlayerData(nrbf::WritePlayerData(data));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->aciertos, data.aciertos);
        EXPECT_EQ(back->coins, data.coins);
    }
}

TEST(NrbfRoundTrip, ProgressLists) {
    // Equal entries and empty ones must keep their place and number, and the entry of 301 bytes
    // needs a length prefix of two bytes.
    const Lista cases[] = {
        {},
        {"ABC*", "DEF"},
        {"ESPAÑA*", "MÜLLER", "FRANÇA*"},
        {"", "SAME", "SAME"},
        {std::string(300, 'Z') + "*"},
    };
    for (const Lista& lista : cases) {
        // front() may not be called on an empty list, so that case gets a label of its own.
        SCOPED_TRACE(lista.empty() ? "(empty)" : lista.front());
        EXPECT_EQ(nrbf::ReadStringArray(nrbf::WriteStringArray(lista)), lista);
    }
}

// What other writers may put in a progress file, and how it reads.
struct AcceptedList {
    const char* name;
    std::string bytes;
    Lista expected;
};

// The truncation test uses these streams as well and takes the last 0x0B byte for the end of the
// message. Bytes appended after the end must therefore not contain 0x0B.
std::vector<AcceptedList> AcceptedLists() {
    // A null reads as an empty string, and a run of nulls fills as many places as it counts: a run
    // of 3 and one string make up a count of 4. A new root id has to be written in two places, the
    // header at 1 and the array at 18.
    return {
        {"golden", GoldenProgressFile(), {"ABC*", "DEF"}},
        {"no entries", Array(0, ""), {}},
        {"reference to an earlier string",
         Array(3, Str(2, "ABC*") + Str(3, "DEF") + Ref(2)),
         {"ABC*", "DEF", "ABC*"}},
        {"one null", Array(3, Str(2, "A") + Null() + Str(3, "B")), {"A", "", "B"}},
        {"null run, one-byte count", Array(4, Nulls256(3) + Str(2, "A")), {"", "", "", "A"}},
        {"null run, four-byte count", Array(3, Str(5, "A") + Nulls(2)), {"A", "", ""}},
        {"another root id",
         Patched(Patched(GoldenProgressFile(), 1, Le32(9)), 18, Le32(9)),
         {"ABC*", "DEF"}},
        {"bytes after the message end", GoldenProgressFile() + "junk", {"ABC*", "DEF"}},
    };
}

TEST(NrbfReader, AcceptsEveryRecordAllowedInAnEntrysPlace) {
    for (const AcceptedList& c : AcceptedLists()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nrbf::ReadStringArray(c.bytes), c.expected);
    }
}

TEST(NrbfReader, PlayerFromOtherWriters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::int32_t aciertos, coins;
    };
    const std::string golden = GoldenPlayerFile();
    // Has 59 characters, so its length fits in one prefix byte; from 128 on it would need two.
    const std::string otherLibrary = "Game, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";
    // With the names swapped, the values follow in the new order: 7 belongs to coins and 3 to
    // aciertos. A reader that went by position and not by name would mix them up. The bytes 0x05
    // and 0x08 are the lengths of the two names, and the 8 bytes from 128 are the types and the
    // library id.
    const Case cases[] = {
        {"golden", golden, 0, 15},
        {"another library name",
         golden.substr(0, 22) + Bytes({int(otherLibrary.size())}) + otherLibrary +
             golden.substr(93),
         0, 15},
        {"members in the other order",
         golden.substr(0, 113) + Bytes({0x05}) + "coins" + Bytes({0x08}) + "aciertos" +
             golden.substr(128, 8) + Le32(7) + Le32(3) + Bytes({0x0B}),
         3, 7},
        {"bytes after the message end", golden + "junk", 0, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<PlayerData> data = nrbf::ReadPlayerData(c.bytes);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->aciertos, c.aciertos);
        EXPECT_EQ(data->coins, c.coins);
    }
}

// Damaged or foreign files: each reads as none, and none may crash or make
// the reader allocate what the bytes do not hold.
struct HostileFile {
    const char* name;
    bool player;  // read as the player file, else as a progress file
    std::string bytes;
};

std::vector<HostileFile> HostileFiles() {
    const std::string player = GoldenPlayerFile();
    const std::string progress = GoldenProgressFile();
    // Positive and below the 32-bit maximum, so a check for negative counts does not catch it; the
    // count has to be held against a limit or the bytes that are there.
    const std::int32_t huge = 2'000'000'000;
    // Offsets in the player file: 1 root id, 9 and 13 version, 22 library name length, 93 class
    // record, 108 last letter of the class name, 109 member count, 113 first member name, 128
    // member types, 132 library id, 144 end byte. In the progress file: 18 array id, 22 entry
    // count, 45 end byte.
    return {
        {"empty player file", true, ""},
        {"empty progress file", false, ""},
        {"progress list as player", true, progress},
        {"player as progress list", false, player},
        {"header record type", true, Patched(player, 0, Bytes({0x01}))},
        {"major version", false, Patched(progress, 9, Le32(2))},
        {"minor version", true, Patched(player, 13, Le32(1))},
        {"root is not the class", true, Patched(player, 1, Le32(2))},
        {"root is not the array", false, Patched(progress, 18, Le32(2))},
        {"no library record", true, Header() + player.substr(93)},
        {"library name length beyond the file", true,
         player.substr(0, 22) + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07}) + player.substr(23)},
        {"length prefix of six groups", true,
         player.substr(0, 22) + Bytes({0xC6, 0x80, 0x80, 0x80, 0x80, 0x00}) + player.substr(23)},
        {"library name not UTF-8", true, Patched(player, 23, Bytes({0xC3}))},
        {"class of another name", true, Patched(player, 108, "b")},
        {"member of another name", true, Patched(player, 121, "z")},
        {"the same member twice", true,
         player.substr(0, 113) + Bytes({0x05}) + "coins" + Bytes({0x05}) + "coins" +
             player.substr(128)},
        {"three members", true, Patched(player, 109, Le32(3))},
        {"huge member count", true, Patched(player, 109, Le32(huge))},
        {"member is not primitive", true, Patched(player, 128, Bytes({0x01}))},
        {"member is a 64-bit integer", true, Patched(player, 131, Bytes({0x09}))},
        {"class in an unknown library", true, Patched(player, 132, Le32(3))},
        {"player without message end", true, Patched(player, 144, Bytes({0x0C}))},
        {"huge entry count", false, Patched(progress, 22, Le32(huge))},
        {"entry count beyond the bytes", false, Patched(progress, 22, Le32(60000))},
        {"negative entry count", false, Patched(progress, 22, Le32(-1))},
        {"huge null run", false, Array(huge, Nulls(huge))},
        {"null run past the last entry", false, Array(2, Nulls256(3))},
        {"four-byte null run past the last entry", false, Array(2, Str(2, "A") + Nulls(2))},
        {"negative null run", false, Array(2, Nulls(-2))},
        {"empty null run", false, Array(1, Nulls256(0) + Null())},
        {"more entries than counted", false, Array(1, Str(2, "A") + Str(3, "B"))},
        {"fewer entries than counted", false, Array(3, Str(2, "A") + Str(3, "B"))},
        {"entry text length beyond the file", false,
         Array(1, Bytes({0x06, 0x02, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}))},
        {"reference to an id never written", false, Array(2, Str(2, "ABC") + Ref(7))},
        {"reference to a later string", false, Array(2, Ref(3) + Str(3, "ABC"))},
        {"reference to the array", false, Array(1, Ref(1))},
        {"two strings with one id", false, Array(2, Str(2, "A") + Str(2, "B"))},
        {"string with the array's id", false, Array(1, Str(1, "A"))},
        {"class record in an entry's place", false, Array(1, Bytes({0x05}) + Le32(2))},
        {"progress without message end", false, Patched(progress, 45, Bytes({0x0A}))},
        {"entry: bad continuation byte", false, Array(1, Str(2, "\xC3\x28"))},
        {"entry: lone continuation byte", false, Array(1, Str(2, "A\x80"))},
        {"entry: overlong slash", false, Array(1, Str(2, "\xC0\xAF"))},
        {"entry: surrogate", false, Array(1, Str(2, "\xED\xA0\x80"))},
        {"entry: above U+10FFFF", false, Array(1, Str(2, "\xF4\x90\x80\x80"))},
        {"entry: sequence cut by its length", false, Array(1, Str(2, "ESPA\xC3"))},
        {"entry: byte 0xFF", false, Array(1, Str(2, "\xFF"))},
    };
}

TEST(NrbfReader, DamagedOrForeignFilesReadAsNone) {
    for (const HostileFile& c : HostileFiles()) {
        SCOPED_TRACE(c.name);
        // The flag picks the reader, which is how a well-formed file of one kind is offered to the
        // reader of the other.
        if (c.player) {
            EXPECT_FALSE(nrbf::ReadPlayerData(c.bytes));
        } else {
            EXPECT_FALSE(nrbf::ReadStringArray(c.bytes));
        }
    }
}

TEST(NrbfReader, NoReadGoesPastTheEndOfItsInput) {
    // Every cut of a whole file, and entries whose last letter is cut short
    // by the end of the input, read as none without touching a byte beyond.
    std::vector<std::string> inputs;
    // The loop runs up to and including the full size, so the last input is the whole file, the
    // one that must read.
    const std::string player = GoldenPlayerFile();
    for (std::size_t size = 0; size <= player.size(); ++size)
        inputs.push_back(player.substr(0, size));
    // Ends in a letter of two bytes, so one of the cuts falls between them.
    const std::string progress = Array(2, Str(2, "AB*") + Str(3, "\xC3\xB1"));
    for (std::size_t size = 0; size <= progress.size(); ++size)
        inputs.push_back(progress.substr(0, size));
    // Starts of letters of two, three and four bytes, each without its last byte. The length
    // prefix is right and no end byte follows, so the missing byte would be the first one in the
    // guard page.
    for (const char* lead : {"\xC3", "\xE2\x82", "\xF0\x9F\x87"})
        inputs.push_back(Header() + Bytes({0x11}) + Le32(1) + Le32(1) + Str(2, lead));
    for (const std::string& input : inputs) {
        AtTheEndOfMemory memory(input);
        ASSERT_TRUE(memory.Ready());
        // Each input goes to both readers, and only the uncut file of a reader's own kind may give
        // a value.
        EXPECT_EQ(nrbf::ReadPlayerData(memory.View()).has_value(), input == player) << input.size();
        EXPECT_EQ(nrbf::ReadStringArray(memory.View()).has_value(), input == progress)
            << input.size();
    }
}

TEST(NrbfReader, AProgressFileHoldsAtMostItsLimitOfEntries) {
    for (std::size_t count : {nrbf::kMaxEntries - 1, nrbf::kMaxEntries, nrbf::kMaxEntries + 1}) {
        SCOPED_TRACE(count);
        // One string and references to it give the full number of entries without storing the text
        // again for each.
        const Lista lista(count, "X*");
        std::string entries = Str(2, "X*");
        // Starts at 1 because the string record is itself the first entry.
        for (std::size_t k = 1; k < count; ++k)
            entries += Ref(2);
        std::optional<Lista> read =
            nrbf::ReadStringArray(Array(static_cast<std::int32_t>(count), entries));
        // The limit is inclusive: kMaxEntries entries still read, and one more makes the whole
        // file read as none instead of being shortened.
        EXPECT_EQ(read.has_value(), count <= nrbf::kMaxEntries);
        if (read) {
            EXPECT_EQ(*read, lista);
        }
    }
}

TEST(NrbfReader, EveryTruncationReadsAsNone) {
    const std::string player = GoldenPlayerFile();
    // Stops before the full size, since the whole file does read.
    for (std::size_t size = 0; size < player.size(); ++size) {
        EXPECT_FALSE(nrbf::ReadPlayerData(player.substr(0, size))) << "cut at " << size;
    }
    for (const AcceptedList& c : AcceptedLists()) {
        // Trailing bytes are not part of the stream; cut inside the stream only.
        const std::size_t end = c.bytes.rfind('\x0B') + 1;
        // Running over the accepted streams puts cuts inside null runs and references too, records
        // that the golden progress file does not contain.
        for (std::size_t size = 0; size < end; ++size) {
            EXPECT_FALSE(nrbf::ReadStringArray(c.bytes.substr(0, size)))
                << c.name << " cut at " << size;
        }
    }
}

namespace {

// A string record of any length, its length written 7 bits a byte.
std::string LongStr(std::int32_t id, std::size_t length) {
    std::string prefix;
    // The byte is written before the test for the end, so a length of 0 still gives one byte,
    // 0x00. A length of 1 MiB, 2^20, gives 0x80 0x80 0x40.
    for (std::size_t n = length;; n >>= 7) {
        prefix.push_back(static_cast<char>((n & 0x7F) | (n >= 0x80 ? 0x80 : 0)));
        if (n < 0x80) break;
    }
    return Bytes({0x06}) + Le32(id) + prefix + std::string(length, 'A');
}

// One long string, then `copies` references to it, then `tail` (entries).
std::string Amplified(std::size_t length, int copies, const std::string& tail, int tailEntries) {
    std::string entries = LongStr(2, length);
    for (int k = 0; k < copies; ++k)
        entries += Ref(2);
    // The count covers the string, its copies and the tail. tailEntries must equal the number of
    // records in tail, or the file would be refused for its count and not for its size.
    return Array(1 + copies + tailEntries, entries + tail);
}

}  // namespace

TEST(NrbfReader, ReferencesExpandToAtMostTheDecodedLimit) {
    constexpr std::size_t kMiB = 1 << 20;
    // The sizes below are worked out for 16 MiB. Another limit stops the build here instead of
    // leaving cases that no longer sit at the edge.
    static_assert(crossbar::nrbf::kMaxDecodedBytes == 16 * kMiB);
    struct Case {
        const char* name;
        std::string bytes;
        bool reads;
    };
    // Each reference counts with the full length of its string: one string and 15 copies of 1 MiB
    // are 16 MiB. A 17th entry of a single byte is then already too much.
    const Case cases[] = {
        // 1 MiB and 15 copies: exactly the limit.
        {"at the limit", Amplified(kMiB, 15, "", 0), true},
        {"one byte over", Amplified(kMiB, 15, Str(3, "B"), 1), false},
        {"over by a copy", Amplified(kMiB, 16, "", 0), false},
        // The repro: 64 GiB of copies from a 1.3 MB file.
        {"65,535 copies of 1 MiB", Amplified(kMiB, 65535, "", 0), false},
        // Long strings of their own count too, not only copies.
        {"strings over the limit",
         Array(17,
               [] {
                   std::string e;
                   // Each string needs its own id, because a repeated id is refused for that
                   // reason alone. Together they hold 17 MiB, one more than allowed.
                   for (int k = 0; k < 17; ++k)
                       e += LongStr(2 + k, kMiB);
                   return e;
               }()),
         false},
    };
    for (const Case& c : cases) {
        auto read = crossbar::nrbf::ReadStringArray(c.bytes);
        EXPECT_EQ(read.has_value(), c.reads) << c.name;
    }
}
