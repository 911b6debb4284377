// The game as it starts from what the store holds, read through the console.

#include <map>
#include <string>

#include "console_fixture.h"

namespace {

// An empty store has to yield the defaults of a new game. The last check compares the whole store,
// so a start that saved one more key would fail here even with every state value right.
TEST_F(ConsoleTest, FirstStartOnAnEmptyStore) {
    Start();
    Json state = State();
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(state["experience"], 0);
    EXPECT_EQ(state["experienceToNextLevel"], 1000);
    // The label groups thousands with a comma, while the numeric fields beside it stay plain
    // numbers.
    EXPECT_EQ(state["labels"]["experienceLabel"], "0/1,000");
    EXPECT_EQ(state["health"], 100);
    EXPECT_EQ(state["maxHealth"], 100);
    EXPECT_EQ(state["hunger"], 0.5);
    EXPECT_EQ(state["thirst"], 0.5);
    EXPECT_EQ(state["energy"], 1);
    EXPECT_EQ(state["player"]["isAlive"], true);
    EXPECT_EQ(state["player"]["curLevel"], 1);
    // Choosing the one-stick layout at start-up saves it; nothing else is written.
    EXPECT_EQ(Store(), Json({{"ControlSettings", 0}}));
}

// What one saved value does to a fresh start, as the console reads it back.
struct SavedCase {
    // Becomes the suffix of the test's name, so it must be unique in the list and hold only
    // letters and digits.
    const char* name;
    // Key and value pairs handed to Start, which the game then finds as its saved progress.
    std::map<std::string, int> saved;
    const char* command;
    const char* pointer;  // into the answer
    // A Json value, so that one table can expect numbers and label strings alike.
    Json expected;
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second testing::Test
// base beside the one ConsoleTest already has.
class SavedValues : public ConsoleTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedValues, ShapeTheStart) {
    const SavedCase& c = GetParam();
    Start(c.saved);
    // The pointer walks nested keys: "/player/attackDamage" reads
    // answer["player"]["attackDamage"].
    EXPECT_EQ(Ask(c.command)[Json::json_pointer(c.pointer)], c.expected);
}

// The mate cases belong together. With HasMate set, a saved 77 reads back as 50 and a 0 as 1.
// Without it the same 77 gives 1, not 50, which shows that the value is ignored rather than
// clamped.
INSTANTIATE_TEST_SUITE_P(
    Console, SavedValues,
    ::testing::Values(
        SavedCase{"LevelTwoHealth", {{"curLevel", 2}}, "state", "/maxHealth", 121},
        SavedCase{"LevelTwoBearSize", {{"curLevel", 2}}, "state", "/player/attackDamage", 3},
        SavedCase{"MateLevelClampedDown", {{"HasMate", 1}, {"mateCurrentLevel", 77}}, "get SimManager.mateCurrentLevel",
                  "/value", 50},
        SavedCase{"MateLevelClampedUp", {{"HasMate", 1}, {"mateCurrentLevel", 0}}, "get SimManager.mateCurrentLevel",
                  "/value", 1},
        SavedCase{"MateLevelWithoutMateIgnored", {{"mateCurrentLevel", 77}}, "get SimManager.mateCurrentLevel", "/value",
                  1},
        SavedCase{"TreatCountLabel", {{"TreatCount1", 3}}, "state", "/labels/treatCountLabel1", "3x"},
        SavedCase{"OtherTreatCountsStayZero", {{"TreatCount1", 3}}, "state", "/labels/treatCountLabel2", "0x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsoleTest, ErasingProgressLeavesOnlyTheFurAndRestartsTheBearAtItsSpawn) {
    Start({{"curLevel", 5}, {"colorIndex", 3}, {"TreatCount0", 2}, {"HasMate", 1}});
    // Moves the bear off first, so that finding it at the spawn point later proves it was put
    // back.
    Ask("teleport 40 0 -30 180");
    EXPECT_EQ(Ask("call SimManager.ResetData"), Json({{"ok", true}}));
    EXPECT_EQ(State()["player"]["isAlive"], false);

    // The bear is reported dead straight after the reset and comes back only as simulated time
    // passes.
    Ask("advance 5");
    // Compares the whole store: the level, treats and mate are gone, and the fur stays as a key
    // but falls from 3 to 0.
    EXPECT_EQ(Store(), Json({{"colorIndex", 0}}));
    Json state = State();
    EXPECT_EQ(state["player"]["isAlive"], true);
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(state["maxHealth"], 100);
    // Put back over the spawn point; the ground decides the height.
    Json spawn = Ask("where PlayerSpawnPoint")["position"];
    EXPECT_NEAR(state["player"]["position"][0].get<double>(), spawn[0].get<double>(), 1e-3);
    EXPECT_NEAR(state["player"]["position"][2].get<double>(), spawn[2].get<double>(), 1e-3);
}

}  // namespace
