// libFuzzer target: console lines on the default world. Each input is a few
// lines; none may crash the game. The session is started afresh every so
// often so that one input's changes do not pile up for ever.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "app/console.h"
#include "app/session.h"
#include "engine/log.h"
#include "engine/progress_store.h"

namespace {

// Inputs that ask for hours of play are slow, not wrong; the fuzzer is here
// for faults, so long waits are cut to a second.
std::string Shortened(const std::string& line) {
    std::istringstream words(line);
    std::string command, amount;
    words >> command >> amount;
    if ((command == "advance" || command == "steps") && std::atof(amount.c_str()) > 1.0) return command + " 1";
    return line;
}

// Starts over after this many inputs: a fresh session costs a world build.
constexpr int kInputsPerSession = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::MemoryStore* store = nullptr;
    static app::Session* session = nullptr;
    static int inputs = 0;
    if (!session || !session->running() || ++inputs % kInputsPerSession == 0) {
        engine::log::SetSink([](engine::LogLevel, const std::string&) {});
        delete session;
        delete store;
        store = new engine::MemoryStore;
        app::SessionSettings settings = app::DefaultWorldSettings();
        settings.seed = 1;
        session = new app::Session(*store, settings);
        if (!session->Start().empty()) std::abort();  // the default world always builds
    }
    app::Console console(*session);
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    while (!console.finished() && std::getline(lines, line)) (void)console.Answer(Shortened(line));
    return 0;
}
