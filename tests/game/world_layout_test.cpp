// Where the default world puts the things the bear must reach: a point
// buried in a hill or hanging over a dip holds a fossil or an egg the bear
// can never touch.

#include <cmath>
#include <string>

#include "engine/physics/ground.h"
#include "game_fixture.h"

class WorldLayoutTest : public GameTest {};

TEST_F(WorldLayoutTest, FossilAndSpawnPointsLieOnTheGround) {
    BuildGame();
    RunGame();
    auto* ground = scene->FindComponent<engine::GroundHeightField>();
    ASSERT_NE(ground, nullptr);
    int checked = 0;
    for (const auto& object : scene->objects()) {
        const std::string& name = object->name;
        bool point = name.rfind("FossilSpawnPoint", 0) == 0 || name.rfind("MateCandidate", 0) == 0 ||
                     (name.rfind("EnemySpawnPoint", 0) == 0 && name != "EnemySpawnPoints") || name == "PondSpawnPoint";
        if (!point) continue;
        engine::Vec3 p = object->transform.position();
        EXPECT_NEAR(p.y, ground->HeightAt(p.x, p.z), 0.3f) << name;
        ++checked;
    }
    EXPECT_GE(checked, 8) << "the points were not found by name";
}
