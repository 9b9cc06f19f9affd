// Replays the inputs kept under fuzz/regressions/<target>/ (what a fuzzer
// once broke a reader with, and inputs at a reader's limits written by hand),
// and the seed corpora beside them, through the same readers and checks in
// the normal test build, under its sanitizers. A target with nothing to
// replay fails: a replay of nothing proves nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "fuzz/FuzzChecks.h"
#include "tests/support/CaseName.h"

namespace {

struct Target {
    const char* name;
    bool (*check)(std::string_view);
};

const Target kTargets[] = {
    {"fuzz_player_file", crossbar::fuzz::CheckPlayerFile},
    {"fuzz_progress_file", crossbar::fuzz::CheckProgressFile},
    {"fuzz_catalog", crossbar::fuzz::CheckCatalog},
    {"fuzz_language_file", crossbar::fuzz::CheckLanguageFile},
    {"fuzz_preferences", crossbar::fuzz::CheckPreferencesFile},
    {"fuzz_statistics", crossbar::fuzz::CheckStatisticsFile},
    {"fuzz_hints", crossbar::fuzz::CheckHintsFile},
    {"fuzz_script_command", crossbar::fuzz::CheckScriptCommand},
    {"fuzz_backup", crossbar::fuzz::CheckBackup},
};

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzInputs : public ::testing::TestWithParam<Target> {
protected:
    void SetUp() override { engine::Log::SetEchoToStderr(false); }
    void TearDown() override { engine::Log::SetEchoToStderr(true); }

    // Feeds every file of fuzz/<kind>/<target>/; returns how many there were.
    int Replay(const std::string& kind) {
        std::filesystem::path folder =
            std::filesystem::path(CROSSBAR_TEST_DIR) / ".." / "fuzz" / kind / GetParam().name;
        int fed = 0;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            if (!entry.is_regular_file()) continue;
            ++fed;
            EXPECT_TRUE(GetParam().check(ReadAll(entry.path()))) << entry.path();
        }
        return fed;
    }
};

TEST_P(FuzzInputs, KeptFindingsStayFixed) {
    EXPECT_GT(Replay("regressions"), 0)
        << "every fuzz target keeps inputs of its own: its findings, or its reader's limits";
}

TEST_P(FuzzInputs, SeedCorpusIsThereAndReads) {
    EXPECT_GT(Replay("corpus"), 0) << "every fuzz target starts from a seed corpus of its own";
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzInputs, ::testing::ValuesIn(kTargets),
                         crossbar::support::CaseName{});

}  // namespace
