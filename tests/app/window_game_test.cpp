// A script played in the real window under Xvfb: its `advance` runs the
// frames at exact simulated times, and `screenshot` and `pose` show the bear
// walking and then biting, in different poses by the pose data and in the
// pictures.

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

#include <stb/stb_image.h>

#include "engine/reflection.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

std::vector<uint8_t> LoadRgb(const fs::path& file, int& width, int& height) {
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 3);
    if (!data) return {};
    std::vector<uint8_t> rgb(data, data + static_cast<size_t>(width * height * 3));
    stbi_image_free(data);
    return rgb;
}

class WindowScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed (Debian's xvfb; ./check installs it)";
        dir = fs::temp_directory_path() / ("bearsim-script-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }

    // The answers, one JSON value a line. As in the screenshot test, Mesa's
    // drivers leave allocations LeakSanitizer cannot name, and bearsim's own
    // exit code is written from inside the display wrapper. No sound device
    // is needed: without one the game runs silent.
    std::vector<Json> RunScript(const std::string& script, int& exitCode) {
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << script;
        const fs::path status = dir / "status";
        std::string program = "'" BEARSIM_BINARY_DIR "/bearsim' --seed 3 --fast --save '" + (dir / "p.db").string() +
                              "' --script '" + file.string() + "' >'" + (dir / "out").string() + "' 2>'" +
                              (dir / "err").string() + "'; echo \\$? >'" + status.string() + "'";
        std::string command =
            "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' sh -c \"" + program + "\" 2>/dev/null";
        int raw = std::system(command.c_str());
        std::ifstream code(status);
        if (!(code >> exitCode)) exitCode = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::vector<Json> answers;
        std::ifstream out(dir / "out");
        for (std::string line; std::getline(out, line);) answers.push_back(Json::parse(line, nullptr, false));
        return answers;
    }

    fs::path dir;
};

TEST_F(WindowScriptTest, AScriptedWalkAndBiteAreShotAtExactTimesInDifferentPoses) {
    const std::string walk = (dir / "walk.png").string(), bite = (dir / "bite.png").string();
    int exitCode = -1;
    std::vector<Json> a = RunScript("advance 1\n"
                                    "key W down\n"
                                    "advance 1.3\n"
                                    "screenshot " + walk + "\n"
                                    "pose Bear\n"
                                    "advance 0.2\n"
                                    "pose Bear\n"
                                    "key W up\n"
                                    "advance 1.5\n"
                                    "key H tap\n"
                                    "advance 0.25\n"
                                    "screenshot " + bite + "\n"
                                    "pose Bear\n"
                                    "pose Ground\n",
                                    exitCode);
    ASSERT_EQ(exitCode, 0);
    ASSERT_EQ(a.size(), 14u);
    // The start runs one frame of 1/60 s before the script.
    EXPECT_NEAR(a[3]["time"].get<double>(), 1.0 / 60 + 2.3, 1e-6);
    EXPECT_EQ(a[3]["file"], walk);
    EXPECT_NEAR(a[11]["time"].get<double>(), 1.0 / 60 + 4.25, 1e-6);

    const Json& walking = a[4]["value"]["bones"];
    const Json& onward = a[6]["value"]["bones"];
    const Json& biting = a[12]["value"]["bones"];
    ASSERT_TRUE(walking.is_object()) << a[4];
    ASSERT_TRUE(biting.is_object()) << a[12];
    EXPECT_GT(std::abs(walking["legFL"]["euler"][0].get<float>() - onward["legFL"]["euler"][0].get<float>()), 5)
        << "a fifth of a second on, the walking legs have moved";
    EXPECT_EQ(walking["head"]["shift"][2].get<float>(), 0);
    EXPECT_GT(biting["head"]["shift"][2].get<float>(), 0.05f) << "the head lunges in the bite";
    EXPECT_EQ(biting["legFL"]["euler"][0].get<float>(), 0) << "standing to bite, not walking";
    EXPECT_NE(a[13]["error"].get<std::string>().find("not been drawn as an animated body"), std::string::npos);

    // The pictures differ where the bear is, in the middle of the view.
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    std::vector<uint8_t> p1 = LoadRgb(walk, w1, h1), p2 = LoadRgb(bite, w2, h2);
    ASSERT_EQ(w1, 1280);
    ASSERT_EQ(h1, 720);
    ASSERT_EQ(p1.size(), p2.size());
    int differing = 0;
    for (int y = 250; y < 520; ++y)
        for (int x = 540; x < 740; ++x) {
            size_t i = static_cast<size_t>((y * w1 + x) * 3);
            int d = std::abs(p1[i] - p2[i]) + std::abs(p1[i + 1] - p2[i + 1]) + std::abs(p1[i + 2] - p2[i + 2]);
            differing += d > 40;
        }
    EXPECT_GT(differing, 500);
}

}  // namespace
