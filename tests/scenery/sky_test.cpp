// Day and night, the rain roll, the rain sound's fades and the time text, in
// the default world.

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/effects.h"
#include "game_fixture.h"

namespace {

using engine::Color;

// Straight-line distance over all four channels, alpha included. A lerp shrinks every channel's
// difference by the same factor, so this distance shrinks by that factor too and can be checked
// against a power of 0.98.
float Distance(Color a, Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b) +
                     (a.a - b.a) * (a.a - b.a));
}

// What a gradual change leaves of the way to go: 201 steps of 2 %.
const float kLeftAfterAChange = std::pow(0.98f, 201.0f);

// Drives the sky through its coroutines and reads the outcome from the scene's light, fog, camera
// and rain source. Whether a coroutine still runs tells the helpers when a change or a fade is
// over.
class DayNightTest : public GameTest {
protected:
    void SetUp() override { StartGame(); }

    engine::Camera& camera() { return *scene->FindWithTag("MainCamera")->GetComponent<engine::Camera>(); }
    Color ambient() { return scene->render().ambientLight; }

    // Frame by frame until no gradual change runs; the game times at which
    // the ambient light moved.
    std::vector<double> RunChangeToItsEnd(float frame = kFrame) {
        // The list opens with the present time because starting a change takes its first step at
        // once, before this helper is called. Without that entry the count would come to 200.
        std::vector<double> steps{scene->time().time};
        // A full change has 200 gaps of a twentieth of a second, some 10 seconds. The limit of 20
        // keeps a change that never ends from hanging the test, and the check after the loop then
        // reports it.
        const double giveUp = scene->time().time + 20;
        while (scene->time().time < giveUp && Changing()) {
            Color before = ambient();
            scene->Frame(frame);
            if (!(ambient() == before)) steps.push_back(scene->time().time);
        }
        EXPECT_FALSE(Changing());
        return steps;
    }
    bool Changing() { return sim->sky().IsRunning(&Sky::SetDaytime) || sim->sky().IsRunning(&Sky::SetNighttime); }

    // The next draw of the game's random source, without taking it.
    int NextRainDraw() {
        // The copy carries the same state, so it yields the number that the next roll will get,
        // provided nothing else draws from the scene's source in between.
        engine::Random copy = scene->random();
        return copy.Range(0, 6);
    }
    // Rolls until the roll gives the wanted weather.
    void RollUntil(bool rain) {
        // Unwanted draws are thrown away until the next one suits, and the roll below then takes
        // that one. The bound of 200 is ample for a chance of one in six. A failed ASSERT here
        // ends this helper, not the test that called it.
        for (int i = 0; i < 200 && (NextRainDraw() == 0) != rain; ++i) scene->random().Range(0, 6);
        sim->sky().ChanceForRain();
        ASSERT_EQ(sim->sky().isRaining, rain);
    }

    engine::AudioSource& rain() { return *sim->sky().rainAudio; }
    int FramesUntilFadesEnd() {
        int frames = 0;
        // A fade over the full range takes about a hundred frames, so the cap of 1000 is met just
        // when one is stuck. With no fade running the result is 0.
        while (frames < 1000 && (sim->sky().IsRunning(&Sky::SoftStartAudio) || sim->sky().IsRunning(&Sky::SoftStopAudio))) {
            scene->Frame(kFrame);
            ++frames;
        }
        return frames;
    }
};

TEST_F(DayNightTest, InstantChangesReachTheirTargetsExactly) {
    sim->sky().InstantNighttime();
    EXPECT_FALSE(sim->sky().isDaytime);
    EXPECT_EQ(ambient(), sim->sky().nighttime_AmbientLightColor);
    EXPECT_EQ(scene->render().fogColor, sim->sky().nighttime_fogColor);
    EXPECT_EQ(camera().backgroundColor, sim->sky().nighttime_BackgroundColor);
    EXPECT_EQ(sim->sky().gameDirLight->color, sim->sky().nighttime_AmbientLightColor);
    EXPECT_TRUE(sim->sky().gameDirLight->enabled()) << "an instant night leaves the sun as it was";
    EXPECT_TRUE(sim->sky().gamePointLight->enabled());
    EXPECT_FLOAT_EQ(sim->sky().gamePointLight->intensity, 1);

    // An instant night leaves the sun on, so it is switched off by hand here. Otherwise the check
    // that the day switches it on would prove nothing.
    sim->sky().gameDirLight->SetEnabled(false);
    sim->sky().InstantDaytime();
    EXPECT_TRUE(sim->sky().isDaytime);
    EXPECT_EQ(ambient(), sim->sky().daytime_AmbientLightColor);
    EXPECT_EQ(scene->render().fogColor, sim->sky().daytime_fogColor);
    EXPECT_EQ(camera().backgroundColor, sim->sky().daytime_BackgroundColor);
    EXPECT_EQ(sim->sky().gameDirLight->color, sim->sky().daytime_AmbientLightColor);
    EXPECT_TRUE(sim->sky().gameDirLight->enabled());
    EXPECT_FALSE(sim->sky().gamePointLight->enabled());
    EXPECT_FLOAT_EQ(sim->sky().gamePointLight->intensity, 0);
}

TEST_F(DayNightTest, GradualChangesTake201StepsATwentiethApartAndStopShortOfTheTargets) {
    struct Case {
        bool toDay;
        const char* name;
    };
    for (Case c : {Case{false, "to night"}, Case{true, "to day"}}) {
        SCOPED_TRACE(c.name);
        if (c.toDay) {
            // As after a finished gradual night: the sun is off.
            sim->sky().InstantNighttime();
            sim->sky().gameDirLight->SetEnabled(false);
        } else {
            sim->sky().InstantDaytime();
        }
        // The starting colours have to be read before the coroutine starts, because the start
        // itself already moves them by 2 %.
        const Color from = ambient();
        const Color target = c.toDay ? sim->sky().daytime_AmbientLightColor : sim->sky().nighttime_AmbientLightColor;
        const Color fogTarget = c.toDay ? sim->sky().daytime_fogColor : sim->sky().nighttime_fogColor;
        const Color skyTarget = c.toDay ? sim->sky().daytime_BackgroundColor : sim->sky().nighttime_BackgroundColor;
        const Color fogFrom = scene->render().fogColor, skyFrom = camera().backgroundColor;
        // The light that is coming on is enabled from the first step, while the one going out
        // stays enabled until the change has ended, so the two are checked at different moments.
        engine::Light* rising = c.toDay ? sim->sky().gameDirLight : sim->sky().gamePointLight;
        engine::Light* setting = c.toDay ? sim->sky().gamePointLight : sim->sky().gameDirLight;

        // Starting the coroutine directly leaves out the rain roll that toggling the time of day
        // makes.
        if (c.toDay) sim->sky().StartCoroutine(&Sky::SetDaytime);
        else sim->sky().StartCoroutine(&Sky::SetNighttime);
        EXPECT_EQ(sim->sky().isDaytime, c.toDay);
        EXPECT_TRUE(rising->enabled());
        EXPECT_EQ(ambient(), Color::Lerp(from, target, 0.02f)) << "the first step is taken at once";

        // Short frames, so the spacing shows through them.
        constexpr float kShortFrame = 0.005f;
        std::vector<double> steps = RunChangeToItsEnd(kShortFrame);
        ASSERT_EQ(steps.size(), 201u);
        for (size_t i = 1; i < steps.size(); ++i) {
            double gap = steps[i] - steps[i - 1];
            // A step falls on the first frame after its wait is over, so a gap is never shorter
            // than 0.05 s and overshoots by less than one frame, here up to 0.055 s. The millionth
            // allows for rounding.
            EXPECT_GE(gap, 0.05 - 1e-6) << "step " << i;
            EXPECT_LT(gap, 0.05 + kShortFrame + 1e-6) << "step " << i;
        }
        EXPECT_FALSE(setting->enabled());
        EXPECT_TRUE(rising->enabled());
        // 0.98 to the power of 201 is about 0.017, so each colour ends with some 1.7 % of its way
        // still to go.
        EXPECT_NEAR(Distance(ambient(), target), Distance(from, target) * kLeftAfterAChange, 1e-4);
        EXPECT_NEAR(Distance(scene->render().fogColor, fogTarget), Distance(fogFrom, fogTarget) * kLeftAfterAChange, 1e-4);
        EXPECT_NEAR(Distance(camera().backgroundColor, skyTarget), Distance(skyFrom, skyTarget) * kLeftAfterAChange,
                    1e-4);
        EXPECT_NEAR(Distance(sim->sky().gameDirLight->color, target), Distance(from, target) * kLeftAfterAChange, 1e-4);
        // The point light goes the same way between 0 and 1: to about 0.017 by day, where it is
        // then disabled, and to about 0.983 by night.
        EXPECT_NEAR(sim->sky().gamePointLight->intensity, c.toDay ? kLeftAfterAChange : 1 - kLeftAfterAChange, 1e-4);
        EXPECT_GT(Distance(ambient(), target), 0) << "nothing snaps to the targets";
    }
}

TEST_F(DayNightTest, ToggleTwiceTurnsBackFromWhereTheFirstChangeGot) {
    sim->sky().ToggleTimeOfDay();
    EXPECT_FALSE(sim->sky().isDaytime);
    EXPECT_TRUE(sim->sky().IsRunning(&Sky::SetNighttime));
    // Three seconds make some 60 of the 201 steps, so the first change is still well under way
    // when the second toggle comes.
    Advance(3);
    const Color halfway = ambient();

    sim->sky().ToggleTimeOfDay();
    EXPECT_TRUE(sim->sky().isDaytime);
    EXPECT_FALSE(sim->sky().IsRunning(&Sky::SetNighttime));
    EXPECT_TRUE(sim->sky().IsRunning(&Sky::SetDaytime));
    // The way back is measured from the half-changed colour and not from the night's target, and
    // its first step is taken within the toggle itself.
    EXPECT_EQ(ambient(), Color::Lerp(halfway, sim->sky().daytime_AmbientLightColor, 0.02f));

    RunChangeToItsEnd();
    EXPECT_TRUE(sim->sky().gameDirLight->enabled());
    EXPECT_FALSE(sim->sky().gamePointLight->enabled());
    EXPECT_LT(Distance(ambient(), sim->sky().daytime_AmbientLightColor),
              Distance(halfway, sim->sky().daytime_AmbientLightColor) * kLeftAfterAChange + 1e-4);
}

TEST_F(DayNightTest, TheLatestChangeWinsHoweverItStarted) {
    // Started by name without stopping the other: the earlier one gives way.
    sim->sky().StartCoroutine(&Sky::SetNighttime);
    Advance(2);
    sim->sky().StartCoroutine(&Sky::SetDaytime);
    // A tenth of a second covers two step gaps, which gives the earlier change time to reach its
    // next step and give way.
    Advance(0.1);
    EXPECT_FALSE(sim->sky().IsRunning(&Sky::SetNighttime));
    RunChangeToItsEnd();
    EXPECT_TRUE(sim->sky().isDaytime);
    EXPECT_FALSE(sim->sky().gamePointLight->enabled());
    EXPECT_TRUE(sim->sky().gameDirLight->enabled());

    // An instant change ends a gradual one where it is.
    for (bool toDay : {true, false}) {
        // The gradual change started here heads the opposite way to the instant one below, so if
        // it kept running it would pull the light off the target.
        sim->sky().StartCoroutine(toDay ? &Sky::SetNighttime : &Sky::SetDaytime);
        Advance(1);
        if (toDay) sim->sky().InstantDaytime();
        else sim->sky().InstantNighttime();
        // One more second would hold some 20 steps of a change that had not been stopped, enough
        // to show in the exact comparison that follows.
        Advance(1);
        EXPECT_FALSE(Changing());
        EXPECT_EQ(ambient(), toDay ? sim->sky().daytime_AmbientLightColor : sim->sky().nighttime_AmbientLightColor);
        EXPECT_EQ(sim->sky().gamePointLight->enabled(), !toDay);
    }
}

TEST_F(DayNightTest, ChangeTimeOfDayShowsTheHudStopsChangesAndSwitchesAtOnce) {
    // The pack sleeps at night after a finished gradual night; the sun is off.
    sim->sky().StartCoroutine(&Sky::SetNighttime);
    RunChangeToItsEnd();
    ASSERT_FALSE(sim->sky().gameDirLight->enabled());
    sim->sky().allGUIObjects->SetActive(false);
    // A toggle is left pending so that the call below has something to cancel. If it stayed, it
    // would turn the new day back into night five seconds later.
    sim->sky().Invoke(&Sky::ToggleTimeOfDay, 5);

    sim->sky().ChangeTimeOfDay();
    EXPECT_TRUE(sim->sky().allGUIObjects->activeSelf());
    EXPECT_FALSE(sim->sky().IsInvoking(&Sky::ToggleTimeOfDay));
    EXPECT_TRUE(sim->sky().isDaytime);
    EXPECT_TRUE(sim->sky().gameDirLight->enabled());
    EXPECT_EQ(ambient(), sim->sky().daytime_AmbientLightColor);

    // And the other way, in the middle of a gradual change.
    sim->sky().InstantNighttime();
    sim->sky().StartCoroutine(&Sky::SetDaytime);
    Advance(2);
    // The sky counts as day from the first step of the change to day, so switching in the middle
    // of that change leads to night.
    sim->sky().ChangeTimeOfDay();
    EXPECT_FALSE(Changing());
    EXPECT_FALSE(sim->sky().isDaytime);
    // With the two seconds above, eight have now passed since the toggle was set to fire after
    // five. Neither that toggle nor the interrupted change may have moved the light.
    Advance(6);
    EXPECT_EQ(ambient(), sim->sky().nighttime_AmbientLightColor);
    EXPECT_FLOAT_EQ(sim->sky().gamePointLight->intensity, 1);
}

TEST_F(DayNightTest, RainRollFollowsOneDrawInSix) {
    bool sawRain = false, sawDry = false;
    for (int roll = 0; roll < 60 && !(sawRain && sawDry); ++roll) {
        // The peek has to come before the roll, which uses up the draw.
        const bool rains = NextRainDraw() == 0;
        sim->sky().ChanceForRain();
        EXPECT_EQ(sim->sky().isRaining, rains);
        EXPECT_EQ(sim->sky().rainParticles->isPlaying(), rains);
        // The sound is checked for rain alone, since after a dry roll the source may still be
        // playing while it fades out.
        if (rains) {
            EXPECT_TRUE(rain().isPlaying());
        }
        (rains ? sawRain : sawDry) = true;
        // Letting the fade finish gives the next roll a settled source to start from.
        FramesUntilFadesEnd();
    }
    EXPECT_TRUE(sawRain);
    EXPECT_TRUE(sawDry);
}

TEST_F(DayNightTest, ToggleRollsForRainAfterTheChangeHasBegun) {
    // Peeking before the toggle works as long as beginning the change takes no draw of its own
    // ahead of the roll.
    const bool rains = NextRainDraw() == 0;
    sim->sky().ToggleTimeOfDay();
    EXPECT_EQ(sim->sky().isRaining, rains);
}

TEST_F(DayNightTest, FadesRunAHundredthAFrameToTheirEnds) {
    // A dry roll while it is not raining still fades the silent source out.
    rain().Stop();
    rain().volume = 0.6f;
    RollUntil(false);
    scene->Frame(kFrame);
    EXPECT_NEAR(rain().volume, 0.58f, 1e-5) << "one step at once and one a frame";
    // 57 or 58 more steps, as the float rounds, then the one that stops it.
    int frames = FramesUntilFadesEnd();
    EXPECT_GE(frames, 58);
    EXPECT_LE(frames, 59);
    // The fade ends by stopping the source once a hundredth or less is left. It does not set the
    // volume to zero, and the next fade in starts from that remainder.
    EXPECT_LE(rain().volume, 0.01f);
    EXPECT_GT(rain().volume, 0);
    EXPECT_FALSE(rain().isPlaying());

    // The next rain fades in from there, to full.
    const float from = rain().volume;
    RollUntil(true);
    EXPECT_TRUE(rain().isPlaying());
    frames = FramesUntilFadesEnd();
    // From a remainder of at most 0.01 there are 99 to 100 steps of a hundredth up to full. The
    // allowance of 2 covers the step taken at once and the rounding of the float.
    EXPECT_NEAR(frames, (1 - from) / 0.01f, 2);
    // The last step may carry the volume past 1, but by less than one step, and it is not cut
    // back.
    EXPECT_GE(rain().volume, 1);
    EXPECT_LT(rain().volume, 1.01f);
    EXPECT_TRUE(rain().isPlaying());
}

TEST_F(DayNightTest, ALaterFadeTakesOverFromARunningOne) {
    struct Case {
        bool firstRains, secondRains;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.secondRains ? "dry, then rain" : "rain, then dry");
        // Starting halfway leaves room both ways: the first fade moves the volume by about 0.1 in
        // its ten frames and is nowhere near its end when the second begins.
        rain().volume = 0.5f;
        rain().Play();
        RollUntil(c.firstRains);
        for (int i = 0; i < 10; ++i) scene->Frame(kFrame);
        RollUntil(c.secondRains);
        // Read after the second roll, whose fade has already taken its first step, so the two
        // frames below add exactly two more. If both fades still ran, their steps would cancel out
        // and the difference would be near 0.
        float before = rain().volume;
        scene->Frame(kFrame);
        scene->Frame(kFrame);
        EXPECT_FALSE(sim->sky().IsRunning(c.secondRains ? &Sky::SoftStopAudio : &Sky::SoftStartAudio));
        // Only the later fade moves the volume: a full hundredth a frame.
        EXPECT_NEAR(rain().volume - before, c.secondRains ? 0.02f : -0.02f, 1e-5);
        FramesUntilFadesEnd();
        EXPECT_EQ(rain().isPlaying(), c.secondRains);
        if (c.secondRains) {
            EXPECT_GE(rain().volume, 1);
        } else {
            EXPECT_LE(rain().volume, 0.01f);
        }
    }
}

TEST_F(DayNightTest, AFadeOutStopsTheSourceItFaded) {
    engine::GameObject* cave = scene->CreateObject("CaveDrips");
    auto* drips = cave->AddComponent<engine::AudioSource>();
    drips->clip = rain().clip;
    // Looping rules out that the source falls silent because its clip ran out before the fade
    // ended.
    drips->loop = true;
    drips->Play();
    // The sky's own rain source plays alongside, so a fade that ignored its argument and stopped
    // that one instead would be noticed.
    rain().Play();
    sim->sky().StartCoroutine(&Sky::SoftStopAudio, drips);
    FramesUntilFadesEnd();
    EXPECT_FALSE(drips->isPlaying());
    EXPECT_TRUE(rain().isPlaying());
}

// Minutes are not carried into hours and take as many digits as they need: 3725.07 s is 62 minutes
// and 5.07 s. Negative times and NaN read as zero, and 1e30 comes out as 1e12 seconds, which is
// 16666666666 minutes and 40 seconds, so huge times are capped.
TEST_F(DayNightTest, TimeTextIsMinutesSecondsAndHundredths) {
    const std::pair<float, const char*> cases[] = {
        {0, "00:00:00"},       {9.5f, "00:09:50"},       {75.5f, "01:15:50"},  {600, "10:00:00"},
        {599.25f, "09:59:25"}, {3725.07f, "62:05:07"},   {6000, "100:00:00"},  {-4, "00:00:00"},
        {NAN, "00:00:00"},     {1e30f, "16666666666:40:00"},
    };
    for (auto [time, text] : cases) EXPECT_EQ(sim->sky().GetTimeString(time), text) << time;
}

}  // namespace
