/*
 * Steps a scene by frames of fixed length and checks how long audio sources and particle effects
 * report that they are playing. No sound is rendered: the tests read the components' own state and
 * the record of one-shots the scene's audio keeps. Frames of 0.25 seconds add up without rounding,
 * so a clip's end falls on an exact frame.
 */
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/effects.h"
#include "engine/scene.h"
#include "scene_fixture.h"

namespace {

using namespace engine;

class AudioTest : public enginetest::SceneTest {
protected:
    AudioTest() {
        growl = scene.AddClip("growl", 1.0f);
        speaker = scene.CreateObject("speaker");
        speaker->transform.localPosition = {3, 0, 4};
        source = speaker->AddComponent<AudioSource>();
        source->clip = growl;
        scene.Awaken();
    }
    AudioClip* growl;
    GameObject* speaker;
    AudioSource* source;
};

TEST_F(AudioTest, PlayingEndsWithTheClipUnlessItLoops) {
    source->Play();
    // Three frames make 0.75 of the 1 second clip; the fourth reaches 1.0 and ends it.
    Frames(3, 0.25f);
    EXPECT_TRUE(source->isPlaying());
    Frames(1, 0.25f);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    // Ten seconds are ten lengths of the clip, so the play time has to wrap to stay below 1.
    Frames(40, 0.25f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->playTime(), 1.0f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "nothing to play";
}

TEST_F(AudioTest, OneShotIsHeardAtTheSourceWithoutTouchingItsOwnClip) {
    AudioClip* roar = scene.AddClip("roar", 2.0f);
    source->PlayOneShot(roar);
    EXPECT_TRUE(source->isPlaying()) << "the source is busy until the one-shot ends";
    EXPECT_EQ(source->clip, growl);
    ASSERT_EQ(scene.audio().recentOneShots.size(), 1u);
    EXPECT_EQ(scene.audio().recentOneShots.back().clip, "roar");
    EXPECT_EQ(scene.audio().recentOneShots.back().position, (Vec3{3, 0, 4}));
    // Seven frames make 1.75 of the roar's 2 seconds, and the eighth ends it. The source's own
    // clip is 1 second, so the one-shot's length is what counts.
    Frames(7, 0.25f);
    EXPECT_TRUE(source->isPlaying());
    Frames(1, 0.25f);
    EXPECT_FALSE(source->isPlaying());

    // The record is bounded.
    for (int i = 0; i < 500; ++i) source->PlayOneShot(roar);
    EXPECT_LE(scene.audio().recentOneShots.size(), 100u);
}

// A source with nothing to play is left alone by the frames; whatever gives
// it work again has it count from then on.
class QuietSourceWoken : public AudioTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QuietSourceWoken, CountsItsClipDownAgain) {
    // Idle frames come first, to put the source at rest. If they counted towards the clip, it
    // would end before the fourth frame after waking.
    Frames(2, 0.25f);
    if (GetParam()) source->PlayOneShot(growl);
    else source->Play();
    Frames(3, 0.25f);
    EXPECT_TRUE(source->isPlaying());
    Frames(1, 0.25f);
    EXPECT_FALSE(source->isPlaying());
}

// False runs the test with Play, true with PlayOneShot.
INSTANTIATE_TEST_SUITE_P(ByPlayOrOneShot, QuietSourceWoken, ::testing::Bool());

TEST_F(AudioTest, BurstEffectEndsAfterItsDurationAndRainKeepsFalling) {
    auto* burst = scene.CreateObject("splash")->AddComponent<ParticleEffect>();
    burst->duration = 0.5f;
    auto* rain = scene.CreateObject("rain")->AddComponent<ParticleEffect>();
    Frames(1, 0.25f);
    burst->Play();
    rain->Play();
    Frames(1, 0.25f);
    EXPECT_TRUE(burst->isPlaying());
    Frames(1, 0.25f);
    EXPECT_FALSE(burst->isPlaying());
    // The burst of 0.5 seconds ended on its second frame; rain, whose duration is left at the
    // default, must last another 25 seconds.
    Frames(100, 0.25f);
    EXPECT_TRUE(rain->isPlaying());
    rain->Stop();
    EXPECT_FALSE(rain->isPlaying());
    EXPECT_EQ(rain->timesPlayed(), 1);
}

}  // namespace
