// The real program draws the game: `bearsim --screenshot` under Xvfb with
// Mesa's software OpenGL, and the picture checked where the sky, the ground
// and the HUD's bars must be. The bad runs say what is wrong.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "app/session.h"
#include "engine/progress_store.h"
#include "engine/ui/widgets.h"
#include "scenery/sky.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kSeed = 11;

struct Outcome {
    int exitCode = -1;
    std::string err;
};

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    Rgb At(int x, int y) const {
        const uint8_t* p = &rgb[static_cast<size_t>((y * width + x) * 3)];
        return {p[0], p[1], p[2]};
    }
    // Channel by channel, the middle value of a region: a raindrop or a twig
    // in it does not move that.
    Rgb Median(int x0, int y0, int x1, int y1) const {
        std::vector<int> r, g, b;
        for (int y = y0; y < y1; y += 3)
            for (int x = x0; x < x1; x += 3) {
                Rgb c = At(x, y);
                r.push_back(c.r), g.push_back(c.g), b.push_back(c.b);
            }
        auto mid = [](std::vector<int>& v) {
            std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        return {mid(r), mid(g), mid(b)};
    }
};

int Byte(float channel) { return static_cast<int>(channel * 255 + 0.5f); }

void ExpectNear(Rgb seen, engine::Color wanted, int tolerance, const std::string& what) {
    EXPECT_NEAR(seen.r, Byte(wanted.r), tolerance) << what;
    EXPECT_NEAR(seen.g, Byte(wanted.g), tolerance) << what;
    EXPECT_NEAR(seen.b, Byte(wanted.b), tolerance) << what;
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed (Debian's xvfb; ./check installs it)";
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("bearsim-shot-" + std::to_string(getpid()) + "-" + test->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }

    // Arguments are plain words and paths under the temp folder, so single
    // quotes are enough for the shell. Mesa's drivers, loaded and unloaded
    // inside libGL, leave allocations LeakSanitizer cannot name; the other
    // sanitizer checks stay on.
    //
    // bearsim's own exit code is written to a file from inside the display
    // wrapper: xvfb-run replaces it with one of its own when it merely fails
    // to tidy its temporary folder, which happens when several run at once.
    Outcome Bearsim(const std::vector<std::string>& args, bool display = true) {
        const fs::path statusFile = dir / "status";
        fs::remove(statusFile);
        std::string program = "'" BEARSIM_BINARY_DIR "/bearsim' --save '" + (dir / "progress.db").string() + "'";
        for (const std::string& a : args) program += " '" + a + "'";
        program += " </dev/null >/dev/null 2>'" + (dir / "err").string() + "'; echo \\$? >'" + statusFile.string() + "'";
        std::string command = "ASAN_OPTIONS=detect_leaks=0 ";
        if (display) command += "xvfb-run -a -s '-screen 0 1280x720x24' ";
        else command += "env -u DISPLAY -u WAYLAND_DISPLAY ";
        command += "sh -c \"" + program + "\" 2>>'" + (dir / "wrapper").string() + "'";
        int status = std::system(command.c_str());
        Outcome run;
        std::ifstream code(statusFile);
        if (!(code >> run.exitCode)) run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(dir / "err", std::ios::binary);
        run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return run;
    }

    static Picture Load(const fs::path& file) {
        Picture p;
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
        if (!data) return p;
        p.rgb.assign(data, data + static_cast<size_t>(p.width * p.height * 3));
        stbi_image_free(data);
        return p;
    }

    fs::path dir;
};

TEST_F(ScreenshotTest, TheScreenshotShowsTheSkyTheGroundAndTheHudBars) {
    // The same start in-process says where things must be.
    engine::MemoryStore store;
    app::SessionSettings settings = app::DefaultWorldSettings();
    settings.seed = kSeed;
    app::Session session(store, settings);
    ASSERT_EQ(session.Start(), "");
    engine::Scene& scene = session.scene();
    const engine::Color sky = scene.FindComponent<Sky>()->daytime_BackgroundColor;

    const std::string shot = (dir / "shot.png").string();
    Outcome run = Bearsim({"--seed", std::to_string(kSeed), "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Picture picture = Load(shot);
    ASSERT_EQ(picture.width, 1280) << run.err;
    ASSERT_EQ(picture.height, 720);

    // The sky above the hills, between the HUD's top bars and the trees.
    ExpectNear(picture.Median(420, 50, 860, 100), sky, 3, "the sky has the day's background colour");
    // The ground below the bear, left of the buttons: grass, not sky.
    Rgb ground = picture.Median(380, 600, 560, 700);
    EXPECT_GT(ground.g, ground.r) << "grass";
    EXPECT_GT(ground.g, ground.b) << "grass";
    EXPECT_GT(std::abs(ground.b - Byte(sky.b)), 40) << "the ground is not sky";

    for (const char* name : {"healthSlider", "energySlider"}) {
        engine::GameObject* bar = scene.Find(name);
        ASSERT_NE(bar, nullptr) << name;
        engine::Rect r = bar->GetComponent<engine::Widget>()->rect();
        // A little way into the filled part, on its middle line.
        int x = static_cast<int>(r.min.x + (r.max.x - r.min.x) * 0.1f);
        int y = static_cast<int>((r.min.y + r.max.y) * 0.5f);
        ExpectNear(picture.At(x, y), bar->GetComponent<engine::Slider>()->fillColor, 3, name);
    }

    std::set<int> colours;
    for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3 * 97)
        colours.insert(picture.rgb[i] >> 3 << 10 | picture.rgb[i + 1] >> 3 << 5 | picture.rgb[i + 2] >> 3);
    EXPECT_GT(colours.size(), 100u) << "not one flat colour";

    // The frame's cost is said, and batching keeps it to few draw calls.
    std::smatch calls;
    ASSERT_TRUE(std::regex_search(run.err, calls, std::regex("([0-9]+) draw calls, ([0-9]+) triangles"))) << run.err;
    EXPECT_LT(std::stoi(calls[1]), 100);
    EXPECT_GT(std::stoi(calls[2]), 1000);
}

TEST_F(ScreenshotTest, BadRunsSayWhatIsWrong) {
    const std::string shot = (dir / "shot.png").string();
    const std::string nowhere = (dir / "no-such-folder" / "shot.png").string();
    const std::string noFont = (dir / "missing.ttf").string();
    struct Case {
        std::vector<std::string> args;
        bool display;
        int exitCode;
        std::vector<std::string> says;
    } cases[] = {
        {{"--screenshot", nowhere, "--frames", "2"}, true, 1, {"cannot write the screenshot " + nowhere}},
        {{"--screenshot", shot, "--frames", "2", "--font", noFont}, true, 0, {noFont, "without text"}},
        {{"--frames", "2"}, false, 1, {"no display", "--headless"}},
        {{"--screenshot", shot, "--headless"}, true, 2, {"--screenshot", "--headless"}},
        {{"--frames", "0"}, true, 2, {"--frames needs a whole number"}},
    };
    for (const Case& c : cases) {
        fs::remove(shot);
        Outcome run = Bearsim(c.args, c.display);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args[0] << " " << c.args[1] << ": " << run.err;
        for (const std::string& part : c.says) EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
    }
    // Without a display nothing starts: no save is made.
    fs::remove(dir / "progress.db");
    Outcome blind = Bearsim({}, false);
    EXPECT_EQ(blind.exitCode, 1);
    EXPECT_FALSE(fs::exists(dir / "progress.db"));
    // The missing font's run still wrote its picture.
    Bearsim({"--screenshot", shot, "--frames", "2", "--font", noFont});
    EXPECT_TRUE(fs::exists(shot));
}

}  // namespace

namespace {

// The shadows setting as a player leaves it, then the same start drawn: the
// sun's shadows only ever darken, and with them off nothing does.
TEST_F(ScreenshotTest, ShadowsSettingDarkensTheGroundBesideTheBearOnlyWhenOn) {
    auto shotWith = [&](int shadows) {
        const fs::path script = dir / "settings.txt";
        std::ofstream(script) << "store-set ActivateShadows " << shadows << "\n";
        Outcome set = Bearsim({"--headless", "--script", script.string()}, false);
        EXPECT_EQ(set.exitCode, 0) << set.err;
        const std::string shot = (dir / ("shadows" + std::to_string(shadows) + ".png")).string();
        Outcome run = Bearsim({"--seed", std::to_string(kSeed), "--screenshot", shot, "--frames", "5"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return Load(shot);
    };
    Picture off = shotWith(0), on = shotWith(1);
    ASSERT_EQ(on.width, off.width);
    ASSERT_EQ(on.height, off.height);
    ASSERT_GT(on.width, 0);
    int darker = 0, lighter = 0;
    for (int y = 0; y < on.height; ++y)
        for (int x = 0; x < on.width; ++x) {
            Rgb a = on.At(x, y), b = off.At(x, y);
            int change = (a.r + a.g + a.b) - (b.r + b.g + b.b);
            if (change < -45) ++darker;
            if (change > 45) ++lighter;
        }
    EXPECT_GT(darker, 400) << "no shadow to be seen";
    EXPECT_LT(lighter, darker / 20) << "shadows lightened " << lighter << " pixels";
}

}  // namespace
