// The memory soak: plays quizzes of the bundled catalog through the real
// screens to their answers, in this process, drawing the screen at
// 1080 x 1920 after every command (offscreen, or with --window in a real
// window of that size), and prints the resident memory every 100 quizzes.
// The catalog holds fewer quizzes than a long run plays: once every level is
// done, a fresh player on a fresh data folder starts again, while the target
// and its caches stay. Ends with the growth since the first level and the
// peak, against the goals (within 10 %, under 100 MB).
//
//   crossbar_soak [--quizzes N] [--window]
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Memory.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"
#include "game/content/Catalog.h"
#include "game/content/LevelTable.h"
#include "game/content/Quiz.h"
#include "game/content/Seccion.h"
#include "tests/reliability/QuizBotOf.h"
#include "tests/support/InProcessGame.h"
#include "tools/ToolArgs.h"

namespace {

using crossbar::LevelRow;

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

long PeakKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

int LockOf(const LevelRow& row) {
    if (row.seccion == 0) return 0;
    return crossbar::Seccion::GetAciertosLock(row.seccion)[row.nivel - 1];
}

// A game in this process that draws its screen after every command.
class DrawnGame {
public:
    DrawnGame(std::shared_ptr<const crossbar::Data> catalog, engine::Offscreen* offscreen,
              engine::Window* window)
        : offscreen_(offscreen), window_(window) {
        crossbar::support::InProcessGame::Setup setup;
        setup.name = "soak";
        setup.catalog = std::move(catalog);
        setup.seed = 20261223;
        setup.log = &log_;
        setup.echoLog = false;
        // A returning player who has consented and voted: no prompts on the way.
        setup.beforeScreens = [] {
            engine::Preferences& prefs = engine::Services::Prefs();
            for (const char* key : {"gdpr", "voto", "jugador2020"})
                prefs.SetInt(key, 1);
            prefs.SetInt("nConexion", 3);
            prefs.SetInt("DateTime", 23);
        };
        game_ = std::make_unique<crossbar::support::InProcessGame>(setup);
    }

    std::string Command(const std::string& line) {
        std::string out = game_->driver->Execute(line);
        log_.Clear();
        if (offscreen_) offscreen_->Draw(game_->engine->Roots());
        if (window_) {
            window_->PumpEvents(engine::Input::Of(*game_->engine));
            window_->Present(*game_->engine);
        }
        ++commands;
        return out;
    }

    long commands = 0;

private:
    engine::LogCapture log_;
    engine::Offscreen* offscreen_;
    engine::Window* window_;
    std::unique_ptr<crossbar::support::InProcessGame> game_;
};

}  // namespace

int main(int argc, char** argv) {
    // As the game's own main does.
    engine::KeepLargeBlocksReturnable();
    const std::string usage = "usage: crossbar_soak [--quizzes N] [--window]";
    int status = 0;
    std::optional<crossbar::tools::ToolArgs> args = crossbar::tools::ParseToolArgs(
        argc, argv, {usage, {"--window"}, {"--quizzes"}, 0, 0}, status);
    if (!args) return status;
    int target = 1000;
    const bool inWindow = args->Flag("--window");
    if (std::optional<std::string> n = args->Option("--quizzes")) {
        auto [end, ec] = std::from_chars(n->data(), n->data() + n->size(), target);
        if (ec != std::errc() || end != n->data() + n->size() || target < 1) {
            std::cerr << "--quizzes needs a positive number\n" << usage << "\n";
            return 2;
        }
    }
    auto catalog = std::make_shared<const crossbar::Data>(
        crossbar::Catalog::Load(std::string(CROSSBAR_ASSETS_DIR) + "/catalog.json").data);
    std::vector<LevelRow> levels;
    for (const LevelRow& row : crossbar::LevelTable::Rows())
        if (const auto* list = catalog->List(row.lista); list && !list->empty())
            levels.push_back(row);
    // The open level with the lowest lock first: its answers open the next.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const LevelRow& a, const LevelRow& b) { return LockOf(a) < LockOf(b); });

    std::unique_ptr<engine::Offscreen> offscreen;
    std::unique_ptr<engine::Window> window;
    if (inWindow) {
        window = std::make_unique<engine::Window>();
        engine::WindowOptions options;
        options.width = 1080;
        options.height = 1920;
        if (!window->Open(options)) return 1;
    } else {
        offscreen = std::make_unique<engine::Offscreen>(1080, 1920);
    }

    std::cout << "soak: " << target << " quizzes, every screen drawn at 1080 x 1920 "
              << (inWindow ? "in a window" : "offscreen") << "\n";
    std::cout << "quizzes  VmRSS (MB)\n";
    engine::Renderer* renderer = offscreen ? offscreen->SceneRenderer() : window->SceneRenderer();
    auto print = [renderer](const std::string& when, long kb) {
        std::cout << when << "  " << kb / 1024.0 << "  (peak so far " << PeakKb() / 1024.0
                  << ", caches " << renderer->CachedBytes() / 1048576.0 << " MB, "
                  << renderer->CachedTextures() << " pictures and texts)\n";
    };
    int played = 0, rounds = 0;
    long firstLevelKb = -1, highest = 0, lowest = 1L << 40;
    bool failed = false;
    while (played < target && !failed) {
        ++rounds;
        DrawnGame game(catalog, offscreen.get(), window.get());
        QuizBotOf bot(game);
        bot.ToMenu();
        if (rounds == 1) print("menu", ResidentKb());
        for (const LevelRow& row : levels) {
            if (played >= target || failed) break;
            bot.OpenLevel(row.seccion, row.nivel);
            const auto& list = *catalog->List(row.lista);
            if (crossbar::KindOf(list.front()) == crossbar::QuizKind::NationalKit)
                bot.OpenMarker(list.front().pos);
            else
                bot.OpenQuiz(0);
            bool more = true;
            for (std::size_t k = 0; more && k < list.size() && played < target; ++k) {
                more = bot.Solve();
                ++played;
                // Every reading is taken at the same moment: right after an
                // answer, its next board (or the level screen) up.
                const bool levelDone = !more || k + 1 == list.size();
                if (firstLevelKb < 0 && levelDone) {
                    firstLevelKb = ResidentKb();
                    print("first level (" + std::to_string(played) + ")", firstLevelKb);
                }
                if (played % 100 == 0) {
                    const long kb = ResidentKb();
                    print(std::to_string(played), kb);
                    if (firstLevelKb > 0) {
                        highest = std::max(highest, kb);
                        lowest = std::min(lowest, kb);
                    }
                }
            }
            if (!bot.failures.empty()) {
                std::cerr << "soak: failed in section " << row.seccion << " level " << row.nivel
                          << ": " << bot.failures.front() << "\n";
                failed = true;
                break;
            }
            bot.May("key back");
            bot.May("wait-screen 1");
        }
    }
    const long peak = PeakKb();
    const double growth = firstLevelKb > 0 ? 100.0 * (highest - firstLevelKb) / firstLevelKb : 0;
    const double shrink = firstLevelKb > 0 ? 100.0 * (firstLevelKb - lowest) / firstLevelKb : 0;
    std::cout << "played " << played << " quizzes in " << rounds
              << " round(s); after the first level " << firstLevelKb / 1024.0
              << " MB, every 100 quizzes after it within +" << growth << " % / -"
              << std::max(0.0, shrink) << " % (goal 10 %); peak " << peak / 1024.0
              << " MB (goal under 100 MB)\n";
    return failed ? 1 : 0;
}
