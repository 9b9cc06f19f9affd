// What a backup holds of the saves, and what a restore does with them: the
// saves there were set aside, the backup's written, the progress preferences
// set and the device's own kept; and a backup refused for any fault of its
// entries leaves every file and preference as it was.
#include "game/settings/CopiaSeguridad.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/MemoryPreferences.h"
#include "engine/services/Services.h"
#include "game/stats/Estadisticas.h"
#include "game/storage/Nrbf.h"
#include "game/storage/PlayerData.h"
#include "tests/storage/StorageFiles.h"

namespace {

using crossbar::CopiaSeguridad;
using crossbar::backup::Entry;
namespace backup = crossbar::backup;

// There is no slash at the end, and the saves are joined to it in two ways. The player and the
// statistics add "/player.kvd" and lie inside the folder, while a level adds "Logos1.kvd" bare and
// so lies beside it, as ".../filesLogos1.kvd". The entries of a backup carry neither form, just
// "player.kvd" and "Logos1.kvd".
const std::string kData = "/home/p/.local/share/crossbar/files";

// Built by the game's own writer, so the bytes are a well-formed player until a test damages them.
std::string PlayerFile(std::int32_t aciertos, std::int32_t coins) {
    crossbar::PlayerData p;
    p.aciertos = aciertos;
    p.coins = coins;
    return crossbar::nrbf::WritePlayerData(p);
}

std::string Progress(const std::vector<std::string>& lista) {
    return crossbar::nrbf::WriteStringArray(lista);
}

// Gives each test its own stored files, preferences and log. The preferences and the statistics
// are reached through global state, so SetUp and TearDown have to put that state in place and
// clear it again.
class CopiaSeguridadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Services::Install(&prefs);
        // The statistics are kept in statics that outlive a test, so figures read by an earlier
        // one would otherwise still be there.
        crossbar::Estadisticas::ResetStatics();
    }
    void TearDown() override {
        // Services was given a pointer to a member of this fixture, which must not stay installed
        // once the fixture is destroyed. The cast gives the null pointer the type of the service
        // being taken out.
        engine::Services::Install(static_cast<engine::Preferences*>(nullptr));
        crossbar::Estadisticas::ResetStatics();
    }

    // A player with two levels begun, statistics and decided preferences.
    void Played() {
        files->files[kData + "/player.kvd"] = PlayerFile(3, 9);
        files->files[kData + "Logos1.kvd"] = Progress({"A*", "B*", "C"});
        files->files[kData + "Emojis.kvd"] = Progress({"X*"});
        crossbar::Estadisticas::Cuentas c;
        c.correctas = 4;
        c.ultimoDia = "2026-12-23";
        files->files[kData + "/estadisticas.json"] = crossbar::Estadisticas::Escribir(c);
        // Two kinds are mixed here: gdpr, idioma and silencio belong to the device and must stay
        // out of a backup, while jugador2020, secLogos and diarioFecha are progress and must be in
        // it.
        prefs.SetInt("gdpr", 1);
        prefs.SetString("idioma", "localizedText_fr.json");
        prefs.SetInt("silencio", 1);
        prefs.SetInt("jugador2020", 2);
        prefs.SetInt("secLogos", 1);
        prefs.SetString("diarioFecha", "2026-12-22");
    }

    // Makes a backup of the present saves. A fatal ASSERT cannot be used in a function that
    // returns a value, so a failure is recorded and the caller goes on with an empty text.
    std::string Made() {
        std::string error;
        std::optional<std::string> made = CopiaSeguridad::Hacer(error);
        EXPECT_TRUE(made) << error;
        return made.value_or("");
    }

    storage_test::InstalledFiles files;
    engine::MemoryPreferences prefs;
    engine::LogCapture log;
};

TEST_F(CopiaSeguridadTest, HoldsEverySaveThereIsAndTheProgressPreferencesAlone) {
    Played();
    std::string error;
    auto entries = backup::Read(Made(), error);
    ASSERT_TRUE(entries) << error;
    std::vector<std::string> names;
    for (const Entry& e : *entries)
        names.push_back(e.name);
    // The player, the levels in the level table's order, the statistics,
    // then the preferences.
    EXPECT_EQ(names, (std::vector<std::string>{"player.kvd", "Logos1.kvd", "Emojis.kvd",
                                               "estadisticas.json", "preferences.json"}));
    EXPECT_EQ((*entries)[0].bytes, files->files[kData + "/player.kvd"]);
    EXPECT_EQ((*entries)[1].bytes, files->files[kData + "Logos1.kvd"]);
    // Entry 4 is preferences.json, by the order checked above.
    const nlohmann::json p = nlohmann::json::parse((*entries)[4].bytes);
    EXPECT_EQ(p["jugador2020"], 2);
    EXPECT_EQ(p["secLogos"], 1);
    EXPECT_EQ(p["diarioFecha"], "2026-12-22");
    EXPECT_EQ(p["voto"], 0);  // never written: as it reads
    for (const char* own : {"gdpr", "gdprRechazo", "idioma", "silencio"})
        EXPECT_FALSE(p.contains(own)) << own;
    // The same saves make the same bytes.
    EXPECT_EQ(Made(), Made());
}

TEST_F(CopiaSeguridadTest, LeavesOutADamagedSaveWithAWarning) {
    Played();
    // The damaged save costs no more than itself: Hacer must still succeed with the remaining
    // entries.
    files->files[kData + "Logos1.kvd"] = "not a list";
    std::string error;
    auto entries = backup::Read(Made(), error);
    ASSERT_TRUE(entries) << error;
    for (const Entry& e : *entries)
        EXPECT_NE(e.name, "Logos1.kvd");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "The backup leaves out " + kData + "Logos1.kvd (not a list"));
}

TEST_F(CopiaSeguridadTest, ARestoreSetsTheSavesAsideThenWritesTheBackupsAndKeepsTheDevicesOwn) {
    Played();
    const std::string made = Made();
    // A copy, taken while the files are still those the backup was made from; the changes below
    // must not reach it.
    const auto before = files->files;
    // Another device's progress: more levels, other preferences.
    files->files[kData + "/player.kvd"] = PlayerFile(40, 2);
    files->files[kData + "Logos2.kvd"] = Progress({"Q*"});
    // With this file gone, the restore has to create one where there is nothing to set aside.
    files->files.erase(kData + "Emojis.kvd");
    prefs.SetInt("jugador2020", 1);
    // Played never sets secJug, so the backup carries it as 0, and the restore must bring this 1
    // back to 0 instead of leaving it alone.
    prefs.SetInt("secJug", 1);
    prefs.SetString("idioma", "localizedText_de.json");
    prefs.SetInt("gdpr", 0);

    std::string error;
    ASSERT_TRUE(CopiaSeguridad::Restaurar(made, error)) << error;
    for (const char* name : {"/player.kvd", "Logos1.kvd", "Emojis.kvd", "/estadisticas.json"})
        EXPECT_EQ(files->files[kData + name], before.at(kData + name)) << name;
    // What the backup does not hold is set aside, as every save there was.
    EXPECT_FALSE(files->files.count(kData + "Logos2.kvd"));
    EXPECT_EQ(files->files[kData + "Logos2.kvd.corrupt-1"], Progress({"Q*"}));
    // The player with 40 and 2 was moved before the backup's player, with 3 and 9, was written to
    // the same path.
    EXPECT_EQ(files->files[kData + "/player.kvd.corrupt-1"], PlayerFile(40, 2));
    EXPECT_EQ(prefs.GetInt("jugador2020"), 2);
    EXPECT_EQ(prefs.GetInt("secJug"), 0);
    // The consent and the language stay the device's.
    EXPECT_EQ(prefs.GetString("idioma"), "localizedText_de.json");
    EXPECT_EQ(prefs.GetInt("gdpr"), 0);
    // The statistics are read anew from the restored file.
    EXPECT_EQ(crossbar::Estadisticas::Datos().correctas, 4);
    // And a backup of what was restored is the very backup.
    EXPECT_EQ(Made(), made);
}

TEST_F(CopiaSeguridadTest, ABackupWithAnyEntryItCannotRestoreChangesNothing) {
    Played();
    const std::string good = Made();
    std::string unused;
    const std::vector<Entry> entries = backup::Read(good, unused).value();
    // Each case changes a fresh copy of the good entries, so faults do not pile up. Writing the
    // result anew with backup::Write gives a whole backup around the faulty entry, so the refusal
    // comes from the entry itself; the cut file at the end of the list is the case that reaches
    // the checksum.
    auto with = [&](std::function<void(std::vector<Entry>&)> change) {
        std::vector<Entry> e = entries;
        change(e);
        return backup::Write(e);
    };
    // Returns a reference into the vector, so a case can assign to the bytes or append to them in
    // place. The explicit return type is needed: without it the lambda would return a copy and the
    // change would be lost.
    auto entry = [](std::vector<Entry>& e, const std::string& name) -> std::string& {
        for (Entry& x : e)
            if (x.name == name) return x.bytes;
        ADD_FAILURE() << "no entry " << name;
        return e[0].bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        // A part of the expected message, not the whole of it.
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a file that is none of the saves", with([](auto& e) {
             // The faulty entry comes after the good ones, so a restore that wrote entries as it
             // checked them would already have changed files by the time it got here.
             e.push_back({"notes.txt", "hello"});
         }),
         "none of the game's saves"},
        {"a level file of no level", with([](auto& e) {
             e.push_back({"Logos99.kvd", ""});
         }),
         "none of the game's saves"},
        {"the folder's lock", with([](auto& e) {
             // DataFolderLock keeps its lock under this name inside the data folder, so a backup
             // must not be able to put a file there.
             e.push_back({"crossbar.lock", ""});
         }),
         "none of the game's saves"},
        {"a damaged player", with([&](auto& e) { entry(e, "player.kvd") = "not a player"; }),
         "not a stored player"},
        {"a player file too large",
         with([&](auto& e) { entry(e, "player.kvd").append(5000, '\0'); }), "larger than"},
        {"a damaged level", with([&](auto& e) { entry(e, "Logos1.kvd").pop_back(); }),
         "not a list of answers"},
        {"damaged statistics", with([&](auto& e) { entry(e, "estadisticas.json") = "[1]"; }),
         "estadisticas.json"},
        {"preferences that are no object",
         with([&](auto& e) { entry(e, "preferences.json") = "[]"; }), "not an object"},
        {"the consent among the preferences",
         with([&](auto& e) { entry(e, "preferences.json") = R"({"gdpr":1})"; }),
         "gdpr, which a backup never carries"},
        {"a text where a number belongs",
         with([&](auto& e) { entry(e, "preferences.json") = R"({"voto":"1"})"; }),
         "voto is not a 32-bit integer"},
        {"a number past 32 bits",
         with([&](auto& e) { entry(e, "preferences.json") = R"({"voto":2147483648})"; }),
         "voto is not a 32-bit integer"},
        {"a number where a text belongs",
         with([&](auto& e) { entry(e, "preferences.json") = R"({"diarioFecha":3})"; }),
         "diarioFecha is not a text"},
        {"a cut file", good.substr(0, good.size() - 1), "checksum"},
    };
    // The largest 32-bit integers are taken.
    std::string error;
    // Comprobar judges a backup without restoring it: voto must still read 0 in the loop below,
    // although 2147483647 is accepted here. One more, 2147483648, is among the refused cases.
    EXPECT_TRUE(CopiaSeguridad::Comprobar(
        with([&](auto& e) { entry(e, "preferences.json") = R"({"voto":2147483647})"; }), error))
        << error;
    EXPECT_TRUE(CopiaSeguridad::Comprobar(
        with([&](auto& e) { entry(e, "preferences.json") = R"({"voto":-2147483648})"; }), error))
        << error;

    // One snapshot serves the whole loop, since a refused restore leaves nothing behind for the
    // next case.
    const auto filesBefore = files->files;
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(CopiaSeguridad::Restaurar(c.bytes, why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        // Comparing the whole map also catches a save that was set aside, which would show up as
        // an added ".corrupt-1" path.
        EXPECT_EQ(files->files, filesBefore) << c.what;
        EXPECT_EQ(prefs.GetInt("jugador2020"), 2) << c.what;
        EXPECT_EQ(prefs.GetInt("voto"), 0) << c.what;
    }
}

}  // namespace
