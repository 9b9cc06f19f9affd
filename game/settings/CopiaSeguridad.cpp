/*
 * Packs the saves and the progress preferences into one block of bytes, and puts such a block
 * back. Guardados() ties an entry's name to its path and its kind, and making, checking and
 * restoring all walk that list. Rechazo runs the game's own readers over the bytes, both when a
 * save is packed and when an entry is checked. Restoring depends on its order: check all entries,
 * move the present saves aside, write the files, set the preferences, forget the cached
 * statistics, and only then open the menu anew, which would otherwise show the old counts.
 */
#include "game/settings/CopiaSeguridad.h"

#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/FileLimits.h"
#include "engine/services/Files.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"
#include "game/content/LevelTable.h"
#include "game/stats/Estadisticas.h"
#include "game/storage/Nrbf.h"
#include "game/storage/PrefKeys.h"
#include "game/storage/SaveSystem.h"

namespace crossbar {
namespace {

constexpr std::string_view kJugador = "player.kvd";
constexpr std::string_view kEstadisticas = "estadisticas.json";
// Not in Guardados(), since the preferences are read and set through their store and not as a
// file; Hacer, Comprobar and Restaurar each treat this name apart.
constexpr std::string_view kPreferencias = "preferences.json";

// Chooses the size limit in Limite and the reader in Rechazo. A new kind needs a case in both, or
// its files are refused.
enum class Tipo { Jugador, Progreso, Estadisticas };

// A save a backup carries: its entry's name, where it lies, its kind.
struct Guardado {
    std::string nombre;
    std::string ruta;
    Tipo tipo;
};

// Every save a backup may carry, in the order a backup holds them.
std::vector<Guardado> Guardados() {
    std::vector<Guardado> out;
    out.push_back({std::string(kJugador), SaveSystem::PlayerPath(), Tipo::Jugador});
    for (const LevelRow& row : LevelTable::Rows()) {
        // The level's file name serves twice: as the entry's name in the backup and as the key to
        // its path.
        const std::string archivo(row.archivo);
        out.push_back({archivo, SaveSystem::AciertosPath(archivo), Tipo::Progreso});
    }
    out.push_back({std::string(kEstadisticas),
                   engine::Services::FileSystem().DataPath() + "/" + std::string(kEstadisticas),
                   Tipo::Estadisticas});
    return out;
}

std::size_t Limite(Tipo tipo) {
    switch (tipo) {
        case Tipo::Jugador:
            return engine::file_limits::kPlayer;
        case Tipo::Progreso:
            return engine::file_limits::kProgress;
        case Tipo::Estadisticas:
            return engine::file_limits::kStatistics;
    }
    // Reached only by a value outside the enum; a limit of 0 makes Rechazo refuse any bytes at
    // all.
    return 0;
}

// Why the reader of the kind refuses the bytes; empty when it takes them.
std::string Rechazo(Tipo tipo, const std::string& bytes) {
    // The size comes before the parsing, so a reader never works through an oversized entry. Hacer
    // has already read under the same limit, but the entries Comprobar passes come out of a backup
    // and are measured here.
    if (bytes.size() > Limite(tipo)) return "larger than such a file can be";
    switch (tipo) {
        case Tipo::Jugador:
            // What the readers return is thrown away; only whether they accept the bytes matters.
            return nrbf::ReadPlayerData(bytes) ? "" : "not a stored player";
        case Tipo::Progreso:
            return nrbf::ReadStringArray(bytes) ? "" : "not a list of answers";
        case Tipo::Estadisticas: {
            // Scratch counts: Leer needs somewhere to put its result, and the live statistics must
            // not change during a check.
            Estadisticas::Cuentas cuentas;
            std::string error;
            return Estadisticas::Leer(bytes, cuentas, error) ? "" : error;
        }
    }
    return "of no known kind";
}

bool Contiene(const std::vector<std::string_view>& claves, const std::string& clave) {
    for (std::string_view c : claves)
        if (c == clave) return true;
    return false;
}

// The progress preferences as the backup keeps them: every key, written or
// not, so that the same progress always gives the same bytes.
std::string PreferenciasEscritas() {
    // The default nlohmann object keeps its keys sorted, so the order of the two loops does not
    // show in the text.
    nlohmann::json j = nlohmann::json::object();
    engine::Preferences& prefs = engine::Services::Prefs();
    for (std::string_view clave : CopiaSeguridad::ClavesEnteras())
        j[std::string(clave)] = prefs.GetInt(std::string(clave));
    for (std::string_view clave : CopiaSeguridad::ClavesTexto())
        j[std::string(clave)] = prefs.GetString(std::string(clave));
    return j.dump();
}

// Why the preferences entry cannot be restored; empty when it can.
std::string RechazoPreferencias(const std::string& bytes) {
    if (bytes.size() > engine::file_limits::kPreferences) return "larger than such a file can be";
    // With exceptions off, bad syntax gives a discarded value, which is no object either, so the
    // next test catches both broken text and JSON of another shape.
    const nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
    if (!j.is_object()) return "not an object of preferences";
    // A key outside the two lists refuses the whole entry, while a listed key that is absent is
    // accepted and gets its default in AplicarPreferencias.
    for (const auto& [clave, valor] : j.items()) {
        if (Contiene(CopiaSeguridad::ClavesEnteras(), clave)) {
            // The type is tested first because get would throw on a text. 1.0 is a float and fails
            // here; 2147483648 is an integer but one above the range, so it is refused before
            // AplicarPreferencias would narrow it.
            if (!valor.is_number_integer() ||
                valor.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                valor.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
                return clave + " is not a 32-bit integer";
        } else if (Contiene(CopiaSeguridad::ClavesTexto(), clave)) {
            if (!valor.is_string()) return clave + " is not a text";
        } else {
            // The consent, the language and the sound are the device's own.
            return "it holds " + clave + ", which a backup never carries";
        }
    }
    return "";
}

// Expects bytes that RechazoPreferencias has accepted, since the types of the values are not
// tested again.
void AplicarPreferencias(const std::string& bytes) {
    const nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
    engine::Preferences& prefs = engine::Services::Prefs();
    // Only what changes is written (each write saves the store whole); a key
    // the backup does not name reads as never written.
    for (std::string_view c : CopiaSeguridad::ClavesEnteras()) {
        const std::string clave(c);
        // The contains test must stay: operator[] on a const object does not insert and must not
        // be used with an absent key.
        const std::int32_t valor = j.contains(clave) ? j[clave].get<std::int32_t>() : 0;
        const std::int32_t antes = prefs.GetInt(clave);
        if (antes == valor) continue;
        engine::Log::Info("Restoring a backup: preference " + clave + " was " +
                          std::to_string(antes) + ", now " + std::to_string(valor));
        prefs.SetInt(clave, valor);
    }
    for (std::string_view c : CopiaSeguridad::ClavesTexto()) {
        const std::string clave(c);
        const std::string valor = j.contains(clave) ? j[clave].get<std::string>() : "";
        const std::string antes = prefs.GetString(clave);
        if (antes == valor) continue;
        engine::Log::Info("Restoring a backup: preference " + clave + " was \"" + antes +
                          "\", now \"" + valor + "\"");
        prefs.SetString(clave, valor);
    }
}

// Whether `ruta` lies among the saves: in the data folder, or beside it under
// a name that begins with the folder's own (where the level files lie).
bool EntreLosGuardados(const std::string& ruta) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // weakly_canonical resolves links and ".." in the part of a path that exists and accepts a
    // tail that does not, as a new backup file has no path on disk yet.
    const fs::path datos = fs::weakly_canonical(engine::Services::FileSystem().DataPath(), ec);
    if (ec) return false;
    const fs::path destino = fs::weakly_canonical(fs::absolute(ruta, ec), ec);
    if (ec) return false;
    // Climbs from the target to the root: with the data in /d/game, /d/game/a/b passes /d/game/a
    // and then matches. The root is its own parent, so without the root_path test the loop would
    // not end.
    for (fs::path p = destino; !p.empty() && p != p.root_path(); p = p.parent_path())
        if (p == datos) return true;
    const std::string nombre = destino.filename().string();
    // With the data in /d/game, /d/gameLogos1.kvd is refused and /d/other.backup is allowed;
    // /d/game.backup is refused too, for its first letters. rfind with position 0 tests only the
    // beginning of the name.
    return destino.parent_path() == datos.parent_path() &&
           nombre.rfind(datos.filename().string(), 0) == 0;
}

}  // namespace

// This list decides both what is written and what a restore accepts. Taking a key out makes
// backups that name it refused; adding one makes a restore of a backup without it set that key to
// 0.
const std::vector<std::string_view>& CopiaSeguridad::ClavesEnteras() {
    static const std::vector<std::string_view> kClaves = {
        PrefKeys::tutPistas,   PrefKeys::jugador2020, PrefKeys::nConexion, PrefKeys::DateTime,
        PrefKeys::voto,        PrefKeys::novedad,     PrefKeys::secLogos,  PrefKeys::secJug,
        PrefKeys::secPreg,     PrefKeys::secSele,     PrefKeys::secMix,    PrefKeys::secEquipos,
        PrefKeys::diarioRacha, PrefKeys::diarioMejor};
    return kClaves;
}

// Kept apart from the integers because the check, the default and the store's calls differ by
// type.
const std::vector<std::string_view>& CopiaSeguridad::ClavesTexto() {
    static const std::vector<std::string_view> kClaves = {PrefKeys::diarioFecha};
    return kClaves;
}

// A save left out here is missing after a restore as well: Restaurar moves the present one aside
// and has no entry to write in its place.
std::optional<std::string> CopiaSeguridad::Hacer(std::string& error) {
    engine::Files& files = engine::Services::FileSystem();
    std::vector<backup::Entry> entradas;
    for (const Guardado& g : Guardados()) {
        if (!files.Exists(g.ruta)) continue;
        engine::ReadFault fault = engine::ReadFault::None;
        std::optional<std::string> bytes = files.Read(g.ruta, Limite(g.tipo), &fault);
        // A failed read also gives a reason, so the bytes are dereferenced below only when they
        // are there.
        std::string rechazo = bytes ? Rechazo(g.tipo, *bytes) : "it cannot be read";
        if (!rechazo.empty()) {
            engine::Log::Warning("The backup leaves out " + g.ruta + " (" + rechazo + ")");
            continue;
        }
        entradas.push_back({g.nombre, std::move(*bytes)});
    }
    entradas.push_back({std::string(kPreferencias), PreferenciasEscritas()});
    std::size_t total = 0;
    // Each entry counts its name, its bytes and 5 more: "player.kvd" (10) with 100 bytes adds 115.
    for (const backup::Entry& e : entradas)
        total += e.name.size() + e.bytes.size() + 5;
    if (total > backup::kMaxBytes - 64) {
        error = "the saves are too large for a backup (" + std::to_string(total) + " bytes)";
        return std::nullopt;
    }
    return backup::Write(entradas);
}

// No particular entry is required, so a backup made when few saves existed passes. The first entry
// refused ends the check, and its reason becomes the error.
std::optional<std::vector<backup::Entry>> CopiaSeguridad::Comprobar(std::string_view bytes,
                                                                    std::string& error) {
    std::optional<std::vector<backup::Entry>> entradas = backup::Read(bytes, error);
    if (!entradas) return std::nullopt;
    const std::vector<Guardado> guardados = Guardados();
    for (const backup::Entry& e : *entradas) {
        std::string rechazo;
        if (e.name == kPreferencias) {
            rechazo = RechazoPreferencias(e.bytes);
        } else {
            const Guardado* g = nullptr;
            for (const Guardado& c : guardados)
                if (c.nombre == e.name) g = &c;
            // A name is only matched against the list and never used as a path; the path written
            // to comes from Guardados().
            if (!g) {
                error = "the backup holds " + e.name + ", which is none of the game's saves";
                return std::nullopt;
            }
            rechazo = Rechazo(g->tipo, e.bytes);
        }
        if (!rechazo.empty()) {
            error = "the backup is damaged (" + e.name + ": " + rechazo + ")";
            return std::nullopt;
        }
    }
    return entradas;
}

bool CopiaSeguridad::Restaurar(std::string_view bytes, std::string& error) {
    std::optional<std::vector<backup::Entry>> entradas = Comprobar(bytes, error);
    if (!entradas) {
        engine::Log::Warning("The backup was refused: " + error + "; nothing was changed");
        return false;
    }
    engine::Files& files = engine::Services::FileSystem();
    const std::vector<Guardado> guardados = Guardados();
    // Every save there is now goes aside first, so that nothing of it is lost
    // and no file the backup does not hold stays to mix with it.
    for (const Guardado& g : guardados) {
        // A save that does not exist yet has nothing to keep and is no failure.
        if (!files.Exists(g.ruta)) continue;
        std::optional<std::string> aparte = files.SetAside(g.ruta);
        if (!aparte) {
            error = "the save " + g.ruta + " could not be set aside; the restore stopped there";
            engine::Log::Warning("Restoring a backup: " + error);
            return false;
        }
        engine::Log::Info("Restoring a backup: " + g.ruta + " kept as " + *aparte);
    }
    for (const backup::Entry& e : *entradas) {
        if (e.name == kPreferencias) continue;
        // Comprobar has already found each of these names in the same list, so every entry that
        // gets here has a path.
        for (const Guardado& g : guardados) {
            if (g.nombre != e.name) continue;
            if (!files.Write(g.ruta, e.bytes)) {
                error = "the save " + g.ruta + " could not be written; the restore stopped there";
                engine::Log::Warning("Restoring a backup: " + error);
                return false;
            }
        }
    }
    // The preferences follow the last file, so a restore that stopped above leaves them as they
    // were. A backup without this entry leaves them alone too.
    for (const backup::Entry& e : *entradas)
        if (e.name == kPreferencias) AplicarPreferencias(e.bytes);
    // The counts are read again from the restored file at their next use.
    Estadisticas::ResetStatics();
    // The number includes the preferences: three saves and the preferences are logged as 4 files.
    engine::Log::Info("Restored a backup of " + std::to_string(entradas->size()) + " files");
    // The menu reads every save when it starts: a menu or a later screen is
    // opened anew as the menu. The start-up screen reads them on its way there.
    if (engine::Engine::HasCurrent() && engine::Engine::Current().ShownScreen() >= 1)
        engine::Engine::Current().LoadScreen(1);
    return true;
}

bool CopiaSeguridad::GuardarEn(const std::string& ruta, std::string& error) {
    if (ruta.empty()) {
        error = "no file named";
        return false;
    }
    // Tested before Hacer runs, because a backup written over a save would replace the very
    // progress it is meant to keep.
    if (EntreLosGuardados(ruta)) {
        error = "a backup is never written among the saves: " + ruta;
        return false;
    }
    std::optional<std::string> bytes = Hacer(error);
    // Hacer has filled in the error, which goes to the caller unchanged.
    if (!bytes) return false;
    std::string why;
    if (!engine::WriteFileAtomically(ruta, *bytes, why, engine::ExistingTarget::OnlyARegularFile)) {
        error = "the backup could not be written (" + why + ")";
        return false;
    }
    engine::Log::Info("Backed up the progress to " + ruta);
    return true;
}

bool CopiaSeguridad::RestaurarDe(const std::string& ruta, std::string& error) {
    if (ruta.empty()) {
        error = "no file named";
        return false;
    }
    // The size limit applies while reading, so a huge file named by mistake is not loaded whole.
    engine::FileRead leido = engine::ReadFileSafely(ruta, backup::kMaxBytes);
    if (!leido.bytes) {
        switch (leido.fault) {
            case engine::ReadFault::Missing:
                error = "there is no file " + ruta;
                break;
            case engine::ReadFault::TooLarge:
                error = "the file is too large to be a Crossbar backup (more than " +
                        std::to_string(backup::kMaxBytes) + " bytes)";
                break;
            default:
                error = "the file " + ruta + " cannot be read (" + leido.error + ")";
        }
        // Restaurar logs its own refusals, but this path never gets there and has to log here.
        engine::Log::Warning("The backup was refused: " + error + "; nothing was changed");
        return false;
    }
    return Restaurar(*leido.bytes, error);
}

}  // namespace crossbar
