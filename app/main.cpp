// bearsim: reads the command line, opens the save, builds the world and runs
// the game: in a window, or with --headless driven by the console.

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>

#include "app/console.h"
#include "app/options.h"
#include "app/replay.h"
#include "app/save_store.h"
#include "app/session.h"
#include "app/window_game.h"
#include "engine/log.h"

namespace {

constexpr int kBadUsage = 2;

// Why a file cannot be read, or nothing. A folder opens as a stream on Linux
// and then reads as nothing, so it is turned away first.
std::string CannotRead(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return "it is a folder";
    std::ifstream probe(path, std::ios::binary);
    if (!probe) return std::strerror(errno);
    return {};
}

std::string ReadFile(const std::string& path, std::string& text) {
    if (std::string why = CannotRead(path); !why.empty()) return why;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return "reading failed";
    text = bytes.str();
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    app::ParsedOptions parsed = app::ParseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << "bearsim: " << parsed.error << "\n" << app::Usage();
        return kBadUsage;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::cout << app::Usage();
        return 0;
    }

    // Before anything that logs: a player's terminal shows warnings and
    // errors only, unless the diagnostic lines are asked for.
    engine::log::SetVerbose(options.verbose);
    if (!options.logPath.empty() && !engine::log::SetFile(options.logPath)) {
        std::cerr << "bearsim: cannot open the log file " << options.logPath << ": " << std::strerror(errno) << "\n";
        return kBadUsage;
    }

    if (!options.replayPath.empty()) return app::PlayReplay(options.replayPath, std::cout, std::cerr);

    app::SessionSettings settings = app::DefaultWorldSettings();
    settings.seed = options.seed;
    std::unique_ptr<app::ReplayRecorder> recorder;
    if (!options.recordPath.empty()) {
        std::string error;
        recorder = app::ReplayRecorder::Open(options.recordPath, error);
        if (!recorder) {
            std::cerr << "bearsim: " << error << "\n";
            return kBadUsage;
        }
        // A recording must name its seed, so one is chosen here if none was given.
        if (!settings.seed) settings.seed = std::random_device{}();
    }
    settings.frameDt = options.frameDt;
    if (!options.worldPath.empty()) {
        settings.worldName = options.worldPath;
        if (std::string why = ReadFile(options.worldPath, settings.worldText); !why.empty()) {
            std::cerr << "bearsim: cannot read the world file " << options.worldPath << ": " << why << "\n";
            return kBadUsage;
        }
    }

    std::ifstream script;
    if (!options.scriptPath.empty()) {
        std::string why = CannotRead(options.scriptPath);
        if (why.empty()) script.open(options.scriptPath);
        if (!why.empty() || !script) {
            std::cerr << "bearsim: cannot read the script " << options.scriptPath << ": "
                      << (why.empty() ? "it cannot be opened" : why) << "\n";
            return kBadUsage;
        }
    }

    // The window first: without a display there is nothing to start.
    std::unique_ptr<app::GameWindow> window;
    if (!options.headless) {
        app::WindowRunSettings run;
        run.fontPath = options.fontPath;
        run.frames = options.frames;
        run.renderStats = options.renderStats;
        run.screenshotPath = options.screenshotPath;
        run.vsync = options.vsync;
        run.script = !options.scriptPath.empty();
        run.fast = options.fast;
        // A script has nobody at the window: it plays on in the background.
        run.pauseInBackground = !run.script;
        window = app::GameWindow::Open(run);
        if (!window) return 1;
    }

    app::SaveStore save = app::OpenSaveStore(options.savePath);
    if (recorder) recorder->Begin(*settings.seed, settings.frameDt, options.worldPath, settings.worldText, save.store->All());
    app::Session session(*save.store, std::move(settings));
    if (std::string error = session.Start(); !error.empty()) {
        std::cerr << "bearsim: " << error << "\n";
        return kBadUsage;
    }

    if (window) {
        window->SetRecorder(recorder.get());
        if (!options.scriptPath.empty()) return window->RunScript(session, script, std::cout);
        return window->Run(session);
    }

    app::Console console(session);
    std::function<void(const std::string&)> heard;
    if (recorder) {
        heard = [&](const std::string& line) {
            recorder->Input(session.running() ? session.scene().time().frameCount : 0, "console " + line);
        };
    }
    app::RunConsole(console, options.scriptPath.empty() ? std::cin : script, std::cout, heard);
    // A restart that could not build the world again leaves no game to play.
    return session.running() ? 0 : 1;
}
