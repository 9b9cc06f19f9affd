// Boots the real game over a table of damaged files — the player file, a
// progress file, the preferences, the statistics, a language file and the
// catalog; empty,
// cut short, random bytes, another root, huge counts or deep nesting, values
// of the wrong JSON types — and checks that it still reaches the section
// menu, logs what it skipped, and leaves every other file byte for byte as it
// was (damaged preferences and statistics are kept aside, never thrown away).
#include <gtest/gtest.h>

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

std::string Load(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Store(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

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

// One kind of damage, made from the good bytes of the file.
struct Damage {
    const char* name;
    std::string (*make)(Target, const std::string& good);
};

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
};

// Whether the damaged file still reads: then it too must stay as it was.
bool StillReadable(Target t, const std::string& damage) {
    return damage == "extreme_numbers" && (t == Target::Player || t == Target::Progress);
}

// What the game must have said about the damaged file.
std::string ExpectedLog(Target t, const std::string& damage) {
    if (StillReadable(t, damage)) return "";
    switch (t) {
        case Target::Player:
            return damage == "other_root" ? "" : "The player file";
        case Target::Progress:
            return damage == "other_root" ? "" : "The progress file";
        case Target::Preferences:
            // Members of the wrong type are skipped one by one.
            return damage == "wrong_types" ? "is neither a 32-bit integer nor a string"
                                           : "The preferences";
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
        Store(data / "preferences.json", nlohmann::json{{"gdpr", 1},
                                                        {"idioma", "localizedText_en.json"},
                                                        {"jugador2020", 2},
                                                        {"nConexion", 3},
                                                        {"DateTime", 23},
                                                        {"voto", 2}}
                                                 .dump(1, '\t') +
                                             "\n");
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
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file() && e.path().filename() != "game-stderr.txt")
                out[e.path().string()] = Load(e.path());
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
    Store(damaged, damagedBytes);
    auto before = Snapshot();

    std::string log;
    {
        GameProcess game({"--data-dir", data.string(), "--assets", assets.string(), "--catalog",
                          catalog.string(), "--seed", "5", "--date", "2026-12-23"},
                         (root / "game-stderr.txt").string());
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
        if (path == damaged.string() && !StillReadable(target, damage.name)) continue;
        auto now = after.find(path);
        ASSERT_NE(now, after.end()) << path << " is gone";
        EXPECT_TRUE(now->second == bytes) << path << " changed";
    }
    const bool apartado =
        (target == Target::Preferences && std::string(damage.name) != "wrong_types") ||
        target == Target::Statistics;
    if (apartado) {
        // (1e400 is no JSON a reader can hold, so that file goes aside too.)
        // Unreadable preferences and statistics are kept aside as they were.
        auto aside = after.find(damaged.string() + ".corrupt-1");
        ASSERT_NE(aside, after.end()) << ::testing::PrintToString(log);
        EXPECT_TRUE(aside->second == damagedBytes);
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
    [](const auto& info) {
        return std::string(TargetName(std::get<0>(info.param))) + "_" +
               std::string(kDamages[std::get<1>(info.param)].name);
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
    EXPECT_TRUE(Snapshot() == before);
}
