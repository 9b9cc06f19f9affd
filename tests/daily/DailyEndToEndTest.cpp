// The daily quiz, the sound setting and the statistics played end to end:
// the real game run headless on a script, in a fresh data folder, with a
// fixed seed and date, as an outside tester drives it.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "game/content/LevelTable.h"
#include "game/daily/Diario.h"
#include "game/stats/Estadisticas.h"
#include "game/storage/Nrbf.h"
#include "tests/reliability/GameProcess.h"
#include "tests/reliability/QuizBot.h"
#include "tests/services/TempFolder.h"
#include "tests/support/FileBytes.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using crossbar::test::Load;
using crossbar::test::Store;

std::string Fecha(int offset) {
    return crossbar::Diario::Texto(
        crossbar::Diario::FechaDeDia(crossbar::Diario::NumeroDeDia({2026, 12, 24}) + offset));
}

class Played : public ::testing::Test {
protected:
    void SetUp() override { data = fs::path(folder.Path()) / "files"; }

    // A run of the game on the data folder at that date.
    std::unique_ptr<GameProcess> Start(const std::string& date, int seed = 5,
                                       const std::vector<std::string>& more = {}) {
        std::vector<std::string> args{"--data-dir",         data.string(), "--seed",
                                      std::to_string(seed), "--date",      date};
        args.insert(args.end(), more.begin(), more.end());
        return std::make_unique<GameProcess>(args,
                                             (fs::path(folder.Path()) / "stderr.txt").string());
    }

    // The level progress files beside the data folder, by name.
    std::map<std::string, std::string> ProgressFiles() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(folder.Path())) {
            std::string n = e.path().filename().string();
            if (n.rfind("files", 0) == 0 && e.path().extension() == ".kvd") out[n] = Load(e.path());
        }
        return out;
    }

    TempFolder folder;
    fs::path data;
};

// Opens today's daily quiz from the menu; its quiz record.
json OpenDaily(QuizBot& bot) {
    bot.Must("press SeccionesManager.CargarDiario");
    bot.Must("wait-screen 3");
    bot.May("press Funciones.Disabled Tutorial");
    return bot.Value("get NivelController.gameElegido");
}

}  // namespace

TEST_F(Played, TheDailyQuizIsTheDatesAloneAndChangesWithIt) {
    std::vector<json> quizzes;
    for (int seed : {1, 9, 1}) {
        fs::remove_all(data);
        auto game = Start("2026-12-24", seed);
        QuizBot bot(*game);
        bot.ToMenu();
        json hoy = bot.Value("get Diario.hoy");
        EXPECT_EQ(hoy["fecha"], "2026-12-24");
        json quiz = OpenDaily(bot);
        EXPECT_EQ(bot.Value("get Diario.activo"), true);
        quizzes.push_back({hoy["lista"], hoy["posicion"], quiz});
        // The next day, from the menu again, has another quiz.
        bot.Must("key back");
        bot.Must("wait-screen 1");
        bot.Must("date 2026-12-25");
        json manana = bot.Value("get Diario.hoy");
        EXPECT_NE(manana["lista"].dump() + manana["posicion"].dump(),
                  hoy["lista"].dump() + hoy["posicion"].dump());
        EXPECT_NE(OpenDaily(bot), quiz);
        EXPECT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(quizzes[0], quizzes[1]) << "another seed";
    EXPECT_EQ(quizzes[0], quizzes[2]) << "another run";
    EXPECT_TRUE(quizzes[0][2].is_object());
}

TEST_F(Played, AYearOfDaysGivesAYearOfDifferentQuizzesOfEveryKind) {
    auto game = Start("2026-12-24");
    QuizBot bot(*game);
    bot.ToMenu();
    std::set<std::string> quizzes, kinds;
    for (int day = 0; day < 365; ++day) {
        bot.Must("date " + Fecha(day));
        json hoy = bot.Value("get Diario.hoy");
        ASSERT_TRUE(hoy.is_object()) << Fecha(day);
        EXPECT_EQ(hoy["fecha"], Fecha(day));
        quizzes.insert(hoy["lista"].get<std::string>() + "[" + hoy["posicion"].dump() + "]");
        kinds.insert(hoy["tipo"].get<std::string>());
    }
    EXPECT_EQ(quizzes.size(), 365u);
    EXPECT_EQ(kinds, (std::set<std::string>{"FourPictures", "Transfer", "Career", "LineUp",
                                            "NationalKit", "Emoji", "Question", "Plain"}));
    EXPECT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
    EXPECT_EQ(game->Quit(), 0);
}

TEST_F(Played, SolvingEachDayGrowsTheStreakAndTheCoinsButNeverTheLevel) {
    // The days played: three in a row, a fourth, a day missed, and one more.
    const std::vector<int> days = {0, 1, 2, 3, 5};
    // Progress files for the levels of those dailies, with one solved entry
    // each, which the daily quiz must leave as they are.
    {
        auto game = Start(Fecha(0));
        QuizBot bot(*game);
        bot.ToMenu();
        for (int day : days) {
            bot.Must("date " + Fecha(day));
            json hoy = bot.Value("get Diario.hoy");
            for (const crossbar::LevelRow& row : crossbar::LevelTable::Rows()) {
                if (row.lista != hoy["lista"].get<std::string>()) continue;
                std::vector<std::string> lista(200, "X");
                lista[0] = "X*";
                Store(fs::path(folder.Path()) / ("files" + std::string(row.archivo)),
                      crossbar::nrbf::WriteStringArray(lista));
            }
        }
        EXPECT_EQ(game->Quit(), 0);
    }
    crossbar::PlayerData player;
    player.coins = 10;
    Store(data / "player.kvd", crossbar::nrbf::WritePlayerData(player));
    const auto before = ProgressFiles();
    ASSERT_FALSE(before.empty());

    struct Expected {
        int streak, best, coins;
    };
    // From 10 coins, each daily quiz brings two, up to 15.
    const Expected expected[] = {{1, 1, 12}, {2, 2, 14}, {3, 3, 15}, {4, 4, 15}, {1, 4, 15}};
    for (std::size_t i = 0; i < days.size(); ++i) {
        SCOPED_TRACE(Fecha(days[i]));
        auto game = Start(Fecha(days[i]), static_cast<int>(i) + 3);
        QuizBot bot(*game);
        bot.ToMenu();
        EXPECT_EQ(bot.Value("get TarjetaDiario.boton")["interactable"], true);
        // Before today's solve: the streak still alive from yesterday, if any.
        const int alive = i == 0 || days[i] != days[i - 1] + 1 ? 0 : expected[i - 1].streak;
        EXPECT_EQ(
            bot.Value("get TarjetaDiario.txtEstado")["text"],
            alive == 0 ? "A new quiz every day" : "Today's quiz · streak " + std::to_string(alive));
        OpenDaily(bot);
        bot.Must(bot.TypeAllButLast());
        bot.Must("wait 1.5");
        EXPECT_EQ(bot.Screen(), 3) << "the result stays on the puzzle screen";
        EXPECT_EQ(bot.Value("get GameManager.panelDiario")["shown"], true);
        EXPECT_EQ(bot.Value("get SeccionesManager.jugador")["coins"], expected[i].coins);
        EXPECT_EQ(bot.Value("get Estadisticas.rachaActual"), expected[i].streak);
        EXPECT_EQ(bot.Value("get Estadisticas.rachaMejor"), expected[i].best);
        bot.Must("press GameManager.CompartirDiario");
        json shared = bot.Value("share");
        ASSERT_EQ(shared.size(), 1u);
        EXPECT_EQ(shared[0], "⚽ Crossbar daily " + Fecha(days[i]) +
                                 ": ✅ solved, 💡 no hints, 🔥 streak " +
                                 std::to_string(expected[i].streak));
        bot.Must("press GameManager.IrEscena 1");
        bot.Must("wait-screen 1");
        // Solved today: the card shows the streak and the wait, and opens nothing.
        json card = bot.Value("get TarjetaDiario.txtEstado");
        EXPECT_EQ(card["text"], "Solved! Streak " + std::to_string(expected[i].streak) +
                                    " · next in 23 h 59 min");
        EXPECT_EQ(bot.Value("get TarjetaDiario.boton")["interactable"], false);
        bot.Must("press SeccionesManager.CargarDiario");
        bot.Must("wait 1");
        EXPECT_EQ(bot.Screen(), 1);
        EXPECT_EQ(bot.Value("get SeccionesManager.jugador")["coins"], expected[i].coins);
        EXPECT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_TRUE(ProgressFiles() == before) << "a daily quiz marked a level's progress";
}

TEST_F(Played, SoundOffStartsNoSoundUntilItIsOnAgainAndSurvivesARestart) {
    // What the menu's first level and a wrong answer sound like, from the menu.
    auto play = [](QuizBot& bot) {
        bot.OpenLevel(1, 1);
        bot.OpenQuiz(0);
        bot.Must("type ZZZZZZZZZZZZZZZZZZZZ");
        bot.Must("press GameManager.Borrar");
        bot.Must("key back");
        bot.Must("wait-screen 2");
        bot.Must("key back");
        bot.Must("wait-screen 1");
    };
    auto started = [](QuizBot& bot) { return bot.Value("audio")["started"].get<int>(); };
    // Two runs on one data folder: the sound is turned off in the first and
    // on again in the second, after the restart.
    struct Run {
        bool soundOn;          // as the run starts
        const char* switched;  // the setting's text once pressed
        int silencio;          // the stored preference after
    };
    const Run runs[] = {{true, "Off", 1}, {false, "On", 0}};
    for (const Run& run : runs) {
        SCOPED_TRACE(run.soundOn ? "sound on" : "sound off after a restart");
        auto game = Start("2026-12-24");
        QuizBot bot(*game);
        bot.ToMenu();
        const int before = started(bot);
        play(bot);
        if (run.soundOn) {
            EXPECT_GT(started(bot), before);
        } else {  // off from the first frame
            EXPECT_EQ(bot.Value("audio"), (json{{"muted", true}, {"started", 0}}));
        }
        // The switch takes effect at once.
        bot.Must("press Ajustes.Mostrar");
        bot.Must("press Ajustes.CambiarSonido");
        EXPECT_EQ(bot.Value("get Ajustes.txtSonido")["text"], run.switched);
        bot.Must("press Ajustes.Cerrar");
        const int switched = started(bot);
        play(bot);
        if (run.soundOn) {
            EXPECT_EQ(started(bot), switched);
        } else {
            EXPECT_GT(started(bot), switched);
        }
        EXPECT_EQ(bot.Value("pref get silencio")["int"], run.silencio);
        EXPECT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
        EXPECT_EQ(game->Quit(), 0);
    }
}

TEST_F(Played, StatisticsCountAScriptedGameExactlyAndSurviveARestart) {
    const fs::path catalog = fs::path(folder.Path()) / "catalog.json";
    Store(catalog, R"({"logos1": [{"acierto": ".CAFE", "img": "crest-arsenal"},
                                  {"acierto": ".DEAF", "img": "crest-ajax"},
                                  {"acierto": ".FADE", "img": "crest-milan"},
                                  {"acierto": ".BEAD", "img": "crest-inter"}]})");
    const std::vector<std::string> withCatalog = {"--catalog", catalog.string()};
    const json expected = {
        {"correctas", 3},
        {"incorrectas", 1},
        {"pistasMostrarLetra", 1},
        {"pistasQuitarLetra", 1},
        {"pistasResolver", 1},
        {"monedasRespuestas", 3},
        {"monedasAnuncios", 3},
        {"diasJugados", 1},
        {"rachaActual", 0},
        {"rachaMejor", 0},
        {"resueltasSeccion",
         {{"1", 3}, {"2", 0}, {"3", 0}, {"4", 0}, {"5", 0}, {"6", 0}, {"emojis", 0}}},
        {"resueltasTipo",
         {{"Plain", 3},
          {"Question", 0},
          {"FourPictures", 0},
          {"Transfer", 0},
          {"Career", 0},
          {"NationalKit", 0},
          {"LineUp", 0},
          {"Emoji", 0}}},
    };
    auto read = [&](QuizBot& bot) {
        json out = json::object();
        for (const auto& [name, value] : expected.items())
            out[name] = bot.Value("get Estadisticas." + name);
        return out;
    };
    {
        auto game = Start("2026-12-24", 5, withCatalog);
        QuizBot bot(*game);
        bot.ToMenu();
        bot.OpenLevel(1, 1);
        bot.OpenQuiz(0);
        // One hint of each kind: the last one solves the first quiz.
        bot.Must("press GameManager.MostrarLetra");
        bot.Must("press GameManager.QuitarLetra");
        bot.Must("press GameManager.Resolver");
        bot.Must("wait 1.3");
        EXPECT_TRUE(bot.AwaitNextBoard());
        // One wrong answer, then the right one.
        bot.Must("type FAED");
        bot.Must("press GameManager.Borrar");
        bot.Must("type DEAF");
        bot.Must("wait 1.3");
        EXPECT_TRUE(bot.AwaitNextBoard());
        bot.Must("type FADE");
        bot.Must("wait 1.3");
        EXPECT_TRUE(bot.AwaitNextBoard());
        bot.Must("ads load");
        bot.Must("ads reward");
        // The advert's events reach the game with the next frame.
        bot.Must("frames 2");
        EXPECT_EQ(read(bot), expected);
        // 8 coins to begin with, 8 spent on hints, 3 earned by answers, 3 by the advert.
        EXPECT_EQ(bot.Value("get SeccionesManager.jugador")["coins"], 6);
        EXPECT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
        EXPECT_EQ(game->Quit(), 0);
    }
    {
        auto game = Start("2026-12-24", 6, withCatalog);
        QuizBot bot(*game);
        bot.ToMenu();
        EXPECT_EQ(read(bot), expected);
        // The panel shows them: row 9 is the first kind (Plain), row 19 the right answers.
        bot.Must("press Estadisticas.Mostrar");
        EXPECT_EQ(bot.Value("get Estadisticas.txtValores[1]")["text"], "3");
        EXPECT_EQ(bot.Value("get Estadisticas.txtValores[9]")["text"], "3");
        EXPECT_EQ(bot.Value("get Estadisticas.txtValores[18]")["text"], "3");
        EXPECT_EQ(bot.Value("get Estadisticas.txtValores[19]")["text"], "1");
        EXPECT_EQ(bot.Value("get Estadisticas.txtValores[0]")["text"], "");
        EXPECT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
        EXPECT_EQ(game->Quit(), 0);
    }
    // A damaged file: set aside with a warning, and the game plays on, counting anew.
    const fs::path file = data / "estadisticas.json";
    Store(file, "{\"correctas\": 3, \"incorrectas\"");
    {
        auto game = Start("2026-12-25", 7, withCatalog);
        QuizBot bot(*game);
        bot.ToMenu();
        const std::string log = bot.Must("log");
        // Set aside like every stored file of the game's.
        EXPECT_NE(log.find("warning: The statistics " + file.string() + " is damaged ("),
                  std::string::npos)
            << log;
        EXPECT_EQ(Load(data / "estadisticas.json.corrupt-1"), "{\"correctas\": 3, \"incorrectas\"");
        EXPECT_EQ(bot.Value("get Estadisticas.correctas"), 0);
        EXPECT_EQ(bot.Value("get Estadisticas.diasJugados"), 1);
        bot.OpenLevel(1, 1);
        bot.OpenQuiz(3);
        bot.Must("type BEAD");
        bot.Must("wait 1.3");
        EXPECT_EQ(bot.Value("get Estadisticas.correctas"), 1);
        EXPECT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
        EXPECT_EQ(game->Quit(), 0);
    }
    crossbar::Estadisticas::Cuentas anew;
    std::string error;
    ASSERT_TRUE(crossbar::Estadisticas::Leer(Load(file), anew, error)) << error;
    EXPECT_EQ(anew.correctas, 1);
    EXPECT_EQ(anew.ultimoDia, "2026-12-25");
}

TEST_F(Played, AClockSetBackNeverOffersOrPaysADayAgainNorBreaksTheStreak) {
    crossbar::PlayerData player;
    player.aciertos = 30;
    player.coins = 5;
    fs::create_directories(data);
    Store(data / "player.kvd", crossbar::nrbf::WritePlayerData(player));
    auto game = Start("2027-03-01");
    QuizBot bot(*game);
    bot.ToMenu();
    auto solve = [&bot] {
        OpenDaily(bot);
        bot.Must(bot.TypeAllButLast());
        bot.Must("wait 1.5");
        bot.Must("press GameManager.IrEscena 1");
        bot.Must("wait-screen 1");
        // The menu's panels settle before the next press.
        bot.Must("wait 1");
    };
    for (const char* day : {"2027-03-01", "2027-03-02", "2027-03-03"}) {
        bot.Must(std::string("date ") + day);
        // The card looks at the date once a second.
        bot.Must("wait 1.1");
        solve();
    }
    ASSERT_EQ(bot.Value("get Estadisticas.rachaActual"), 3)
        << ::testing::PrintToString(bot.failures);
    const json solved = bot.Player();
    EXPECT_EQ(solved["aciertos"], 33);
    EXPECT_EQ(solved["coins"], 11);

    // The clock goes back: the days already solved, and one before them all,
    // are done; nothing opens, nothing is paid, the streak stands.
    for (const char* day : {"2027-03-02", "2027-03-01", "2027-02-27"}) {
        SCOPED_TRACE(day);
        bot.Must(std::string("date ") + day);
        bot.Must("wait 1.1");
        EXPECT_EQ(bot.Value("get TarjetaDiario.boton")["interactable"], false);
        bot.Must("press SeccionesManager.CargarDiario");
        bot.Must("wait 1");
        EXPECT_EQ(bot.Screen(), 1);
        EXPECT_EQ(bot.Player(), solved);
        EXPECT_EQ(bot.Value("get Estadisticas.rachaActual"), 3);
    }
    // Back on the next day, the streak goes on.
    bot.Must("date 2027-03-04");
    bot.Must("wait 1.1");
    EXPECT_EQ(bot.Value("get TarjetaDiario.boton")["interactable"], true);
    solve();
    EXPECT_EQ(bot.Value("get Estadisticas.rachaActual"), 4);
    EXPECT_EQ(bot.Player()["aciertos"], 34);
    EXPECT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
    EXPECT_EQ(game->Quit(), 0);
}

TEST_F(Played, TheDailyQuizsCountsStopAtTheTopOfTheirRange) {
    // 2,147,483,647 answers and coins, and a streak as long, ending yesterday.
    crossbar::PlayerData player;
    player.aciertos = INT32_MAX;
    player.coins = INT32_MAX;
    fs::create_directories(data);
    Store(data / "player.kvd", crossbar::nrbf::WritePlayerData(player));
    Store(data / "preferences.json", crossbar::test::DecidedPreferences());
    crossbar::Estadisticas::Cuentas stats;
    stats.diarioFecha = "2027-03-01";
    stats.diarioRacha = INT32_MAX;
    stats.diarioMejor = INT32_MAX;
    Store(data / "estadisticas.json", crossbar::Estadisticas::Escribir(stats));
    auto game = Start("2027-03-02");
    QuizBot bot(*game);
    bot.ToMenu();
    OpenDaily(bot);
    bot.Must(bot.TypeAllButLast());
    bot.Must("wait 1.5");
    EXPECT_EQ(bot.Value("get GameManager.txtDiario")["text"],
              "Daily quiz solved! Streak 2147483647");
    EXPECT_EQ(bot.Value("get Estadisticas.rachaActual"), INT32_MAX);
    EXPECT_EQ(bot.Value("get Estadisticas.rachaMejor"), INT32_MAX);
    EXPECT_EQ(bot.Player()["aciertos"], INT32_MAX);
    EXPECT_EQ(bot.Player()["coins"], 15);
    EXPECT_TRUE(bot.failures.empty()) << ::testing::PrintToString(bot.failures);
    EXPECT_EQ(game->Quit(), 0);
    auto stored = crossbar::nrbf::ReadPlayerData(Load(data / "player.kvd"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->aciertos, INT32_MAX);
    EXPECT_EQ(stored->coins, 15);
}
