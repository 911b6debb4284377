// The game on a real save file: progress survives a restart and a reopening,
// a damaged file is kept aside, and a save that cannot be had is said so.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/save_store.h"
#include "console_fixture.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

// Runs the console fixture on a store backed by a real file, and collects warnings and errors in
// logged so that tests can check both what was said and that nothing was.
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
    // The order matters. The session uses the store, so the fixture drops it first; the store must
    // let go of its file before the folder is deleted; and the sink holds a pointer to this
    // object, so it is removed before the object goes away.
    void TearDown() override {
        ConsoleTest::TearDown();
        save.store.reset();
        engine::log::SetSink({});
        fs::remove_all(dir);
    }
    // Reads path at the time of the call, so a test may point it elsewhere first. Calling it again
    // opens the file anew, as a second start of the app would.
    void Open() { save = app::OpenSaveStore(path); }

    fs::path dir;
    std::string path;
    std::string logged;
    app::SaveStore save;
};

// A file that cannot be opened gives an empty string, not an error.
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
    // The level and treats were set in the store only; the restart makes the game read them, as
    // the state below shows.
    EXPECT_EQ(Ask("restart"), Json({{"ok", true}}));
    Json state = State();
    EXPECT_EQ(state["maxHealth"], 121);
    EXPECT_EQ(state["labels"]["treatCountLabel0"], "4x");

    // As if the app had been killed and started again.
    console.reset();
    // The console was built on the session and the session on the store, so they are taken down in
    // that order before Open replaces the store.
    session.reset();
    Open();
    ASSERT_TRUE(save.saved) << logged;
    Start({}, save.store.get());
    // ControlSettings was not set by the test: the game writes it at a start, and it is there in a
    // fresh save too.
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
    // The damaged bytes must be moved and not altered, because they may be all that is left of a
    // player's progress.
    EXPECT_EQ(ReadBytes(save.keptAside), garbage);
    EXPECT_NE(logged.find(save.keptAside), std::string::npos) << logged;

    Start({}, save.store.get());
    EXPECT_EQ(State()["level"], 1);
    EXPECT_EQ(Store(), Json({{"ControlSettings", 0}}));
    // Checked again after the game has run, to show that play writes to the new file and leaves
    // the old one alone.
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
    // The store still accepts values without a file behind it, so commands work for the length of
    // the session.
    EXPECT_EQ(Ask("store-set curLevel 3"), Json({{"ok", true}}));
    EXPECT_EQ(ReadBytes((dir / "blocked").string()), "x");
}

// Runs the game binary on the save with commands on stdin and the write-fault
// shim preloaded; returns what it printed on stdout.
std::string RunGame(const std::string& save, const std::string& commands, const std::string& fault) {
    const std::string out = save + ".out";
    // The commands go through printf, which turns the \n the callers spell out into line ends. A
    // pipeline's exit status is that of its last command, so the zero expected below is the game's
    // own.
    const std::string command = "printf '" + commands + "' | ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD='" BEARSIM_BINARY_DIR
                                "/tools/libbearsim_write_fault.so' " + fault + " '" BEARSIM_BINARY_DIR
                                "/bearsim' --headless --save '" + save + "' >'" + out + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return ReadBytes(out);
}

TEST_F(SaveFileTest, AWriteThatFailsDuringPlayIsSaidOnceAndSavingGoesOnInAFreshFile) {
    // How many disk writes a start and a quit make, so that the fault lands
    // on one of the writes of play.
    const std::string count = (dir / "count").string();
    RunGame(path, "quit\\n", "BEARSIM_FAULT_COUNT='" + count + "'");
    // An unreadable or empty count becomes 0 here, which the next check rejects; the fault
    // position would be meaningless with it.
    const int startup = std::atoi(ReadBytes(count).c_str());
    ASSERT_GT(startup, 0);
    // The counting run left a save behind. Removing it makes the second run create the file again,
    // so its startup makes the same writes as those counted.
    fs::remove(path);

    const std::string said = RunGame(path, "store-set salmon 1\\nstore-set berries 2\\nquit\\n",
                                     "BEARSIM_FAULT_MODE=fail BEARSIM_FAULT_AT=" + std::to_string(startup + 1));
    EXPECT_NE(said.find("disk I/O error. The file was kept as"), std::string::npos) << said;
    // The -wal and -shm files are companions SQLite keeps beside a database. They may be set aside
    // with it, so they are left out and one damaged save counts as one.
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dir))
        if (const std::string name = entry.path().filename().string();
            name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm"))
            aside.push_back(entry.path());
    EXPECT_EQ(aside.size(), 1u) << said;

    Open();
    ASSERT_TRUE(save.saved) << logged;
    // Both values must be in the fresh file, the one being set around the failure as well as the
    // one set after it.
    EXPECT_EQ(save.store->GetInt("salmon"), 1);
    EXPECT_EQ(save.store->GetInt("berries"), 2);
    EXPECT_EQ(logged, "");
}

TEST_F(SaveFileTest, APlaceThatCannotHoldASaveIsNamedInWordsAPlayerUnderstands) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::string says;
    };
    const Case cases[] = {
        {"a folder at the save's path", [](const fs::path& p) { fs::create_directories(p); },
         "there is a folder at"},
        {"a link to a drive that is not there",
         [](const fs::path& p) { fs::create_symlink("/media/unplugged/bearsim/progress.db", p); },
         "is a link to /media/unplugged/bearsim/progress.db, which does not exist"},
    };
    for (const Case& c : cases) {
        logged.clear();
        // The distance of c from the start of the array is its index, so the cases get folders
        // case-0 and case-1. Only the parent is created; what stands at the save's own path is up
        // to make.
        const fs::path place = dir / (std::string("case-") + std::to_string(&c - cases)) / "progress.db";
        fs::create_directories(place.parent_path());
        c.make(place);
        path = place.string();
        Open();
        EXPECT_FALSE(save.saved) << c.what;
        EXPECT_NE(logged.find(c.says), std::string::npos) << c.what << ": " << logged;
        EXPECT_NE(logged.find("not saved"), std::string::npos) << c.what << ": " << logged;
        // The third letter of the description tells the cases apart: f for the folder, l for the
        // link. symlink_status looks at the link itself, where following it would find nothing, so
        // this shows that the failed open left the place as it was.
        EXPECT_EQ(fs::symlink_status(place).type(), c.what[2] == 'f' ? fs::file_type::directory : fs::file_type::symlink);
    }
}

}  // namespace
