// The state's family and bond offer as a console session sees them: a bond
// made through the volume and the button, and a cub that comes back hatched.

#include <string>

#include "console_fixture.h"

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
