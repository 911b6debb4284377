#pragma once
// Replays for bug reports. A recording holds what a play started from (the
// seed, the world's identity, the frame length and the saved progress) and
// every input the game received, each with the frame it arrived on: console
// lines in the headless game; keys, the mouse's fingers and the length of each
// frame in the window. Played back headless, it ends in the same state.
//
// The file is text, one item a line:
//   bearsim-replay 1
//   seed 1234
//   frame-dt 0.0166666675
//   world default 8c1f0a2e3b4d5f60        (or: world PATH HASH)
//   store "curLevel" 3                    (one line per saved value)
//   @FRAME console LINE                   (a console command, as typed)
//   @FRAME key W down|up
//   @FRAME pointer down|up left|right X Y
//   @FRAME pointer move X Y
//   @FRAME wheel STEPS NOW
//   @FRAME focus-lost
//   @FRAME before-frame NOW
//   @FRAME frame DT                       (one window frame of DT seconds)

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>

namespace app {

// The world's identity in a recording: a hash of its text.
std::string WorldHash(const std::string& worldText);

class ReplayRecorder {
public:
    // Null, with error set, when the file cannot be written.
    static std::unique_ptr<ReplayRecorder> Open(const std::string& path, std::string& error);

    // worldPath is empty for the built-in world.
    void Begin(uint32_t seed, float frameDt, const std::string& worldPath, const std::string& worldText,
               const std::map<std::string, int>& store);
    // One input, in the words of the format above, on the given frame.
    void Input(uint64_t frame, const std::string& words);
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::ofstream out_;
};

// Plays the recording at path headless and writes the final `state` (one line
// of JSON) to out. Returns the exit code: 0, or 2 with a message on err when
// the file is not a recording or its world is not the one at hand.
int PlayReplay(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace app
