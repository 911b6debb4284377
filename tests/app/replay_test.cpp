// Recordings: a ten-minute session played back headless ends in the same
// state byte for byte; the window's kind of input plays back the same every
// time; a file that is not a recording of this world is refused by name.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/replay.h"
#include "app/session.h"
#include "content/world_builder.h"
#include "engine/log.h"
#include "engine/progress_store.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own folder and a silent log, and plays recordings through the same entry
// point with its two output streams caught as strings.
class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep tests that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("bearsim-replay-" + std::to_string(getpid()) + "-" + test->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::log::SetSink([](engine::LogLevel, const std::string&) {});
    }
    void TearDown() override {
        // The sink is global, so it is put back for whatever test runs next in this process.
        engine::log::SetSink({});
        fs::remove_all(dir);
    }
    // Binary mode keeps the line ends exactly as the test spelled them.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Returns the exit code: 0 for a recording that played, with the final state in out, and 2 for
    // one that was refused, with the reason in err.
    int Replay(const std::string& path, std::string& out, std::string& err) {
        std::ostringstream o, e;
        const int code = app::PlayReplay(path, o, e);
        out = o.str();
        err = e.str();
        return code;
    }
    fs::path dir;
};

TEST_F(ReplayTest, ATenMinuteSessionReplaysToTheSameStateByteForByte) {
    const std::string path = (dir / "session.replay").string();
    std::string error;
    // A null recorder means the file could not be opened, and error then says why.
    auto recorder = app::ReplayRecorder::Open(path, error);
    ASSERT_TRUE(recorder) << error;

    engine::MemoryStore store;
    // Starting from a store that is not empty checks that the saved values travel in the
    // recording, as the replay is given nothing but the file.
    store.SetInts({{"curLevel", 4}, {"TreatCount0", 2}, {"CameraStyle", 1}});
    app::SessionSettings settings = app::DefaultWorldSettings();
    settings.seed = 77;
    // The header has to hold everything the session starts from: seed, frame length, world and
    // stored values. It is taken before Start, because the game may write to the store as soon as
    // it runs.
    recorder->Begin(*settings.seed, settings.frameDt, "", settings.worldText, store.All());
    app::Session session(store, settings);
    ASSERT_EQ(session.Start(), "");
    app::Console console(session);

    // Every kind of console input, spread over ten minutes of play, with a
    // restart in the middle that reads back what the play saved.
    std::vector<std::string> lines;
    // One pass advances 59.5 seconds and three single steps. The stick's second value runs through
    // -1, 0 and 1 as the minute changes, and the walking key alternates, so the passes differ. The
    // restart comes at the end of minute 5, which leaves four passes, about 238 seconds, on the
    // new clock.
    for (int minute = 0; minute < 10; ++minute) {
        const char* walk = minute % 2 == 0 ? "W" : "D";
        lines.push_back(std::string("key ") + walk + " down");
        lines.push_back("joystick Joystick 0.3 " + std::to_string(minute % 3 - 1));
        lines.push_back("advance 20");
        lines.push_back(std::string("key ") + walk + " up");
        lines.push_back("key H tap");
        lines.push_back("touch 0 began 900 300");
        lines.push_back("touch 0 moved 960 320");
        lines.push_back("steps 3");
        lines.push_back("touch 0 ended 960 320");
        lines.push_back("call SimManager.GainExperience 150");
        lines.push_back("advance 39.5");
        if (minute == 5) lines.push_back("restart");
    }
    for (const std::string& line : lines) {
        // The frame number is read before the line is answered, because an advance moves it on and
        // the replay must give the input at the frame where it was first given.
        recorder->Input(session.scene().time().frameCount, "console " + line);
        (void)console.Answer(line);
    }
    // The clock starts again at the restart, after six of the ten minutes.
    ASSERT_GT(session.scene().time().time, 200);
    const std::string live = *console.Answer("state");
    // Destroying the recorder closes its file, so that the replay reads all of it and not just
    // what had been flushed.
    recorder.reset();

    std::string out, err;
    ASSERT_EQ(Replay(path, out, err), 0) << err;
    EXPECT_EQ(out, live + "\n");
}

TEST_F(ReplayTest, WindowInputPlaysBackTheSameEveryTime) {
    const std::string world = content::DefaultWorldText();
    std::string text = "bearsim-replay 1\nseed 5\nframe-dt 0.016666668\nworld default " + app::WorldHash(world) + "\n";
    text += "@1 key W down\n";
    // The pointer goes down at x 900 on frame 60, moves from 961 to 1019 over frames 61 to 119,
    // and lifts at 1020 on frame 120. Inputs of a frame are written ahead of its before-frame and
    // frame lines, as they must be applied before that frame runs.
    for (int frame = 1; frame <= 240; ++frame) {
        if (frame == 60) text += "@60 pointer down left 900 360\n";
        if (frame > 60 && frame < 120) text += "@" + std::to_string(frame) + " pointer move " + std::to_string(900 + frame) + " 360\n";
        if (frame == 120) text += "@120 pointer up left 1020 360\n@120 wheel 1 2.5\n@120 key W up\n";
        if (frame == 200) text += "@200 focus-lost\n";
        text += "@" + std::to_string(frame) + " before-frame " + std::to_string(frame / 60.0) + "\n";
        text += "@" + std::to_string(frame) + " frame 0.02\n";
    }
    const std::string path = Write("window.replay", text);
    std::string first, second, err;
    ASSERT_EQ(Replay(path, first, err), 0) << err;
    ASSERT_EQ(Replay(path, second, err), 0) << err;
    EXPECT_EQ(first, second);
    const engine::Json state = engine::Json::parse(first);
    // 240 frames of 0.02 make 4.8 seconds. The tolerance leaves room for the start's own first
    // frame of about 0.017.
    EXPECT_NEAR(state["time"].get<double>(), 240 * 0.02, 0.05);
}

TEST_F(ReplayTest, AWindowPlayIsRecordedFrameByFrameAndReplaysHeadless) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (Debian's xvfb; ./check installs it)";
    const std::string recording = (dir / "window.replay").string();
    const std::string status = (dir / "status").string();
    // As the screenshot test runs the window: bearsim's own exit code through a
    // file, and Mesa's allocations left out of the leak check.
    const std::string program = "'" BEARSIM_BINARY_DIR "/bearsim' --save '" + (dir / "progress.db").string() +
                                "' --frames 40 --record '" + recording + "' </dev/null >/dev/null 2>'" +
                                (dir / "err").string() + "'; echo \\$? >'" + status + "'";
    // The program text sits inside double quotes here, which is why its $? is escaped: the outer
    // shell would otherwise fill it in before the game had run.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' sh -c \"" +
                                program + "\" 2>/dev/null";
    (void)std::system(command.c_str());
    // Stays -1 if the status file was never written, so a run that did not get that far fails the
    // check below.
    int code = -1;
    std::ifstream(status) >> code;
    ASSERT_EQ(code, 0) << command;

    // Every drawn frame is in the recording with its length.
    std::ifstream in(recording);
    std::string line;
    double frameDt = 0, played = 0;
    int frames = 0;
    while (std::getline(in, line)) {
        if (line.rfind("frame-dt ", 0) == 0) frameDt = std::stod(line.substr(9));
        // The space before the word keeps before-frame lines from matching, as they have a hyphen
        // there. The 7 further down is the length of this searched text, which leaves the frame's
        // length in seconds.
        const size_t at = line.find(" frame ");
        if (line[0] == '@' && at != std::string::npos) {
            ++frames;
            played += std::stod(line.substr(at + 7));
        }
    }
    EXPECT_EQ(frames, 40);
    std::string out, err;
    ASSERT_EQ(Replay(recording, out, err), 0) << err;
    // The start's own first frame, then the window's.
    EXPECT_NEAR(engine::Json::parse(out)["time"].get<double>(), frameDt + played, 1e-3);
}

TEST_F(ReplayTest, AFileThatIsNotARecordingOfThisWorldIsRefusedByName) {
    const std::string head = "bearsim-replay 1\nseed 5\nframe-dt 0.016666668\n";
    const std::string good = "world default " + app::WorldHash(content::DefaultWorldText()) + "\n";
    struct Case {
        const char* what;
        std::string text;
        std::string says;
    };
    // Each text is sound up to one fault, so the message can be tied to that fault. The stored
    // 4294967296 is 2^32, too large for a 32-bit integer.
    const Case cases[] = {
        {"not a recording", "advance 5\n", "not a bearsim recording"},
        {"another world", head + "world default 0123456789abcdef\n", "is not the one recorded"},
        {"a world file that is gone", head + "world \"/nowhere/world.json\" 0123456789abcdef\n", "cannot read the recorded world"},
        {"no world", head, "no world line"},
        {"a saved value out of range", head + good + "store \"curLevel\" 4294967296\n", "bad store line"},
        {"an unknown input", head + good + "@1 dance\n", "unknown input 'dance'"},
        {"a frame without a length", head + good + "@1 frame\n", "bad input 'frame'"},
    };
    for (const Case& c : cases) {
        std::string out, err;
        EXPECT_EQ(Replay(Write("bad.replay", c.text), out, err), 2) << c.what;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.what << ": " << err;
        // A refusal leaves standard output empty, so a caller that reads a state from it cannot
        // mistake an error for one.
        EXPECT_EQ(out, "") << c.what;
    }
    std::string out, err;
    EXPECT_EQ(Replay((dir / "missing.replay").string(), out, err), 2);
    EXPECT_NE(err.find("cannot read the recording"), std::string::npos) << err;
}

}  // namespace
