#pragma once
// The command line of bearsim.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    std::optional<uint32_t> seed;
    std::string savePath;    // empty: the default save location
    std::string worldPath;   // empty: the built-in world
    std::string scriptPath;  // empty: standard input
    float frameDt = 1.0f / 60.0f;
    std::string recordPath;  // empty: no recording
    std::string replayPath;  // empty: play
    // The window.
    std::string screenshotPath;  // empty: play
    std::optional<int> frames;   // stop (or take the picture) after this many frames
    bool renderStats = false;
    std::string fontPath;        // empty: the default font
    bool vsync = true;           // --no-vsync draws as fast as it can, for measuring
    // The diagnostic log.
    std::string logPath;  // empty: no log file
    bool verbose = false;
    // A script in the window plays at real-time pace unless this is set.
    bool fast = false;
};

struct ParsedOptions {
    Options options;
    // Empty when the command line is good; otherwise what is wrong with it.
    std::string error;
};

ParsedOptions ParseOptions(int argc, const char* const* argv);

// The usage text, ending with a newline.
std::string Usage();

}  // namespace app
