// The real program, run as a player or a script would run it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Starts the built bearsim program through the shell and judges it from outside, by exit code,
// standard output and standard error. SetUp gives the running test an empty folder of its own,
// File puts input files there, and Bearsim runs the program with its output sent to files in that
// folder and hands them back as an Outcome. TearDown removes the folder with everything in it.
// Runs within one test share the folder, so a second run overwrites the output files of the first
// but still finds the same save.
struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

class BinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep test processes that run side by side out of each
        // other's folder.
        dir = fs::temp_directory_path() / ("bearsim-bin-" + std::to_string(getpid()) + "-" + test->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string File(const std::string& name, const std::string& text) {
        std::string p = (dir / name).string();
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before the program is started on it.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Arguments are plain words and paths under the temp folder, so single
    // quotes are enough for the shell.
    Outcome Bearsim(const std::vector<std::string>& args) {
        std::string command = "'" BEARSIM_BINARY_DIR "/bearsim'";
        for (const std::string& a : args) command += " '" + a + "'";
        // With no input to read, a run meets end of file at once instead of hanging on a wait for
        // typed commands.
        command += " </dev/null >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
        int status = std::system(command.c_str());
        Outcome run;
        // std::system gives a wait status, not an exit code, so it has to be unpacked. Real exit
        // codes lie between 0 and 255, so -1 can only mean that the shell did not exit normally.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = Read(dir / "out");
        run.err = Read(dir / "err");
        return run;
    }

    fs::path dir;
};

TEST_F(BinaryTest, BadOptionsPrintTheUsageAndExitTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--bogus"},
        {"--headless", "--seed", "minus-one"},
        {"--headless", "--frame-dt", "0"},
        {"--headless", "--script"},
    };
    for (const auto& args : cases) {
        Outcome run = Bearsim(args);
        // args[1] names the failing case, so a new case needs at least two words.
        EXPECT_EQ(run.exitCode, 2) << args[1];
        EXPECT_NE(run.err.find("usage: bearsim"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << args[1];
    }
}

TEST_F(BinaryTest, WorldFileThatFailsExitsTwoWithTheReason) {
    std::string save = (dir / "progress.db").string();
    // Cut off in the middle of an object: the file can be read but not parsed, unlike the missing
    // one below.
    std::string broken = File("broken.json", "{\"objects\": [ {\"name\": ");
    Outcome run = Bearsim({"--headless", "--save", save, "--world", broken});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(broken), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");

    std::string missing = (dir / "missing.json").string();
    run = Bearsim({"--headless", "--save", save, "--world", missing});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("cannot read the world file " + missing), std::string::npos) << run.err;
}

TEST_F(BinaryTest, ScriptRunsToTheEndWithOneJsonLinePerCommand) {
    std::string save = (dir / "progress.db").string();
    std::string script = File("run.txt", "# a short play\nadvance 2\nstate\nnonsense\nstore\n");
    Outcome run = Bearsim({"--headless", "--seed", "3", "--save", save, "--script", script});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<nlohmann::json> answers;
    // The false keeps a line that is not JSON from throwing here; it is stored as a discarded
    // value and still counts as a line.
    for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line, nullptr, false));
    // The script has five lines, but its comment line gets no answer, which leaves four. The test
    // has to stop on any other count, since the checks below index up to 3.
    ASSERT_EQ(answers.size(), 4u) << run.out;
    // The clock is expected to stand one frame of 1/60 s in when the script begins, so advancing
    // by 2 ends near 2.0167.
    EXPECT_NEAR(answers[0]["time"].get<double>(), 2 + 1.0 / 60, 1e-6);
    EXPECT_EQ(answers[1]["level"], 1);
    EXPECT_TRUE(answers[2].contains("error"));
    EXPECT_EQ(answers[3]["value"], nlohmann::json({{"ControlSettings", 0}}));
    EXPECT_TRUE(fs::exists(save));
}

}  // namespace
