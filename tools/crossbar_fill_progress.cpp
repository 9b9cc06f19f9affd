// Writes the progress of a player who has solved everything into a data
// folder, through the game's own writer: every level's progress file with
// each of its quizzes solved, padded to at least 30 solved entries. For
// benchmarks of the section menu and of whole runs (bench/process.py).
//
//   crossbar_fill_progress DATA_DIR [CATALOG] [--open-first]
//
// DATA_DIR is the folder given to the game as --data-dir; the progress files
// go beside it, as the game keeps them. With --open-first the first quiz of
// section 1 level 1 stays unsolved, so that a run can still solve one.
#include <optional>
#include <string>
#include <vector>

#include "bench/FullProgress.h"
#include "engine/core/Log.h"
#include "engine/services/DiskFiles.h"
#include "engine/services/Services.h"
#include "game/content/Catalog.h"
#include "game/content/LevelTable.h"
#include "game/storage/SaveSystem.h"
#include "tools/ToolArgs.h"

using namespace crossbar;

int main(int argc, char** argv) {
    int status = 0;
    std::optional<tools::ToolArgs> parsed =
        tools::ParseToolArgs(argc, argv,
                             {"usage: crossbar_fill_progress DATA_DIR [CATALOG] [--open-first]",
                              {"--open-first"},
                              {},
                              1,
                              2},
                             status);
    if (!parsed) return status;
    const std::vector<std::string>& paths = parsed->words;
    const bool openFirst = parsed->Flag("--open-first");
    std::string catalogPath =
        paths.size() == 2 ? paths[1] : std::string(CROSSBAR_ASSETS_DIR) + "/catalog.json";
    engine::Log::SetEchoToStderr(false);
    engine::DiskFiles files(paths[0], CROSSBAR_ASSETS_DIR);
    engine::Services::Install(&files);
    CatalogLoad load;
    {
        engine::LogCapture quiet;
        load = Catalog::Load(catalogPath);
    }
    engine::Log::SetEchoToStderr(true);
    bench::WriteFullProgress(load.data);
    if (openFirst) {
        const LevelRow& first = LevelTable::Rows().front();
        std::vector<std::string> entries = bench::FullList(*load.data.List(first.lista));
        entries.front().pop_back();
        SaveSystem::SaveAciertos(entries, std::string(first.archivo));
    }
    engine::Services::Clear();
    return 0;
}
