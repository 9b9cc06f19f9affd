/*
 * Tests the helper component that screens call for resetting the game, loading a screen, opening
 * links and storing small choices. The fixture installs in-memory files and preferences and a
 * recording browser, then starts an engine whose screen 0 holds the component with an overlay and
 * a bar. Each test calls methods on that component directly and reads the effects back from the
 * fakes, the scene or the audio history. Where something happens later, frames are run by hand.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/services/MemoryFiles.h"
#include "engine/services/MemoryPreferences.h"
#include "engine/services/RecordingBrowser.h"
#include "engine/services/Services.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/content/LevelTable.h"
#include "game/localization/LocalizationManager.h"
#include "game/screens/Funciones.h"
#include "game/screens/SeccionesManager.h"
#include "game/storage/Player.h"
#include "game/storage/SaveSystem.h"

using namespace crossbar;

namespace {

class FuncionesTest : public ::testing::Test {
protected:
    // The services are installed before Start, so that they are in place when the screen and its
    // components come up. The builder for screen 0 fills in f, overlay and bar.
    void SetUp() override {
        engine::Services::Install(&files);
        engine::Services::Install(&prefs);
        engine::Services::Install(&browser);
        settings.privacyPolicyUrl = "https://crossbar.example/privacy";
        engine::Services::Install(&settings);
        engine.RegisterScreen(0, [this](engine::GameObject& canvas) {
            engine::GameObject* camera = canvas.AddChild("Main Camera");
            camera->AddComponent<engine::AudioSource>("click");
            f = canvas.AddChild("Funciones")->AddComponent<Funciones>();
            f->sonido = camera;
            overlay = canvas.AddChild("Overlay")->AddComponent<engine::Image>();
            overlay->SetOpacity(0);
            overlay->gameObject().SetActive(false);
            bar = canvas.AddChild("Bar")->AddComponent<engine::Slider>();
        });
        engine.RegisterScreen(2, [](engine::GameObject& canvas) { canvas.AddChild("Level"); });
        engine.Start(0);
        // Tests expect an exact number of clicks, so sounds from earlier tests or from starting up
        // must not count.
        engine::Audio::ClearHistory();
    }
    // Services was given pointers to members of this fixture, which are about to be destroyed.
    void TearDown() override { engine::Services::Clear(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(1.0f / 60);
    }

    // Members are destroyed in reverse order, so the engine and its scene go before the services
    // declared above it.
    engine::MemoryFiles files{"/data/files", "/assets"};
    engine::MemoryPreferences prefs;
    engine::RecordingBrowser browser;
    engine::Settings settings;
    engine::Engine engine;
    Funciones* f = nullptr;
    engine::Image* overlay = nullptr;
    engine::Slider* bar = nullptr;
};

}  // namespace

TEST_F(FuncionesTest, ResetDeletesTheLevelFilesAndKeepsTheRest) {
    // Writes one file for each row of the level table, so that the reset has every level to
    // delete.
    for (const LevelRow& row : LevelTable::Rows())
        SaveSystem::SaveAciertos({"ABC*"}, std::string(row.archivo));
    Player player;
    player.coins = 7;
    SaveSystem::SavePlayer(player);
    prefs.SetInt("gdpr", 1);
    std::size_t before = files.Contents().size();
    ASSERT_EQ(before, 30u);  // 29 level files and the player file

    f->ResetearJuego();
    // Of the 30 files 28 are gone. The two survivors are checked by path as well, since the count
    // alone would not show which ones stayed.
    EXPECT_EQ(files.Contents().size(), 2u);
    EXPECT_TRUE(files.Exists("/data/filesEmojis.kvd"));
    EXPECT_TRUE(files.Exists("/data/files/player.kvd"));
    EXPECT_EQ(prefs.GetInt("gdpr"), 1);
    EXPECT_EQ(engine::Audio::PlayCount("click"), 1);
    Frames(1);
    EXPECT_EQ(engine.ShownScreen(), 0);
}

TEST_F(FuncionesTest, LoadingSequenceShowsTheOverlayAndBarUntilTheScreenIsLoaded) {
    engine::LogCapture log;
    f->StartSequence(f->LoadLevel(2, overlay, bar));
    // The sequence runs its first step inside StartSequence: the click and the overlay are there
    // before any frame has run.
    EXPECT_EQ(engine::Audio::PlayCount("click"), 1);
    EXPECT_TRUE(overlay->gameObject().ActiveSelf());
    std::vector<float> values;
    // The bar belongs to screen 0, so it is read only while that screen is shown. The limit of 100
    // samples ends the loop if loading never finishes, and the next check then fails.
    while (engine.ShownScreen() == 0 && values.size() < 100) {
        values.push_back(bar->Value());
        Frames(1);
    }
    EXPECT_EQ(engine.ShownScreen(), 2);
    // With fewer samples the check that the bar never goes back would have little to compare.
    ASSERT_GE(values.size(), 3u);
    EXPECT_FLOAT_EQ(values.front(), 0);
    for (std::size_t i = 1; i < values.size(); ++i)
        EXPECT_GE(values[i], values[i - 1]);
    EXPECT_LE(values.back(), 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Loading the Scene"));
}

TEST_F(FuncionesTest, StringsColoursAndTheTopBar) {
    // The last argument comes first in the result: "37", then the separator, then "900". An empty
    // one still leaves the separator.
    EXPECT_EQ(Funciones::ConstruirString("900", "/", "37"), "37/900");
    EXPECT_EQ(Funciones::ConstruirString("900", "/", ""), "/900");
    engine::Color yellow = Funciones::HexColor("#FFD545");
    // The middle pair D5 is 13 * 16 + 5 = 213.
    EXPECT_FLOAT_EQ(yellow.g, 213.0f / 255);
    EXPECT_EQ(Funciones::HexColor(""), engine::Color::Clear());
    EXPECT_EQ(Funciones::HexColor("not a colour"), engine::Color::Clear());

    Player player;
    player.coins = 7;
    // The static points at a local player here, so it is set back to null before that player goes
    // out of scope.
    SeccionesManager::jugador = &player;
    engine::Label points("900"), coins("/15"), bare("");
    // With false the points go in front of the label's own text, "37" and "/900"; with true they
    // replace it. The coins are put in front of whatever the label holds, so an empty label shows
    // just "7".
    Funciones::CargarPanelSuperior(&points, "37", &coins, false);
    EXPECT_EQ(points.text, "37/900");
    EXPECT_EQ(coins.text, "7/15");
    Funciones::CargarPanelSuperior(&points, "3/20", &bare, true);
    EXPECT_EQ(points.text, "3/20");
    EXPECT_EQ(bare.text, "7");
    SeccionesManager::jugador = nullptr;
}

TEST_F(FuncionesTest, WebPagesOpenOnlyOverHttp) {
    f->Privacidad();
    f->IraLink("https://crossbar.example/news");
    f->IraLink("file:///etc/passwd");
    f->IraLink("javascript:alert(1)");
    // Comparing the whole list shows that the file and javascript links opened nothing.
    EXPECT_EQ(browser.Opened(), (std::vector<std::string>{"https://crossbar.example/privacy",
                                                          "https://crossbar.example/news"}));
}

TEST_F(FuncionesTest, ConsentVotesAndSmallHelpers) {
    engine::GameObject* panel = engine.ScreenRoot().AddChild("GDPR");
    f->SetGDPR(panel);
    EXPECT_EQ(prefs.GetInt("gdpr"), 1);
    EXPECT_FALSE(panel->ActiveSelf());

    // A vote of 2 is not final: the 1 that follows replaces it.
    f->JuegoVotado(2);
    EXPECT_EQ(prefs.GetInt("voto"), 2);
    f->JuegoVotado(1);
    f->JuegoVotado(2);  // a vote of 1 is never replaced
    EXPECT_EQ(prefs.GetInt("voto"), 1);

    engine::Button button;
    f->ChangeInteractable(&button);
    EXPECT_FALSE(button.interactable);
    f->Disabled(panel);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(FuncionesTest, ChangingLanguageDropsTheRegisteredManager) {
    // Clears any manager left by another test, so the instance seen below comes from the object
    // added here.
    LocalizationManager::ResetStatics();
    engine.ScreenRoot().AddChild("Manager")->AddComponent<LocalizationManager>();
    Frames(1);
    ASSERT_NE(LocalizationManager::instance, nullptr);
    f->CambiarIdioma();
    // The static is cleared at once, while the object itself is looked for only after a frame.
    EXPECT_EQ(LocalizationManager::instance, nullptr);
    Frames(1);
    EXPECT_EQ(engine.LongLivedRoot().ChildCount(), 0u);
    LocalizationManager::ResetStatics();
}
