// Frames per second of the headless loop on the default world, at the usual
// frame time of 1/60 s. Aim: over 100,000 frames a second.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "app/session.h"
#include "engine/log.h"
#include "engine/progress_store.h"

namespace {

// The game's own news ("make it rain") would bury the figures.
const bool kQuietLog = [] {
    engine::log::SetSink([](engine::LogLevel level, const std::string& line) {
        if (level != engine::LogLevel::Info) std::fprintf(stderr, "bearsim: %s\n", line.c_str());
    });
    return true;
}();

void RunFrames(benchmark::State& state, double warmUpSeconds) {
    engine::MemoryStore store;
    app::SessionSettings world = app::DefaultWorldSettings();
    world.seed = 1;
    app::Session session(store, world);
    std::string error = session.Start();
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    session.Advance(warmUpSeconds);
    engine::Scene& scene = session.scene();
    const float dt = session.frameDt();
    for (auto _ : state) scene.Frame(dt);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["game s"] = scene.time().time;
}

// Right after start-up, while the wildlife is being pooled and placed.
void BM_FramesFromStart(benchmark::State& state) { RunFrames(state, 0); }
BENCHMARK(BM_FramesFromStart);

// A minute in, with everything spawned and the needs draining.
void BM_FramesAfterAMinute(benchmark::State& state) { RunFrames(state, 60); }
BENCHMARK(BM_FramesAfterAMinute);

}  // namespace
