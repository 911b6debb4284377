// The state's family and bond offer as a console session sees them: a bond
// made through the volume and the button, and a cub that comes back hatched;
// and what the camera fades to keep the bear in sight.

#include <cmath>
#include <string>

#include "console_fixture.h"
#include "engine/physics/ground.h"
#include "engine/scatter.h"
#include "engine/scene.h"

TEST_F(ConsoleTest, StateListsTheFamilyAndTheBondOffer) {
    Start();
    Json state = State();
    ASSERT_EQ(state["family"].size(), 3u) << "three candidates";
    EXPECT_EQ(state["family"][0]["role"], "mate");
    EXPECT_EQ(state["family"][0]["mode"], "wandering");
    EXPECT_EQ(state["bondOffered"], false);

    Json at = Ask("where MateCandidate0")["position"];
    Ask("teleport " + std::to_string(at[0].get<float>() + 1.5f) + " " + std::to_string(at[1].get<float>()) + " " +
        std::to_string(at[2].get<float>()));
    Ask("advance 0.2");
    EXPECT_EQ(State()["bondOffered"], true);
    EXPECT_EQ(Ask("press bondButton"), Json({{"ok", true}}));
    Ask("advance 0.2");
    state = State();
    EXPECT_EQ(state["bondOffered"], false);
    EXPECT_EQ(state["labels"]["announcementLabel"], "You have been bonded!");
    const Json& mate = state["family"][0];
    EXPECT_EQ(mate["bonded"], true);
    EXPECT_EQ(mate["mode"], "following");
    EXPECT_EQ(mate["level"], 1);
    EXPECT_EQ(mate["canAct"], true);

    Ask("call SimManager.BreedPup1");
    Ask("restart");
    state = State();
    ASSERT_EQ(state["family"].size(), 4u);
    const Json& cub = state["family"][3];
    EXPECT_EQ(cub["role"], "cub1");
    EXPECT_EQ(cub["hatched"], true);
    EXPECT_EQ(cub["mode"], "following");
}

// What the camera draws see-through: a tree of the grove between the camera
// and the bear fades in steps to its see-through alpha, the bear fades as the
// camera comes close, and the camera's own key keeps its three values.
TEST_F(ConsoleTest, StateListsTheSceneryTheCameraFadesAndTheBearsAlpha) {
    Start();
    Json state = State();
    EXPECT_EQ(state["fading"]["count"], 0);
    EXPECT_EQ(state["fading"]["bearAlpha"], 1);
    EXPECT_EQ(state["camera"].size(), 3u);

    // Stand the bear 4 m out from the grove's first tree, facing away from it:
    // the orbit, 9 m behind, looks at the bear through the tree.
    const engine::GameObject* grove = session->scene().Find("GroveNearTheSpawn");
    ASSERT_NE(grove, nullptr);
    const auto* ground = session->scene().FindComponent<engine::GroundHeightField>();
    const engine::Vec3 tree = grove->GetComponent<engine::Scatter>()->Placements(ground)[0].position;
    const engine::Vec3 away = (engine::Vec3{tree.x, 0, tree.z} * -1).Normalized();
    const engine::Vec3 bear = tree + away * 4;
    const float heading = std::atan2(away.x, away.z) * 57.29578f;
    Ask("teleport " + std::to_string(bear.x) + " " + std::to_string(bear.y) + " " + std::to_string(bear.z) + " " +
        std::to_string(heading));
    auto treeAlpha = [&](const Json& fading) -> float {
        for (const Json& f : fading["faded"])
            if (f["name"] == "GroveNearTheSpawn" && f["copy"] == 0) return f["alpha"];
        return 1;
    };
    Ask("advance 0.1");
    const float easing = treeAlpha(State()["fading"]);
    EXPECT_GT(easing, 0.25f);
    EXPECT_LT(easing, 1) << "on its way, not popped";
    Ask("advance 1");
    state = State();
    EXPECT_FLOAT_EQ(treeAlpha(state["fading"]), 0.25f);
    EXPECT_EQ(state["fading"]["count"], state["fading"]["faded"].size());
    EXPECT_NEAR(state["fading"]["sightDistance"].get<float>(), 9, 1e-3) << "the tree does not pull the camera in";

    // The camera zoomed all the way in to the bear's head.
    Ask("set MobileVarrowCamera.minDistance 0");
    Ask("set MobileVarrowCamera._wanted_distance 1");
    Ask("advance 1");
    state = State();
    EXPECT_FLOAT_EQ(state["fading"]["bearAlpha"].get<float>(), 0);
    EXPECT_EQ(state["camera"].size(), 3u);
}
