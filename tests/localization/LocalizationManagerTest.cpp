/*
 * Drives the language table inside a running engine, with files and preferences held in memory,
 * and checks what is left after good, empty, missing and malformed files. A test starts screen 0,
 * whose builder adds the managers, loads a file through the registered instance and runs frames
 * until the table is ready. The instance, the editor flag and the installed services are shared by
 * the whole process, so the fixture sets them up and clears them around each test. One test swaps
 * the memory folder for a loopback web server.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/services/CurlWebGet.h"
#include "engine/services/MemoryFiles.h"
#include "engine/services/MemoryPreferences.h"
#include "engine/services/Services.h"
#include "game/localization/LocalizationManager.h"
#include "tests/support/CaseName.h"
#include "tests/support/LoopbackServer.h"

using namespace crossbar;

namespace {

constexpr const char* kFrench =
    R"({"items":[{"key":"CORRECT","value":"Correct !"},{"key":"ESPANA","value":"ESPAGNE"}]})";

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalizationManager::ResetStatics();
        engine::Services::Install(&files);
        engine::Services::Install(&prefs);
        files.Write("/assets/localizedText_fr.json", kFrench);
        files.Write("/assets/empty.json", R"({"items":[]})");
        // The builder reads managers when the screen is built, not here, so a test can change the
        // count before it starts or loads the screen.
        engine.RegisterScreen(0, [this](engine::GameObject& canvas) {
            for (int i = 0; i < managers; ++i)
                canvas.AddChild("Manager" + std::to_string(i))->AddComponent<LocalizationManager>();
        });
    }
    // This runs before the fixture's members are destroyed, so the services are cleared while the
    // objects they were given still exist.
    void TearDown() override {
        engine::Application::SetEditor(false);
        engine::Services::Clear();
        LocalizationManager::ResetStatics();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(1.0f / 60);
    }
    // Loads a file the way the game does, in the editor or on the device.
    LocalizationManager& Load(const std::string& file, bool editor) {
        // The flag chooses between the two ways of reading, so it has to be set before the load.
        engine::Application::SetEditor(editor);
        engine.Start(0);
        // The instance is read after the start because the screen's builder is what creates the
        // manager.
        LocalizationManager& m = *LocalizationManager::instance;
        m.LoadLocalizedText(file);
        Frames(2);
        return m;
    }

    engine::MemoryFiles files{"/data/files", "/assets"};
    engine::MemoryPreferences prefs;
    // Members are destroyed in reverse order, so the engine goes while the files and preferences
    // above it still exist.
    engine::Engine engine;
    engine::LogCapture log;
    int managers = 1;
};

}  // namespace

TEST_F(LocalizationTest, LookupsAreExact) {
    for (bool editor : {true, false}) {
        LocalizationManager& m = Load("localizedText_fr.json", editor);
        ASSERT_TRUE(m.GetIsReady());
        EXPECT_EQ(m.GetLocalizedValue("ESPANA"), "ESPAGNE");
        // Keys are matched by case, and a miss gives this fixed text instead of an empty string or
        // the key.
        EXPECT_EQ(m.GetLocalizedValue("espana"), "Localized text not found");
        EXPECT_EQ(m.GetLocalizedValue("NOPE"), "Localized text not found");
        EXPECT_EQ(LocalizationManager::Lookup("CORRECT"), "Correct !");
    }
}

TEST_F(LocalizationTest, EditorPathLogsWhatItRead) {
    Load("empty.json", true);
    EXPECT_TRUE(LocalizationManager::instance->GetIsReady());
    // What it read, said in words; no bare path.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "ABC"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "/assets/empty.json"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info, "Data loaded, dictionary contains: 0 entries"));
}

TEST_F(LocalizationTest, MissingFileInTheEditorStillEndsReady) {
    LocalizationManager& m = Load("localizedText_xx.json", true);
    EXPECT_TRUE(m.GetIsReady());
    EXPECT_TRUE(m.localizedText.empty());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Cannot find file! namedlocalizedText_xx.json"));
}

TEST_F(LocalizationTest, TheChosenFileIsStoredBeforeItIsRead) {
    engine.Start(0);
    // A device load: the preference is written at once, the table comes later.
    LocalizationManager::instance->LoadLocalizedText("localizedText_fr.json");
    // No frame has run since the call, so the preference must have been written inside it.
    EXPECT_EQ(prefs.GetString("idioma"), "localizedText_fr.json");
}

struct MalformedCase {
    const char* name;
    const char* text;
    // Entries left in the table: those read before the fault are kept.
    std::size_t entries;
};

class MalformedLanguageFile : public LocalizationTest,
                              public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedLanguageFile, EndsReadyWithWhatWasReadAndAnError) {
    files.Write("/assets/bad.json", GetParam().text);
    for (bool editor : {true, false}) {
        // Without this the error logged by the editor pass would also satisfy the check of the
        // device pass.
        log.Clear();
        LocalizationManager& m = Load("bad.json", editor);
        EXPECT_TRUE(m.GetIsReady());
        EXPECT_EQ(m.localizedText.size(), GetParam().entries);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad.json"));
    }
}

// In itemWithoutValue A is stored and B is not, which leaves 1 entry. In repeatedKey both items
// share one entry, so the size is 1 again.
INSTANTIATE_TEST_SUITE_P(
    Localization, MalformedLanguageFile,
    ::testing::Values(
        MalformedCase{"notJson", "{items: oops", 0},
        MalformedCase{"noItems", R"({"entries":[]})", 0},
        MalformedCase{"itemWithoutValue", R"({"items":[{"key":"A","value":"a"},{"key":"B"}]})", 1},
        MalformedCase{"repeatedKey",
                      R"({"items":[{"key":"A","value":"first"},{"key":"A","value":"second"}]})",
                      1}),
    crossbar::support::CaseName{});

TEST_F(LocalizationTest, ASecondManagerIsDestroyedAndTheFirstStays) {
    managers = 2;
    engine.Start(0);
    LocalizationManager* first = LocalizationManager::instance;
    first->LoadLocalizedTextPC("localizedText_fr.json");
    Frames(2);
    EXPECT_EQ(LocalizationManager::instance, first);
    // One child under the long-lived root means the second manager's object is gone, not merely
    // unregistered.
    EXPECT_EQ(engine.LongLivedRoot().ChildCount(), 1u);
    EXPECT_EQ(first->GetLocalizedValue("ESPANA"), "ESPAGNE");

    // Once it goes, the next manager created registers itself.
    engine.Destroy(&first->gameObject());
    // The frame lets the destruction finish before the instance is read; first must not be used
    // from here on.
    Frames(1);
    EXPECT_EQ(LocalizationManager::instance, nullptr);
    managers = 1;
    engine.LoadScreen(0);
    Frames(1);
    EXPECT_NE(LocalizationManager::instance, nullptr);
}

TEST_F(LocalizationTest, TheDevicePathFetchesAddresses) {
    testsupport::LoopbackServer server("/lang/localizedText_fr.json", kFrench);
    engine::CurlWebGet web;
    engine::Services::Install(&web);
    // On the phone the read-only folder is an address.
    engine::MemoryFiles remote{"/data/files", server.Url("/lang")};
    // This takes the place of the fixture's files, so the path built for the language file starts
    // with the server's address.
    engine::Services::Install(&remote);
    engine.Start(0);
    LocalizationManager& m = *LocalizationManager::instance;
    m.LoadLocalizedText("localizedText_fr.json");
    // The transfer runs in real time, not in frame time. The loop ends as soon as the table is
    // ready and gives up after 2000 rounds, at least 4 seconds of sleep.
    for (int i = 0; i < 2000 && !m.GetIsReady(); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(m.GetIsReady());
    EXPECT_EQ(m.GetLocalizedValue("ESPANA"), "ESPAGNE");
}

TEST_F(LocalizationTest, OfferCountdownRunsOnTheRegisteredManager) {
    engine.Start(0);
    Frames(60);
    // Sixty frames of 1/60 s take one second off a countdown of 120; the tolerance absorbs the
    // rounding of the summed steps.
    EXPECT_NEAR(LocalizationManager::contador, 119, 0.01);
    EXPECT_FALSE(LocalizationManager::botonMas);
}
