// From nothing to the first frame of the default world without a window: the
// save store, the scene, building the world, waking it and the first frame,
// where the game starts up. Aim: under 50 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "app/save_store.h"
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

namespace fs = std::filesystem;

// On a memory store: the game's own start-up, without the disk.
void BM_FirstFrameMemoryStore(benchmark::State& state) {
    const app::SessionSettings world = app::DefaultWorldSettings();
    for (auto _ : state) {
        engine::MemoryStore store;
        app::Session session(store, world);
        std::string error = session.Start();
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(session.scene().time().frameCount);
    }
}
BENCHMARK(BM_FirstFrameMemoryStore)->Unit(benchmark::kMillisecond);

// As a first start of the app: a new save file is created, and the start-up
// writes its first setting to it.
void BM_FirstFrameNewSaveFile(benchmark::State& state) {
    const app::SessionSettings world = app::DefaultWorldSettings();
    const fs::path dir = fs::temp_directory_path() / ("bearsim-bench-" + std::to_string(getpid()));
    const std::string path = (dir / "progress.db").string();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        state.ResumeTiming();
        app::SaveStore save = app::OpenSaveStore(path);
        app::Session session(*save.store, world);
        std::string error = session.Start();
        if (!error.empty() || !save.saved) {
            state.SkipWithError(error.empty() ? "the save file could not be opened" : error.c_str());
            break;
        }
        benchmark::DoNotOptimize(session.scene().time().frameCount);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_FirstFrameNewSaveFile)->Unit(benchmark::kMillisecond);

}  // namespace
