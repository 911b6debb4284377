// Day, night and rain through the console, and a scene load that the session
// carries out between frames.

#include "console_fixture.h"
#include "engine/scene.h"

namespace {

TEST_F(ConsoleTest, StateTellsDayAndRainAndTheFadesTakeTheRainSoundByName) {
    Start();
    EXPECT_EQ(State()["isDaytime"], true);
    Ask("call SimManager.InstantNighttime");
    EXPECT_EQ(State()["isDaytime"], false);
    Ask("call SimManager.ChanceForRain");
    EXPECT_EQ(State()["isRaining"], Ask("get SimManager.isRaining")["value"]);

    EXPECT_EQ(Ask("call SimManager.SoftStopAudio RainAudio"), Json({{"ok", true}}));
    Ask("advance 2");
    EXPECT_LE(Ask("get RainAudio/AudioSource.volume")["value"].get<float>(), 0.01f);
    EXPECT_EQ(Ask("call SimManager.SoftStartAudio Nobody"), Json({{"error", "call: no object named 'Nobody'"}}));
}

TEST_F(ConsoleTest, AskedForTheGameWorldTheSessionBuildsItAfreshOnTheSameStore) {
    Start();
    Ask("advance 5");
    store->SetInt("curLevel", 7);
    auto load = session->scene().app().LoadSceneAsync(app::kGameWorldBuildIndex);
    Json answer = Ask("advance 1");
    EXPECT_TRUE(load->isDone);
    // The loaded world started on a clock of its own and read the saved level.
    EXPECT_LT(answer["time"].get<double>(), 2);
    EXPECT_NEAR(answer["time"].get<double>(), 1, 0.05);
    EXPECT_EQ(State()["level"], 7);
    EXPECT_EQ(session->scene().app().pendingSceneLoad, nullptr);
}

TEST_F(ConsoleTest, ASceneThatIsNotThereLeavesThePlayRunning) {
    Start();
    auto load = session->scene().app().LoadSceneAsync(5);
    Json answer = Ask("advance 1");
    EXPECT_FALSE(load->isDone);
    EXPECT_GT(answer["time"].get<double>(), 1);
    EXPECT_EQ(session->scene().app().pendingSceneLoad, nullptr) << "asked once, refused once";
}

}  // namespace
