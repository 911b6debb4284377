// The console's commands on the default world: what each answers and what it
// does to the game.

#include <sstream>
#include <string>
#include <vector>

#include "console_fixture.h"

namespace {

// Sends console lines to a freshly started default world and checks both the JSON answer and its
// effect on the game. A test calls Start first, because the session and the console exist only
// after it, and then talks through the fixture's Ask, State and Store, or looks straight into the
// scene or the store. Two tests feed a whole script to RunConsole instead, to see where it stops.
// Commands within a test build on one another, so their order matters.
struct BadLine {
    const char* line;
    const char* says;  // part of the error message
};

TEST_F(ConsoleTest, BadLinesAnswerAnErrorAndTheSessionGoesOn) {
    Start();
    const BadLine cases[] = {
        {"fly away", "unknown command 'fly'"},
        {"advance -1", "back in time"},
        {"advance x", "'x' is not a number"},
        {"advance nan", "'nan' is not a number"},
        {"advance", "missing argument"},
        {"advance 1 2", "too many arguments"},
        {"advance 1e9", "at most"},
        {"steps 1.5", "not a whole number"},
        {"steps -3", "back in time"},
        {"key Q down", "unknown key 'Q'"},
        {"key W sideways", "'sideways' is not down, up or tap"},
        {"press nothing", "no widget named 'nothing'"},
        {"press Bear", "'Bear' is not a button"},
        {"press shadowsOnButton", "not on the screen"},
        {"call Nope.Foo", "no object has a component Nope"},
        {"call SimManager.Fly", "SimManager has no method Fly"},
        {"call SimManager.GetCommaString", "takes 1 argument"},
        {"call SimManager.GetCommaString many", "'many' is not an integer"},
        {"call NoSuchObject/SimManager.ResetData", "no object named 'NoSuchObject'"},
        {"call Bear/SimManager.ResetData", "object 'Bear' has no SimManager"},
        {"call ResetData", "is not COMPONENT.NAME"},
        {"get SimManager.nope", "SimManager has no field nope"},
        {"set SimManager.curLevel high", "expected an integer"},
        {"set SimManager.curTarget Nobody", "no object named 'Nobody'"},
        // The game state follows its labels unchecked; null there would crash it.
        {"set SimManager.stats_eggsEatenLabel null", "stats_eggsEatenLabel may not be null: it needs an object with a Label"},
        {"set SimManager.allGUIObjects null", "allGUIObjects may not be null: it needs an object"},
        {"where Nowhere", "no object named 'Nowhere'"},
        {"teleport 1 2", "missing argument"},
        {"teleport 1 2 z", "'z' is not a coordinate"},
        {"store-set curLevel two", "not a 32-bit integer"},
        {"store-set curLevel 3000000000", "not a 32-bit integer"},
        {"where \"Den", "quote is not closed"},
    };
    // Taken before the first bad line, so that one comparison after the loop catches a change made
    // by any of them.
    const Json before = State();
    for (const BadLine& c : cases) {
        Json answer = Ask(c.line);
        // This has to stop the test: reading the error as a string below would throw if there were
        // none.
        ASSERT_TRUE(answer.contains("error")) << c.line << " -> " << answer;
        EXPECT_EQ(answer.size(), 1u) << c.line;
        EXPECT_NE(answer["error"].get<std::string>().find(c.says), std::string::npos) << c.line << " -> " << answer;
    }
    // None of them moved the clock, wrote progress or harmed the bear.
    EXPECT_EQ(State(), before);
    // ControlSettings is there from the start of the game; curLevel would show up beside it if a
    // refused store-set had still written.
    EXPECT_EQ(Store(), Json({{"ControlSettings", 0}}));
    EXPECT_NEAR(Ask("advance 1")["time"].get<double>(), before["time"].get<double>() + 1, 1e-6);
}

TEST_F(ConsoleTest, AdvanceLandsExactlyWithAShorterLastFrame) {
    Start({}, nullptr, 0.1f);
    const double start = State()["time"];
    const uint64_t frames = session->scene().time().frameCount;
    EXPECT_NEAR(Ask("advance 0.25")["time"].get<double>(), start + 0.25, 1e-6);
    // At 0.1 s a frame, 0.25 s takes two full frames and one of 0.05 s, so three. The advance by 0
    // below must not add a fourth.
    EXPECT_EQ(session->scene().time().frameCount - frames, 3u);
    EXPECT_NEAR(Ask("advance 0")["time"].get<double>(), start + 0.25, 1e-6);
    EXPECT_EQ(session->scene().time().frameCount - frames, 3u);
    // 50 physics steps are one second of game time.
    const uint64_t steps = session->scene().time().fixedStepCount;
    // The expected 1.25 is the 0.25 advanced above plus the one second these steps take.
    EXPECT_NEAR(Ask("steps 50")["time"].get<double>(), start + 1.25, 1e-6);
    EXPECT_EQ(session->scene().time().fixedStepCount - steps, 50u);
}

TEST_F(ConsoleTest, FieldsReadAndWriteThroughTheirTables) {
    Start();
    EXPECT_EQ(Ask("set SimManager.curLevel 7"), Json({{"value", 7}}));
    // Written by component name alone and read back by object and component: both ways must reach
    // the same field.
    EXPECT_EQ(Ask("get GameState/SimManager.curLevel"), Json({{"value", 7}}));
    // Floats print as written, not with their binary tail.
    EXPECT_EQ(*console->Answer("set SimManager.hungerAmount 0.1"), R"({"value":0.1})");
    // The state has to shorten the float as well: 0.1f widened to a double is about 0.1000000015,
    // which does not equal 0.1.
    EXPECT_EQ(State()["hunger"], 0.1);
    // A bare word names an object, a JSON value stands for itself.
    EXPECT_EQ(Ask("set SimManager.curTarget Bear"), Json({{"value", "Bear"}}));
    // This reference may be cleared, unlike allGUIObjects and stats_eggsEatenLabel, which refuse
    // null.
    EXPECT_EQ(Ask("set SimManager.curTarget null"), Json({{"value", nullptr}}));
    EXPECT_EQ(Ask("set SimManager.treatCounts [1, 2, 3]"), Json({{"value", {1, 2, 3}}}));
    EXPECT_EQ(Ask("set PlayerController.canMove false"), Json({{"value", false}}));
    EXPECT_EQ(State()["player"]["canMove"], false);
}

TEST_F(ConsoleTest, CallsReachNamedMethodsAndReturnTheirValues) {
    Start();
    EXPECT_EQ(Ask("call SimManager.GetCommaString 1234567"), Json({{"value", "1,234,567"}}));
    // GetCommaString returns text and so answers with a value. SetSize answers only ok, so its
    // effect has to be read from the state.
    EXPECT_EQ(Ask("call Bear/PlayerController.SetSize 11"), Json({{"ok", true}}));
    EXPECT_EQ(State()["player"]["curLevel"], 11);
}

TEST_F(ConsoleTest, ButtonsPressLikeAFingerOnlyWhenShown) {
    Start();
    // The panel must start hidden, or the check after the press would pass without the press doing
    // anything.
    ASSERT_EQ(State()["panels"]["hudPanel"], false);
    EXPECT_EQ(Ask("press menuButton"), Json({{"ok", true}}));
    EXPECT_EQ(State()["panels"]["hudPanel"], true);
    EXPECT_EQ(State()["panels"]["statsPanel"], true);

    // The settings page holds the shadow buttons; once it shows they work.
    ASSERT_TRUE(Ask("press shadowsOnButton").contains("error"));
    // Activating the panel is all that changes between the refused press and the accepted one, so
    // being shown is what decides.
    session->scene().Find("settingsPanel")->SetActive(true);
    EXPECT_EQ(Ask("press shadowsOnButton"), Json({{"ok", true}}));
    EXPECT_EQ(Ask("release shadowsOnButton"), Json({{"ok", true}}));
    EXPECT_EQ(Store()["ActivateShadows"], 1);
}

TEST_F(ConsoleTest, TeleportPlacesTheBearAndWhereReadsItBack) {
    Start();
    // The fourth number is the heading in degrees; it turns the bear about the y axis, which is
    // index 1 of the Euler angles.
    Json placed = Ask("teleport 12.5 3 -40 90");
    EXPECT_EQ(placed["position"], Json({12.5, 3, -40}));
    EXPECT_NEAR(placed["eulerAngles"][1].get<double>(), 90, 1e-3);
    EXPECT_EQ(Ask("where Bear"), placed);
    // Without a heading the bear keeps the way it faces.
    EXPECT_NEAR(Ask("teleport 0 0 0")["eulerAngles"][1].get<double>(), 90, 1e-3);
}

TEST_F(ConsoleTest, StateListsTheBearsFlagsLabelsAndPanels) {
    Start();
    Json player = State()["player"];
    for (const char* flag : {"isAlive", "canAct", "canMove", "isWalking", "isRunning", "isInWater", "isEating"})
        EXPECT_TRUE(player[flag].is_boolean()) << flag;
    EXPECT_EQ(player["position"].size(), 3u);
    EXPECT_EQ(player["eulerAngles"].size(), 3u);
    EXPECT_EQ(player["forceMultiplier"], 1);
    // Only flags come from the field table: no clip names, no references.
    EXPECT_FALSE(player.contains("walkClipName"));
    EXPECT_FALSE(player.contains("eatButton"));
    Json state = State();
    EXPECT_EQ(state["labels"]["stats_healthLabel"], "100/100");
    EXPECT_EQ(state["panels"]["settingsPanel"], false);
}

TEST_F(ConsoleTest, KeysReachTheGameAndEscapeEndsTheSession) {
    Start();
    // Key names work in either case: w goes down here and W lifts the same key. The input changes
    // at once, with no frame in between.
    EXPECT_EQ(Ask("key w down"), Json({{"ok", true}}));
    EXPECT_TRUE(session->scene().input().GetKey(engine::Key::W));
    Ask("key W up");
    EXPECT_FALSE(session->scene().input().GetKey(engine::Key::W));

    // The tap itself only answers ok; the game acts on Escape when a frame runs, in the advance.
    // The state line after it must stay unanswered.
    std::istringstream in("key Escape tap\nadvance 1\nstate\n");
    std::ostringstream out;
    app::RunConsole(*console, in, out);
    // The game closed during the advance: its answer is the last.
    EXPECT_EQ(out.str(), R"({"ok":true})" "\n" R"({"time":)" + State()["time"].dump() + "}\n");
    EXPECT_TRUE(console->finished());
}

TEST_F(ConsoleTest, ScriptsAnswerLineByLineUntilQuit) {
    Start();
    // The comment, the empty line and the blank one get no answer, and nothing after quit is read,
    // so seven lines give three answers.
    std::istringstream in(
        "# set up\n"
        "\n"
        "store-set curLevel 2\n"
        "   \t\n"
        "store\n"
        "quit\n"
        "store-set afterQuit 1\n");
    std::ostringstream out;
    app::RunConsole(*console, in, out);
    EXPECT_EQ(out.str(),
              "{\"ok\":true}\n"
              "{\"value\":{\"ControlSettings\":0,\"curLevel\":2}}\n"
              "{\"ok\":true}\n");
    // A line without an answer might still have been carried out, so the store itself is asked.
    EXPECT_FALSE(store->HasKey("afterQuit"));
}

TEST_F(ConsoleTest, StoreCommandsChangeTheSaveAndRestartReadsIt) {
    Start();
    Ask("store-set curLevel 2");
    // The running game read the store at its start only.
    EXPECT_EQ(State()["maxHealth"], 100);
    EXPECT_EQ(Ask("restart"), Json({{"ok", true}}));
    // The saved level 2 is what lifts the maximum from 100 to 121, so the number proves that the
    // restart read the store.
    EXPECT_EQ(State()["maxHealth"], 121);
    EXPECT_EQ(Ask("store-clear"), Json({{"ok", true}}));
    // Even ControlSettings, which the game writes at its start, is gone and does not come back by
    // itself.
    EXPECT_EQ(Store(), Json::object());
}

}  // namespace

// References marked with what they need, gains and counters that saturate, a
// negative gain refused.
namespace {

TEST_F(ConsoleTest, ReferencesToObjectsLackingWhatTheGameUsesAreRefused) {
    Start();
    // Both objects named here are found by name; they are refused for the component they lack.
    EXPECT_NE(Ask("set SimManager.map_PlayerIconTransform Bear").dump().find("needs an object with a Widget"),
              std::string::npos);
    EXPECT_NE(Ask("set SimManager.experienceGainLabel treatCountLabel0").dump().find("needs an object with a Label"),
              std::string::npos);
    // The map still opens on its own icon.
    Ask("call SimManager.ShowMapPanel");
    // An answer with a level in it, rather than an error, shows that the game survived opening the
    // map.
    EXPECT_TRUE(State().contains("level"));
}

TEST_F(ConsoleTest, ExperienceAndCountersSaturateAndANegativeGainIsRefused) {
    Start();
    Ask("call SimManager.GainExperience 2147483647");
    // The second gain comes on top of what the first one left, where a plain 32-bit sum could
    // overflow and turn negative.
    Ask("call SimManager.GainExperience 2147483647");
    Json store = Store();
    EXPECT_GE(store["curExperience"].get<int>(), 0);
    // Level 50 is the ceiling, however much experience arrives.
    EXPECT_LE(store["curLevel"].get<int>(), 50);
    EXPECT_TRUE(Ask("call SimManager.GainExperience -5").contains("error"));

    // The largest 32-bit integer: one more kill would overflow the count, so it has to stay where
    // it is.
    Ask("store-set DinosDefeated 2147483647");
    Ask("call SimManager.KilledEnemy 10 null");
    EXPECT_EQ(Store()["DinosDefeated"], 2147483647);
}

}  // namespace
