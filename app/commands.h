#pragma once
// The console's commands, grouped by what they touch. Each answers with one
// JSON object: {"ok": true}, {"value": ...}, its own keys, or {"error": ...}.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/console_line.h"
#include "app/session.h"
#include "engine/reflection.h"

namespace app {

struct CommandContext {
    Session& session;
    // Set by `quit`: the console stops after this answer.
    bool quit = false;
    // Saves the frame as a PNG at the path: empty, or what went wrong. Only
    // the window can; without it `screenshot` says so.
    std::function<std::string(const std::string&)> screenshot;
};

using Handler = engine::Json (*)(CommandContext&, const ConsoleLine&);

constexpr size_t kAnyCount = static_cast<size_t>(-1);

struct Command {
    const char* name;
    const char* arguments;  // as the usage line shows them
    size_t minArguments;
    size_t maxArguments;
    Handler run;
};

inline engine::Json Ok() { return {{"ok", true}}; }
inline engine::Json Error(const std::string& message) { return {{"error", message}}; }

// advance, steps, key, touch, press, release, joystick, restart, quit
std::vector<Command> PlayCommands();
// call, get, set, where, teleport, state
std::vector<Command> SceneCommands();
// store, store-set, store-clear
std::vector<Command> StoreCommands();
// screenshot
std::vector<Command> FrameCommands();

}  // namespace app
