// Checks a quiz catalog without running the game: every fault of the file
// itself with its place; every answer against the answer rules and the
// board; every language key, picture, crest and text against the language
// files, the picture library, the crest table and the fonts; the levels
// against the section tables, the formation and the section menu. Exits 1 on
// any fault (2 for a bad command line), so CI fails on broken content.
//
//   crossbar_catalog_check [--allow-incomplete] CATALOG [LANGUAGE_FOLDER]
//
// The language files and crests.json are looked for beside the catalog unless
// a folder is given for the languages. --allow-incomplete reports a level
// with fewer quizzes than its section table counts as a note, not a fault,
// while its content is still being written.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/art/ArtRecipes.h"
#include "game/content/Catalog.h"
#include "game/content/CatalogCheck.h"
#include "tools/CatalogSurroundings.h"
#include "tools/ToolArgs.h"

using namespace crossbar;

int main(int argc, char** argv) {
    crossbar::art::AddArtRecipes();
    int status = 0;
    std::optional<tools::ToolArgs> parsed = tools::ParseToolArgs(
        argc, argv,
        {"usage: crossbar_catalog_check [--allow-incomplete] CATALOG [LANGUAGE_FOLDER]",
         {"--allow-incomplete"},
         {},
         1,
         2},
        status);
    if (!parsed) return status;
    const bool allowIncomplete = parsed->Flag("--allow-incomplete");
    const std::vector<std::string>& args = parsed->words;
    const std::string catalogPath = args[0];
    std::string assets = std::filesystem::path(catalogPath).parent_path().string();
    if (assets.empty()) assets = ".";
    const std::string languageFolder = args.size() == 2 ? args[1] : assets;

    // The picture library's warnings about unknown names, and the screens'
    // own messages while they are built, are not faults here: the checks
    // below name unknown pictures with their place. Only the reader's errors are.
    std::vector<std::string> faults;
    engine::Log::SetEchoToStderr(false);
    CatalogLoad load;
    CheckSurroundings around;
    {
        engine::LogCapture capture;
        load = Catalog::Load(catalogPath);
        for (const engine::LogLine& line : capture.Lines())
            if (line.level == engine::LogLevel::Error) faults.push_back(line.text);
        around = tools::RealSurroundings(assets, load.data);
    }
    engine::Log::SetEchoToStderr(true);
    around.allowIncomplete = allowIncomplete;

    std::vector<LanguageFile> languages;
    for (std::string_view name : kLanguageFiles)
        languages.push_back(
            CatalogCheck::ReadLanguageFile(languageFolder + "/" + std::string(name), faults));
    CheckReport report = CatalogCheck::CheckAll(load, languages, catalogPath, around);
    for (std::string& fault : report.faults)
        faults.push_back(std::move(fault));

    for (const std::string& note : report.notes)
        std::printf("note: %s\n", note.c_str());
    for (const std::string& fault : faults)
        std::printf("%s\n", fault.c_str());

    std::size_t quizzes = 0;
    for (std::string_view name : Data::ListNames())
        quizzes += load.data.List(name)->size();
    if (!faults.empty()) {
        std::fprintf(stderr, "%s: %zu fault%s\n", catalogPath.c_str(), faults.size(),
                     faults.size() == 1 ? "" : "s");
        return 1;
    }
    std::fprintf(stderr, "%s: ok, %zu quizzes\n", catalogPath.c_str(), quizzes);
    return 0;
}
