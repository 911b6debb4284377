// A fight played through the console the way a new player would poke at it:
// find an animal at a spawn point, bite it, get bitten back, kill it, watch
// the carcass go; roar at a neutral animal; walk away from a spawn point.

#include <cmath>
#include <string>
#include <vector>

#include "animal_console.h"

namespace {

TEST_F(WildlifePlayTest, BiteFightKillLevelUpAndTheCarcassGoesBack) {
    Start({{"curExperience", 900}});
    Ask("advance 2");  // the pools fill
    std::string name = FindAnimal({"Wolf", "Cougar", "Boar"});
    ASSERT_NE(name, "") << "no fighter at any spawn point";
    // Stop it wandering off between the bites.
    Ask("set \"" + name + "/EnemyIdleBehavior.normalSpeed\" 0");
    int full = Animal(name)["health"];
    Bite(name);
    Json state = State();
    EXPECT_EQ(Animal(name)["behaviour"], "fighting");
    EXPECT_LT(Animal(name)["health"].get<int>(), full);
    EXPECT_TRUE(state["panels"]["targetPanel"].get<bool>());
    EXPECT_EQ(state["labels"]["targetNameLabel"], Animal(name)["kind"]);

    // Held in reach (a little beyond its attack distance, where it strikes
    // rather than backs off), it bites back on one of its half-second ticks.
    Ask("set \"" + name + "/EnemyAggressiveScript.movementSpeed\" 0");
    float reach = Ask("get \"" + name + "/EnemyAggressiveScript.attackDistance\"")["value"];
    StandAt(name, reach + 1.5f);
    Ask("advance 1.5");
    EXPECT_LT(State()["health"].get<int>(), State()["maxHealth"].get<int>());

    Ask("set \"" + name + "/EnemyAggressiveScript.curHealth\" 1");
    Ask("advance 0.3");  // the bite's lock is over
    Bite(name);
    state = State();
    EXPECT_TRUE(Animal(name)["dead"].get<bool>());
    EXPECT_EQ(state["level"], 2);
    EXPECT_EQ(state["labels"]["announcementLabel"], "LEVEL UP!");
    Json saved = Store();
    EXPECT_EQ(saved["DinosDefeated"], 1);
    EXPECT_EQ(saved.value("TreatCount0", 0) + saved.value("TreatCount1", 0) + saved.value("TreatCount2", 0), 1);
    std::string kind = Animal(name)["kind"];
    int parked = state["pools"][kind];

    // Calm the rest of the group and step back out of the eat button's reach;
    // near enough that the spawn point keeps its group (and the carcass) out.
    Json animals = state["animals"];
    for (const Json& other : animals) {
        if (other["name"] == name || other["behaviour"] != "fighting") continue;
        std::string path = "\"" + other["name"].get<std::string>() + "/";
        Ask("set " + path + "EnemyBehaviorController.chanceToReact\" 0");
        Ask("call " + path + "EnemyAggressiveScript.ReturnToIdle\"");
    }
    Json at = Animal(name)["position"];
    Ask("teleport " + std::to_string(at[0].get<float>()) + " 0 " + std::to_string(at[2].get<float>() + 25));
    Ask("advance 20.5");
    float lying = Animal(name)["position"][1];
    Ask("advance 1");
    EXPECT_LT(Animal(name)["position"][1].get<float>(), lying) << "the carcass sinks";
    Ask("advance 2");
    EXPECT_TRUE(Animal(name).is_null()) << "the carcass is back in its pool";
    EXPECT_EQ(State()["pools"][kind], parked + 1);
}

TEST_F(WildlifePlayTest, BiteUnlocksAtLevelTen) {
    Start({{"curLevel", 9}, {"curExperience", 8990}});
    Ask("advance 2");
    std::string name = FindAnimal({"Wolf", "Cougar", "Boar", "Moose", "Deer", "Spider"});
    ASSERT_NE(name, "");
    Ask("set \"" + name + "/EnemyIdleBehavior.normalSpeed\" 0");
    Ask("set \"" + name + "/EnemyAggressiveScript.maxHealth\" 1");
    Bite(name);
    Json state = State();
    EXPECT_EQ(state["level"], 10);
    EXPECT_EQ(state["labels"]["announcementLabel"], "Unlocked Bite!");
}

TEST_F(WildlifePlayTest, RoarTurnsANeutralAnimalIntoAFighter) {
    Start();
    Ask("advance 2");
    std::string name = FindAnimal({"Moose", "Wolf", "Cougar", "Boar"});
    ASSERT_NE(name, "");
    // Whatever it is, it is neutral now: it lets the bear walk up.
    Ask("set \"" + name + "/EnemyBehaviorController.myBehavior\" 1");
    Json at = Animal(name)["position"];
    float x = at[0], z = at[2];
    Ask("teleport " + std::to_string(x + 15) + " 0 " + std::to_string(z));
    EXPECT_EQ(Animal(name)["behaviour"], "wandering") << "walking up to it changes nothing";
    Ask("key K tap");
    Ask("advance 0.1");
    EXPECT_EQ(Animal(name)["behaviour"], "fighting");
}

TEST_F(WildlifePlayTest, LeavingASpawnPointForTenSecondsParksItsGroup) {
    Start();
    Ask("advance 2");
    Ask("teleport 160 0 120");
    Ask("advance 0.5");
    std::vector<std::string> group;
    Json animals = State()["animals"];
    for (const Json& animal : animals) {
        float dx = animal["position"][0].get<float>() - 150, dz = animal["position"][2].get<float>() - 120;
        if (std::hypot(dx, dz) < 20) group.push_back(animal["name"]);
    }
    ASSERT_FALSE(group.empty());
    Ask("teleport -100 0 -100");
    Ask("advance 9.5");
    for (const std::string& name : group) EXPECT_FALSE(Animal(name).is_null()) << name << " parked too soon";
    Ask("advance 1");
    for (const std::string& name : group) EXPECT_TRUE(Animal(name).is_null()) << name << " still out";
}

}  // namespace
