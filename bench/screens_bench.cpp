// The game's real screens, reached as a player reaches them, with the bundled
// catalog: what a screen change costs (the frame that builds the screen and
// the frame in which its behaviours start), what its first drawing costs with
// every picture made afresh, and one steady frame (update, and draw at the
// window's 540 x 960 or the screenshot's 1080 x 1920).
//
// Screens: 0 start-up, 1 section menu (no progress or all 29 levels full),
// 2 level screen (section 1 level 1 as the catalog has it, or 30 tiles all
// showing clue previews), 3 puzzle (the first quiz of section 1 level 1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <SDL2/SDL.h>

#include "bench/BenchWorld.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SurfaceTriangles.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/reliability/QuizBotOf.h"

using crossbar::bench::BenchWorld;

namespace {

constexpr float kStep = 1.0f / 60;

enum Where { kStartup, kMenu, kMenuFull, kLevel, kLevelPreviews, kPuzzle };

const char* Name(int where) {
    switch (where) {
        case kStartup:
            return "start-up";
        case kMenu:
            return "section menu";
        case kMenuFull:
            return "section menu, 29 full levels";
        case kLevel:
            return "level screen";
        case kLevelPreviews:
            return "level screen, 30 clue previews";
        case kPuzzle:
            return "puzzle";
    }
    return "";
}

int ScreenOf(int where) {
    switch (where) {
        case kStartup:
            return 0;
        case kMenu:
        case kMenuFull:
            return 1;
        case kLevel:
        case kLevelPreviews:
            return 2;
        default:
            return 3;
    }
}

// Every quiz of the catalog whose tile shows a clue preview (careers,
// transfers, four pictures, line-ups, emojis), repeated to fill 30 tiles.
const std::vector<crossbar::Quiz>& PreviewLevel() {
    static const std::vector<crossbar::Quiz> level = [] {
        std::vector<crossbar::Quiz> previews;
        const crossbar::Data& catalog = *crossbar::bench::BundledCatalog();
        for (std::string_view name : crossbar::Data::ListNames())
            for (const crossbar::Quiz& quiz : *catalog.List(name)) {
                const std::string& kind = engine::PictureName(quiz.img);
                if (kind == "Transfers" || kind == "fichajes" || kind == "4fotos" ||
                    kind == "Emojis" || quiz.por)
                    previews.push_back(quiz);
            }
        std::vector<crossbar::Quiz> out;
        for (std::size_t i = 0; i < 30 && !previews.empty(); ++i)
            out.push_back(previews[i % previews.size()]);
        return out;
    }();
    return level;
}

// A world showing that screen, started.
std::unique_ptr<BenchWorld> Reach(benchmark::State& state, int where) {
    auto world = std::make_unique<BenchWorld>(where == kMenuFull);
    bool ok = true;
    if (where == kStartup) ok = world->Run(state, "frames 2");
    if (where != kStartup) ok = world->ToMenu(state);
    if (ok && (where == kLevel || where == kPuzzle)) ok = world->ToLevel(state);
    if (ok && where == kLevelPreviews) {
        crossbar::NivelController::elemento = &PreviewLevel();
        crossbar::SeccionesManager::puntosSeccionElegida = "0/30";
        world->engine->LoadScreen(2);
        ok = world->Run(state, "wait-screen 2");
    }
    if (ok && where == kPuzzle) ok = world->ToPuzzle(state);
    if (ok) ok = world->Run(state, "frames 2");
    if (!ok) return nullptr;
    return world;
}

const std::vector<std::int64_t> kWheres = {kStartup, kMenu,          kMenuFull,
                                           kLevel,   kLevelPreviews, kPuzzle};

// The shown screen built again and started: the frame that builds it (end of
// the frame, after the old screen's destroys) and the next, in which every
// behaviour's Start runs (the menu reads its progress files there, the level
// screen fills its tiles, the puzzle builds its board).
void BM_ScreenChange(benchmark::State& state) {
    const int where = static_cast<int>(state.range(0));
    auto world = Reach(state, where);
    if (!world) return;
    engine::Engine& engine = *world->engine;
    for (auto _ : state) {
        engine.LoadScreen(ScreenOf(where));
        engine.Frame(kStep);
        engine.Frame(kStep);
        world->log.Clear();
    }
    state.SetLabel(Name(where));
}
BENCHMARK(BM_ScreenChange)->DenseRange(kStartup, kPuzzle)->Unit(benchmark::kMillisecond);

// The first drawing of the started screen on a new window-sized target:
// every picture drawn and every text laid out afresh, the most a screen
// change can add to its first frame.
void BM_ScreenFirstDraw(benchmark::State& state) {
    const int where = static_cast<int>(state.range(0));
    auto world = Reach(state, where);
    if (!world) return;
    engine::Engine& engine = *world->engine;
    std::size_t textures = 0;
    for (auto _ : state) {
        engine::Offscreen offscreen(540, 960);
        offscreen.Draw(engine.Roots());
        textures = offscreen.SceneRenderer()->CachedTextures();
    }
    state.counters["textures"] = static_cast<double>(textures);
    state.SetLabel(Name(where));
}
BENCHMARK(BM_ScreenFirstDraw)->DenseRange(kStartup, kPuzzle)->Unit(benchmark::kMillisecond);

// The same first drawing as a window does it, with the picture budget: the
// draws until every picture is made, the slowest of them, and how many
// draws the pictures took to arrive.
void BM_ScreenFirstDrawBudgeted(benchmark::State& state) {
    const int where = static_cast<int>(state.range(0));
    auto world = Reach(state, where);
    if (!world) return;
    engine::Engine& engine = *world->engine;
    double slowestTotal = 0;
    int draws = 0;
    for (auto _ : state) {
        engine::Offscreen offscreen(540, 960);
        offscreen.SceneRenderer()->SetPictureBudget(engine::Renderer::kWindowPictureBudget);
        draws = 0;
        double slowest = 0;
        do {
            auto start = std::chrono::steady_clock::now();
            offscreen.Draw(engine.Roots());
            slowest = std::max(
                slowest,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            ++draws;
        } while (offscreen.SceneRenderer()->LastStats().deferred > 0 && draws < 1000);
        slowestTotal += slowest;
    }
    // The slowest draw of a screen change, on average over the iterations.
    state.counters["slowest_ms"] = slowestTotal * 1000 / static_cast<double>(state.iterations());
    state.counters["draws"] = draws;
    state.SetLabel(Name(where));
}
BENCHMARK(BM_ScreenFirstDrawBudgeted)->DenseRange(kStartup, kPuzzle)->Unit(benchmark::kMillisecond);

// A screen change as a window shows it: while the last frame stays on the
// screen, the new screen's pictures and texts are made a frame's warm-up
// budget at a time (Window::WarmUp), then the screen is drawn for the first
// time. Reports the slowest of those steps (mean over iterations), the
// warm-up frames and the first drawing. On a new target (0), or on one that
// has already shown the start-up screen (1), whose ground and buttons every
// later screen shares, as any window has by the time the player changes
// screens.
void BM_ScreenChangeWarmUp(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int where = static_cast<int>(state.range(0));
    const bool afterStartup = state.range(1) != 0;
    double slowestTotal = 0, firstDrawTotal = 0;
    int frames = 0;
    for (auto _ : state) {
        engine::Offscreen offscreen(540, 960);
        engine::Renderer& renderer = *offscreen.SceneRenderer();
        renderer.SetPictureBudget(engine::Renderer::kWindowPictureBudget);
        if (afterStartup) {
            auto startup = Reach(state, kStartup);
            if (!startup) return;
            offscreen.Draw(startup->engine->Roots());
            while (renderer.LastStats().deferred > 0)
                offscreen.Draw(startup->engine->Roots());
        }
        auto world = Reach(state, where);
        if (!world) return;
        const engine::Viewport viewport = engine::Viewport::Fit(540, 960);
        auto start = Clock::now();
        double slowest = 0;
        frames = 0;
        bool ready = false;
        while (!ready && frames < engine::Window::kMaxWarmUpFrames) {
            start = Clock::now();
            ready =
                renderer.Prepare(*world->engine, viewport, engine::Window::kWarmUpPictureBudget);
            slowest =
                std::max(slowest, std::chrono::duration<double>(Clock::now() - start).count());
            ++frames;
        }
        start = Clock::now();
        offscreen.Draw(world->engine->Roots());
        const double firstDraw = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(firstDraw);
        slowestTotal += std::max(slowest, firstDraw);
        firstDrawTotal += firstDraw;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["slowest_ms"] = slowestTotal * 1000 / n;
    state.counters["first_draw_ms"] = firstDrawTotal * 1000 / n;
    state.counters["warm_up_frames"] = frames;
    state.SetLabel(Name(where));
}
BENCHMARK(BM_ScreenChangeWarmUp)
    ->ArgsProduct({kWheres, {0, 1}})
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

// One steady frame: the frame's logic only (width 0), or logic and a draw
// with warm caches onto a target of that size.
void BM_SteadyFrame(benchmark::State& state) {
    const int where = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1));
    auto world = Reach(state, where);
    if (!world) return;
    engine::Engine& engine = *world->engine;
    std::unique_ptr<engine::Offscreen> offscreen;
    if (width > 0) {
        offscreen = std::make_unique<engine::Offscreen>(width, width * 16 / 9);
        offscreen->Draw(engine.Roots());
    }
    for (auto _ : state) {
        engine.Frame(kStep);
        if (offscreen) offscreen->Draw(engine.Roots());
    }
    if (offscreen) {
        state.counters["images"] = offscreen->SceneRenderer()->LastStats().images;
        state.counters["labels"] = offscreen->SceneRenderer()->LastStats().labels;
    }
    state.SetLabel(Name(where));
}
BENCHMARK(BM_SteadyFrame)->ArgsProduct({kWheres, {0, 540, 1080}})->Unit(benchmark::kMicrosecond);

// The floor of a frame at 1080 x 1920: a software target of that size that is
// only cleared and presented.
class ClearAndPresent {
public:
    ClearAndPresent(int width, int height)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
          target_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}
    ~ClearAndPresent() {
        if (target_) SDL_DestroyRenderer(target_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    void Frame() {
        SDL_SetRenderDrawColor(target_, 18, 41, 31, 255);
        SDL_RenderClear(target_);
        SDL_RenderPresent(target_);
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* target_;
};

// Steady frames at 1080 x 1920 (the frame's logic and its draw) against the
// floor, each step of one measured right after a step of the other, so that
// the load of the machine weighs on both alike. Ten seconds of game time:
// the ground drifts a pixel a second at this size, so its moves are counted
// as often as they come. Reports both means, their ratio and the slowest
// frame.
void BM_SteadyFrameVsFloor(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int where = static_cast<int>(state.range(0));
    auto world = Reach(state, where);
    if (!world) return;
    engine::Engine& engine = *world->engine;
    engine::Offscreen offscreen(1080, 1920);
    offscreen.Draw(engine.Roots());
    ClearAndPresent floor(1080, 1920);
    double floorTotal = 0, frameTotal = 0, slowest = 0;
    int drawn = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        floor.Frame();
        const Clock::time_point middle = Clock::now();
        engine.Frame(kStep);
        offscreen.Draw(engine.Roots());
        const Clock::time_point end = Clock::now();
        floorTotal += std::chrono::duration<double>(middle - start).count();
        const double frame = std::chrono::duration<double>(end - middle).count();
        frameTotal += frame;
        slowest = std::max(slowest, frame);
        drawn += offscreen.SceneRenderer()->LastStats().drawn ? 1 : 0;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["floor_us"] = floorTotal * 1e6 / n;
    state.counters["frame_us"] = frameTotal * 1e6 / n;
    state.counters["ratio"] = floorTotal > 0 ? frameTotal / floorTotal : 0;
    state.counters["slowest_ms"] = slowest * 1e3;
    state.counters["drawn"] = drawn / n;
    state.SetLabel(Name(where));
}
BENCHMARK(BM_SteadyFrameVsFloor)
    ->DenseRange(kStartup, kPuzzle)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

// Frames in which something moves, at 1080 x 1920, against the same floor,
// each right after a floor frame: the right-answer tint and the wrong-answer
// flash (a translucent full-screen panel fading), the section panel sliding
// in and out, the level grid dragged and let go, and a letter tapped into
// its slot. Each round starts the motion and times the frames it plays for;
// the rounds are set up (answers typed, panels closed) outside the timing.
// Reports the floor's mean, the mean of every frame and of those that drew
// anything (`drawn_us`), their `ratio` to the floor, and the slowest frame.
enum Motion { kTint, kFlash, kSlide, kDrag, kTap };

const char* MotionName(int motion) {
    switch (motion) {
        case kTint:
            return "right-answer tint";
        case kFlash:
            return "wrong-answer flash";
        case kSlide:
            return "section panel slide";
        case kDrag:
            return "level grid drag";
        case kTap:
            return "letter tap";
    }
    return "";
}

// The driver's commands for the quiz bot, undrawn.
struct DriverOf {
    BenchWorld* world;
    std::string Command(const std::string& line) {
        std::string out = world->driver->Execute(line);
        world->log.Clear();
        return out;
    }
};

class MotionTimer {
public:
    MotionTimer(BenchWorld& world) : world_(world), offscreen_(1080, 1920), floor_(1080, 1920) {
        Settle();
    }

    // Draws and runs a few frames untimed, so the target shows the screen as
    // it stands before the motion starts.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            world_.engine->Frame(kStep);
            offscreen_.Draw(world_.engine->Roots());
        }
    }
    // A click at a point of the canvas, landing on the next frame.
    void Click(engine::Vec2 p) {
        auto& input = engine::Input::Of(*world_.engine);
        input.QueuePointerDown(p);
        input.QueuePointerUp(p);
    }
    // Times that many frames, each after a floor frame; `each` runs before
    // every frame (queues input).
    void Time(int frames, const std::function<void(int)>& each = {}) {
        using Clock = std::chrono::steady_clock;
        for (int i = 0; i < frames; ++i) {
            if (each) each(i);
            const Clock::time_point start = Clock::now();
            floor_.Frame();
            const Clock::time_point middle = Clock::now();
            world_.engine->Frame(kStep);
            offscreen_.Draw(world_.engine->Roots());
            const Clock::time_point end = Clock::now();
            floorTotal_ += std::chrono::duration<double>(middle - start).count();
            const double frame = std::chrono::duration<double>(end - middle).count();
            frameTotal_ += frame;
            slowest_ = std::max(slowest_, frame);
            if (offscreen_.SceneRenderer()->LastStats().drawn) {
                ++drawn_;
                drawnTotal_ += frame;
            }
            ++frames_;
        }
    }
    void Report(benchmark::State& state) const {
        const double n = std::max(1, frames_);
        state.counters["floor_us"] = floorTotal_ * 1e6 / n;
        state.counters["frame_us"] = frameTotal_ * 1e6 / n;
        // The frames that drew anything (those in which something moved on
        // the target), against the floor's mean.
        const double drawnMean = drawnTotal_ / std::max(1, drawn_);
        state.counters["drawn_us"] = drawnMean * 1e6;
        state.counters["ratio"] = floorTotal_ > 0 ? drawnMean / (floorTotal_ / n) : 0;
        state.counters["slowest_ms"] = slowest_ * 1e3;
        state.counters["drawn"] = drawn_ / n;
        state.counters["frames"] = frames_;
    }
    double FrameSeconds() const { return frameTotal_; }

private:
    BenchWorld& world_;
    engine::Offscreen offscreen_;
    ClearAndPresent floor_;
    double floorTotal_ = 0, frameTotal_ = 0, drawnTotal_ = 0, slowest_ = 0;
    int drawn_ = 0, frames_ = 0;
};

// The pool's letters as the board shows them: (button index, letter).
std::vector<std::pair<int, std::string>> Pool(QuizBotOf<DriverOf>& bot) {
    static const std::regex kName(R"(Letra(\d+)Texto)");
    std::vector<std::pair<int, std::string>> pool;
    nlohmann::json labels = bot.Value("labels GameManager.btnAleatorias[0]^");
    if (!labels.is_array()) return pool;
    for (const auto& l : labels) {
        std::smatch m;
        std::string name = l.value("name", "");
        if (std::regex_match(name, m, kName))
            pool.push_back({std::stoi(m[1]), l.value("text", "")});
    }
    return pool;
}

// Types a wrong answer but its last letter; returns the pool button that
// types the last one (-1 when the board cannot be read).
int TypeWrongAllButLast(QuizBotOf<DriverOf>& bot) {
    nlohmann::json answer = bot.Value("get GameManager.elementoComprobar");
    auto pool = Pool(bot);
    if (!answer.is_string() || pool.empty()) return -1;
    const std::u32string letters = engine::DecodeUtf8(answer.get<std::string>());
    std::vector<int> taps;
    std::vector<bool> used(pool.size(), false);
    for (std::size_t k = 0; k < letters.size(); ++k)
        for (std::size_t i = 0; i < pool.size(); ++i) {
            if (used[i] || pool[i].second.empty()) continue;
            // The first slot gets a letter the answer does not start with.
            if (k == 0 && pool[i].second == engine::EncodeUtf8(letters[0])) continue;
            used[i] = true;
            taps.push_back(pool[i].first);
            break;
        }
    if (taps.size() != letters.size()) return -1;
    for (std::size_t i = 0; i + 1 < taps.size(); ++i)
        bot.Must("tap GameManager.btnAleatorias[" + std::to_string(taps[i]) + "]");
    return taps.back();
}

engine::Vec2 PoolButtonCentre(BenchWorld& world, int index) {
    auto* gm = world.engine->Find<crossbar::GameManager>();
    return gm->btnAleatorias[static_cast<std::size_t>(index)]->gameObject().WorldBounds().Center();
}

void BM_MovingFrameVsFloor(benchmark::State& state) {
    const int motion = static_cast<int>(state.range(0));
    const int where = motion == kSlide ? kMenu : motion == kDrag ? kLevel : kPuzzle;
    auto world = Reach(state, where);
    if (!world) return;
    DriverOf driver{world.get()};
    QuizBotOf<DriverOf> bot(driver);
    MotionTimer timer(*world);
    constexpr int kRounds = 4;
    for (auto _ : state) {
        for (int round = 0; round < kRounds && bot.failures.empty(); ++round) {
            switch (motion) {
                case kTint: {
                    std::string last = bot.TypeAllButLast();
                    const auto open = last.find('['), close = last.find(']');
                    if (last.empty() || open == std::string::npos) break;
                    const int index = std::stoi(last.substr(open + 1, close - open - 1));
                    timer.Settle();
                    timer.Time(60, [&](int i) {
                        if (i == 0) timer.Click(PoolButtonCentre(*world, index));
                    });
                    bot.AwaitNextBoard();
                    break;
                }
                case kFlash: {
                    const int index = TypeWrongAllButLast(bot);
                    if (index < 0) break;
                    timer.Settle();
                    timer.Time(60, [&](int i) {
                        if (i == 0) timer.Click(PoolButtonCentre(*world, index));
                    });
                    bot.Must("wait 1");
                    bot.Must("press GameManager.Borrar");
                    break;
                }
                case kSlide:
                    timer.Settle();
                    bot.Must("press SeccionesManager.CargarSeccion 1");
                    timer.Time(90);
                    bot.Must("wait 1");
                    timer.Settle();
                    bot.Must("press SeccionesManager.SetVolverMenu");
                    timer.Time(90);
                    bot.Must("wait 1");
                    break;
                case kDrag: {
                    auto* level = world->engine->Find<crossbar::NivelController>();
                    if (!level || level->imagenesGrid.empty()) break;
                    const engine::Vec2 start = level->imagenesGrid[0]
                                                   ->gameObject()
                                                   .Parent()
                                                   ->Parent()
                                                   ->WorldBounds()
                                                   .Center();
                    auto& input = engine::Input::Of(*world->engine);
                    // Up the list and down again, 30 frames each way, then
                    // the list let go to settle.
                    const float sign = round % 2 == 0 ? 1.0f : -1.0f;
                    timer.Settle();
                    timer.Time(60, [&](int i) {
                        if (i == 0) input.QueuePointerDown(start);
                        if (i < 30)
                            input.QueuePointerMove(start + engine::Vec2{0, sign * 20.0f * (i + 1)});
                        if (i == 30) input.QueuePointerUp(start + engine::Vec2{0, sign * 600.0f});
                    });
                    bot.Must("wait 1");
                    break;
                }
                case kTap: {
                    auto pool = Pool(bot);
                    if (pool.empty()) break;
                    timer.Settle();
                    timer.Time(20, [&](int i) {
                        if (i == 0) timer.Click(PoolButtonCentre(*world, pool[0].first));
                    });
                    bot.Must("press GameManager.Borrar");
                    break;
                }
            }
        }
        state.SetIterationTime(timer.FrameSeconds());
    }
    if (!bot.failures.empty()) {
        state.SkipWithError(bot.failures.front().c_str());
        return;
    }
    timer.Report(state);
    state.SetLabel(MotionName(motion));
}
BENCHMARK(BM_MovingFrameVsFloor)
    ->DenseRange(kTint, kTap)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The puzzle board for one answer: the puzzle screen built and started on a
// quiz of that many letters (a 26-letter answer takes both rows of 13).
void BM_PuzzleBoard(benchmark::State& state) {
    const int letters = static_cast<int>(state.range(0));
    auto world = Reach(state, kPuzzle);
    if (!world) return;
    crossbar::Quiz quiz = *crossbar::NivelController::gameElegido;
    // A leading "." marks an answer that is not looked up in the language table.
    std::string answer(1, '.');
    for (int i = 0; i < letters; ++i) {
        if (i == 13) answer.push_back('_');
        answer.push_back(static_cast<char>('A' + i));
    }
    quiz.acierto = std::move(answer);
    crossbar::NivelController::gameElegido = &quiz;
    engine::Engine& engine = *world->engine;
    for (auto _ : state) {
        engine.LoadScreen(3);
        engine.Frame(kStep);
        engine.Frame(kStep);
        world->log.Clear();
    }
    state.SetLabel(quiz.acierto);
    crossbar::NivelController::gameElegido = nullptr;
}
BENCHMARK(BM_PuzzleBoard)->Arg(6)->Arg(13)->Arg(26)->Unit(benchmark::kMillisecond);

// A fresh process's first screen: a new engine, the start-up screen built,
// and its first two frames.
void BM_FirstScreen(benchmark::State& state) {
    BenchWorld world;
    // The world keeps its services; its screens make way for a new engine
    // each round.
    world.Game().driver.reset();
    world.Game().engine.reset();
    std::unique_ptr<engine::Engine> fresh;
    for (auto _ : state) {
        state.PauseTiming();
        fresh.reset();
        crossbar::support::ResetGameStatics();
        state.ResumeTiming();
        fresh = std::make_unique<engine::Engine>();
        crossbar::scenes::RegisterScreens(*fresh, crossbar::bench::BundledCatalog());
        fresh->Start(0);
        fresh->Frame(kStep);
        fresh->Frame(kStep);
    }
    fresh.reset();
}
BENCHMARK(BM_FirstScreen)->Unit(benchmark::kMillisecond);

// One answer slot as the wrong-answer flash turns it: a sliced picture of
// 168 x 168 texels drawn 150 pixels wide, turned by 1.5 degrees, tinted, on
// a target of 1080 x 1920: through SDL_RenderGeometry (0) and drawn straight
// onto the target (1).
void BM_TurnedSlot(benchmark::State& state) {
    const bool straight = state.range(0) == 1;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    const int size = 168;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STREAMING, size, size);
    std::vector<Uint8> texels(static_cast<std::size_t>(size) * size * 4);
    for (std::size_t i = 0; i < texels.size(); ++i)
        texels[i] = static_cast<Uint8>(i % 4 == 3 ? (i / 4 % size < 8 ? i * 37 : 255) : i * 13);
    SDL_UpdateTexture(texture, nullptr, texels.data(), size * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_Color tint{56, 84, 138, 255};
    const float cuts[] = {0, 0.25f, 0.75f, 1};
    const float turn = 1.5f * 3.14159265f / 180, c = std::cos(turn) * 150, s = std::sin(turn) * 150;
    std::vector<SDL_Vertex> vertices;
    for (float v : cuts)
        for (float u : cuts)
            vertices.push_back(
                {{500 + c * (u - 0.5f) - s * (v - 0.5f), 950 + s * (u - 0.5f) + c * (v - 0.5f)},
                 tint,
                 {u, v}});
    std::vector<int> indices;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const int a = j * 4 + i, b = a + 1, d = a + 4, e = d + 1;
            indices.insert(indices.end(), {a, b, e, a, e, d});
        }
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    for (auto _ : state) {
        if (straight) {
            void* pixels = nullptr;
            int pitch = 0;
            SDL_LockTexture(texture, nullptr, &pixels, &pitch);
            const engine::Texels t{static_cast<const Uint8*>(pixels), pitch, size, size, format};
            engine::BlitTriangles(target, {0, 0, 1080, 1920}, t, vertices.data(),
                                  static_cast<int>(vertices.size()), indices.data(),
                                  static_cast<int>(indices.size()));
            SDL_UnlockTexture(texture);
        } else {
            SDL_RenderGeometry(renderer, texture, vertices.data(),
                               static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
            SDL_RenderFlush(renderer);
        }
        benchmark::ClobberMemory();
    }
    state.SetLabel(straight ? "straight onto the target" : "SDL_RenderGeometry");
    SDL_FreeFormat(format);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_TurnedSlot)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

}  // namespace
