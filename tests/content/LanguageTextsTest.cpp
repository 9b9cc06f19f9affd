// Texts the game composes, in each bundled language: one to go reads as the
// singular ("Falta 1", "Ne manca 1"), two and more as the plural; the About
// panel's licences speak the language too.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/services/MemoryFiles.h"
#include "engine/services/MemoryPreferences.h"
#include "engine/services/Services.h"
#include "game/content/CatalogCheck.h"
#include "game/localization/LocalizationManager.h"
#include "game/screens/CartelBloqueo.h"
#include "game/settings/Ajustes.h"

using namespace crossbar;

TEST(LanguageTexts, OneToGoIsSingularAndTheLicencesSpeakEveryLanguage) {
    engine::LogCapture log;
    engine::MemoryFiles files{"/data/files", "/assets"};
    engine::MemoryPreferences prefs;
    engine::Services::Install(&files);
    engine::Services::Install(&prefs);
    LocalizationManager::ResetStatics();
    {
        engine::Engine engine;
        engine.RegisterScreen(0, [](engine::GameObject& canvas) {
            canvas.AddChild("Manager")->AddComponent<LocalizationManager>();
        });
        engine.Start(0);
        engine.Frame(1.0f / 60);
        ASSERT_NE(LocalizationManager::instance, nullptr);
        for (std::string_view name : kLanguageFiles) {
            SCOPED_TRACE(std::string(name));
            std::vector<std::string> faults;
            LanguageFile language = CatalogCheck::ReadLanguageFile(
                std::string(CROSSBAR_ASSETS_DIR) + "/" + std::string(name), faults);
            ASSERT_TRUE(faults.empty());
            LocalizationManager::instance->localizedText = language.items;
            const std::string plural = language.items.at("LOCK_STILL_NEEDED");
            const std::string one = language.items.at("LOCK_STILL_NEEDED_ONE");
            auto with = [&](const std::string& n) {
                std::string text = plural;
                text.replace(text.find("{0}"), 3, n);
                return text;
            };
            // 10 solved of 11 needed: one to go; 9 of 11: two.
            EXPECT_EQ(CartelBloqueo::Faltan(11, 10), one);
            EXPECT_EQ(CartelBloqueo::Faltan(11, 9), with("2"));
            // Never less than one, even past the threshold.
            EXPECT_EQ(CartelBloqueo::Faltan(11, 12), one);
            // The About panel: every word from the file, the licences' names as they are.
            const std::string licences = Ajustes::Licencias();
            EXPECT_EQ(licences.find("Localized text not found"), std::string::npos);
            EXPECT_NE(licences.find(language.items.at("LICENCE_MIT")), std::string::npos);
            EXPECT_NE(licences.find(language.items.at("ABOUT_FULL_TEXTS") + ":"),
                      std::string::npos);
            EXPECT_NE(licences.find("SIL Open Font License 1.1"), std::string::npos);
            if (name != "localizedText_en.json") {
                EXPECT_EQ(licences.find("MIT licence"), std::string::npos);
                EXPECT_EQ(licences.find("The full texts"), std::string::npos);
            }
        }
    }
    LocalizationManager::ResetStatics();
    engine::Services::Clear();
}
