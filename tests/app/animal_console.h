#pragma once
// The default world through the console with a player's eye for animals:
// find one at a spawn point, stand at it, bite it.

#include <string>
#include <vector>

#include "console_fixture.h"

// The spawn points of the default world, visited in turn to find a kind.
const std::vector<std::vector<float>> kSpawnPoints{{45, -45}, {150, 120}, {-160, 150}, {180, -60}, {-60, -170},
                                                    {60, 190}, {-195, -40}, {-20, 95}, {110, -165}};

class WildlifePlayTest : public ConsoleTest {
protected:
    static bool IsOneOf(const Json& animal, const std::vector<std::string>& kinds) {
        for (const std::string& k : kinds)
            if (animal["kind"] == k) return true;
        return false;
    }

    // Walks from spawn point to spawn point until one holds a living,
    // wandering animal of one of the kinds; its name, or "". The groups are
    // drawn at random, so a round that finds none is followed by another
    // after the spawners have had time to wind down and draw new groups.
    std::string FindAnimal(const std::vector<std::string>& kinds) {
        for (int round = 0; round < kFindRounds; ++round) {
            if (round > 0) {
                Ask("teleport 0 0 -240");
                Ask("advance 11");
            }
            for (const auto& spot : kSpawnPoints) {
                Ask("teleport " + std::to_string(spot[0] + 12) + " 0 " + std::to_string(spot[1]));
                Ask("advance 0.2");
                Json animals = State()["animals"];
                for (const Json& animal : animals)
                    if (IsOneOf(animal, kinds) && animal["behaviour"] == "wandering" && !animal["dead"].get<bool>())
                        return animal["name"];
            }
        }
        return "";
    }
    static constexpr int kFindRounds = 3;

    Json Animal(const std::string& name) {
        Json animals = State()["animals"];
        for (const Json& animal : animals)
            if (animal["name"] == name) return animal;
        return nullptr;
    }

    // The bear `behind` units south of the animal, facing north: at the
    // default distance its mouth is on the animal.
    void StandAt(const std::string& name, float behind = 1.9f) {
        Json at = Animal(name)["position"];
        float x = at[0], y = at[1], z = at[2];
        Ask("teleport " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z - behind) + " 0");
    }

    void Bite(const std::string& name) {
        StandAt(name);
        Ask("key H tap");
        Ask("advance 0.1");
    }
};
