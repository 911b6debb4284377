// `screenshot` and `pose` answer from the window's frame, and say so without
// one; a picture goes only to a .png in a folder that exists.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/console.h"
#include "console_fixture.h"

namespace {

namespace fs = std::filesystem;

// Stands in for the window's renderer: it notes every path it is asked to save and returns
// whatever failWith holds. An empty string means the picture was written, so by default each save
// succeeds.
class FakeFrame : public app::DrawnFrame {
public:
    std::string SavePicture(const std::string& path) override {
        saved.push_back(path);
        return failWith;
    }
    // A null answer means the object has no pose. It is how Ground, which exists in the world,
    // gets a different refusal from Nobody, which is not found at all.
    engine::Json PoseOf(const engine::GameObject& object) override {
        if (object.name != "Bear") return nullptr;
        return {{"rear", 0}};
    }
    std::vector<std::string> saved;
    std::string failWith;
};

// The answer to a line, as it stands.
std::string Say(app::Console& console, const std::string& line) { return console.Answer(line).value_or(""); }

TEST_F(ConsoleTest, ScreenshotAndPoseNeedTheWindowAndAPictureAGoodPath) {
    Start();
    // This hides the function of the same name, so the body needs the leading :: to reach it.
    auto Say = [&](const std::string& line) { return ::Say(*console, line); };
    EXPECT_NE(Say("screenshot a.png").find("there is no drawn frame without the window"), std::string::npos);
    EXPECT_NE(Say("pose Bear").find("there is no drawn frame without the window"), std::string::npos);

    FakeFrame frame;
    // The two refusals above must be asked for before this call, since from here on the console
    // has a frame to answer from.
    console->SetDrawnFrame(&frame);
    const fs::path folder = fs::temp_directory_path();
    const std::string good = (folder / "bearsim-frame.png").string();
    struct Case {
        std::string line, says;
    };
    const Case cases[] = {
        {"screenshot " + good, "\"ok\":true"},
        {"screenshot " + (folder / "shot.jpg").string(), "is not a .png file name"},
        {"screenshot " + (folder / "no-such-folder" / "a.png").string(), "does not exist"},
        {"screenshot", "missing argument"},
        {"pose Bear", "{\"value\":{\"rear\":0}}"},
        {"pose Nobody", "no object named 'Nobody'"},
        {"pose Ground", "has not been drawn as an animated body"},
    };
    for (const Case& c : cases) {
        std::string answer = Say(c.line);
        EXPECT_NE(answer.find(c.says), std::string::npos) << c.line << " -> " << answer;
    }
    // Four of the lines ask for a picture, but the wrong extension, the absent folder and the
    // missing argument are each refused before SavePicture is called.
    EXPECT_EQ(frame.saved, std::vector<std::string>{good}) << "only a good path reaches the window";

    frame.failWith = "disk full";
    EXPECT_NE(Say("screenshot " + good).find("cannot write '" + good + "': disk full"), std::string::npos);
}

}  // namespace
