#pragma once
// The console's commands, grouped by what they touch. Each answers with one
// JSON object: {"ok": true}, {"value": ...}, its own keys, or {"error": ...}.

#include <cstddef>
#include <string>
#include <vector>

#include "app/console_line.h"
#include "app/session.h"
#include "engine/reflection.h"

namespace app {

// What only a window can answer about the frame it draws.
class DrawnFrame {
public:
    virtual ~DrawnFrame() = default;
    // Saves the frame as a PNG: empty, or what went wrong.
    virtual std::string SavePicture(const std::string& path) = 0;
    // The pose the object was last drawn in, or null when it is not an
    // animated body that has been drawn.
    virtual engine::Json PoseOf(const engine::GameObject& object) = 0;
};

struct CommandContext {
    Session& session;
    // Set by `quit`: the console stops after this answer.
    bool quit = false;
    // The drawn frame, where there is one (the window).
    DrawnFrame* drawn = nullptr;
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
// screenshot, pose
std::vector<Command> FrameCommands();

}  // namespace app
