/*
 * Turns the argument list into an Options value plus one error string, and holds the usage text.
 * The arguments are read once from left to right: a chain matches each name, and a small parser
 * checks the value and writes its target only when the text is good. Parsers answer with a string,
 * empty for success, and the first non-empty one ends the loop. Which options go together is
 * checked after the loop, so their order on the command line does not matter there.
 */
#include "app/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace app {
namespace {

// Shorter frames than this would make a long `advance` run for ages; longer
// ones stop being frames of a running game.
constexpr double kMinFrameDt = 0.0001;
constexpr double kMaxFrameDt = 1.0;

std::string ParseSeed(const std::string& text, std::optional<uint32_t>& out) {
    // strtoull accepts a leading minus and wraps it, so digits only.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return "--seed needs a whole number from 0 to 4294967295, not '" + text + "'";
    // At most ten digits reach this line, so 64 bits cannot overflow. The exact limit is tested
    // next: 4294967295 passes, while 4294967296 also has ten digits and is refused there.
    unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (value > UINT32_MAX) return "--seed needs a whole number from 0 to 4294967295, not '" + text + "'";
    out = static_cast<uint32_t>(value);
    return {};
}

std::string ParseFrameDt(const std::string& text, float& out) {
    // strtod sets errno on a range error but does not clear it on success, so a stale ERANGE would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // end must reach the terminator, or 0.02s would pass as 0.02. The finite test catches nan,
    // which strtod accepts and neither range comparison below would stop.
    bool number = !text.empty() && *end == '\0' && errno != ERANGE && std::isfinite(value);
    if (!number || value < kMinFrameDt || value > kMaxFrameDt)
        return "--frame-dt needs a number of seconds from 0.0001 to 1, not '" + text + "'";
    out = static_cast<float>(value);
    return {};
}

// More frames than this is not a screenshot or a measurement but a long play.
constexpr long kMostFrames = 1000000;

// Seven digits are enough for 1000000 and fit a 32-bit long: 9999999 is the largest text that gets
// converted, and the range test refuses it. Leading zeros count, so 00000120 fails on its length.
std::string ParseFrames(const std::string& text, std::optional<int>& out) {
    const std::string wanted = "--frames needs a whole number of frames from 1 to 1000000, not '" + text + "'";
    if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos) return wanted;
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value < 1 || value > kMostFrames) return wanted;
    out = static_cast<int>(value);
    return {};
}

// Options that only the window or only the console takes.
std::string CheckCombination(const Options& o) {
    // Passing this block does not end the check: a replay must also meet the headless rules below,
    // which is where --replay --headless --frames 5 is refused.
    if (!o.replayPath.empty()) {
        // Everything a replay starts from is in the recording.
        if (!o.headless) return "--replay plays back without a window, so it needs --headless";
        if (o.seed || !o.savePath.empty() || !o.worldPath.empty() || !o.scriptPath.empty() || !o.recordPath.empty())
            return "--replay takes the seed, the world, the saved progress and the input from the recording, so it "
                   "cannot go with --seed, --save, --world, --script or --record";
    }
    // Three exclusive cases: no window, a window with a script, a window without one. --fast is
    // refused in the first and the last, so it is accepted only with a script in the window.
    if (o.headless) {
        if (!o.screenshotPath.empty()) return "--screenshot draws the game, so it cannot go with --headless";
        if (o.frames) return "--frames counts drawn frames, so it cannot go with --headless (use `advance`)";
        if (o.renderStats) return "--render-stats measures drawing, so it cannot go with --headless";
        if (!o.fontPath.empty()) return "--font is for the window, so it cannot go with --headless";
        if (!o.vsync) return "--no-vsync is for the window, so it cannot go with --headless";
        if (o.fast) return "--fast drops the window's pacing of a script, so it cannot go with --headless";
    } else if (!o.scriptPath.empty()) {
        // A script in the window takes its own pictures, with `screenshot FILE`.
        if (!o.screenshotPath.empty()) return "--screenshot cannot go with --script (use the command `screenshot FILE`)";
        if (o.frames) return "--frames cannot go with --script (the script's `advance` says how long to play)";
    } else if (o.fast) {
        return "--fast paces a script, so it needs --script";
    }
    return {};
}

// An empty text comes from --save= or an empty quoted argument. It is refused because an empty
// path in Options means that the option was not given.
std::string ParsePath(const std::string& name, const std::string& text, std::string& out) {
    if (text.empty()) return name + " needs a file name";
    out = text;
    return {};
}

}  // namespace

// A repeated option overwrites the earlier one: --seed 1 --seed 2 ends with 2. After an error the
// options read so far stay filled in, so look at error first.
ParsedOptions ParseOptions(int argc, const char* const* argv) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    // Skips the program name; with argc 0 there is none and the range is empty.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    for (size_t i = 0; i < args.size() && parsed.error.empty(); ++i) {
        // Both "--seed 5" and "--seed=5".
        std::string name = args[i];
        std::optional<std::string> attached;
        // Only the first equals sign splits: --save=a=b gives --save and a=b. The value is copied
        // before name is cut. A name without two dashes stays whole, so -h=1 ends as an unknown
        // option.
        if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            attached = name.substr(eq + 1);
            name.resize(eq);
        }
        auto flag = [&](bool& target) {
            if (attached) parsed.error = name + " takes no value";
            else target = true;
        };
        // Without an attached value the next argument is consumed by advancing i, whatever it
        // looks like. That is how --seed -1 reaches ParseSeed and gets its message about the
        // range.
        auto value = [&](auto parse) {
            if (attached) parsed.error = parse(*attached);
            else if (i + 1 < args.size()) parsed.error = parse(args[++i]);
            else parsed.error = name + " needs a value";
        };
        auto path = [&](std::string& target) {
            value([&](const std::string& text) { return ParsePath(name, text, target); });
        };

        if (name == "--headless") flag(o.headless);
        else if (name == "--help" || name == "-h") flag(o.help);
        else if (name == "--seed") value([&](const std::string& text) { return ParseSeed(text, o.seed); });
        else if (name == "--frame-dt") value([&](const std::string& text) { return ParseFrameDt(text, o.frameDt); });
        else if (name == "--save") path(o.savePath);
        else if (name == "--world") path(o.worldPath);
        else if (name == "--script") path(o.scriptPath);
        else if (name == "--record") path(o.recordPath);
        else if (name == "--replay") path(o.replayPath);
        else if (name == "--screenshot") path(o.screenshotPath);
        else if (name == "--frames") value([&](const std::string& text) { return ParseFrames(text, o.frames); });
        else if (name == "--render-stats") flag(o.renderStats);
        else if (name == "--font") path(o.fontPath);
        else if (name == "--no-vsync") {
            // flag can only set a bool to true, but this option has to clear one. Through the
            // local, --no-vsync=1 reports an error and leaves vsync alone.
            bool off = false;
            flag(off);
            if (off) o.vsync = false;
        } else if (name == "--log") path(o.logPath);
        else if (name == "--verbose") flag(o.verbose);
        else if (name == "--fast") flag(o.fast);
        else if (name.rfind("-", 0) == 0) parsed.error = "unknown option '" + name + "'";
        else parsed.error = "unexpected argument '" + name + "'";
    }
    // With --help the combination rules are skipped, so --help --fast gives no error; an unknown
    // option beside it is still reported.
    if (parsed.error.empty() && !o.help) parsed.error = CheckCombination(o);
    return parsed;
}

// The limits and defaults are written out by hand here and in the error messages, so a change to
// the constants or to frameDt's default has to be repeated in the text.
std::string Usage() {
    return "usage: bearsim [--seed N] [--save FILE] [--world FILE] [--frame-dt SECONDS] [--record FILE]\n"
           "               [--screenshot FILE] [--frames N] [--render-stats] [--font FILE]\n"
           "               [--no-vsync] [--log FILE] [--verbose]\n"
           "       bearsim --script FILE [--fast] [--seed N] [--save FILE] [--world FILE] [--frame-dt SECONDS]\n"
           "       bearsim --headless [--seed N] [--save FILE] [--world FILE] [--script FILE]\n"
           "               [--frame-dt SECONDS] [--record FILE] [--log FILE] [--verbose]\n"
           "       bearsim --headless --replay FILE\n"
           "\n"
           "  (no --headless)     play in a window: W A S D move, H J K L attack, Esc quits; the mouse\n"
           "                      is a finger on the buttons and the view, the wheel zooms\n"
           "  --screenshot FILE   draw N frames of a start off screen and save the last as a PNG\n"
           "  --frames N          frames to draw before the screenshot (default 120), or before\n"
           "                      the window closes itself\n"
           "  --render-stats      print draw calls, triangles and frame time to stderr\n"
           "  --font FILE         the HUD's TrueType font (default DejaVuSans from fonts-dejavu-core)\n"
           "  --no-vsync          draw frames as fast as possible instead of in step with the\n"
           "                      screen (for measuring)\n"
           "  --log FILE          append the diagnostic log to FILE (warnings and errors still\n"
           "                      show on stderr)\n"
           "  --verbose           show the diagnostic log's info lines on stderr too\n"
           "  --script FILE       (without --headless) run FILE's console commands in the window:\n"
           "                      `advance` shows its frames at real-time pace, `screenshot FILE`\n"
           "                      saves the frame as a PNG; answers go to standard output\n"
           "  --fast              with --script in the window: no real-time pacing\n"
           "  --headless          run without a window; console commands come from the script\n"
           "                      or standard input, one JSON answer per line on standard output\n"
           "  --seed N            seed for everything random (0 to 4294967295), to repeat a run\n"
           "  --save FILE         the progress database (default: $XDG_DATA_HOME/bearsim/progress.db)\n"
           "  --world FILE        world data to load instead of the built-in world\n"
           "  --script FILE       read console commands from FILE instead of standard input\n"
           "  --frame-dt SECONDS  length of one simulated frame, 0.0001 to 1 (default 1/60); in the\n"
           "                      window only for screenshots, which run in simulated frames\n"
           "  --record FILE       write the seed, the world, the saved progress and every input\n"
           "                      to FILE, for a bug report\n"
           "  --replay FILE       play a recording back without a window and print the final state\n"
           "  --help              show this text\n";
}

}  // namespace app
