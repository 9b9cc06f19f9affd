#pragma once
// A backup a player can carry to another device or keep: one file (see
// game/storage/Backup.h) holding the player file, the 29 level progress
// files, the statistics and the preferences that carry progress. The
// consent, the language and the sound belong to the device and stay out.
//
// A restore reads the whole backup and checks every entry with the reader of
// its kind before anything changes: a damaged, foreign or too large file is
// refused with a message saying so, and no save is touched. Otherwise the
// saves there are now are set aside ("<name>.corrupt-<n>", as damaged files
// are), the backup's files are written in their place through the game's own
// atomic writes (so a browser's store hears of each), the progress
// preferences are set, and the game goes on at once with what was restored:
// a menu or a later screen shown is opened anew as the menu.
//
// The entries are named as the saves are: "player.kvd", the level files
// ("Logos1.kvd", ...), "estadisticas.json", and "preferences.json", a JSON
// object of the progress keys alone. The same saves always make the same
// bytes, on the desktop as in the browser.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/storage/Backup.h"

namespace crossbar {

class CopiaSeguridad {
public:
    CopiaSeguridad() = delete;

    // The name a backup file takes when the platform names it (a download).
    static constexpr const char* kNombreArchivo = "crossbar.backup";

    // The backup of the saves now in the data folder. A save that cannot be
    // read, or that its reader refuses, is left out with a warning; none,
    // with `error`, when the whole would be larger than a backup can be.
    static std::optional<std::string> Hacer(std::string& error);

    // The entries of a backup, each checked; none with `error` (a sentence a
    // player can read) when the file is not one this game can restore.
    static std::optional<std::vector<backup::Entry>> Comprobar(std::string_view bytes,
                                                               std::string& error);

    // Checks, then restores (see above). False with `error` when the backup
    // was refused (nothing changed) or when a save could not be set aside or
    // written (the restore stops there; what was set aside stays beside).
    static bool Restaurar(std::string_view bytes, std::string& error);

    // The backup written to, or read and restored from, a file the player
    // names. A backup is never written among the saves.
    static bool GuardarEn(const std::string& ruta, std::string& error);
    static bool RestaurarDe(const std::string& ruta, std::string& error);

    // The preference keys a backup carries, integers then strings.
    static const std::vector<std::string_view>& ClavesEnteras();
    static const std::vector<std::string_view>& ClavesTexto();
};

}  // namespace crossbar
