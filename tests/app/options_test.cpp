// The command line: what it accepts, and that anything else is refused with
// a reason.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace {

// Puts the program name in front, because the parser is given an argument list in the form main
// receives, where the first entry is not an option. The list is taken by value, so the caller's
// copy, such as a case's args, stays as it was.
app::ParsedOptions Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "bearsim");
    return app::ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(Options, DefaultsAndEveryOption) {
    app::ParsedOptions none = Parse({});
    EXPECT_EQ(none.error, "");
    EXPECT_FALSE(none.options.headless);
    EXPECT_FALSE(none.options.seed.has_value());
    EXPECT_FLOAT_EQ(none.options.frameDt, 1.0f / 60.0f);

    // Covers both ways to give a value, as the next argument and after an equals sign. The seed is
    // 2^32 - 1, the largest that fits 32 unsigned bits; the refusals below try the number after
    // it.
    app::ParsedOptions all = Parse({"--headless", "--seed", "4294967295", "--save", "s.db", "--world=w.json", "--script",
                                    "run.txt", "--frame-dt", "0.05"});
    // Stops here on an error, since the option values checked next mean something only when
    // parsing succeeded.
    ASSERT_EQ(all.error, "");
    EXPECT_TRUE(all.options.headless);
    // The seed is optional, and an empty optional compares unequal to any number, so this also
    // proves that it was set.
    EXPECT_EQ(all.options.seed, 4294967295u);
    EXPECT_EQ(all.options.savePath, "s.db");
    EXPECT_EQ(all.options.worldPath, "w.json");
    EXPECT_EQ(all.options.scriptPath, "run.txt");
    EXPECT_FLOAT_EQ(all.options.frameDt, 0.05f);
    EXPECT_TRUE(Parse({"--help"}).options.help);
    EXPECT_TRUE(none.options.vsync);
    EXPECT_FALSE(none.options.verbose);
    EXPECT_EQ(none.options.logPath, "");

    // A script in the window, paced or not.
    app::ParsedOptions windowScript = Parse({"--script", "run.txt", "--fast"});
    // A script does not imply headless: without that option it plays in the window, where --fast
    // is accepted.
    ASSERT_EQ(windowScript.error, "");
    EXPECT_FALSE(windowScript.options.headless);
    EXPECT_TRUE(windowScript.options.fast);
    EXPECT_EQ(windowScript.options.scriptPath, "run.txt");
}

TEST(Options, WindowAndLogOptions) {
    app::ParsedOptions window = Parse({"--no-vsync", "--log", "play.log", "--verbose"});
    ASSERT_EQ(window.error, "");
    EXPECT_FALSE(window.options.vsync);
    EXPECT_EQ(window.options.logPath, "play.log");
    EXPECT_TRUE(window.options.verbose);
    // The log is the console's too.
    EXPECT_EQ(Parse({"--headless", "--log=run.log", "--verbose"}).error, "");
}

TEST(Options, BadOnesAreRefusedWithAReason) {
    struct Case {
        std::vector<const char*> args;
        const char* says;
    };
    // Each text is only a part of the expected message. Several rows probe the edges of a number:
    // 12abc and 0.01s start well but have trailing text, while inf and nan are readable as
    // floating point yet useless as a frame length. 1e-300 is above zero as a double but becomes 0
    // when narrowed to a float. Other rows hold options that are good alone and refused in
    // combination.
    const Case cases[] = {
        {{"--faster"}, "unknown option '--faster'"},
        {{"--replay", "r.txt"}, "--replay plays back without a window, so it needs --headless"},
        {{"--headless", "--replay", "r.txt", "--seed", "3"}, "--replay takes the seed, the world"},
        {{"--headless", "--record"}, "--record needs a value"},
        {{"extra"}, "unexpected argument 'extra'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--seed", "12abc"}, "--seed needs a whole number"},
        {{"--frame-dt", "0"}, "--frame-dt needs"},
        {{"--frame-dt", "-0.1"}, "--frame-dt needs"},
        {{"--frame-dt", "inf"}, "--frame-dt needs"},
        {{"--frame-dt", "nan"}, "--frame-dt needs"},
        {{"--frame-dt", "1e-300"}, "--frame-dt needs"},
        {{"--frame-dt", "0.01s"}, "--frame-dt needs"},
        {{"--save", ""}, "--save needs a file name"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless", "--no-vsync"}, "--no-vsync is for the window"},
        {{"--log"}, "--log needs a value"},
        {{"--log", ""}, "--log needs a file name"},
        {{"--verbose=1"}, "--verbose takes no value"},
        {{"--fast"}, "--fast paces a script, so it needs --script"},
        {{"--headless", "--script", "r.txt", "--fast"}, "--fast drops the window's pacing"},
        {{"--script", "r.txt", "--screenshot", "a.png"}, "--screenshot cannot go with --script"},
        {{"--script", "r.txt", "--frames", "5"}, "--frames cannot go with --script"},
    };
    // The failure message prints the first argument, so every case needs at least one.
    for (const Case& c : cases) {
        std::string error = Parse(c.args).error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.args[0] << " -> '" << error << "'";
    }
}

}  // namespace
