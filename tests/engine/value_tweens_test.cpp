/*
 * Runs tweens of position, rotation and plain values frame by frame and checks where objects
 * stand, which completions were called and how many tweens remain. Time is counted in frames of a
 * sixtieth of a second, so a tween of one second must end on frame 60, neither sooner nor later.
 * The fixture supplies two objects: the box is usually the one tweened and the sim the one told.
 * Completions travel by method name through reflection, so the strings given to a tween have to
 * match the names the listener registers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflection.h"
#include "engine/scene.h"
#include "engine/value_tweens.h"
#include "scene_fixture.h"

namespace {

using namespace engine;

// Records what the tweens call on it: completions as a count, fed values as a list in order of
// arrival. Both tell a missed call from a repeated one.
class Listener : public ComponentOf<Listener> {
public:
    static const ClassInfo& StaticInfo();
    int done = 0;
    std::vector<float> levels;
    void Done() { ++done; }
    void SetLevel(float v) { levels.push_back(v); }
    // A completion that sets off the next leg of a journey.
    void NextLeg() {
        // The null target sends the second completion back to this same object, so a journey of
        // two legs leaves the count at 2.
        ++done;
        scene().tweens().MoveTo(&gameObject(), {0, 0, 10}, 0.5f, Ease::Linear, {nullptr, "Done"});
    }
};

// The registered strings are what tweens look methods up by; a method left out here could not be
// called by name. The local static is built once, on the first call, and the same object is
// returned from then on.
const ClassInfo& Listener::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Listener>("Listener")
                                      .method("Done", &Listener::Done)
                                      .method("SetLevel", &Listener::SetLevel)
                                      .method("NextLeg", &Listener::NextLeg)
                                      .build();
    return info;
}

class ValueTweensTest : public enginetest::SceneTest {
protected:
    // Both objects and their listeners exist before the scene awakens, so each test starts with a
    // running scene and no frames elapsed.
    ValueTweensTest() {
        box = scene.CreateObject("box");
        boxListener = box->AddComponent<Listener>();
        sim = scene.CreateObject("sim");
        simListener = sim->AddComponent<Listener>();
        scene.Awaken();
    }
    ValueTweens& tweens() { return scene.tweens(); }
    Vec3 Position() const { return box->transform.position(); }
    float Heading() const { return box->transform.eulerAngles().y; }

    GameObject* box;
    GameObject* sim;
    Listener* boxListener;
    Listener* simListener;
};

// One move and its expected course. The end is written out rather than computed, because the value
// is a target for MoveTo but an offset for MoveBy: start y 1 with value -2 ends at -1.
struct Move {
    const char* name;
    bool by;  // MoveBy rather than MoveTo
    Vec3 start, value;
    float seconds;
    Ease ease;
    Vec3 end;
    float atQuarterTime;  // the fraction of the way covered after a quarter of the time
};
void PrintTo(const Move& m, std::ostream* os) { *os << m.name; }

class MoveTest : public ValueTweensTest, public ::testing::WithParamInterface<Move> {};

TEST_P(MoveTest, ArrivesExactlyOnTimeAndCompletesOnce) {
    const Move& m = GetParam();
    box->transform.SetPosition(m.start);
    bool started = m.by ? tweens().MoveBy(box, m.value, m.seconds, m.ease, {sim, "Done"})
                        : tweens().MoveTo(box, m.value, m.seconds, m.ease, {sim, "Done"});
    ASSERT_TRUE(started);
    EXPECT_EQ(tweens().Count(box), 1);
    // Adding a half before the cast rounds to the nearest frame, so a product that lands a hair
    // under 60 is not cut down to 59.
    const int frames = static_cast<int>(m.seconds * 60 + 0.5f);

    Frames(frames / 4);
    Vec3 expected = Vec3::Lerp(m.start, m.end, m.atQuarterTime);
    EXPECT_NEAR(Position().x, expected.x, 1e-3f);
    EXPECT_NEAR(Position().y, expected.y, 1e-3f);
    EXPECT_NEAR(Position().z, expected.z, 1e-3f);

    // Stops one frame short of the end: for a second that is 15 frames, then 44, which makes 59.
    // The object must not have arrived yet, and the next single frame must bring both the exact
    // end value and the completion.
    Frames(frames - frames / 4 - 1);
    EXPECT_NE(Position(), m.end);
    EXPECT_EQ(simListener->done, 0);
    Frames(1);
    EXPECT_EQ(Position(), m.end);
    EXPECT_EQ(simListener->done, 1);
    EXPECT_EQ(tweens().Count(box), 0);
    Frames(30);
    EXPECT_EQ(simListener->done, 1);
    EXPECT_EQ(Position(), m.end);
}

// The sine case eases as (1 - cos(pi t)) / 2, which at a quarter of the time gives about 0.14645;
// going from x 4 to 0 it should then stand near 3.414. Linear moves have covered exactly the
// fraction of time elapsed.
INSTANTIATE_TEST_SUITE_P(Moves, MoveTest,
                         ::testing::Values(Move{"MoveToLinear", false, {0, 0, 0}, {1, 2, 3}, 1, Ease::Linear, {1, 2, 3}, 0.25f},
                                           Move{"MoveToSine", false, {4, 0, 0}, {0, 0, 0}, 1, Ease::EaseInOutSine, {0, 0, 0},
                                                0.14645f},
                                           Move{"SinkByTwoOverTwoSeconds", true, {5, 1, 5}, {0, -2, 0}, 2, Ease::Linear,
                                                {5, -1, 5}, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ValueTweensTest, HalfATurnAboutTheUpAxisFacesTheOtherWay) {
    // The amount is in whole turns, not degrees: 0.5 about y is 180 degrees, so halfway through
    // the second the heading is 90.
    ASSERT_TRUE(tweens().RotateBy(box, {0, 0.5f, 0}, 1));
    Frames(30);
    EXPECT_NEAR(Heading(), 90, 1e-2f);
    Frames(30);
    EXPECT_NEAR(Heading(), 180, 1e-2f);
    Vec3 f = box->transform.forward();
    EXPECT_NEAR(f.z, -1, 1e-5f);
    EXPECT_EQ(tweens().Count(box), 0);
}

// A start in degrees and a turn in whole turns; the test multiplies the turn by 360 before
// comparing.
struct Turning {
    const char* name;
    Vec3 startDegrees;
    Vec3 turns;
};
void PrintTo(const Turning& t, std::ostream* os) { *os << t.name; }

class TurnTest : public ValueTweensTest, public ::testing::WithParamInterface<Turning> {};

// Every frame's rotation is, to the bit, the start turned by Quat::Euler of
// its share of the turn: the axes a turn leaves alone may be made without the
// general sums only while the result stays the same.
TEST_P(TurnTest, EachFramesRotationIsTheStartTurnedByItsShareToTheBit) {
    const Turning& c = GetParam();
    box->transform.localRotation = Quat::Euler(c.startDegrees);
    // Read back from the transform, so the expected values build on the very bits the tween starts
    // from.
    const Quat start = box->transform.localRotation;
    const Vec3 degrees = c.turns * 360.0f;
    ASSERT_TRUE(tweens().RotateBy(box, c.turns, 0.5f));
    const float dt = 1.0f / 60;
    // The time is summed in double and narrowed to float only after the division. Summing in float
    // could round differently and break the exact comparison below.
    double elapsed = 0;
    // Half a second is 30 frames; the loop stops at 29 because only the frames before the finish
    // are compared with the formula.
    for (int frame = 1; frame < 30; ++frame) {
        scene.Frame(dt);
        elapsed += dt;
        const Quat expected = (start * Quat::Euler(degrees * static_cast<float>(elapsed / 0.5))).Normalized();
        const Quat& got = box->transform.localRotation;
        for (auto [a, b] : {std::pair{got.x, expected.x}, {got.y, expected.y}, {got.z, expected.z}, {got.w, expected.w}}) {
            ASSERT_EQ(a, b) << "frame " << frame;
            // Equality treats 0.0 and -0.0 as the same, so the sign bit is compared separately.
            ASSERT_EQ(std::signbit(a), std::signbit(b)) << "frame " << frame;
        }
    }
}

// The cases cover a turn about up alone, forwards and backwards, with and without a turned start,
// and turns about several axes. The negative zeros are there because adding or multiplying them
// can change the sign of a zero result.
INSTANTIATE_TEST_SUITE_P(Turns, TurnTest,
                         ::testing::Values(Turning{"AboutUpOnly", {0, 30, 0}, {0, 0.1f, 0}},
                                           Turning{"BackAboutUp", {0, 0, 0}, {0, -0.5f, 0}},
                                           Turning{"NegativeZeroPitch", {-0.0f, 200, 0}, {-0.0f, 0.25f, -0.0f}},
                                           Turning{"AboutEveryAxis", {10, 20, 30}, {0.25f, -0.1f, 0.05f}},
                                           Turning{"AboutPitchAndRoll", {5, 0, 0}, {0.1f, 0, -0.2f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Headings in degrees, with the one expected halfway through, which reveals the direction taken:
// 350 to 10 must pass 0, not 180. For 90 to -90 both ways are equally long, and the halfway value
// of 180 fixes the choice as the increasing one.
struct Yaw {
    float from, to, halfway;
};
void PrintTo(const Yaw& y, std::ostream* os) { *os << y.from << " to " << y.to; }

class YawTest : public ValueTweensTest, public ::testing::WithParamInterface<Yaw> {};

TEST_P(YawTest, TurnsTheShortWayAndKeepsThePitch) {
    box->transform.SetEulerAngles({20, GetParam().from, 0});
    ASSERT_TRUE(tweens().RotateYawTo(box, GetParam().to, 1));
    Frames(30);
    // Halfway readings near north may come back as a hair below 360.
    EXPECT_NEAR(WrapDegrees(Heading() - GetParam().halfway + 180) - 180, 0, 1e-2f);
    Frames(30);
    // The reading is never negative, so the target is wrapped too: -90 is compared as 270.
    EXPECT_NEAR(Heading(), WrapDegrees(GetParam().to), 1e-3f);
    EXPECT_NEAR(box->transform.eulerAngles().x, 20, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Headings, YawTest,
                         ::testing::Values(Yaw{350, 10, 0}, Yaw{10, 350, 0}, Yaw{0, 90, 45}, Yaw{90, -90, 180},
                                           Yaw{200, 30, 115}));

TEST_F(ValueTweensTest, AShakeStaysWithinItsAmountRepeatsWithTheSeedAndEndsWhereItBegan) {
    const Vec3 start{3, 4, 5}, amount{0.5f, 0.1f, 0};
    // Shared by both scenes so that they go through identical steps. It returns the 29 shaken
    // positions; the thirtieth frame ends the half second and must restore the start exactly.
    auto run = [&](Scene& s, GameObject* object) {
        object->transform.localPosition = start;
        s.tweens().ShakePosition(object, amount, 0.5f);
        std::vector<Vec3> path;
        for (int i = 0; i < 29; ++i) {
            s.Frame(1.0f / 60);
            path.push_back(object->transform.localPosition);
        }
        s.Frame(1.0f / 60);
        EXPECT_EQ(object->transform.localPosition, start);
        return path;
    };
    std::vector<Vec3> path = run(scene, box);
    // Without this check a shake that never moved the object would pass the bounds below.
    bool moved = false;
    for (Vec3 p : path) {
        Vec3 d = p - start;
        EXPECT_LE(std::fabs(d.x), amount.x);
        EXPECT_LE(std::fabs(d.y), amount.y);
        EXPECT_EQ(d.z, 0.0f);
        moved = moved || d.x != 0;
    }
    EXPECT_TRUE(moved);

    MemoryStore otherStore;
    // A separate scene with its own store. The paths can only match if its random numbers start
    // like those of the fixture's scene, so this seed has to agree with the fixture's.
    Scene other{otherStore, 1234u};
    GameObject* twin = other.CreateObject("box");
    other.Awaken();
    EXPECT_EQ(run(other, twin), path);
}

TEST_F(ValueTweensTest, OverlappingOrStoppedShakesComeBackToTheFirstCentre) {
    const Vec3 start{1, 2, 0};
    box->transform.localPosition = start;
    tweens().ShakePosition(box, {0.05f, 0.01f, 0}, 0.2f);
    // Three of the first shake's 12 frames, so the second begins while the first is still running.
    // Taking the current position as its centre would leave the object displaced for good.
    Frames(3);
    tweens().ShakePosition(box, {0.05f, 0.01f, 0}, 0.2f);  // from a shaken spot
    Frames(20);
    EXPECT_EQ(box->transform.localPosition, start);

    tweens().ShakePosition(box, {0.5f, 0.5f, 0}, 1);
    Frames(5);
    // Stopping a shake puts the object back at its centre, unlike a stopped move, which leaves it
    // where it had got to.
    tweens().StopAll();
    EXPECT_EQ(box->transform.localPosition, start);
}

TEST_F(ValueTweensTest, ValueToFeedsAFloatMethodEveryFrameAndEndsOnTheEndValue) {
    ASSERT_TRUE(tweens().ValueTo(box, 2, 10, 0.5f, "SetLevel", Ease::Linear, {sim, "Done"}));
    Frames(40);
    const auto& got = boxListener->levels;
    // Forty frames run but only 30 values arrive, so nothing is fed after the end. The first comes
    // after one step, at about 2 + 8/30 = 2.27, not at the start value itself.
    ASSERT_EQ(got.size(), 30u);
    for (size_t i = 1; i < got.size(); ++i) EXPECT_GT(got[i], got[i - 1]) << "step " << i;
    EXPECT_GT(got.front(), 2.0f);
    EXPECT_EQ(got.back(), 10.0f);
    EXPECT_EQ(simListener->done, 1);

    // A method that is missing, or takes no number, is refused up front.
    for (const char* method : {"Nope", "Done"}) {
        // Cleared on each pass so that every refusal must log its own method name.
        logLines.clear();
        EXPECT_FALSE(tweens().ValueTo(box, 0, 1, 1, method));
        EXPECT_TRUE(Logged(method));
    }
    EXPECT_EQ(tweens().Count(box), 0);
}

TEST_F(ValueTweensTest, StoppingCancelsWithoutCompleting) {
    tweens().MoveTo(box, {10, 0, 0}, 1, Ease::Linear, {sim, "Done"});
    tweens().RotateBy(box, {0, 1, 0}, 1, Ease::Linear, {sim, "Done"});
    tweens().MoveTo(sim, {0, 10, 0}, 1, Ease::Linear, {sim, "Done"});
    Frames(30);
    // Drops both of the box's tweens at once. The sim's own tween still has 30 frames to go and
    // accounts for the single completion expected below.
    tweens().StopAll(box);
    EXPECT_EQ(tweens().Count(box), 0);
    EXPECT_EQ(tweens().Count(sim), 1);
    Vec3 stoppedAt = Position();
    Frames(40);
    EXPECT_EQ(Position(), stoppedAt);
    EXPECT_EQ(simListener->done, 1) << "only the tween left running completes";

    tweens().MoveTo(box, {0, 0, 0}, 1, Ease::Linear, {sim, "Done"});
    tweens().MoveTo(sim, {0, 0, 0}, 1, Ease::Linear, {sim, "Done"});
    tweens().StopAll();
    EXPECT_EQ(tweens().Count(), 0);
    Frames(70);
    EXPECT_EQ(simListener->done, 1);
}

TEST_F(ValueTweensTest, ADestroyedObjectsTweenIsDroppedAndAGoneListenerIsNotTold) {
    tweens().MoveTo(box, {10, 0, 0}, 1, Ease::Linear, {sim, "Done"});
    GameObject* messenger = scene.CreateObject("messenger");
    tweens().MoveTo(messenger, {1, 0, 0}, 0.5f, Ease::Linear, {box, "Done"});
    Frames(10);
    // The box is the moved object of one tween and the listener of the other. The first must
    // vanish untold; the second must still carry the messenger to its end and then skip the call
    // without logging.
    scene.Destroy(box);
    Frames(60);
    EXPECT_EQ(tweens().Count(), 0);
    EXPECT_EQ(simListener->done, 0);
    EXPECT_EQ(messenger->transform.position(), (Vec3{1, 0, 0}));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ValueTweensTest, AnInactiveObjectsTweenWaitsWithItsClockStopped) {
    tweens().MoveTo(box, {6, 0, 0}, 1);
    Frames(30);
    box->SetActive(false);
    Frames(100);
    EXPECT_EQ(tweens().Count(box), 1);
    // Half of the way was covered before the pause, so the 100 inactive frames must not count, and
    // exactly 30 more are needed after waking.
    EXPECT_NEAR(Position().x, 3, 1e-4f);
    box->SetActive(true);
    Frames(29);
    EXPECT_LT(Position().x, 6);
    Frames(1);
    EXPECT_EQ(Position().x, 6);
}

TEST_F(ValueTweensTest, ACompletionMayStartTheNextTween) {
    // No completion target: the tweened object itself is told.
    ASSERT_TRUE(tweens().MoveTo(box, {0, 0, 5}, 0.5f, Ease::Linear, {nullptr, "NextLeg"}));
    Frames(30);
    EXPECT_EQ(boxListener->done, 1);
    EXPECT_EQ(Position(), (Vec3{0, 0, 5}));
    // The second leg is already counted, yet the position is still the end of the first: a tween
    // started by a completion makes no progress in that same frame.
    EXPECT_EQ(tweens().Count(box), 1);
    Frames(30);
    EXPECT_EQ(Position(), (Vec3{0, 0, 10}));
    EXPECT_EQ(boxListener->done, 2);
    EXPECT_EQ(tweens().Count(), 0);

    // A completion the listener cannot take is reported when it comes due.
    tweens().MoveTo(box, {0, 0, 0}, 0.1f, Ease::Linear, {sim, "Missing"});
    Frames(6);
    EXPECT_TRUE(Logged("Missing"));
}

TEST_F(ValueTweensTest, NothingToTweenIsRefused) {
    GameObject* tmpl = scene.CreateTemplate("tmpl");
    GameObject* gone = scene.CreateObject("gone");
    scene.Destroy(gone);
    // The cast gives the list one element type; a bare nullptr beside GameObject pointers would
    // not deduce. No frame has run since the destroy, so an object is refused from the moment it
    // is destroyed.
    for (GameObject* o : {static_cast<GameObject*>(nullptr), tmpl, gone}) {
        logLines.clear();
        EXPECT_FALSE(tweens().MoveTo(o, {1, 1, 1}, 1));
        EXPECT_FALSE(tweens().ShakePosition(o, {1, 1, 1}, 1));
        EXPECT_FALSE(logLines.empty());
    }
    EXPECT_EQ(tweens().Count(), 0);
}

}  // namespace
