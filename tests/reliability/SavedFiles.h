#pragma once
// Everything a game run keeps on disk for one data folder, read back with the
// game's own readers: the player file, preferences.json, the statistics
// (estadisticas.json) and the bought hints (pistas.json) inside the folder,
// and the level progress files beside it (names beginning with the folder's
// own name). A file counts as whole only when it reads and, for the two
// binary formats, when writing what was read gives back the very same bytes:
// a torn or padded file never passes.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/puzzle/PistasCompradas.h"
#include "game/stats/Estadisticas.h"
#include "game/storage/Nrbf.h"

struct SavedFiles {
    // Every file of ours by its name ("files/player.kvd", "filesLogos1.kvd"),
    // with its bytes; temporary files of an interrupted save are apart.
    std::map<std::string, std::string> bytes;
    std::vector<std::string> temporary;
    // Files that are there but do not read whole, with what is wrong.
    std::vector<std::string> faults;

    std::optional<crossbar::PlayerData> player;
    std::map<std::string, std::vector<std::string>> progress;  // by file name
    std::optional<nlohmann::json> preferences;
    std::optional<crossbar::Estadisticas::Cuentas> estadisticas;
    std::optional<crossbar::PistasCompradas::Todas> pistas;

    // `data` is the data folder's full path, without a trailing separator.
    static SavedFiles Read(const std::filesystem::path& data) {
        SavedFiles s;
        const std::string name = data.filename().string();
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(data.parent_path(), ec)) {
            std::string n = e.path().filename().string();
            if (n.rfind(name, 0) != 0 || n == name || !e.is_regular_file()) continue;
            s.Add(n, e.path());
        }
        for (const auto& e : std::filesystem::directory_iterator(data, ec))
            if (e.is_regular_file()) s.Add(name + "/" + e.path().filename().string(), e.path());
        return s;
    }

    // Solved entries (ending in "*") over every progress file.
    int Solved() const {
        int n = 0;
        for (const auto& [file, lista] : progress)
            for (const auto& entry : lista)
                n += !entry.empty() && entry.back() == '*';
        return n;
    }

private:
    static std::string Load(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void Add(const std::string& key, const std::filesystem::path& path) {
        std::string b = Load(path);
        const std::string file = path.filename().string();
        if (file.find(".tmp-") != std::string::npos) {
            temporary.push_back(key);
            return;
        }
        // The lock that keeps a second game out: empty, and never a save.
        if (file == "crossbar.lock") {
            if (!b.empty()) faults.push_back(key + ": a lock file that holds bytes");
            return;
        }
        bytes[key] = b;
        if (file == "player.kvd") {
            player = crossbar::nrbf::ReadPlayerData(b);
            if (!player || crossbar::nrbf::WritePlayerData(*player) != b)
                faults.push_back(key + ": not a whole player file");
        } else if (file == "preferences.json") {
            auto j = nlohmann::json::parse(b, nullptr, false);
            if (j.is_discarded() || !j.is_object())
                faults.push_back(key + ": not a JSON object");
            else
                preferences = j;
        } else if (file == "estadisticas.json") {
            crossbar::Estadisticas::Cuentas c;
            std::string error;
            if (!crossbar::Estadisticas::Leer(b, c, error))
                faults.push_back(key + ": not whole statistics (" + error + ")");
            else
                estadisticas = c;
        } else if (file == "pistas.json") {
            crossbar::PistasCompradas::Todas t;
            std::string error;
            if (!crossbar::PistasCompradas::Leer(b, t, error))
                faults.push_back(key + ": not whole bought hints (" + error + ")");
            else
                pistas = t;
        } else if (path.extension() == ".kvd") {
            auto lista = crossbar::nrbf::ReadStringArray(b);
            if (!lista || crossbar::nrbf::WriteStringArray(*lista) != b)
                faults.push_back(key + ": not a whole progress file");
            else
                progress[file] = *lista;
        } else {
            faults.push_back(key + ": a file the game does not write");
        }
    }
};
