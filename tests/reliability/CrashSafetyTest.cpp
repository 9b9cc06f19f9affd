// Kills the real game with SIGKILL at many seeded random moments while it
// saves (answers, hints, rewarded adverts, preferences), on one data folder
// that lives on from run to run, and checks after every kill that each file
// reads whole and holds the state from just before the interrupted command or
// one it could have saved, never a torn one; and that the next start reads
// the real files, not the temporary ones a kill left behind.
//
// CROSSBAR_KILLS sets the number of kills (200 by default; scripts/soak runs
// more) and CROSSBAR_SEED the seed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "game/content/Catalog.h"
#include "game/content/LevelTable.h"
#include "tests/reliability/GameProcess.h"
#include "tests/reliability/QuizBot.h"
#include "tests/reliability/SavedFiles.h"
#include "tests/reliability/WriteWatch.h"
#include "tests/services/TempFolder.h"

namespace {

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// The levels the kills play, in the order they open with the bundled catalog.
struct Level {
    int seccion, nivel;
};
constexpr Level kLevels[] = {{1, 1}, {2, 1}, {1, 2}};

std::string ArchivoOf(const Level& l) {
    return std::string(crossbar::LevelTable::Find(l.seccion, l.nivel)->archivo);
}

// What may have changed while one command was in flight: every file read
// before is still there; a file that changed holds one more solved quiz,
// one more correct answer, or one preference more or different.
void ExpectBeforeOrAfter(const SavedFiles& before, const SavedFiles& after,
                         const std::string& command) {
    SCOPED_TRACE("interrupted command: " + command);
    EXPECT_TRUE(after.faults.empty()) << ::testing::PrintToString(after.faults);
    for (const auto& [name, bytes] : before.bytes)
        EXPECT_TRUE(after.bytes.count(name)) << name << " vanished";
    if (before.player && after.player) {
        int gained = after.player->aciertos - before.player->aciertos;
        EXPECT_TRUE(gained == 0 || gained == 1) << "aciertos went up by " << gained;
    }
    if (after.player) {
        EXPECT_GE(after.player->coins, 0);
        EXPECT_LE(after.player->coins, 15);
    }
    for (const auto& [file, lista] : after.progress) {
        auto was = before.progress.find(file);
        if (was == before.progress.end()) {
            int solved = 0;
            for (const auto& e : lista)
                solved += !e.empty() && e.back() == '*';
            EXPECT_EQ(solved, 1) << file << " came into being with " << solved << " solved";
            continue;
        }
        if (was->second == lista) continue;
        ASSERT_EQ(was->second.size(), lista.size()) << file;
        int changed = 0;
        for (std::size_t i = 0; i < lista.size(); ++i) {
            if (lista[i] == was->second[i]) continue;
            ++changed;
            EXPECT_EQ(lista[i], was->second[i] + "*") << file << "[" << i << "]";
        }
        EXPECT_EQ(changed, 1) << file;
    }
    if (before.preferences && after.preferences) {
        int differ = 0;
        for (const auto& [key, value] : after.preferences->items())
            differ += !before.preferences->contains(key) || (*before.preferences)[key] != value;
        EXPECT_LE(differ, 1) << "preferences: " << after.preferences->dump();
    }
}

class CrashSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::filesystem::path(folder.Path()) / "files";
        log = folder.Path() + "/game-stderr.txt";
        catalog = crossbar::Catalog::Load(CROSSBAR_TEST_DIR "/../assets/catalog.json").data;
    }

    // The first level with an unsolved quiz and that quiz's position.
    std::optional<std::pair<Level, int>> NextQuiz(const SavedFiles& files) const {
        for (const Level& l : kLevels) {
            auto row = crossbar::LevelTable::Find(l.seccion, l.nivel);
            const auto* list = catalog.List(row->lista);
            if (!list) continue;
            auto p = files.progress.find(ArchivoOf(l).insert(0, data.filename().string()));
            for (std::size_t k = 0; k < list->size(); ++k) {
                bool solved = p != files.progress.end() && k < p->second.size() &&
                              p->second[k].find('*') != std::string::npos;
                if (!solved) return std::make_pair(l, static_cast<int>(k));
            }
        }
        return std::nullopt;
    }

    TempFolder folder;
    std::filesystem::path data;
    std::string log;
    crossbar::Data catalog;
};

}  // namespace

TEST_F(CrashSafetyTest, EveryKillLeavesWholeFilesAndTheNextStartReadsThem) {
    const int kills = EnvInt("CROSSBAR_KILLS", 200);
    std::mt19937 rng(static_cast<unsigned>(EnvInt("CROSSBAR_SEED", 20261223)));
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int leftTemporary = 0, landedAfterASave = 0, startsOver = 0;
    // Every other kill waits for the save to begin writing and lands then;
    // the rest land at a random moment after the command.
    int timed = 0, timedOnAWrite = 0, timedMidWrite = 0;

    for (int kill = 0; kill < kills && !HasFatalFailure(); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        SavedFiles start = SavedFiles::Read(data);
        if (!NextQuiz(start)) {
            // Everything the kills play is solved: those levels begin again.
            for (const Level& l : kLevels)
                std::filesystem::remove(data.parent_path() /
                                        (data.filename().string() + ArchivoOf(l)));
            ++startsOver;
        }
        GameProcess game(
            {"--data-dir", data.string(), "--seed", std::to_string(kill), "--date", "2026-12-23"},
            log);
        ASSERT_TRUE(game.Running());
        QuizBot bot(game);
        bot.ToMenu();
        ASSERT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);

        // The start read the real files, whatever temporary files lie beside them.
        SavedFiles booted = SavedFiles::Read(data);
        ASSERT_TRUE(booted.faults.empty()) << ::testing::PrintToString(booted.faults);
        EXPECT_TRUE(booted.temporary.empty())
            << "left from killed runs: " << ::testing::PrintToString(booted.temporary);
        nlohmann::json player = bot.Player();
        if (booted.player) {
            EXPECT_EQ(player["aciertos"], booted.player->aciertos);
        }
        EXPECT_EQ(bot.Value("get SeccionesManager.scoreTotal"), booted.Solved());

        auto next = NextQuiz(booted);
        ASSERT_TRUE(next);
        bot.OpenLevel(next->first.seccion, next->first.nivel);
        bot.OpenQuiz(next->second);
        bool fresh = true;

        const int actions = pick(1, 4);
        std::string inFlight;
        for (int a = 1; a <= actions; ++a) {
            const bool last = a == actions;
            nlohmann::json now = bot.Player();
            ASSERT_TRUE(now.is_object()) << ::testing::PrintToString(bot.failures);
            int coins = now.value("coins", 0);
            int kind = pick(0, 5);
            if (!fresh && (kind == 0 || (kind == 1 && coins < 5))) {
                // A board with hints on it is opened again: they stay on it.
                nlohmann::json k = bot.Value("get GameManager.nBotonNivel");
                ASSERT_TRUE(k.is_number()) << ::testing::PrintToString(bot.failures);
                bot.Must("key back");
                bot.Must("wait-screen 2");
                bot.OpenQuiz(k.get<int>());
                fresh = true;
            }
            // An answer is saved the moment it is right: by its last letter,
            // or by the hint that solves it.
            std::string save;
            bool answers = false;
            if (kind == 0 || (kind == 1 && coins < 5)) {
                save = bot.TypeAllButLast();
                answers = true;
            } else if (kind == 1) {
                save = "press GameManager.Resolver";
                answers = true;
            } else if (kind == 2) {
                save = "press GameManager.MostrarLetra";
                fresh = false;
            } else if (kind == 3) {
                save = "press GameManager.QuitarLetra";
                fresh = false;
            } else if (kind == 4) {
                bot.May("ads load");
                save = "ads reward";
            } else {
                save = pick(0, 1) ? "pref set novedad " + std::to_string(pick(0, 9))
                                  : "pref set-string idioma localizedText_" +
                                        std::string(pick(0, 1) ? "es" : "fr") + ".json";
            }
            SavedFiles before = SavedFiles::Read(data);
            if (last) {
                inFlight = save;
                const bool onTheWrite = kill % 2 == 1;
                bool wrote = false;
                if (onTheWrite) {
                    WriteWatch watch(data);
                    ASSERT_TRUE(watch.Watching());
                    game.Send(save);
                    // A save begins within milliseconds; some commands save nothing.
                    wrote = watch.AwaitWrite(std::chrono::milliseconds(300));
                } else {
                    game.Send(save);
                    ::usleep(static_cast<useconds_t>(pick(0, 4000)));
                }
                game.Kill();
                SavedFiles after = SavedFiles::Read(data);
                ExpectBeforeOrAfter(before, after, save);
                const bool midWrite = after.temporary.size() > before.temporary.size();
                leftTemporary += midWrite;
                landedAfterASave += after.bytes != before.bytes;
                timed += onTheWrite;
                timedOnAWrite += wrote;
                timedMidWrite += wrote && midWrite;
                break;
            }
            bot.May(save);
            if (kind == 4) bot.May("ads close");
            if (answers) {
                bot.May("wait 1.3");
                fresh = true;
                if (!bot.AwaitNextBoard()) break;
            }
        }
        game.Kill();
        EXPECT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
    }
    std::cout << "[ figures  ] " << kills << " kills: " << landedAfterASave
              << " after the save had replaced a file, " << leftTemporary
              << " while writing one (a temporary file left); " << timed
              << " timed to the first write, of which " << timedOnAWrite << " saw one begin and "
              << timedMidWrite << " landed in it; the levels began again " << startsOver
              << " times\n";
    // A run whose kills never land inside a write proves nothing about one.
    // Most commands save something, and a save takes a flush to disk, so a
    // kill sent when the write begins lands inside it most of the time.
    EXPECT_GE(timedOnAWrite, timed / 2) << "most timed kills should see their save begin";
    EXPECT_GE(timedMidWrite, timedOnAWrite / 4) << "kills sent as a write began landed after it";
    EXPECT_GE(timedMidWrite, std::max(1, kills / 20));
}
