/*
 * Records a play as a text file and plays such a file back without a window. The file has a head,
 * with what the run starts from, followed by one line per input in the order it happened. A
 * recorder is therefore opened, given its head, and only then fed inputs. Playback reads the head,
 * checks that the world is still the recorded one, starts a session from those values and applies
 * the lines. Window events and console commands act on that one session, and its final state is
 * printed.
 */
#include "app/replay.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/console.h"
#include "app/pointer_input.h"
#include "app/session.h"
#include "content/world_builder.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/progress_store.h"

namespace app {
namespace {

// PlayReplay compares the first line of the file with this whole text, so changing it makes
// existing recordings unplayable.
constexpr const char* kMagic = "bearsim-replay 1";

// Enough digits that a float or double reads back as the same number.
std::string Exact(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

bool ReadFileText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return !in.bad();
}

// What a recording starts from, read from its head.
struct ReplayStart {
    uint32_t seed = 0;
    float frameDt = 1.0f / 60.0f;
    std::string worldPath;  // empty: the built-in world
    std::string worldHash;
    std::map<std::string, int> store;
};

// Applies the window's recorded input to the running scene, as the window did.
class WindowInputReplay {
public:
    // False when the line is not window input.
    bool Apply(Session& session, const std::string& kind, std::istringstream& words, std::string& error) {
        engine::Scene& scene = session.scene();
        if (kind == "key") {
            std::string name, how;
            words >> name >> how;
            std::optional<engine::Key> key = engine::KeyFromName(name);
            if (!key || (how != "down" && how != "up")) return Bad(error, "key " + name + " " + how);
            if (how == "down") scene.input().Press(*key);
            else scene.input().Release(*key);
        } else if (kind == "pointer") {
            std::string how, button;
            float x = 0, y = 0;
            words >> how;
            if (how == "move") {
                // A move names no button, since it carries along whichever fingers are down; it is
                // finished before a button word is read.
                if (!(words >> x >> y)) return Bad(error, "pointer move");
                pointer_.Move(scene, {x, y});
                return true;
            }
            words >> button;
            if (!(words >> x >> y) || (button != "left" && button != "right") || (how != "down" && how != "up"))
                return Bad(error, "pointer " + how + " " + button);
            const PointerButton which = button == "left" ? PointerButton::Left : PointerButton::Right;
            if (how == "down") pointer_.Down(scene, which, {x, y});
            else pointer_.Up(scene, which, {x, y});
        } else if (kind == "wheel") {
            float steps = 0;
            double now = 0;
            if (!(words >> steps >> now)) return Bad(error, "wheel");
            pointer_.Wheel(scene, steps, now);
        } else if (kind == "focus-lost") {
            scene.input().ReleaseAll();
            pointer_.LetGoAll(scene);
        } else if (kind == "before-frame") {
            // The time comes from the recording, not from a clock, so a wheel pinch rests and
            // lifts at the same frames as in the play.
            double now = 0;
            if (!(words >> now)) return Bad(error, "before-frame");
            pointer_.BeforeFrame(scene, now);
        } else if (kind == "frame") {
            double dt = 0;
            if (!(words >> dt) || !(dt > 0)) return Bad(error, "frame");
            scene.Frame(static_cast<float>(dt));
            // As the window's loop: a load asked for in the frame follows it.
            if (!session.quitRequested()) session.TakeSceneLoad();
        } else {
            error = "unknown input '" + kind + "'";
            return false;
        }
        return true;
    }

private:
    static bool Bad(std::string& error, const std::string& what) {
        error = "bad input '" + what + "'";
        return false;
    }
    // Remembers held fingers and the pinch between lines, so one WindowInputReplay has to serve
    // the whole recording: an up whose down it has not seen does nothing.
    PointerInput pointer_;
};

}  // namespace

std::string WorldHash(const std::string& worldText) {
    // FNV-1a, 64 bits: the same text on every machine gives the same name.
    uint64_t hash = 1469598103934665603ull;
    // Read as unsigned char, because a plain char above 127 is negative on some machines and would
    // change the upper bits of the hash too.
    for (unsigned char c : worldText) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::unique_ptr<ReplayRecorder> ReplayRecorder::Open(const std::string& path, std::string& error) {
    auto recorder = std::unique_ptr<ReplayRecorder>(new ReplayRecorder);
    recorder->path_ = path;
    recorder->out_.open(path, std::ios::binary | std::ios::trunc);
    if (!recorder->out_) {
        error = "cannot write the recording " + path;
        return nullptr;
    }
    return recorder;
}

// Writes the head that PlayReplay parses. The built-in world is the bare word default while a path
// is quoted as JSON, so a file that is itself called default reads differently. Quoting also
// escapes line breaks, which keeps each entry on one line.
void ReplayRecorder::Begin(uint32_t seed, float frameDt, const std::string& worldPath, const std::string& worldText,
                           const std::map<std::string, int>& store) {
    out_ << kMagic << "\nseed " << seed << "\nframe-dt " << Exact(frameDt) << "\nworld "
         << (worldPath.empty() ? std::string("default") : engine::Json(worldPath).dump()) << " " << WorldHash(worldText)
         << "\n";
    for (const auto& [key, value] : store) out_ << "store " << engine::Json(key).dump() << " " << value << "\n";
    out_.flush();
}

// PlayReplay does not use the frame number: the order of the lines decides, and it reads what
// follows the first space.
void ReplayRecorder::Input(uint64_t frame, const std::string& words) {
    // Flushed at once: a recording is most wanted from a play that crashed.
    out_ << "@" << frame << " " << words << "\n" << std::flush;
}

// Returns 0 once the final state is printed, and 2 with a reason on err when it gives up.
int PlayReplay(const std::string& path, std::ostream& out, std::ostream& err) {
    std::string text;
    if (!ReadFileText(path, text)) {
        err << "bearsim: cannot read the recording " << path << "\n";
        return 2;
    }
    std::istringstream lines(text);
    std::string line;
    auto fail = [&](const std::string& why) {
        err << "bearsim: " << path << ": " << why << "\n";
        return 2;
    };
    if (!std::getline(lines, line) || line != kMagic) return fail("not a bearsim recording");

    ReplayStart start;
    bool haveWorld = false;
    // The loop notices the end of the head only by reading the first @ line, so the position after
    // the last head line is kept to go back to.
    std::streampos inputs = lines.tellg();
    while (std::getline(lines, line) && !line.empty() && line[0] != '@') {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "seed") {
            if (!(words >> start.seed)) return fail("bad seed line");
        } else if (kind == "frame-dt") {
            if (!(words >> start.frameDt) || !(start.frameDt > 0)) return fail("bad frame-dt line");
        } else if (kind == "world") {
            std::string rest;
            std::getline(words >> std::ws, rest);
            // Split at the last space, because a path may hold spaces and the hash has none.
            const size_t space = rest.rfind(' ');
            if (space == std::string::npos) return fail("bad world line");
            start.worldHash = rest.substr(space + 1);
            const std::string name = rest.substr(0, space);
            if (name != "default") {
                engine::Json quoted = engine::Json::parse(name, nullptr, false);
                if (!quoted.is_string()) return fail("bad world line");
                start.worldPath = quoted.get<std::string>();
            }
            haveWorld = true;
        } else if (kind == "store") {
            std::string rest;
            std::getline(words >> std::ws, rest);
            const size_t space = rest.rfind(' ');
            // Without a space the key text is empty, which does not parse, and npos + 1 wraps to 0
            // for the value. So neither substr throws, and the test below refuses the line.
            engine::Json key = engine::Json::parse(rest.substr(0, space == std::string::npos ? 0 : space), nullptr, false);
            engine::Json value = engine::Json::parse(rest.substr(space + 1), nullptr, false);
            if (space == std::string::npos || !key.is_string() || !value.is_number_integer())
                return fail("bad store line: " + line);
            // Non-negative numbers are held as unsigned, and 18446744073709551615 read as int64_t
            // would become -1 and pass. Each kind is compared in its own type: 2147483647 fits,
            // 2147483648 does not.
            const bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= INT32_MAX
                                                         : value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX;
            if (!fits) return fail("bad store line: " + line);
            start.store[key.get<std::string>()] = static_cast<int>(value.get<int64_t>());
        } else {
            return fail("unknown line '" + line + "'");
        }
        inputs = lines.tellg();
    }
    if (!haveWorld) return fail("no world line");

    SessionSettings settings = DefaultWorldSettings();
    if (!start.worldPath.empty()) {
        settings.worldName = start.worldPath;
        if (!ReadFileText(start.worldPath, settings.worldText))
            return fail("cannot read the recorded world " + start.worldPath);
    }
    // The same input in a changed world would lead elsewhere, so a mismatch ends the replay before
    // a session exists.
    if (WorldHash(settings.worldText) != start.worldHash)
        return fail("the world " + (start.worldPath.empty() ? std::string("built into this game") : start.worldPath) +
                    " is not the one recorded (it has changed since)");
    settings.seed = start.seed;
    settings.frameDt = start.frameDt;

    engine::MemoryStore store;
    store.SetInts(start.store);
    Session session(store, settings);
    if (std::string error = session.Start(); !error.empty()) return fail(error);
    Console console(session);
    WindowInputReplay window;

    // If the head ran to the end of the file, the last getline failed and left the stream in a
    // failed state, in which seekg would not move it.
    lines.clear();
    lines.seekg(inputs);
    long number = 0;
    while (std::getline(lines, line) && session.running() && !console.finished()) {
        ++number;
        if (line.empty()) continue;
        const size_t space = line.find(' ');
        if (line[0] != '@' || space == std::string::npos) return fail("bad input line '" + line + "'");
        std::string rest = line.substr(space + 1);
        std::istringstream words(rest);
        std::string kind;
        words >> kind;
        if (kind == "console") {
            std::string command;
            std::getline(words >> std::ws, command);
            (void)console.Answer(command);
            continue;
        }
        // Tested after the console branch: once a quit is requested, the next window input ends
        // the replay, while console lines before it are still answered.
        if (session.quitRequested()) break;
        std::string error;
        if (!window.Apply(session, kind, words, error)) return fail(error);
    }
    if (!session.running()) return fail("the game stopped during the replay");
    // Asked through the console, so the output is the answer to its state command, or {} when none
    // comes back.
    std::optional<std::string> state = console.Answer("state");
    out << (state ? *state : std::string("{}")) << "\n";
    return 0;
}

}  // namespace app
