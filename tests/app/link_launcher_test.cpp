/*
 * Launches links through a small shell script that stands in for the system's opener and records
 * the arguments it was given. SetUp writes that script into a folder named after the process, and
 * a test hands its path, or one that does not exist, to a LinkLauncher. The script runs as a
 * separate process, so WaitForArgs has to see it finish before the recorded text is read and
 * compared.
 */
#include "app/link_launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A stand-in opener that writes how many arguments it got and each on a line.
class LinkLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("bearsim-links-" + std::to_string(getpid()));
        fs::create_directories(dir);
        opener = dir / "opener";
        std::ofstream(opener) << "#!/bin/sh\necho $# > '" << (dir / "args").string()
                              << "'\nfor a in \"$@\"; do echo \"$a\" >> '" << (dir / "args").string() << "'; done\n";
        // A new file has no execute permission, and without it the opener could not be started.
        fs::permissions(opener, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string WaitForArgs(app::LinkLauncher& launcher) {
        // Polls up to 500 times with 10 ms between tries, so an opener that hangs costs about five
        // seconds and then shows up as a wrong or empty text.
        for (int i = 0; i < 500 && !launcher.Reap(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir / "args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir, opener;
};

TEST_F(LinkLauncherTest, AddressReachesTheOpenerAsOneArgumentUntouchedByAShell) {
    app::LinkLauncher launcher(opener.string());
    // Words a shell would act on: a command separator, a substitution, a redirect.
    const std::string address = "https://example.org/a;touch$(echo)" + (dir / "hacked").string() + ">x&q='1'";
    ASSERT_TRUE(launcher.Launch(address));
    // The leading 1 is the script's argument count, which proves that the address was not split
    // into several.
    EXPECT_EQ(WaitForArgs(launcher), "1\n" + address + "\n");
    EXPECT_FALSE(fs::exists(dir / "hacked"));
}

TEST_F(LinkLauncherTest, MissingOpenerIsReportedNotFatal) {
    app::LinkLauncher launcher((dir / "no-such-opener").string());
    EXPECT_FALSE(launcher.Launch("https://example.org/"));
}

}  // namespace
