/*
 * Renders scenes through a loopback audio device and judges them by the loudness of the samples
 * that come out. Each test changes the scene, calls Sync to carry the change to the device, then
 * takes the level of the next stretch of sound with Level. Rendering moves the device on in time,
 * so the lengths of successive Level calls add up and decide which part of a clip is measured.
 */
#include "engine/audio_device.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio.h"
#include "scene_fixture.h"

namespace {

using namespace engine;

constexpr int kRate = 44100;

// Sums in double, so the small squares of tens of thousands of samples are not lost to rounding.
// No samples give 0 instead of 0 / 0.
float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

class AudioDeviceTest : public enginetest::SceneTest {
protected:
    AudioDeviceTest() {
        roar = scene.AddClip("bearRoar", 2.2f);
        rain = scene.AddClip("rainLoop", 2.0f);
        click = scene.AddClip("uiClick", 0.15f);
        scene.Awaken();
    }

    std::unique_ptr<AudioDevice> Loopback() {
        std::string why;
        auto device = AudioDevice::OpenLoopback(kRate, why);
        EXPECT_TRUE(device) << why;
        return device;
    }
    // The listener stands at `at` looking along +Z.
    static void Sync(AudioDevice& d, const Scene& s, Vec3 at = {}) { d.Sync(s, at, {0, 0, 1}, {0, 1, 0}); }
    // The sample count is cut to a whole number: 0.2 seconds at 44100 asks for 8820.
    static float Level(AudioDevice& d, float seconds) { return Rms(d.Render(static_cast<int>(seconds * kRate))); }

    // The level of a roar played `distance` in front of the listener at this
    // master volume, on a device of its own.
    float RoarLevel(float distance, float masterVolume) {
        // Syncs once before the roar is asked for and once after, so the roar is what is new to
        // this device. The scene is shared by the calls within a test, and comparing two levels
        // makes sense only if earlier roars stay out of the later one.
        auto device = Loopback();
        Sync(*device, scene);
        scene.audio().masterVolume = masterVolume;
        scene.audio().PlayClipAtPoint(roar, {0, 0, distance}, 0);
        Sync(*device, scene);
        return Level(*device, 1.0f);
    }

    // Sets the source to loop but does not play it; a test must call Play and then Sync before it
    // can be heard.
    GameObject* Speaker(Vec3 at, AudioClip* clip) {
        GameObject* o = scene.CreateObject("speaker");
        o->transform.localPosition = at;
        auto* s = o->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = true;
        return o;
    }

    AudioClip* roar;
    AudioClip* rain;
    AudioClip* click;
};

TEST_F(AudioDeviceTest, SilenceIsSilentARoarIsHeardOnceAndEnds) {
    auto device = Loopback();
    ASSERT_TRUE(device);
    Sync(*device, scene);
    EXPECT_EQ(Level(*device, 0.2f), 0.0f);

    scene.audio().PlayClipAtPoint(roar, {0, 0, 3}, 0);
    Sync(*device, scene);
    EXPECT_GT(Level(*device, 1.0f), 0.05f);
    // Asked again with no new one-shot: the roar is not started twice.
    Sync(*device, scene);
    // The two stretches add up to 2.3 seconds, past the 2.2 of the clip. A roar started again by
    // the second Sync would last until 3.2 and fill the stretch measured next.
    Level(*device, 1.3f);
    Sync(*device, scene);
    EXPECT_EQ(Level(*device, 0.3f), 0.0f) << "the roar ends with its clip";
}

TEST_F(AudioDeviceTest, MasterVolumeScalesTheLevel) {
    float full = RoarLevel(3, 1);
    // Asserted because the ratios below divide by it.
    ASSERT_GT(full, 0.05f);
    EXPECT_NEAR(RoarLevel(3, 0.5f) / full, 0.5f, 0.03f);
    EXPECT_NEAR(RoarLevel(3, 0.2f) / full, 0.2f, 0.03f);
    EXPECT_EQ(RoarLevel(3, 0), 0.0f);
}

TEST_F(AudioDeviceTest, ASoundFarAwayIsQuieterThanOneNear) {
    float near = RoarLevel(3, 1), middle = RoarLevel(30, 1), far = RoarLevel(120, 1);
    // Ten times the distance must leave under 30% of the level, and four times more under half of
    // that.
    EXPECT_LT(middle, near * 0.3f);
    EXPECT_LT(far, middle * 0.5f);
    EXPECT_GT(far, 0.0f) << "still a whisper across the world";
}

TEST_F(AudioDeviceTest, InterfaceSoundsAreHeardWhereverTheListenerIs) {
    auto device = Loopback();
    // The listener is about 283 from the click, over twice the 120 at which a roar is a whisper.
    Sync(*device, scene, {200, 0, 200});
    scene.audio().PlayClipAtPoint(click, {0, 0, 0}, 0);
    Sync(*device, scene, {200, 0, 200});
    EXPECT_GT(Level(*device, 0.1f), 0.02f);
}

TEST_F(AudioDeviceTest, ASourceSoundsWhilePlayingAndFallsSilentWhenStoppedOrGone) {
    auto device = Loopback();
    GameObject* o = Speaker({0, 0, 4}, rain);
    auto* source = o->GetComponent<AudioSource>();
    Sync(*device, scene);
    EXPECT_EQ(Level(*device, 0.1f), 0.0f) << "not played yet";

    source->Play();
    Sync(*device, scene);
    EXPECT_GT(Level(*device, 2.5f), 0.02f) << "a loop goes on past its length";

    source->Stop();
    Sync(*device, scene);
    Level(*device, 0.05f);  // OpenAL Soft ramps a stop over a few samples
    EXPECT_EQ(Level(*device, 0.2f), 0.0f);

    source->Play();
    Sync(*device, scene);
    EXPECT_GT(Level(*device, 0.2f), 0.02f) << "played again, heard again";
    o->SetActive(false);
    Sync(*device, scene);
    Level(*device, 0.05f);
    EXPECT_EQ(Level(*device, 0.2f), 0.0f) << "an inactive object makes no sound";
    // Active again, so the silence below cannot come from the object being switched off.
    o->SetActive(true);
    scene.Destroy(o);
    scene.Frame(0.01f);
    Sync(*device, scene);
    Level(*device, 0.05f);
    EXPECT_EQ(Level(*device, 0.2f), 0.0f) << "a destroyed object makes no sound";
}

}  // namespace
