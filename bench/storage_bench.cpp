// Reading and writing what the game keeps and ships: a level's progress file
// in MS-NRBF, the 29 progress files the section menu reads when it starts,
// the six language files and the bundled quiz catalog.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchWorld.h"
#include "engine/services/Files.h"
#include "engine/services/Services.h"
#include "game/storage/Nrbf.h"

using crossbar::bench::BenchWorld;

namespace {

// A full level of 30 quizzes, solved, with answers of typical lengths.
std::vector<std::string> ThirtyEntries() {
    std::vector<std::string> entries;
    for (int i = 0; i < 30; ++i)
        entries.push_back(".JUGADOR_NUMERO" + std::to_string(i) + "*");
    return entries;
}

void BM_NrbfWrite(benchmark::State& state) {
    const auto entries = ThirtyEntries();
    for (auto _ : state) {
        std::string bytes = crossbar::nrbf::WriteStringArray(entries);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_NrbfWrite)->Unit(benchmark::kMicrosecond);

void BM_NrbfRead(benchmark::State& state) {
    const std::string bytes = crossbar::nrbf::WriteStringArray(ThirtyEntries());
    for (auto _ : state) {
        auto entries = crossbar::nrbf::ReadStringArray(bytes);
        benchmark::DoNotOptimize(entries->data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_NrbfRead)->Unit(benchmark::kMicrosecond);

// A progress file saved through the game's writer: encoded, written beside
// the data folder and renamed over the old one.
void BM_SaveAciertos(benchmark::State& state) {
    BenchWorld world;
    const auto entries = ThirtyEntries();
    for (auto _ : state)
        crossbar::SaveSystem::SaveAciertos(entries, "Logos1.kvd");
}
BENCHMARK(BM_SaveAciertos)->Unit(benchmark::kMicrosecond);

// The 29 progress files of a player who has solved everything, read from
// disk and decoded, as the section menu does when it starts.
void BM_LoadAllProgress(benchmark::State& state) {
    BenchWorld world(true);
    std::size_t entries = 0;
    for (auto _ : state) {
        entries = 0;
        for (const crossbar::LevelRow& row : crossbar::LevelTable::Rows())
            if (auto lista = crossbar::SaveSystem::LoadAciertos(std::string(row.archivo)))
                entries += lista->size();
        world.log.Clear();
    }
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_LoadAllProgress)->Unit(benchmark::kMicrosecond);

// The section menu's start on its progress: every file read and counted, the
// labels, bars and marks set (the menu's other start-up work is not here).
void BM_CargarAciertos(benchmark::State& state) {
    const bool full = state.range(0) != 0;
    BenchWorld world(full);
    if (!world.ToMenu(state)) return;
    auto* menu = world.engine->Find<crossbar::SeccionesManager>();
    for (auto _ : state) {
        menu->CargarAciertos();
        world.log.Clear();
    }
    state.SetLabel(full ? "29 full levels" : "no progress");
}
BENCHMARK(BM_CargarAciertos)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A language file read and parsed into the table, the editor's direct path.
void BM_LoadLanguage(benchmark::State& state, const char* file) {
    BenchWorld world;
    if (!world.ToMenu(state)) return;
    auto* manager = crossbar::LocalizationManager::instance;
    for (auto _ : state) {
        manager->LoadLocalizedTextPC(file);
        world.log.Clear();
    }
    state.counters["entries"] = static_cast<double>(manager->localizedText.size());
}
BENCHMARK_CAPTURE(BM_LoadLanguage, es, "localizedText_es.json")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadLanguage, en, "localizedText_en.json")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadLanguage, fr, "localizedText_fr.json")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadLanguage, de, "localizedText_de.json")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadLanguage, it, "localizedText_it.json")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadLanguage, po, "localizedText_po.json")->Unit(benchmark::kMicrosecond);

// The bundled catalog read and checked, as every run does before its first
// screen.
void BM_LoadCatalog(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::LogCapture quiet;
    std::size_t quizzes = 0;
    for (auto _ : state) {
        auto result = crossbar::Catalog::Load(std::string(CROSSBAR_ASSETS_DIR) + "/catalog.json");
        quizzes = 0;
        for (std::string_view name : crossbar::Data::ListNames())
            quizzes += result.data.List(name)->size();
        quiet.Clear();
    }
    state.counters["quizzes"] = static_cast<double>(quizzes);
}
BENCHMARK(BM_LoadCatalog)->Unit(benchmark::kMicrosecond);

}  // namespace
