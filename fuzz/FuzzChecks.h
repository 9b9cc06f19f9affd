#pragma once
// What each fuzz target asks of its reader, shared with the test that feeds
// the kept regression inputs (fuzz/regressions/<target>/) to the same
// readers under the normal build. Each check reads one input and returns
// false when the reader broke a promise (what it accepted does not read back
// the same); a crash, hang or sanitizer report is a finding by itself.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/ScriptCommand.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/DiskFiles.h"
#include "engine/services/FilePreferences.h"
#include "game/content/Catalog.h"
#include "game/localization/LocalizationManager.h"
#include "game/puzzle/PistasCompradas.h"
#include "game/stats/Estadisticas.h"
#include "game/storage/Backup.h"
#include "game/storage/Nrbf.h"

namespace crossbar::fuzz {

// Whatever the player file reader accepts survives a write and a second read.
inline bool CheckPlayerFile(std::string_view bytes) {
    auto player = nrbf::ReadPlayerData(bytes);
    if (!player) return true;
    auto again = nrbf::ReadPlayerData(nrbf::WritePlayerData(*player));
    return again && again->aciertos == player->aciertos && again->coins == player->coins;
}

// Whatever the progress file reader accepts survives a write and a second read.
inline bool CheckProgressFile(std::string_view bytes) {
    auto lista = nrbf::ReadStringArray(bytes);
    if (!lista) return true;
    auto again = nrbf::ReadStringArray(nrbf::WriteStringArray(*lista));
    return again && *again == *lista;
}

// What the catalog reader keeps reads again from its own JSON form, cleanly.
inline bool CheckCatalog(std::string_view text) {
    CatalogLoad load = Catalog::Parse(text, "fuzz.json");
    nlohmann::json again;
    for (const auto& name : Data::ListNames()) {
        const auto* list = load.data.List(name);
        if (!list) return false;
        again[std::string(name)] = *list;
    }
    return Catalog::Parse(again.dump(), "again.json").faults == 0;
}

// The language table holds only what the file says: written back as a
// language file, it reads as the same table.
inline bool CheckLanguageFile(std::string_view text) {
    std::map<std::string, std::string> table;
    LocalizationManager::ReadTable(std::string(text), "fuzz.json", table);
    nlohmann::json items = nlohmann::json::array();
    for (const auto& [key, value] : table)
        items.push_back({{"key", key}, {"value", value}});
    std::map<std::string, std::string> again;
    LocalizationManager::ReadTable(nlohmann::json{{"items", items}}.dump(), "again.json", again);
    return again == table;
}

inline const std::string& PreferencesFolder();

inline void RemovePreferencesFolder() {
    std::error_code ec;
    std::filesystem::remove_all(PreferencesFolder(), ec);
}

// A folder of this process's own for the preference store's file, made once
// and removed at exit.
inline const std::string& PreferencesFolder() {
    static const std::string folder = [] {
        const char* base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/crossbar-fuzz-prefs-XXXXXX";
        std::string made = ::mkdtemp(pattern.data()) ? pattern : std::string();
        if (made.empty()) std::abort();  // nowhere to work: the run means nothing
        return made;
    }();
    // Registered once the folder's name is built, so it runs before that is gone.
    static const bool removedAtExit = (std::atexit(RemovePreferencesFolder), true);
    (void)removedAtExit;
    return folder;
}

// The store read from these bytes as its preferences.json, once saved,
// reads back as the same values.
inline bool CheckPreferencesFile(std::string_view bytes) {
    const std::string& folder = PreferencesFolder();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove_all(entry.path(), ec);
    std::string error;
    if (!engine::WriteFileAtomically(folder + "/preferences.json", bytes, error)) std::abort();
    // The store saves through the files service, made once for the run.
    static engine::DiskFiles files(folder, folder);
    engine::FilePreferences store(files);
    engine::PreferenceValues expected = store.Values();
    // A key the file may also hold: setting it saves the whole store.
    const std::string probe = "fuzz-probe";
    std::int32_t next = store.GetInt(probe) == 7 ? 8 : 7;
    store.SetInt(probe, next);
    expected.Set(probe, next);
    engine::FilePreferences again(files);
    return again.Values().All() == expected.All();
}

// Statistics the reader accepts are written and read back the same; what it
// refuses leaves the counts as they were and says why.
inline bool CheckStatisticsFile(std::string_view bytes) {
    Estadisticas::Cuentas c;
    c.correctas = 12345;
    const Estadisticas::Cuentas before = c;
    std::string error;
    if (!Estadisticas::Leer(bytes, c, error)) return c == before && !error.empty();
    Estadisticas::Cuentas again;
    return Estadisticas::Leer(Estadisticas::Escribir(c), again, error) && again == c;
}

// Whatever the bought hints' reader accepts survives a write and a second
// read; what it refuses leaves the hints it held alone, and says why.
inline bool CheckHintsFile(std::string_view bytes) {
    PistasCompradas::Todas t;
    t[{"Antes.kvd", 1}] = {"A", {"A"}, {0}, {}};
    const PistasCompradas::Todas before = t;
    std::string error;
    if (!PistasCompradas::Leer(bytes, t, error)) return t == before && !error.empty();
    PistasCompradas::Todas again;
    return PistasCompradas::Leer(PistasCompradas::Escribir(t), again, error) && again == t;
}

// A backup the reader accepts is exactly what writing its entries gives: no
// byte of it went unchecked. What it refuses says why.
inline bool CheckBackup(std::string_view bytes) {
    std::string error;
    std::optional<std::vector<backup::Entry>> entries = backup::Read(bytes, error);
    if (!entries) return !error.empty();
    return backup::Write(*entries) == bytes;
}

// A command the parser accepts reads the same again from its own words, and
// names what its command needs.
inline bool CheckScriptCommand(std::string_view bytes) {
    std::string line(bytes);
    std::string error;
    std::optional<app::ScriptCommand> c = app::ParseScriptCommand(line, error);
    if (!c) return !error.empty();
    if (c->words.empty() || c->words[0] != c->name) return false;
    std::string joined;
    for (const auto& w : c->words)
        joined += (joined.empty() ? "" : " ") + w;
    std::optional<app::ScriptCommand> again = app::ParseScriptCommand(joined, error);
    if (!again || again->words != c->words) return false;
    if (c->ref) {
        auto ref = app::ParseScriptRef(c->words[1], error);
        if (!ref || ref->cls != c->ref->cls || ref->member != c->ref->member ||
            ref->index != c->ref->index || ref->parents != c->ref->parents)
            return false;
    }
    return true;
}

}  // namespace crossbar::fuzz
