/*
 * Exercises the UI pieces: buttons that call methods by name, tweens that drive a widget's alpha,
 * position and scale, a joystick, and the test for a finger over a widget. The fixture builds a
 * sim whose component counts calls and a root widget the size of the reference canvas, under which
 * tests hang their own widgets. Tests set the public fields first, then awaken the scene, then act
 * and step frames. Layout is measured from the parent's rectangle, so results depend on the whole
 * chain of parents.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/reflection.h"
#include "engine/scene.h"
#include "engine/ui/tweens.h"
#include "engine/ui/widgets.h"
#include "scene_fixture.h"

namespace {

using namespace engine;

// Counts the calls that reach it by name. Buttons and finished tweens find it through their target
// object, the component name and the method name, and all three have to match.
class Eater : public ComponentOf<Eater> {
public:
    static const ClassInfo& StaticInfo();
    int presses = 0, releases = 0, finished = 0;
    void StartEating() { ++presses; }
    void StopEating() { ++releases; }
    void TweenDone() { ++finished; }
    // Registered although it takes a number, so a button can find it by name and must still refuse
    // to call it.
    void Bite(int) {}
};

const ClassInfo& Eater::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Eater>("Eater")
                                      .method("StartEating", &Eater::StartEating)
                                      .method("StopEating", &Eater::StopEating)
                                      .method("TweenDone", &Eater::TweenDone)
                                      .method("Bite", &Eater::Bite)
                                      .build();
    return info;
}

class WidgetTest : public enginetest::SceneTest {
protected:
    // Awaken is left to each test, so that widgets and bindings can be set up before the scene
    // starts.
    WidgetTest() {
        sim = scene.CreateObject("sim");
        eater = sim->AddComponent<Eater>();
        hud = scene.CreateObject("hud");
        hud->AddComponent<Widget>()->size = kReferenceCanvas;
    }
    // The anchor is a fraction of the parent's rectangle, and the position is the offset from that
    // point to the widget's centre.
    GameObject* AddWidget(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size,
                          bool catches) {
        GameObject* o = scene.CreateObject(name, parent);
        auto* w = o->AddComponent<Widget>();
        w->anchor = anchor;
        w->position = position;
        w->size = size;
        w->catchesFingers = catches;
        return o;
    }
    GameObject* sim;
    GameObject* hud;
    Eater* eater;
};

TEST_F(WidgetTest, ButtonCallsItsNamedMethodsOnPressAndRelease) {
    auto* button = scene.CreateObject("eatButton", hud)->AddComponent<Button>();
    button->target = sim;
    button->component = "Eater";
    button->onPress = "StartEating";
    button->onRelease = "StopEating";
    scene.Awaken();

    EXPECT_TRUE(button->Press());
    EXPECT_EQ(eater->presses, 1);
    EXPECT_EQ(eater->releases, 0);
    EXPECT_TRUE(button->Release());
    EXPECT_EQ(eater->releases, 1);

    // Nothing bound to a release is not a fault.
    button->onRelease.clear();
    EXPECT_TRUE(button->Release());
    EXPECT_EQ(eater->releases, 1);
}

// One faulty binding: no target object, a component the sim lacks, an empty component name, an
// unknown method, or a method that needs an argument. Each must make Press return false and leave
// a log line.
struct Binding {
    bool hasTarget;
    const char* component;
    const char* method;
};
void PrintTo(const Binding& b, std::ostream* os) {
    *os << (b.hasTarget ? "sim" : "no target") << " / '" << b.component << "' / '" << b.method << "'";
}

class BrokenButton : public WidgetTest, public ::testing::WithParamInterface<Binding> {};

TEST_P(BrokenButton, ReturnsFalseAndSaysSo) {
    auto* button = scene.CreateObject("button", hud)->AddComponent<Button>();
    button->target = GetParam().hasTarget ? sim : nullptr;
    button->component = GetParam().component;
    button->onPress = GetParam().method;
    scene.Awaken();
    EXPECT_FALSE(button->Press());
    EXPECT_FALSE(logLines.empty());
    EXPECT_EQ(eater->presses, 0);
}

INSTANTIATE_TEST_SUITE_P(Bindings, BrokenButton,
                         ::testing::Values(Binding{false, "Eater", "StartEating"}, Binding{true, "Widget", "StartEating"},
                                           Binding{true, "", "StartEating"}, Binding{true, "Eater", "Nope"},
                                           Binding{true, "Eater", "Bite"}));

TEST_F(WidgetTest, TweenPlaysForwardReverseAndResets) {
    GameObject* flash = AddWidget("flash", hud, {0.5f, 0.5f}, {}, {10, 10}, false);
    auto* widget = flash->GetComponent<Widget>();
    auto* tween = flash->AddComponent<AlphaTween>();
    tween->from = 1;
    tween->to = 0;
    tween->duration = 1;
    scene.Awaken();

    tween->PlayForward();
    // Two steps of a quarter second bring the factor to 0.5, and from 1 to 0 that is alpha 0.5.
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(widget->alpha, 0.5f);
    EXPECT_TRUE(tween->playing());

    tween->PlayReverse();
    // Reversing carries on from the current factor instead of jumping to an end: 0.5 less 0.25 is
    // 0.25, which gives alpha 0.75.
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(widget->alpha, 0.75f);
    // More steps than remain, so the factor must stop at its limit and not run past it.
    Frames(5, 0.25f);
    EXPECT_FLOAT_EQ(widget->alpha, 1.0f);
    EXPECT_FALSE(tween->playing());

    // The beginning of a reverse play is its far end.
    tween->ResetToBeginning();
    EXPECT_FLOAT_EQ(widget->alpha, 0.0f);
    // The direction last played decides which end a reset goes to, so the same call now yields
    // factor 0 and alpha 1.
    tween->PlayForward();
    tween->ResetToBeginning();
    EXPECT_FLOAT_EQ(widget->alpha, 1.0f);
    EXPECT_FLOAT_EQ(tween->factor(), 0.0f);
}

struct Timing {
    float delay;
    int framesToFinish;  // at 60 frames a second, a duration of 1 s
};

class TweenTiming : public WidgetTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(TweenTiming, ReachesItsEndValuesAfterDelayAndDuration) {
    GameObject* label = AddWidget("label", hud, {0.5f, 0.5f}, {}, {10, 10}, false);
    // Its from and to are left at their defaults, which the alpha of 0 expected at the end relies
    // on.
    auto* alpha = label->AddComponent<AlphaTween>();
    auto* move = label->AddComponent<PositionTween>();
    auto* grow = label->AddComponent<ScaleTween>();
    move->from = {0, 0};
    move->to = {30, -60};
    grow->from = {1, 1, 1};
    grow->to = {2, 2, 2};
    // The casts give the list a single element type, since the three tweens are different classes.
    for (TweenBase* t : {static_cast<TweenBase*>(alpha), static_cast<TweenBase*>(move), static_cast<TweenBase*>(grow)}) {
        t->duration = 1;
        t->delay = GetParam().delay;
    }
    alpha->onFinishedTarget = sim;
    alpha->onFinishedComponent = "Eater";
    alpha->onFinishedMethod = "TweenDone";
    scene.Awaken();
    alpha->PlayForward();
    move->PlayForward();
    grow->PlayForward();

    // One frame before the finish, 59 or 89 frames in, the tween must still be playing and nobody
    // told.
    Frames(GetParam().framesToFinish - 1);
    EXPECT_TRUE(alpha->playing());
    EXPECT_EQ(eater->finished, 0);
    Frames(1);
    EXPECT_FALSE(alpha->playing());
    EXPECT_FALSE(move->playing());
    EXPECT_FALSE(grow->playing());
    EXPECT_EQ(eater->finished, 1);
    auto* widget = label->GetComponent<Widget>();
    EXPECT_EQ(widget->alpha, 0.0f);
    EXPECT_EQ(widget->position, (Vec2{30, -60}));
    EXPECT_EQ(label->transform.localScale, (Vec3{2, 2, 2}));
    // Extra frames make sure that a finished tween does not report again.
    Frames(30);
    EXPECT_EQ(eater->finished, 1);
}

// The delay comes on top of the duration: half a second is 30 frames, plus 60 for the tween
// itself, which makes 90.
INSTANTIATE_TEST_SUITE_P(Delays, TweenTiming, ::testing::Values(Timing{0, 60}, Timing{0.5f, 90}));

struct StickCase {
    Vec2 thumb;
    Vec2 value;
};

class JoystickCases : public ::testing::TestWithParam<StickCase> {};

// The value stays in the thumb's units, up to the radius. Inside or exactly on the dead zone it is
// zero: (5, 5) has length 7.07, below 10. Beyond it the thumb passes unchanged, as (30, -40) does.
// Past the rim the length is cut to 100 with the direction kept, so (300, 400), of length 500,
// becomes (60, 80).
TEST_P(JoystickCases, DeadZoneAndRimShapeTheValue) {
    Joystick stick;
    stick.radius = 100;
    stick.deadZone = 10;
    stick.SetThumb(GetParam().thumb);
    EXPECT_NEAR(stick.value().x, GetParam().value.x, 1e-3f);
    EXPECT_NEAR(stick.value().y, GetParam().value.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Thumbs, JoystickCases,
                         ::testing::Values(StickCase{{0, 0}, {0, 0}}, StickCase{{5, 5}, {0, 0}},
                                           StickCase{{0, 10}, {0, 0}}, StickCase{{30, -40}, {30, -40}},
                                           StickCase{{0, 100}, {0, 100}}, StickCase{{300, 400}, {60, 80}},
                                           StickCase{{-250, 0}, {-100, 0}}));

TEST_F(WidgetTest, FingerTestUsesTheLaidOutRectanglesOfWidgetsThatTakeFingers) {
    // A panel in the bottom right corner with a button in its middle.
    GameObject* panel = AddWidget("panel", hud, {1, 1}, {-200, -100}, {400, 200}, false);
    GameObject* button = AddWidget("button", panel, {0.5f, 0.5f}, {0, 0}, {100, 50}, true);
    scene.Awaken();

    // The canvas is 1280 by 720, so the panel's centre is (1280 - 200, 720 - 100) = (1080, 620).
    // The button shares that centre, and its size of 100 by 50 gives x 1030 to 1130 and y 595 to
    // 645.
    Rect r = button->GetComponent<Widget>()->rect();
    EXPECT_EQ(r.min, (Vec2{1030, 595}));
    EXPECT_EQ(r.max, (Vec2{1130, 645}));
    EXPECT_TRUE(IsPointerOverWidget(scene, {1080, 620}));
    EXPECT_TRUE(IsPointerOverWidget(scene, {1031, 644}));
    EXPECT_FALSE(IsPointerOverWidget(scene, {1000, 620})) << "on the panel, which lets fingers through";
    EXPECT_FALSE(IsPointerOverWidget(scene, {640, 360}));

    // Scaling works about the centre, so x now runs from 1055 to 1105: 1040 falls outside and 1060
    // stays inside.
    button->transform.localScale = {0.5f, 0.5f, 1};
    EXPECT_FALSE(IsPointerOverWidget(scene, {1040, 620})) << "the scaled button is smaller";
    EXPECT_TRUE(IsPointerOverWidget(scene, {1060, 620}));

    // Switching off the parent is enough to take the button out of the test. The panel is switched
    // on again so that the next check depends on the button's own widget alone.
    panel->SetActive(false);
    EXPECT_FALSE(IsPointerOverWidget(scene, {1080, 620}));
    panel->SetActive(true);
    button->GetComponent<Widget>()->SetEnabled(false);
    EXPECT_FALSE(IsPointerOverWidget(scene, {1080, 620}));
}

}  // namespace

namespace {

TEST(WidgetShake, AnOffsetOfTheObjectMovesItsRectAndItsChildren) {
    engine::MemoryStore store;
    engine::Scene scene(store, 1u);
    engine::GameObject* bar = scene.CreateObject("bar");
    auto* w = bar->AddComponent<engine::Widget>();
    w->anchor = {0, 0};
    w->position = {100, 100};
    w->size = {40, 20};
    engine::GameObject* fill = scene.CreateObject("fill", bar);
    auto* f = fill->AddComponent<engine::Widget>();
    f->size = {10, 10};
    // The child keeps its default anchor and position, so its movement is checked as a difference
    // from this reading.
    engine::Vec2 before = f->rect().center();
    bar->transform.localPosition = {0.05f, 0.01f, 0};
    EXPECT_NEAR(w->rect().center().x, 100 + 0.05f * engine::kCanvasUnitsPerWorldUnit, 1e-3f);
    // World y points up while canvas y points down, so a positive offset lowers the canvas
    // coordinate.
    EXPECT_NEAR(w->rect().center().y, 100 - 0.01f * engine::kCanvasUnitsPerWorldUnit, 1e-3f);
    EXPECT_NEAR(f->rect().center().x - before.x, 0.05f * engine::kCanvasUnitsPerWorldUnit, 1e-3f);
}

}  // namespace
