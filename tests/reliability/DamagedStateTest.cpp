// Boots the real game over a table of damaged files — the player file, a
// progress file, the preferences, the statistics, a language file and the
// catalog; empty,
// cut short, random bytes, another root, huge counts or deep nesting, values
// of the wrong JSON types — and checks that it still reaches the section
// menu, logs what it skipped, and leaves every other file byte for byte as it
// was (damaged preferences and statistics are kept aside, never thrown away).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include <nlohmann/json.hpp>

#include "game/stats/Estadisticas.h"
#include "game/storage/Nrbf.h"
#include "tests/reliability/GameProcess.h"
#include "tests/reliability/QuizBot.h"
#include "tests/services/TempFolder.h"
#include "tests/support/FileBytes.h"

namespace fs = std::filesystem;

namespace {

enum class Target { Player, Progress, Preferences, Language, Catalog, Statistics };

const char* TargetName(Target t) {
    switch (t) {
        case Target::Player:
            return "player";
        case Target::Progress:
            return "progress";
        case Target::Preferences:
            return "preferences";
        case Target::Statistics:
            return "statistics";
        case Target::Language:
            return "language";
        case Target::Catalog:
            return "catalog";
    }
    return "?";
}

using crossbar::test::Load;
using crossbar::test::Store;

std::string RandomBytes(unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(300, '\0');
    for (char& c : out)
        c = static_cast<char>(rng());
    return out;
}

std::string LittleEndian(std::uint32_t v) {
    std::string out;
    for (int k = 0; k < 4; ++k)
        out += static_cast<char>((v >> (8 * k)) & 0xFF);
    return out;
}

std::string PlayerFile(std::int32_t aciertos, std::int32_t coins) {
    crossbar::PlayerData p;
    p.aciertos = aciertos;
    p.coins = coins;
    return crossbar::nrbf::WritePlayerData(p);
}

std::string Header() {
    return std::string(1, '\0') + LittleEndian(1) + LittleEndian(0xFFFFFFFF) + LittleEndian(1) +
           LittleEndian(0);
}

// Whether the damaged file still reads: then it too must stay as it was.
bool StillReadableName(Target t, const std::string& damage) {
    return damage == "extreme_numbers" && (t == Target::Player || t == Target::Progress);
}

// How a damage is laid down in the file's place.
enum class Lay {
    Bytes,   // the bytes made
    Sparse,  // 8 GB that take no room on disk
    Fifo,    // a FIFO, which would hold a plain open() for ever
};

// One kind of damage, made from the good bytes of the file.
struct Damage {
    const char* name;
    std::string (*make)(Target, const std::string& good);
    Lay lay = Lay::Bytes;
};

std::string LengthPrefixed(std::size_t length) {
    std::string prefix;
    for (std::size_t n = length;; n >>= 7) {
        prefix += static_cast<char>((n & 0x7F) | (n >= 0x80 ? 0x80 : 0));
        if (n < 0x80) break;
    }
    return prefix;
}

std::string DeepJson(Target t) {
    // 50,000 arrays deep inside a member: 100 kB.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    switch (t) {
        case Target::Preferences:
            return R"({"gdpr": )" + deep + "}";
        case Target::Language:
            return R"({"items": [{"key": "A", "value": )" + deep + "}]}";
        default:
            return R"({"logos1": [{"acierto": ".A", "img": )" + deep + "}]}";
    }
}

const Damage kDamages[] = {
    {"empty", [](Target, const std::string&) { return std::string(); }},
    {"cut_short", [](Target, const std::string& good) { return good.substr(0, good.size() / 2); }},
    {"random_bytes",
     [](Target t, const std::string&) { return RandomBytes(static_cast<unsigned>(t)); }},
    {"other_root",
     [](Target t, const std::string&) {
         if (t == Target::Player) return crossbar::nrbf::WriteStringArray({"A*", "B"});
         if (t == Target::Progress) return PlayerFile(3, 5);
         return std::string("[1, 2, 3]\n");
     }},
    {"huge_count",
     [](Target t, const std::string&) {
         // A count or a length that claims far more than the bytes there.
         if (t == Target::Progress)
             return Header() + "\x11" + LittleEndian(1) + LittleEndian(0x7FFFFFFF) + "\x06" +
                    LittleEndian(2) + "\x01" + "A" + "\x0b";
         if (t == Target::Player)
             return Header() + "\x0c" + LittleEndian(2) + "\xff\xff\xff\xff\x0f" + "x" + "\x0b";
         return std::string(200000, '[') + std::string(200000, ']');
     }},
    {"wrong_types",
     [](Target t, const std::string& good) {
         switch (t) {
             case Target::Preferences:
                 return std::string(
                     R"({"gdpr": "1", "idioma": 5, "voto": [2], "nConexion": 1e99})");
             case Target::Statistics:
                 return std::string(
                     R"({"correctas": "3", "resueltasTipo": [1], "diasJugados": -2})");
             case Target::Language:
                 return std::string(R"({"items": [{"key": 1, "value": "x"}, {"key": "A"}, 5]})");
             case Target::Catalog:
                 return std::string(
                     R"({"logos1": {"acierto": 3}, "logos2": [{"acierto": 3, "img": 5}]})");
             case Target::Progress: {
                 // The first entry an integer record, not a string.
                 std::string bad = good;
                 bad[26] = '\x08';
                 return bad;
             }
             default: {
                 // The stored player's members declared as strings, not integers.
                 std::string bad = good;
                 for (std::size_t i = 0; i + 1 < bad.size(); ++i)
                     if (bad[i] == '\x08' && bad[i + 1] == '\x08') bad[i] = bad[i + 1] = '\x12';
                 return bad;
             }
         }
     }},
    {"extreme_numbers",
     [](Target t, const std::string&) {
         // Numbers at the ends of their range: still good data in the two
         // binary files, too large for a double in the JSON ones.
         switch (t) {
             case Target::Player:
                 return PlayerFile(INT32_MAX, INT32_MIN);
             case Target::Progress:
                 return crossbar::nrbf::WriteStringArray(
                     std::vector<std::string>(crossbar::nrbf::kMaxEntries, "X*"));
             case Target::Preferences:
                 return std::string(R"({"gdpr": 1, "voto": 1e400})");
             case Target::Statistics:
                 return std::string(R"({"correctas": 1e400, "diasJugados": 1})");
             case Target::Language:
                 return std::string(R"({"items": [{"key": "A", "value": "B"}], "n": 1e400})");
             default:
                 return std::string(R"({"logos1": [{"acierto": ".A", "numero": -1e400}]})");
         }
     }},
    {"one_byte_short",
     [](Target, const std::string& good) {
         // The repro of a set-aside: a player with 3 answers and 5 coins
         // whose last byte is lost must not be saved over. (The JSON files
         // end in a newline: their last byte that matters goes.)
         std::string cut = good;
         while (!cut.empty() && cut.back() == '\n')
             cut.pop_back();
         cut.pop_back();
         return cut;
     }},
    {"amplified",
     [](Target t, const std::string&) {
         if (t != Target::Player && t != Target::Progress) return DeepJson(t);
         // One 1 MiB string and 65,535 references to it: 64 GiB of copies.
         std::string entries =
             "\x06" + LittleEndian(2) + LengthPrefixed(1 << 20) + std::string(1 << 20, 'A');
         for (int k = 0; k < 65535; ++k)
             entries += "\x09" + LittleEndian(2);
         return Header() + "\x11" + LittleEndian(1) + LittleEndian(65536) + entries + "\x0b";
     }},
    {"too_large", [](Target, const std::string&) { return std::string(); }, Lay::Sparse},
    {"fifo", [](Target, const std::string&) { return std::string(); }, Lay::Fifo},
};

// A catalog named on the command line that cannot be read at all is an
// error of the option: the game does not start, and writes nothing.
bool Refused(Target t, const Damage& damage) {
    return t == Target::Catalog && damage.lay != Lay::Bytes;
}

// Whether the damaged file is moved aside (to <name>.corrupt-1, as it was)
// rather than left in place: a file of the game's own that it cannot read.
bool SetAside(Target t, const std::string& damage) {
    if (damage == "fifo" || StillReadableName(t, damage)) return false;
    // Whatever the statistics reader refuses, it refuses whole.
    if (t == Target::Statistics) return true;
    // A JSON array is no store of preferences; members of the wrong type are
    // only skipped.
    if (t == Target::Preferences) return damage != "wrong_types";
    // A stream of another root is someone else's data: set aside too, silently.
    return t == Target::Player || t == Target::Progress;
}

// What the game must have said about the damaged file.
std::string ExpectedLog(Target t, const std::string& damage) {
    if (StillReadableName(t, damage)) return "";
    switch (t) {
        case Target::Player:
            // (The amplified stream is far larger than a player file can be.)
            return damage == "other_root" ? "" : "The player file";
        case Target::Progress:
            return damage == "other_root" ? "" : "The progress file";
        case Target::Preferences:
            // Members of the wrong type are skipped one by one.
            if (damage == "wrong_types") return "is neither a 32-bit integer nor a string";
            return damage == "fifo" ? "Cannot read the preferences" : "The preferences";
        case Target::Statistics:
            return "The statistics";
        case Target::Language:
            return "Language file localizedText_en.json";
        case Target::Catalog:
            return "catalog.json";
    }
    return "";
}

class StartOnFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root = folder.Path();
        data = root / "files";
        assets = root / "assets";
        fs::create_directories(data);
        fs::copy(CROSSBAR_TEST_DIR "/../assets", assets, fs::copy_options::recursive);
        catalog = root / "catalog.json";
        fs::copy_file(assets / "catalog.json", catalog);

        // A player some way into the game, with nothing left for the start to save.
        Store(data / "player.kvd", PlayerFile(3, 5));
        auto logos1 = nlohmann::json::parse(Load(catalog))["logos1"];
        std::vector<std::string> lista;
        for (const auto& q : logos1)
            lista.push_back(q.value("acierto", "") + (lista.size() < 3 ? "*" : ""));
        Store(root / "filesLogos1.kvd", crossbar::nrbf::WriteStringArray(lista));
        Store(data / "preferences.json", crossbar::test::DecidedPreferences());
        // Statistics that have already counted the test's day.
        crossbar::Estadisticas::Cuentas cuentas;
        cuentas.correctas = 3;
        cuentas.resueltasSeccion[0] = 3;
        cuentas.diasJugados = 4;
        cuentas.ultimoDia = "2026-12-23";
        Store(data / "estadisticas.json", crossbar::Estadisticas::Escribir(cuentas));
    }

    fs::path PathOf(Target t) const {
        switch (t) {
            case Target::Player:
                return data / "player.kvd";
            case Target::Progress:
                return root / "filesLogos1.kvd";
            case Target::Preferences:
                return data / "preferences.json";
            case Target::Statistics:
                return data / "estadisticas.json";
            case Target::Language:
                return assets / "localizedText_en.json";
            case Target::Catalog:
                return catalog;
        }
        return {};
    }

    // Every file under the test's folder but the game's log, by path.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (!e.is_regular_file() || e.path().filename() == "game-stderr.txt") continue;
            // An 8 GB file is known by its size.
            out[e.path().string()] = e.file_size() > (std::uintmax_t{64} << 20)
                                         ? "<" + std::to_string(e.file_size()) + " bytes>"
                                         : Load(e.path());
        }
        return out;
    }

    TempFolder folder;
    fs::path root, data, assets, catalog;
};

class DamagedStateTest : public StartOnFiles,
                         public ::testing::WithParamInterface<std::tuple<Target, int>> {};

}  // namespace

TEST_P(DamagedStateTest, TheGameReachesTheMenuAndKeepsWhatItCouldRead) {
    const auto [target, d] = GetParam();
    const Damage& damage = kDamages[d];
    const fs::path damaged = PathOf(target);
    const std::string damagedBytes = damage.make(target, Load(damaged));
    switch (damage.lay) {
        case Lay::Bytes:
            Store(damaged, damagedBytes);
            break;
        case Lay::Sparse:
            Store(damaged, "");
            fs::resize_file(damaged, std::uintmax_t{8} << 30);
            break;
        case Lay::Fifo:
            fs::remove(damaged);
            ASSERT_EQ(::mkfifo(damaged.c_str(), 0644), 0);
            break;
    }
    auto before = Snapshot();

    std::string log;
    const fs::path stderrPath = root / "game-stderr.txt";
    {
        GameProcess game({"--data-dir", data.string(), "--assets", assets.string(), "--catalog",
                          catalog.string(), "--seed", "5", "--date", "2026-12-23"},
                         stderrPath.string());
        if (Refused(target, damage)) {
            EXPECT_EQ(game.Quit(), 2);
            EXPECT_NE(Load(stderrPath).find("crossbar: cannot read catalog"), std::string::npos);
            EXPECT_TRUE(Snapshot() == before) << "a refused start wrote a file";
            return;
        }
        QuizBot bot(game);
        bot.ToMenu();
        EXPECT_EQ(bot.Screen(), 1) << "the section menu";
        log = bot.Must("log");
        EXPECT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
        EXPECT_EQ(game.Quit(), 0);
    }

    std::string expected = ExpectedLog(target, damage.name);
    if (!expected.empty()) {
        EXPECT_NE(log.find(expected), std::string::npos)
            << "expected \"" << expected << "\" in " << log;
    }
    auto after = Snapshot();
    for (const auto& [path, bytes] : before) {
        if (path == damaged.string() && !StillReadableName(target, damage.name)) continue;
        auto now = after.find(path);
        ASSERT_NE(now, after.end()) << path << " is gone";
        // Without its preferences the player is asked again whether they are
        // new, but the stored player file says they are not: their coins stay.
        EXPECT_TRUE(now->second == bytes) << path << " changed";
    }
    const std::string aside = damaged.string() + ".corrupt-1";
    if (SetAside(target, damage.name)) {
        // A file of the game's own that it cannot read is kept aside as it
        // was, before anything can be saved in its place.
        ASSERT_NE(after.find(aside), after.end()) << ::testing::PrintToString(log);
        EXPECT_TRUE(after[aside] == before[damaged.string()]);
        if (std::string(damage.name) == "other_root" &&
            (target == Target::Player || target == Target::Progress))
            EXPECT_EQ(log.find(aside), std::string::npos) << "another root is set aside silently";
        else
            EXPECT_NE(log.find("kept as " + aside), std::string::npos) << log;
    } else {
        EXPECT_EQ(after.find(aside), after.end());
    }
    // The preferences and the statistics are written anew at the start.
    if (damage.lay == Lay::Fifo && target != Target::Preferences && target != Target::Statistics) {
        EXPECT_TRUE(fs::is_fifo(damaged)) << "a FIFO is left where it is";
    }
    if (target == Target::Statistics) {
        // Counting starts anew, from the day of the start.
        crossbar::Estadisticas::Cuentas anew;
        std::string error;
        ASSERT_TRUE(crossbar::Estadisticas::Leer(after[damaged.string()], anew, error)) << error;
        EXPECT_EQ(anew.correctas, 0);
        EXPECT_EQ(anew.diasJugados, 1);
        EXPECT_EQ(anew.ultimoDia, "2026-12-23");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStateTest,
    ::testing::Combine(::testing::Values(Target::Player, Target::Progress, Target::Preferences,
                                         Target::Statistics, Target::Language, Target::Catalog),
                       ::testing::Range(0, static_cast<int>(std::size(kDamages)))),
    [](const auto& tested) {
        return std::string(TargetName(std::get<0>(tested.param))) + "_" +
               std::string(kDamages[std::get<1>(tested.param)].name);
    });

// The same start with nothing damaged changes nothing at all: the check above
// means something only if a start on good files writes none of them.
TEST_F(StartOnFiles, OnGoodFilesWritesNothing) {
    auto before = Snapshot();
    {
        GameProcess game({"--data-dir", data.string(), "--assets", assets.string(), "--catalog",
                          catalog.string(), "--seed", "5", "--date", "2026-12-23"});
        QuizBot bot(game);
        bot.ToMenu();
        EXPECT_EQ(bot.Screen(), 1);
        EXPECT_EQ(bot.Value("get SeccionesManager.jugador"),
                  (nlohmann::json{{"aciertos", 3}, {"coins", 5}}));
        EXPECT_EQ(bot.Value("get SeccionesManager.scoreTotal"), 3);
        EXPECT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
        EXPECT_EQ(game.Quit(), 0);
    }
    // The one file a start makes: the empty lock that keeps a second game out.
    auto after = Snapshot();
    EXPECT_EQ(after[(data / "crossbar.lock").string()], "");
    after.erase((data / "crossbar.lock").string());
    EXPECT_TRUE(after == before);
}
