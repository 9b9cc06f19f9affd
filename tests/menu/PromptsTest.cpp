// The section menu's engagement prompts: returning players, days of play, the
// rating prompt with the review flow, and the emoji level for voters.
#include "engine/services/ReviewService.h"
#include "game/screens/Funciones.h"
#include "game/storage/PrefKeys.h"
#include "tests/menu/MenuFixture.h"

using namespace menu_test;
namespace PrefKeys = crossbar::PrefKeys;

TEST_F(MenuTest, TheFirstStartClassifiesThePlayerOnce) {
    // Only a player of whom nothing is stored is new, and given 8 coins: one
    // whose preferences were lost keeps the coins of the player file, and one
    // with solved progress but no player file is no new player either.
    enum Stored { Nothing, PlayerFile, Progress };
    // The solved count is tried on both sides of a limit: 51 gives class 1 with the update panel
    // and no day counted, while 50 gives class 2, no panel and a first day.
    struct Case {
        Stored stored;
        int aciertos;
        int coins;
        int clase;
        int coinsAfter;
        bool update;
        int dias;
    } cases[] = {{PlayerFile, 51, 5, 1, 5, true, 0},
                 {PlayerFile, 50, 15, 2, 15, false, 1},
                 {PlayerFile, 0, 0, 2, 0, false, 1},
                 {Nothing, 0, 0, 2, 8, false, 1},
                 {Progress, 0, 0, 2, 0, false, 1}};
    // The engine is started once, and later cases only load the menu again. Clearing preferences
    // and files is what makes each case a first start.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stored << " " << c.aciertos);
        prefs.Clear();
        files.Contents().clear();
        if (c.stored == PlayerFile) SavePlayer(c.aciertos, c.coins);
        // The asterisk marks a solved entry. No player file is written, so the case shows that
        // progress alone withholds the 8 coins.
        if (c.stored == Progress) SaveLevel("Logos1.kvd", {"A*"});
        OpenMenu();
        EXPECT_EQ(Pref(PrefKeys::jugador2020), c.clase);
        EXPECT_EQ(Value("get SeccionesManager.jugador")["coins"], c.coinsAfter);
        EXPECT_EQ(Value("get SeccionesManager.panelUpdate")["shown"], c.update);
        EXPECT_EQ(Pref(PrefKeys::nConexion), c.dias);
        EXPECT_EQ(Value("get SeccionesManager.panelRate")["shown"], false);
        // The top bar shows the coins the classification left.
        EXPECT_EQ(Value("get SeccionesManager.txtPistas")["text"],
                  std::to_string(c.coinsAfter) + "/15");
    }
}

TEST_F(MenuTest, DaysOfPlayAreCountedByTheDayOfTheMonthUpToThree) {
    // With a class already stored the start does not classify the player and goes on to count
    // days.
    prefs.SetInt(PrefKeys::jugador2020, 2);
    struct Step {
        int month, day;
        int dias;
        int fecha;
    } steps[] = {{1, 3, 1, 3}, {1, 3, 1, 3}, {1, 4, 2, 4}, {1, 10, 3, 10}, {1, 11, 3, 10}};
    // Nothing is cleared between steps, so each builds on the last. The 3rd counts once however
    // often the menu opens, the 4th makes 2 and the 10th makes 3. On the 11th the count is full,
    // so the stored day stays 10 as well.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.day);
        SetDate(2026, s.month, s.day);
        OpenMenu();
        EXPECT_EQ(Pref(PrefKeys::nConexion), s.dias);
        EXPECT_EQ(Pref(PrefKeys::DateTime), s.fecha);
    }
}

TEST_F(MenuTest, TheSameDayOfAnotherMonthIsNoNewDay) {
    prefs.SetInt(PrefKeys::jugador2020, 2);
    SetDate(2026, 1, 3);
    OpenMenu();
    SetDate(2026, 2, 3);
    OpenMenu();
    // The stored day is 3 and the new date is also a 3rd, so the count stays at 1 although a month
    // has passed.
    EXPECT_EQ(Pref(PrefKeys::nConexion), 1);
    // Any different day number counts, even a smaller one: 31 differs from 3 and makes 2, then 1
    // differs from 31 and makes 3.
    SetDate(2026, 1, 31);
    OpenMenu();
    SetDate(2026, 2, 1);
    OpenMenu();
    EXPECT_EQ(Pref(PrefKeys::nConexion), 3);
}

TEST_F(MenuTest, TheRatingPromptShowsOnTheThirdDayWithMoreThan75Solved) {
    for (int solved : {76, 75}) {
        SCOPED_TRACE(solved);
        prefs.Clear();
        prefs.SetInt(PrefKeys::jugador2020, 2);
        // Two days are stored, the last on a 4th, so opening on the 10th brings the count to 3 and
        // the prompt is decided in that same start.
        prefs.SetInt(PrefKeys::nConexion, 2);
        prefs.SetInt(PrefKeys::DateTime, 4);
        SetDate(2026, 1, 10);
        // No player file is saved here, so the total has to come from the solved entries of the
        // level file.
        SaveLevel("Logos1.kvd", Entries(solved, solved));
        OpenMenu();
        EXPECT_EQ(Pref(PrefKeys::nConexion), 3);
        EXPECT_EQ(Value("get SeccionesManager.panelRate")["shown"], solved > 75);
    }
}

TEST_F(MenuTest, TheRatingControlFollowsTheRecordsTotal) {
    prefs.SetInt(PrefKeys::jugador2020, 1);
    // No progress is stored, so the control can take its 76 only from the player file. The prompt
    // stays hidden all the same.
    SavePlayer(76, 0);
    OpenMenu();
    EXPECT_EQ(Value("get SeccionesManager.configRate")["shown"], true);
    EXPECT_EQ(Value("get SeccionesManager.panelRate")["shown"], false);
}

TEST_F(MenuTest, TheReviewFlowHidesThePromptOnlyWhenItsLaunchSucceeds) {
    struct Case {
        const char* name;
        // Sets the outcome the review service will give: a failed request, a failed launch or
        // success.
        std::function<void(engine::ScriptedReview&)> script;
        bool hidden;
        const char* logged;
    } cases[] = {
        {"request error",
         [](engine::ScriptedReview& r) {
             r.ScriptRequestError(engine::ReviewErrorCode::NetworkUnavailable);
         },
         false, "NetworkUnavailable"},
        {"launch error",
         [](engine::ScriptedReview& r) { r.ScriptLaunchError(engine::ReviewErrorCode::Cancelled); },
         false, "Cancelled"},
        {"launch", [](engine::ScriptedReview& r) { r.ScriptOk(); }, true, "LaunchFlow operation: "},
        // A failure none of the codes names is logged as the service gave it.
        {"request error of its own",
         [](engine::ScriptedReview& r) { r.ScriptRequestError("QuotaExceeded"); }, false,
         "QuotaExceeded"},
        {"launch error of its own", [](engine::ScriptedReview& r) { r.ScriptLaunchError("-100"); },
         false, "LaunchFlow operation: LaunchReviewFlow (done, -100)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.Clear();
        prefs.SetInt(PrefKeys::jugador2020, 2);
        // The count is already at three days and 80 quizzes are solved, so the prompt is up before
        // the review flow starts.
        prefs.SetInt(PrefKeys::nConexion, 3);
        SaveLevel("Logos1.kvd", Entries(80, 80));
        OpenMenu();
        ASSERT_EQ(Value("get SeccionesManager.panelRate")["shown"], true);
        // Clearing after the menu has opened leaves only the lines of the review flow to be
        // searched.
        log.Clear();
        c.script(review);
        ASSERT_EQ(Run("press SeccionesManager.UserRating"), "ok");
        // The flow needs frames to advance from the request to the launch and its result.
        ASSERT_EQ(Run("frames 5"), "ok");
        EXPECT_EQ(Value("get SeccionesManager.panelRate")["shown"], !c.hidden);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.logged));
    }
}

TEST_F(MenuTest, AVoteToRateUnlocksTheEmojiLevelForGood) {
    prefs.SetInt(PrefKeys::jugador2020, 2);
    prefs.SetInt(PrefKeys::voto, 1);
    OpenMenu();
    EXPECT_EQ(Value("get SeccionesManager.nivelEmojis")["shown"], true);
    // No days are counted for a voter.
    EXPECT_EQ(Pref(PrefKeys::nConexion), 0);
    // A later vote of 2 must not replace the stored 1, or the level would be hidden at the next
    // opening.
    sm->f->JuegoVotado(2);
    EXPECT_EQ(Pref(PrefKeys::voto), 1);
    OpenMenu();
    EXPECT_EQ(Value("get SeccionesManager.nivelEmojis")["shown"], true);
}

TEST_F(MenuTest, TheNewsControlRecordsTheDismissal) {
    OpenMenu();
    ASSERT_EQ(Run("press SeccionesManager.QuitarNovedad"), "ok");
    EXPECT_EQ(Pref(PrefKeys::novedad), 1);
    // The item disappears at once, without the menu being opened again.
    EXPECT_EQ(Value("get SeccionesManager.novedad[0]")["active"], false);
}

TEST_F(MenuTest, AnAdvertWatchedFromTheMenuGrantsItsCoins) {
    prefs.SetInt(PrefKeys::jugador2020, 2);
    SavePlayer(0, 5);
    OpenMenu();
    // The advert has to be loaded before the button is tapped. The sequence is then tap, accept,
    // reward, close.
    ASSERT_TRUE(ads.FireLoaded());
    ASSERT_EQ(Run("frames 1"), "ok");
    ASSERT_EQ(Run("tap SeccionesManager.botonMas"), "ok");
    EXPECT_EQ(Value("get SeccionesManager.pAnuncio")["shown"], true);
    ASSERT_EQ(Run("press Bonificado.UserChoseToWatchAd"), "ok");
    ASSERT_TRUE(ads.FireReward());
    ASSERT_TRUE(ads.FireClosed());
    ASSERT_EQ(Run("frames 2"), "ok");
    // One advert adds 3 coins: 5 + 3 = 8, well below the full purse of 15, so no limit cuts the
    // reward.
    EXPECT_EQ(Value("get SeccionesManager.jugador")["coins"], 8);
    EXPECT_EQ(Value("get SeccionesManager.txtPistas")["text"], "8/15");
}
