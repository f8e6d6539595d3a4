// CPU per frame of the real game at three moments of level 2 played by the autopilot: the menu,
// a busy stretch of the run, and the end stretch before the win. For each: the simulation step,
// the frame plan (everything the renderer works out before GL), and, where an off-screen
// OpenGL ES context can be had, the whole GL submission. Draw calls and drawn objects are
// reported as counters.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <memory>
#include <string>

#include "autopilot/Autopilot.h"
#include "platform/core/Scene.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/OffscreenSurface.h"
#include "platform/render/FramePlan.h"
#include "platform/render/GlesRenderer.h"
#include "session/GameSession.h"

namespace {
constexpr int level = 2;
constexpr uint32_t seed = 5;
constexpr int width = 540, height = 960;

enum Moment { Menu, Run, End };

// The game, restarted the same way every time, so the same frame shows the same picture.
struct Game {
    GameSession session{seed, GameSession::NewRecord(level)};
    HeadlessHost& host = session.BuildHeadless(width, height);
    Scene& scene = session.scene();
    std::unique_ptr<Autopilot> pilot;  // made after the content it learns from

    explicit Game(bool playing) {
        if (!playing) return;
        pilot = std::make_unique<Autopilot>(session.game());
        host.SetInputSource([this](long frame) { pilot->Act(frame); });
    }
    bool Won() const { return session.game().state.screen == GameScreen::Won; }
};

// The frame the win shows, found once by playing the level through.
long WinFrame() {
    static const long won = [] {
        Game game(true);
        game.host.RunUntil([&] { return game.Won(); }, 60 * 300);
        return game.host.frame();
    }();
    return won;
}

long StartOf(Moment moment) {
    switch (moment) {
        case Menu:
            return 30;
        case Run:
            return WinFrame() / 2;
        case End:
            return WinFrame() - 150;
    }
    return 0;
}

// Only one game lives at a time: it is the process's.
std::unique_ptr<Game> GameAt(Moment moment) {
    const long start = StartOf(moment);
    auto game = std::make_unique<Game>(moment != Menu);
    game->host.Run(start);
    return game;
}

void Report(benchmark::State& state, const DrawStats& stats) {
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["shadowCalls"] = stats.shadowDrawCalls;
    state.counters["objects"] = stats.objects;
    state.counters["triangles"] = stats.triangles;
}

void Simulate(benchmark::State& state) {
    auto game = GameAt(static_cast<Moment>(state.range(0)));
    for (auto _ : state) game->host.RunFrame();
}

void Plan(benchmark::State& state) {
    auto game = GameAt(static_cast<Moment>(state.range(0)));
    const FontAtlas font;
    FramePlan plan;
    for (auto _ : state) {
        plan.Build(game->scene, width, height, &font);
        benchmark::DoNotOptimize(plan.instances.data());
    }
    Report(state, plan.stats());
}

void Submit(benchmark::State& state) {
    std::string error;
    auto surface = OffscreenSurface::Create(width, height, error);
    if (!surface) {
        state.SkipWithError(("no OpenGL ES 3.0 context: " + error).c_str());
        return;
    }
    auto game = GameAt(static_cast<Moment>(state.range(0)));
    GlesRenderer renderer;
    renderer.Render(game->scene, width, height);
    for (auto _ : state) {
        renderer.Render(game->scene, width, height);
        // The GPU's work (a software one here) is not the CPU's submission: wait for it apart.
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    Report(state, renderer.stats());
}
}  // namespace

// Each step moves the game on, so a fixed number of frames covers the same stretch every run.
BENCHMARK(Simulate)->ArgName("moment")->DenseRange(Menu, End)->Iterations(240)->Unit(
    benchmark::kMicrosecond);
BENCHMARK(Plan)->ArgName("moment")->DenseRange(Menu, End)->Unit(benchmark::kMicrosecond);
BENCHMARK(Submit)->ArgName("moment")->DenseRange(Menu, End)->Unit(benchmark::kMicrosecond);
