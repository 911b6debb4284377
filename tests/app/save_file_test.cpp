// The game on a real save file: progress survives a restart and a reopening,
// a damaged file is kept aside, and a save that cannot be had is said so.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/save_store.h"
#include "console_fixture.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

class SaveFileTest : public ConsoleTest {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("bearsim-app-" + std::to_string(getpid()) + "-" + test->test_suite_name() + "-" + test->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "progress.db").string();
        // Warnings and errors only: the game also logs ordinary events.
        engine::log::SetSink([this](engine::LogLevel level, const std::string& line) {
            if (level != engine::LogLevel::Info) logged += line + "\n";
        });
    }
    void TearDown() override {
        ConsoleTest::TearDown();
        save.store.reset();
        engine::log::SetSink({});
        fs::remove_all(dir);
    }
    void Open() { save = app::OpenSaveStore(path); }

    fs::path dir;
    std::string path;
    std::string logged;
    app::SaveStore save;
};

std::string ReadBytes(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(SaveFileTest, ProgressSurvivesRestartAndReopening) {
    Open();
    ASSERT_TRUE(save.saved) << logged;
    Start({}, save.store.get());
    Ask("store-set curLevel 2");
    Ask("store-set TreatCount0 4");
    EXPECT_EQ(Ask("restart"), Json({{"ok", true}}));
    Json state = State();
    EXPECT_EQ(state["maxHealth"], 121);
    EXPECT_EQ(state["labels"]["treatCountLabel0"], "4x");

    // As if the app had been killed and started again.
    console.reset();
    session.reset();
    Open();
    ASSERT_TRUE(save.saved) << logged;
    Start({}, save.store.get());
    EXPECT_EQ(Store(), Json({{"ControlSettings", 0}, {"TreatCount0", 4}, {"curLevel", 2}}));
    EXPECT_EQ(State()["level"], 2);
    EXPECT_EQ(logged, "");
}

TEST_F(SaveFileTest, DamagedFileIsKeptAsideAndTheGameStartsAfresh) {
    const std::string garbage = "this is no database \x01\x02\x03 at all, just bytes that were once a save";
    { std::ofstream(path, std::ios::binary) << garbage; }
    Open();
    ASSERT_TRUE(save.saved) << logged;
    ASSERT_NE(save.keptAside, "");
    EXPECT_EQ(ReadBytes(save.keptAside), garbage);
    EXPECT_NE(logged.find(save.keptAside), std::string::npos) << logged;

    Start({}, save.store.get());
    EXPECT_EQ(State()["level"], 1);
    EXPECT_EQ(Store(), Json({{"ControlSettings", 0}}));
    EXPECT_EQ(ReadBytes(save.keptAside), garbage);
}

TEST_F(SaveFileTest, WithoutASaveTheGameRunsAndSaysProgressIsNotSaved) {
    // A file where the save's folder should be: nothing can be created there.
    { std::ofstream(dir / "blocked") << "x"; }
    path = (dir / "blocked" / "progress.db").string();
    Open();
    EXPECT_FALSE(save.saved);
    EXPECT_NE(logged.find("not saved"), std::string::npos) << logged;
    Start({}, save.store.get());
    EXPECT_EQ(State()["level"], 1);
    EXPECT_EQ(Ask("store-set curLevel 3"), Json({{"ok", true}}));
    EXPECT_EQ(ReadBytes((dir / "blocked").string()), "x");
}

}  // namespace
