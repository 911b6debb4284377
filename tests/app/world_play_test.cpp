// The world around the fights, played through the console: a carcass eaten
// by holding the eat button, the den found once, a fossil turned chest, and
// what a restart keeps of it all.

#include <string>

#include "animal_console.h"

namespace {

using WorldPlayTest = WildlifePlayTest;

// Kills an animal, comes back to its carcass and holds the button in two halves, so that the
// progress can be read midway and the result at the end.
TEST_F(WorldPlayTest, HoldingTheEatButtonEatsACarcass) {
    Start();
    Ask("advance 2");
    // Not a spider: it waits on its spawner's egg, which the eat button
    // would offer just as well.
    std::string name = FindAnimal({"Wolf", "Cougar", "Boar", "Moose", "Deer"});
    ASSERT_NE(name, "");
    // Keeps the animal in place, so that it is still there when the bear steps up to bite.
    Ask("set \"" + name + "/EnemyIdleBehavior.normalSpeed\" 0");
    // With a maximum health of 1, the single bite below kills it.
    Ask("set \"" + name + "/EnemyAggressiveScript.maxHealth\" 1");
    Bite(name);
    ASSERT_TRUE(Animal(name)["dead"].get<bool>());
    // It never struck the bear, so the eat detector has to meet it afresh.
    Ask("teleport 0 0 -200");
    // A frame has to run while the bear is far off; two teleports in a row would never show the
    // detector that it had left.
    Ask("advance 0.1");
    StandAt(name);
    Ask("advance 0.1");
    Json state = State();
    ASSERT_EQ(state["eatOffer"], name);
    float hunger = state["hunger"];

    Ask("press eatButton");
    Ask("steps 50");
    // Fifty steps fill half the bar, so each adds about 0.01 and the tolerance allows for two
    // steps. The next fifty complete the meal.
    EXPECT_NEAR(State()["eatProgress"].get<float>(), 0.5f, 0.02f);
    Ask("steps 50");
    Ask("release eatButton");
    state = State();
    EXPECT_EQ(Store()["DinosEaten"], 1);
    // Another carcass nearby may be on offer by now, so the offer need not be empty; it just must
    // not name an animal that is still out.
    EXPECT_TRUE(state["eatOffer"].is_null() || state["eatOffer"] != name || Animal(name).is_null());
    EXPECT_TRUE(Animal(name).is_null()) << "the carcass went back to its pool";
    Ask("advance 1");
    // A higher hunger value means a fuller bear: a new game starts at 0.5 and the meal raises it.
    EXPECT_GT(State()["hunger"].get<float>(), hunger);
}

// Goes through den, fossil and chest in one session, then restarts on the same store to see which
// of them persist.
TEST_F(WorldPlayTest, DenFossilAndChestAreKeptAcrossARestart) {
    Start();
    Ask("advance 1");  // every fossil placed
    Json den = Ask("where DenZone")["position"];
    std::string denAt = std::to_string(den[0].get<float>()) + " 0 " + std::to_string(den[2].get<float>());
    Ask("teleport " + denAt);
    Ask("advance 0.1");
    Json state = State();
    EXPECT_EQ(state["labels"]["announcementLabel"], "Nest Discovered!");
    EXPECT_TRUE(state["isInDen"].get<bool>());
    EXPECT_TRUE(state["denIsDiscovered"].get<bool>());
    EXPECT_TRUE(state["panels"]["denActions"].get<bool>());

    // Blanks the label, since the old text would otherwise look the same as a second announcement.
    Ask("set announcementLabel/Label.text \"\"");
    Ask("teleport 0 0 0");
    // Lets the game see the bear outside the den, so that the next teleport counts as a new entry.
    Ask("advance 0.1");
    Ask("teleport " + denAt);
    Ask("advance 0.1");
    EXPECT_EQ(State()["labels"]["announcementLabel"], "") << "the den is announced once";

    Json fossil = Ask("where Fossil3")["position"];
    // An unknown object is answered with an error and no position, so this stops the test before
    // it indexes into nothing.
    ASSERT_TRUE(fossil.is_array());
    Ask("teleport " + std::to_string(fossil[0].get<float>()) + " " + std::to_string(fossil[1].get<float>()) + " " +
        std::to_string(fossil[2].get<float>()));
    Ask("advance 0.1");
    EXPECT_TRUE(State()["chestsFound"][3].get<bool>());
    EXPECT_EQ(Store()["BonesFound"], 1);
    Ask("call SimManager.OpenChest3");
    state = State();
    // Chests count from 0 and facts from 1, so chest 3 shows fact 4.
    EXPECT_EQ(state["labels"]["animalFactPanelTitle"], "Fact #4");
    EXPECT_EQ(state["labels"]["animalFactLabel"], "Despite their massive size, bears are very fast runners and climbers!");

    Ask("restart");
    // Fossils are placed over the first second; asking sooner could find Fossil3 missing merely
    // because placement had not got to it.
    Ask("advance 1");
    EXPECT_TRUE(Ask("where Fossil3").contains("error")) << "a found fossil is not placed again";
    // The control for the line above: a fossil not yet found is placed, so placement did run.
    EXPECT_FALSE(Ask("where Fossil2").contains("error"));
    state = State();
    EXPECT_TRUE(state["chestsFound"][3].get<bool>());
    Json bear = state["player"]["position"];
    // The bear was last at the fossil, so being within a metre of the den comes from the restart
    // and not from where it stood.
    EXPECT_NEAR(bear[0].get<float>(), den[0].get<float>(), 1.0f) << "the bear starts in the den";
    EXPECT_NEAR(bear[2].get<float>(), den[2].get<float>(), 1.0f);
}

}  // namespace

namespace {

// Goes into the water, drinks, and leaves again, checking that the flag and the button follow the
// bear both ways.
TEST_F(WorldPlayTest, DrinkingInTheRiver) {
    Start({}, nullptr);
    Ask("advance 1");
    Json water = Ask("where RiverWater1")["position"];
    Ask("teleport " + std::to_string(water[0].get<float>()) + " 0 " + std::to_string(water[2].get<float>()));
    Ask("advance 0.1");
    Json state = State();
    ASSERT_TRUE(state["isInWater"].get<bool>());
    EXPECT_TRUE(state["panels"]["drinkButton"].get<bool>()) << "the drink button shows in the water";
    float thirst = state["thirst"];
    Ask("press drinkButton");
    Ask("release drinkButton");
    // Thirst works like hunger, with higher meaning better, and is read after the drink has had
    // time to act.
    Ask("advance 1.5");
    EXPECT_GT(State()["thirst"].get<float>(), thirst);

    Ask("teleport 0 0 0");
    Ask("advance 0.1");
    state = State();
    EXPECT_FALSE(state["isInWater"].get<bool>());
    EXPECT_FALSE(state["panels"]["drinkButton"].get<bool>());
}

}  // namespace
