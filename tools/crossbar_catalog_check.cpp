// Checks a quiz catalog without running the game: every fault of the file
// itself with its place, every answer against the answer rules, and every
// language key it names against the six language files. Exits 1 on any fault
// (2 for a bad command line), so CI fails on broken content.
//
//   crossbar_catalog_check CATALOG [LANGUAGE_FOLDER]
//
// The language files are looked for beside the catalog unless a folder is given.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/content/Catalog.h"
#include "game/content/CatalogCheck.h"

using namespace crossbar;

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s CATALOG [LANGUAGE_FOLDER]\n", argv[0]);
        return 2;
    }
    std::string catalogPath = argv[1];
    std::string languageFolder =
        argc == 3 ? argv[2] : std::filesystem::path(catalogPath).parent_path().string();
    if (languageFolder.empty()) languageFolder = ".";

    // Pictures are drawn by recipes the checker does not load, so the picture
    // library's warnings about unknown names are not faults here; only the
    // reader's own errors are.
    std::vector<std::string> faults;
    engine::Log::SetEchoToStderr(false);
    CatalogLoad load;
    {
        engine::LogCapture capture;
        load = Catalog::Load(catalogPath);
        for (const engine::LogLine& line : capture.Lines())
            if (line.level == engine::LogLevel::Error) faults.push_back(line.text);
    }
    engine::Log::SetEchoToStderr(true);

    std::vector<LanguageFile> languages;
    for (std::string_view name : kLanguageFiles)
        languages.push_back(
            CatalogCheck::ReadLanguageFile(languageFolder + "/" + std::string(name), faults));
    for (std::string& fault : CatalogCheck::Check(load, languages, catalogPath))
        faults.push_back(std::move(fault));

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
