/*
 * Steps a scene at 60 frames a second and checks the weight, time and playing state that an
 * Animation gives its clips. The shared fixture puts one animated object with five clips into a
 * scene; the tests then start, fade or blend clips by name, run frames and read the clips back.
 * Parameterised suites repeat the fading, ending and looping checks over several settings. Later
 * tests cover changes to the clip list, unknown names and access through reflection. Most expected
 * values follow from a frame count divided by 60.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/reflection.h"
#include "engine/scene.h"
#include "scene_fixture.h"

namespace {

using namespace engine;

// Sets only what the tests vary; speed, weight, time and the rest keep the defaults of State.
Animation::State Clip(const std::string& name, float length, bool loop, bool upperBody = false) {
    Animation::State s;
    s.name = name;
    s.length = length;
    s.loop = loop;
    s.upperBodyOnly = upperBody;
    return s;
}

class AnimationTest : public enginetest::SceneTest {
protected:
    AnimationTest() {
        bear = scene.CreateObject("bear");
        anim = bear->AddComponent<Animation>();
        anim->clips = {Clip("idle", 2, true), Clip("walk", 1, true), Clip("attack", 1, false), Clip("bite", 0.5f, false),
                       Clip("look", 1, true)};
        scene.Awaken();
    }
    // For clips known to exist only: GetClip returns null for an unknown name, and this
    // dereferences it.
    float Weight(const std::string& name) { return anim->GetClip(name)->weight; }

    GameObject* bear;
    Animation* anim;
};

// The parameter tells whether the fade is requested once or again before every frame. Both must
// give the same weights.
class CrossFadeTest : public AnimationTest, public ::testing::WithParamInterface<bool> {};

// A fade of 0.3 seconds takes 18 frames, so the weights move by 1/18 a frame: 9 frames give one
// half, 17 leave walk just short of 1. A repeated request must not start the fade over.
TEST_P(CrossFadeTest, WeightsMeetAtTheFadesEndAndTheOldClipStops) {
    // Asked for once, or every frame as a behaviour's update does.
    const bool everyFrame = GetParam();
    anim->Play("idle");
    Frames(30);
    for (int frame = 1; frame <= 18; ++frame) {
        if (frame == 1 || everyFrame) anim->CrossFade("walk", 0.3f);
        scene.Frame(1.0f / 60);
        if (frame == 9) {
            EXPECT_NEAR(Weight("walk"), 0.5f, 1e-4f);
            EXPECT_NEAR(Weight("idle"), 0.5f, 1e-4f);
        }
        if (frame == 17) {
            EXPECT_LT(Weight("walk"), 1.0f);
            EXPECT_GT(Weight("idle"), 0.0f);
            EXPECT_TRUE(anim->IsPlaying("idle")) << "a clip fading out plays until it is out";
            EXPECT_EQ(anim->currentClip(), "walk");
        }
    }
    // Compared exactly: the weights must land on 1 and 0, not merely come close.
    EXPECT_EQ(Weight("walk"), 1.0f);
    EXPECT_EQ(Weight("idle"), 0.0f);
    EXPECT_FALSE(anim->IsPlaying("idle"));
    EXPECT_FALSE(anim->GetClip("idle")->playing);
    EXPECT_TRUE(anim->IsPlaying("walk"));
    EXPECT_NEAR(anim->GetClip("walk")->time, 0.3, 1e-5) << "it started from its beginning";

    // Cross-fading to the clip that already plays neither rewinds nor fades it.
    anim->CrossFade("walk", 0.3f);
    scene.Frame(1.0f / 60);
    EXPECT_EQ(Weight("walk"), 1.0f);
    EXPECT_NEAR(anim->GetClip("walk")->time, 0.3 + 1.0 / 60, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Asking, CrossFadeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "EveryFrame" : "Once"; });

struct Timing {
    bool loop;
    float length;
    float speed;
    // Length divided by speed, times 60: 0.5 seconds at speed 0.5 last one second, so 60 frames.
    int framesToEnd;  // at 60 frames a second; 0: never ends
};
// GoogleTest finds this by the argument's type and uses it to describe a failing parameter.
void PrintTo(const Timing& t, std::ostream* os) {
    *os << (t.loop ? "loop " : "once ") << t.length << " s at speed " << t.speed;
}

class ClipTiming : public AnimationTest, public ::testing::WithParamInterface<Timing> {};

// Replaces the fixture's clips, which must happen before SetSpeed and Play look the name up.
TEST_P(ClipTiming, AOnceClipEndsAtItsLengthOverItsSpeedAndALoopWraps) {
    const Timing& c = GetParam();
    anim->clips = {Clip("clip", c.length, c.loop)};
    anim->SetSpeed("clip", c.speed);
    anim->Play("clip");
    if (c.framesToEnd > 0) {
        // Stops one frame short, so the two checks pin the end to a single frame.
        Frames(c.framesToEnd - 1);
        EXPECT_TRUE(anim->IsPlaying("clip"));
        Frames(1);
        EXPECT_FALSE(anim->IsPlaying("clip"));
        EXPECT_FALSE(anim->isPlaying());
        EXPECT_EQ(anim->GetClip("clip")->weight, 0.0f);
        EXPECT_EQ(anim->currentClip(), "");
    } else {
        // 250 frames are about 4.167 seconds. At speed 1.5 that makes 6.25, and with a length of
        // 0.7 eight laps take 5.6 and leave 0.65.
        Frames(250);
        EXPECT_TRUE(anim->IsPlaying("clip"));
        EXPECT_EQ(anim->GetClip("clip")->weight, 1.0f);
        double expected = std::fmod(250.0 / 60 * c.speed, static_cast<double>(c.length));
        EXPECT_NEAR(anim->GetClip("clip")->time, expected, 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, ClipTiming,
                         ::testing::Values(Timing{false, 1, 1, 60}, Timing{false, 1, 2, 30}, Timing{false, 0.5f, 0.5f, 60},
                                           Timing{true, 1, 1, 0}, Timing{true, 0.7f, 1.5f, 0}));

struct Lap {
    float length;
    float speed;
};
void PrintTo(const Lap& l, std::ostream* os) { *os << l.length << " s at speed " << l.speed; }

class LoopTime : public AnimationTest, public ::testing::WithParamInterface<Lap> {};

// The remainder is taken only when a lap ends; the time must still be, to the
// bit and in every frame, the remainder of the summed time as it always was.
TEST_P(LoopTime, IsTheRemainderOfItsSumInEveryFrameToTheBit) {
    const Lap& c = GetParam();
    anim->clips = {Clip("clip", c.length, true)};
    anim->SetSpeed("clip", c.speed);
    anim->Play("clip");
    const float dt = 1.0f / 60;
    double expected = 0;
    for (int frame = 1; frame <= 200; ++frame) {
        scene.Frame(dt);
        // Widened to double before multiplying; a product in float would round differently and
        // break the exact comparison.
        expected += static_cast<double>(dt) * c.speed;
        expected = std::fmod(expected, static_cast<double>(c.length));
        // fmod keeps the sign of its first argument, so running backwards gives a negative
        // remainder: -0.0167 in a clip of 0.4 becomes 0.3833.
        if (expected < 0) expected += c.length;
        const double time = anim->GetClip("clip")->time;
        ASSERT_EQ(time, expected) << "frame " << frame;
        // Zero and minus zero compare equal, so the sign needs its own check.
        ASSERT_EQ(std::signbit(time), std::signbit(expected)) << "frame " << frame;
    }
}

// Forwards, forwards several laps a frame, backwards, and standing still.
INSTANTIATE_TEST_SUITE_P(Laps, LoopTime,
                         ::testing::Values(Lap{0.7f, 1.5f}, Lap{0.005f, 1.3f}, Lap{0.4f, -1.0f}, Lap{1, 0}));

// Full-body and upper-body clips form two layers, and starting or fading a clip affects only its
// own. currentClip reports the full-body one.
TEST_F(AnimationTest, UpperBodyClipsPlayOverTheLegsWithoutDisturbingThem) {
    anim->SetUpperBodyOnly("attack", true);
    anim->GetClip("bite")->upperBodyOnly = true;
    anim->Play("walk");

    anim->CrossFade("attack", 0.2f);
    // Half of the 12 frames that a fade of 0.2 seconds takes.
    Frames(6);
    EXPECT_NEAR(Weight("attack"), 0.5f, 1e-4f);
    EXPECT_EQ(Weight("walk"), 1.0f) << "the legs keep walking";
    EXPECT_EQ(anim->currentClip(), "walk");

    // The legs change their clip; the upper body carries on fading in.
    anim->CrossFade("idle", 0.2f);
    Frames(6);
    EXPECT_EQ(Weight("attack"), 1.0f);
    EXPECT_TRUE(anim->IsPlaying("attack"));
    EXPECT_NEAR(Weight("walk"), Weight("idle"), 1e-6f);
    EXPECT_EQ(anim->currentClip(), "idle") << "halfway, the clip fading in counts";
    Frames(6);
    EXPECT_EQ(Weight("idle"), 1.0f);
    EXPECT_FALSE(anim->IsPlaying("walk"));
    EXPECT_EQ(anim->currentClip(), "idle");

    // Playing another upper-body clip stops only its own layer.
    anim->Play("bite");
    EXPECT_FALSE(anim->IsPlaying("attack"));
    EXPECT_TRUE(anim->IsPlaying("idle"));
    // Back on the legs, a clip plays as a full-body one again.
    anim->SetUpperBodyOnly("bite", false);
    // With its flag cleared, bite shares a layer with walk, so playing walk now stops it.
    anim->Play("walk");
    EXPECT_FALSE(anim->IsPlaying("bite"));

    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

// Unlike CrossFade, Blend leaves the other clips alone, so the weights may add up to more than 1.
TEST_F(AnimationTest, BlendMovesOnlyItsOwnClip) {
    anim->Play("idle");
    anim->Blend("look", 0.5f, 0.2f);
    EXPECT_TRUE(anim->IsPlaying("look")) << "on its way up";
    Frames(12);
    EXPECT_EQ(Weight("look"), 0.5f);
    EXPECT_EQ(Weight("idle"), 1.0f);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    Frames(30);
    EXPECT_EQ(Weight("look"), 0.5f) << "a blend holds its weight";

    anim->Blend("look", 0, 0.2f);
    Frames(12);
    EXPECT_EQ(Weight("look"), 0.0f);
    EXPECT_FALSE(anim->IsPlaying("look"));
    EXPECT_EQ(Weight("idle"), 1.0f);
    EXPECT_EQ(anim->currentClip(), "idle");
}

TEST_F(AnimationTest, ASwitchedOffAnimationHoldsStill) {
    anim->Play("walk");
    Frames(6);
    // The 30 frames spent switched off must not be caught up on later: 6 frames before and 6 after
    // make 0.2 seconds.
    anim->SetEnabled(false);
    Frames(30);
    EXPECT_NEAR(anim->GetClip("walk")->time, 0.1, 1e-5);
    anim->SetEnabled(true);
    Frames(6);
    EXPECT_NEAR(anim->GetClip("walk")->time, 0.2, 1e-5);
}

// A frame advances only the clips marked as playing; the marks must follow
// the list wherever it goes: grown, copied with its object, or longer than
// the marks reach.
TEST_F(AnimationTest, EveryPlayingClipAdvancesWhateverBecomesOfTheList) {
    anim->Play("walk");
    Frames(6);
    // Makes 75 clips. "extra0" has index 5, so "extra66" has index 71, beyond the first 64.
    for (int i = 0; i < 70; ++i) anim->clips.push_back(Clip("extra" + std::to_string(i), 10, true));
    Frames(6);
    EXPECT_NEAR(Weight("walk"), 1, 1e-6);
    EXPECT_NEAR(anim->GetClip("walk")->time, 0.2, 1e-5) << "grown past the marks while playing";

    GameObject* copy = scene.Instantiate(*bear, {}, Quat::Identity());
    auto* copied = copy->GetComponent<Animation>();
    anim->Blend("extra66", 1, 0);
    copied->Blend("extra2", 1, 0);
    Frames(6);
    EXPECT_NEAR(anim->GetClip("walk")->time, 0.3, 1e-5);
    EXPECT_NEAR(copied->GetClip("walk")->time, 0.3, 1e-5) << "the copy plays on from where the original was";
    EXPECT_NEAR(anim->GetClip("extra66")->time, 0.1, 1e-5) << "a clip past the first 64";
    EXPECT_NEAR(copied->GetClip("extra2")->time, 0.1, 1e-5);
    EXPECT_FALSE(copied->GetClip("extra66")->playing);

    // Keeps idle, walk and attack, and cuts off "extra66" while it is playing.
    anim->clips.resize(3);
    anim->Play("attack");
    Frames(60);
    EXPECT_FALSE(anim->GetClip("attack")->playing) << "a once clip still ends after the list shrank";
    EXPECT_FALSE(anim->GetClip("walk")->playing);

    // Set anew in the same storage (as the world data or the console may), none playing.
    anim->Play("walk");
    // The same size as the old list, so the assignment can reuse the storage and the change cannot
    // be told from size or address.
    const std::vector<Animation::State> fresh(anim->clips.size(), Clip("still", 1, true));
    anim->clips = fresh;
    Frames(6);
    EXPECT_EQ(anim->clips[1].time, 0) << "a clip of the old list must not run on in the new one";
}

TEST_F(AnimationTest, UnknownClipNamesAreReportedAndChangeNothing) {
    anim->Play("walk");
    const std::vector<std::function<void()>> calls{
        [&] { anim->Play("nope"); },
        [&] { anim->CrossFade("nope"); },
        [&] { anim->Blend("nope", 1); },
        [&] { anim->Stop("nope"); },
        [&] { anim->SetSpeed("nope", 2); },
        [&] { anim->SetUpperBodyOnly("nope", true); },
        [&] { EXPECT_FALSE(anim->IsPlaying("nope")); },
        [&] { EXPECT_EQ(anim->GetClip("nope"), nullptr); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        // Cleared so that a match can come only from this call and not from an earlier one.
        logLines.clear();
        calls[i]();
        EXPECT_TRUE(Logged("nope")) << "call " << i;
    }
    Frames(6);
    EXPECT_EQ(Weight("walk"), 1.0f);
    EXPECT_EQ(anim->currentClip(), "walk");
    EXPECT_FALSE(anim->HasClip("nope"));
}

TEST_F(AnimationTest, TheWorldDataAndTheConsoleReachTheClipsByName) {
    const ClassInfo& info = anim->Info();
    // The setter replaces the whole list and returns an error text, empty on success. Keys left
    // out keep their defaults, as "loop" does for roar.
    std::string err = info.FindField("clips")->set(
        *anim, Json::parse(R"([{"name": "swim", "length": 1.5, "loop": true}, {"name": "roar", "length": 0.5}])"), scene);
    ASSERT_EQ(err, "");
    ASSERT_EQ(anim->clips.size(), 2u);
    EXPECT_FALSE(anim->GetClip("roar")->loop);
    EXPECT_EQ(anim->GetClip("swim")->length, 1.5f);

    // Arguments arrive as strings, as typed into a console, and are converted to the method's
    // parameter types.
    auto call = [&](const std::string& method, std::vector<std::string> args) {
        return info.FindMethod(method)->call(*anim, args, scene);
    };
    EXPECT_EQ(call("Play", {"swim"}).error, "");
    EXPECT_EQ(call("CrossFade", {"roar", "0.1"}).error, "");
    // Six frames complete the fade of 0.1 seconds, so swim has stopped while roar, 0.5 seconds
    // long, is still playing.
    Frames(6);
    EXPECT_EQ(call("IsPlaying", {"roar"}).value, Json(true));
    EXPECT_EQ(call("IsPlaying", {"swim"}).value, Json(false));
    EXPECT_EQ(call("Stop", {}).error, "");
    EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
