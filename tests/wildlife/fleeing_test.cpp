/*
 * Checks the flight an animal makes when its flee component is switched on. Switching on turns it
 * by a random swerve of up to 30 degrees and starts a ten-second run; the run's end switches flee
 * off and idle on. Tests call QuietTimers before Wake, then switch components by hand and step
 * time to either side of the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "animal_scene.h"

namespace {

constexpr float kF = AnimalScene::kFrame;
constexpr double kFlight = 10;

// Wandering hands over the way the behaviour controller does it.
void Startle(AnimalScene& a) {
    a.idle->SetEnabled(false);
    a.flee->SetEnabled(true);
}

struct Flight {
    const char* name;
    uint32_t seed;
    float heading;
    float speed;
};

class FlightTest : public ::testing::TestWithParam<Flight> {};

TEST_P(FlightTest, RunsExactlyTenSecondsStraightOnAtItsSpeedThenWandersAgain) {
    AnimalScene a(GetParam().seed);
    a.QuietTimers();
    a.flee->moveSpeed = GetParam().speed;
    a.Wake();
    a.Advance(1);
    a.animal->transform.SetEulerAngles({0, GetParam().heading, 0});
    a.animation->Play("idle");

    Startle(a);
    // The swerve is made inside SetEnabled, so it can be read before a frame passes, and the start
    // point and direction taken next describe the whole run.
    float swerve = Turn(GetParam().heading, a.Heading());
    EXPECT_LE(std::abs(swerve), 30 + 1e-3f);
    engine::Vec3 from = a.Position();
    engine::Vec3 ahead = a.animal->transform.forward();
    a.Advance(0.25);
    EXPECT_NEAR(a.animation->GetClip("run")->weight, 0.5f, 1e-4) << "half way through its fade";

    // Together with the quarter second above this makes 10 s less one frame, the last moment the
    // flight may still be on.
    a.Advance(kFlight - 0.25 - kF);
    EXPECT_TRUE(a.flee->enabled());
    EXPECT_FALSE(a.idle->enabled());
    EXPECT_NEAR(Turn(GetParam().heading + swerve, a.Heading()), 0, 1e-3) << "straight on";

    a.Advance(kF);
    EXPECT_FALSE(a.flee->enabled());
    EXPECT_TRUE(a.idle->enabled());
    engine::Vec3 ran = a.Position() - from;
    // At speed 5 this is 50 units along the swerved direction.
    EXPECT_NEAR(engine::Vec3::Distance(ran, ahead * (GetParam().speed * static_cast<float>(kFlight))), 0, 1e-3);
    EXPECT_NEAR(Turn(a.Heading(), 0), 0, 1e-3) << "wandering faces the world's forward direction";
    EXPECT_TRUE(a.idle->IsInvoking(&EnemyIdleBehavior::ChangeSpeed));
}

INSTANTIATE_TEST_SUITE_P(Animals, FlightTest,
                         ::testing::Values(Flight{"DefaultSpeedFacingForward", 7, 0, 5},
                                           Flight{"FastFacingBack", 11, 180, 6.6f},
                                           Flight{"SlowFacingSideways", 23, 270, 1.8f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Fleeing, SwervesUpToThirtyDegreesToEitherSide) {
    AnimalScene a;
    a.QuietTimers();
    a.Wake();
    float least = 0, most = 0;
    for (int i = 0; i < 200; ++i) {
        // Without this reset the swerves would add up from round to round.
        a.animal->transform.SetEulerAngles({0, 60, 0});
        a.flee->SetEnabled(true);
        float swerve = Turn(60, a.Heading());
        a.flee->SetEnabled(false);
        ASSERT_LE(std::abs(swerve), 30 + 1e-3f);
        least = std::min(least, swerve);
        most = std::max(most, swerve);
    }
    // If draws are even over 60 degrees, 200 of them miss the outer 5 on one side with a chance of
    // about 3 in 100 million.
    EXPECT_LT(least, -25);
    EXPECT_GT(most, 25);
}

TEST(Fleeing, AFlightCutShortLeavesNoEarlyEndForTheNextOne) {
    AnimalScene a;
    a.QuietTimers();
    a.Wake();
    Startle(a);
    a.Advance(4);
    a.flee->SetEnabled(false);
    EXPECT_FALSE(a.flee->IsInvoking());

    a.flee->SetEnabled(true);
    // An end left over from the first flight would come 6 s into this one and fail the check
    // below.
    a.Advance(kFlight - kF);
    EXPECT_TRUE(a.flee->enabled()) << "the second flight lasts its own 10 s";
    a.Advance(kF);
    EXPECT_FALSE(a.flee->enabled());
    EXPECT_TRUE(a.idle->enabled());
}

}  // namespace
