/*
 * Runs small scenes frame by frame and checks the order of component hooks, object activation,
 * destruction, template copying and fixed steps. Recording components put each hook as
 * "object:hook" into one shared list, and a test wakes the scene, advances frames and compares
 * that list with the exact sequence it expects. Derived recorders hide themselves, doze or wake
 * others, so that the scene changes while it is in the middle of running hooks. The list outlives
 * a single test, so the fixture empties it on construction, and tests clear it again just before
 * the step they measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflection.h"
#include "engine/scene.h"
#include "scene_fixture.h"

namespace {

using namespace engine;
using Events = std::vector<std::string>;

// One list shared by all recorders, built on first use. It is returned by reference so that
// recorders append to it and tests clear it in place.
Events& Log() {
    static Events events;
    return events;
}

int Count(const std::string& event) { return static_cast<int>(std::count(Log().begin(), Log().end(), event)); }

// Keeps the order of the log, so the result shows which object came first. With ":Update" it picks
// "waker:Update" and "late:Update" but not "late:LateUpdate", because the colon is part of the
// suffix.
Events Matching(const std::string& suffix) {
    Events out;
    for (const auto& e : Log())
        if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(e);
    return out;
}

// Writes "object:hook" for every hook the scene runs on it.
class Recorder : public ComponentOf<Recorder> {
public:
    static const ClassInfo& StaticInfo();

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }

    void Ping() { Note("Ping"); }
    // Has no end of its own: it notes once per resumption until something stops it, which lets a
    // test tell a stopped sequence from one that merely finished.
    Routine Pulse() {
        for (;;) {
            Note("Pulse");
            co_await NextFrame();
        }
    }

protected:
    // Entries carry the object's name, not its identity, so objects with equal names, such as a
    // template's child and its copy, cannot be told apart in the log.
    void Note(const char* hook) { Log().push_back(gameObject().name + ":" + hook); }
};

const ClassInfo& Recorder::StaticInfo() {
    // Registers the two methods that tests hand to Invoke and StartCoroutine. The static is built
    // once, on the first call, and the same object is returned from then on.
    static const ClassInfo info =
        ClassBuilder<Recorder>("Recorder").method("Ping", &Recorder::Ping).method("Pulse", &Recorder::Pulse).build();
    return info;
}

// Like the game state, which must start before everything that reads it.
class EarlyStarter : public ComponentOf<EarlyStarter, Recorder> {
public:
    static const ClassInfo& StaticInfo();
};

const ClassInfo& EarlyStarter::StaticInfo() {
    // Recorder sets no start order, and the ordering test expects -10 to come before it. Naming
    // Recorder's info as the base keeps the class chain in step with the C++ one.
    static const ClassInfo info = ClassBuilder<EarlyStarter>("EarlyStarter", &Recorder::StaticInfo()).startOrder(-10).build();
    return info;
}

// Turns itself or its object off while being woken or switched on, as a menu
// panel that starts hidden or a behaviour that is not ready yet does.
enum class Shyness { HideInAwake, HideInOnEnable, SwitchOffInOnEnable };
void PrintTo(Shyness s, std::ostream* os) {
    *os << (s == Shyness::HideInAwake ? "HideInAwake" : s == Shyness::HideInOnEnable ? "HideInOnEnable" : "SwitchOffInOnEnable");
}

// Acts once per arming. The hook is noted before the switch-off, so the log shows the hook that
// was running and then whatever the switch-off caused.
class Shy : public ComponentOf<Shy, Recorder> {
public:
    static const ClassInfo& StaticInfo();
    Shyness how = Shyness::HideInAwake;
    bool armed = true;
    void Awake() override {
        Recorder::Awake();
        if (how == Shyness::HideInAwake) Act();
    }
    void OnEnable() override {
        Recorder::OnEnable();
        // Covers both OnEnable variants; Act then decides between hiding the object and disabling
        // only this component.
        if (how != Shyness::HideInAwake) Act();
    }

private:
    void Act() {
        if (!armed) return;
        // Disarmed before switching off, so that a later activation goes through normally. Without
        // this the panel would hide itself again each time a test turned it back on.
        armed = false;
        if (how == Shyness::SwitchOffInOnEnable) SetEnabled(false);
        else gameObject().SetActive(false);
    }
};

const ClassInfo& Shy::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Shy>("Shy", &Recorder::StaticInfo()).build();
    return info;
}

// Part of a template that refers to itself, its child and things outside.
struct Slot {
    // A reference inside a record inside a vector, so copying has to follow pointers below the top
    // level of a component's fields.
    GameObject* holder = nullptr;
    static const RecordInfo<Slot>& Fields() {
        static const RecordInfo<Slot> info = RecordInfo<Slot>().field("holder", &Slot::holder);
        return info;
    }
};

// Holds each kind of reference a copy must handle: to its own object, to a child, to a component
// on that child, and to an object and component outside the tree. The plain int checks that
// ordinary values are carried over too.
class Linker : public ComponentOf<Linker> {
public:
    static const ClassInfo& StaticInfo();
    int value = 0;
    GameObject* self = nullptr;
    GameObject* child = nullptr;
    GameObject* outside = nullptr;
    Recorder* childRecorder = nullptr;
    Recorder* outsideRecorder = nullptr;
    std::vector<Slot> slots;
};

const ClassInfo& Linker::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Linker>("Linker")
                                      .field("value", &Linker::value)
                                      .field("self", &Linker::self)
                                      .field("child", &Linker::child)
                                      .field("outside", &Linker::outside)
                                      .field("childRecorder", &Linker::childRecorder)
                                      .field("outsideRecorder", &Linker::outsideRecorder)
                                      .field("slots", &Linker::slots)
                                      .build();
    return info;
}

// Counts rather than logs, since the hour-long test runs 180000 fixed steps and needs only the
// total.
class Counter : public ComponentOf<Counter> {
public:
    static const ClassInfo& StaticInfo();
    int fixedUpdates = 0;
    void FixedUpdate() override { ++fixedUpdates; }
};

const ClassInfo& Counter::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Counter>("Counter").build();
    return info;
}

// Notes its updates and has nothing to do once told to doze, until woken.
class Dozer : public ComponentOf<Dozer, Recorder> {
public:
    static const ClassInfo& StaticInfo();
    bool dozing = false;
    void Update() override {
        // Setting the flag from outside is not enough to go idle: one more Update has to run and
        // ask for it. That Update leaves no note, so the log shows only updates that did work.
        if (dozing) {
            SetUpdateIdle(true);
            return;
        }
        Recorder::Update();
    }
    void Wake() {
        // The flag must be cleared along with the idle state; otherwise the next Update would see
        // it and go straight back to idle.
        dozing = false;
        SetUpdateIdle(false);
    }
};

const ClassInfo& Dozer::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Dozer>("Dozer", &Recorder::StaticInfo()).build();
    return info;
}

// Wakes the dozers it is given, from its own Update, when armed.
class Waker : public ComponentOf<Waker, Recorder> {
public:
    static const ClassInfo& StaticInfo();
    std::vector<Dozer*> wakes;
    void Update() override {
        Recorder::Update();
        for (Dozer* d : wakes) d->Wake();
        // Emptied after use, so each dozer is woken by one update only and a test can put it back
        // to sleep later.
        wakes.clear();
    }
};

const ClassInfo& Waker::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Waker>("Waker", &Recorder::StaticInfo()).build();
    return info;
}

class PhysicsLog : public PhysicsStep {
public:
    int steps = 0;
    std::vector<std::pair<std::string, bool>> activation;
    void Step(float) override { ++steps; }
    void ObjectActivationChanged(GameObject& o, bool active) override { activation.emplace_back(o.name, active); }
    // Searches from the back because an object may be reported several times and only the last
    // word counts. "none" means physics was never told about that name, which differs from being
    // told it is inactive.
    std::string LastReport(const std::string& name) const {
        for (auto it = activation.rbegin(); it != activation.rend(); ++it)
            if (it->first == name) return it->second ? "active" : "inactive";
        return "none";
    }
};

class SceneTest : public enginetest::SceneTest {
protected:
    // Runs after the base fixture is built and before the test body, so notes left by an earlier
    // test in the same process cannot leak in.
    SceneTest() { Log().clear(); }
};

TEST_F(SceneTest, HooksRunAwakeEnableStartThenFixedUpdateLate) {
    scene.CreateObject("bear")->AddComponent<Recorder>();
    EXPECT_TRUE(Log().empty()) << "the built scene wakes only when told";
    scene.Awaken();
    EXPECT_EQ(Log(), (Events{"bear:Awake", "bear:OnEnable"}));
    // A frame of exactly one fixed step, so FixedUpdate appears once in the expected list.
    scene.Frame(kFixedDeltaTime);
    EXPECT_EQ(Log(), (Events{"bear:Awake", "bear:OnEnable", "bear:Start", "bear:FixedUpdate", "bear:Update",
                             "bear:LateUpdate"}));

    // Made during play: wakes at once, starts before its first update.
    Log().clear();
    scene.CreateObject("cub")->AddComponent<Recorder>();
    EXPECT_EQ(Log(), (Events{"cub:Awake", "cub:OnEnable"}));
    Log().clear();
    scene.Frame(kFixedDeltaTime);
    EXPECT_EQ(Matching("cub:Start").size(), 1u);
    // The bear is also updated in this frame, so the front entry shows that the cub started before
    // any hook of either object.
    EXPECT_EQ(Log().front(), "cub:Start");
}

TEST_F(SceneTest, LowerStartOrderStartsFirstEvenWhenCreatedLater) {
    scene.CreateObject("reader")->AddComponent<Recorder>();
    scene.CreateObject("state")->AddComponent<EarlyStarter>();
    scene.Awaken();
    Frames(1);
    EXPECT_EQ(Matching(":Start"), (Events{"state:Start", "reader:Start"}));
}

TEST_F(SceneTest, AnIdleUpdateIsPassedOverAndWokenKeepsItsPlace) {
    auto* early = scene.CreateObject("early")->AddComponent<Dozer>();
    auto* waker = scene.CreateObject("waker")->AddComponent<Waker>();
    auto* late = scene.CreateObject("late")->AddComponent<Dozer>();
    scene.Awaken();
    Frames(1);
    early->dozing = late->dozing = true;
    // The first of these frames lets both dozers see the flag and go idle; the notes are cleared
    // afterwards so that only frames spent idle are measured.
    Frames(3);
    Log().clear();
    Frames(2);
    EXPECT_EQ(Matching(":Update"), (Events{"waker:Update", "waker:Update"})) << "idle ones are passed over";

    // Woken from an earlier update it runs in that same frame; woken from a
    // later one, in the next, still ahead of the one that woke it.
    waker->wakes = {early, late};
    Log().clear();
    // Update order is early, waker, late. In the first frame early's turn has passed when waker
    // wakes it, while late's is still to come, giving waker, late. The second frame runs all three
    // in their usual order.
    Frames(2);
    EXPECT_EQ(Matching(":Update"),
              (Events{"waker:Update", "late:Update", "early:Update", "waker:Update", "late:Update"}));

    // Switched off and on while idle, it stays idle until woken.
    late->dozing = true;
    // Gives late the one update it needs to go idle before it is switched off and on.
    Frames(1);
    late->SetEnabled(false);
    late->SetEnabled(true);
    Log().clear();
    Frames(1);
    EXPECT_EQ(Matching(":Update"), (Events{"early:Update", "waker:Update"}));
    late->Wake();
    Log().clear();
    Frames(1);
    EXPECT_EQ(Matching(":Update"), (Events{"early:Update", "waker:Update", "late:Update"}));
}

TEST_F(SceneTest, SwitchingAComponentOffStopsItsHooksAndSequences) {
    auto* rec = scene.CreateObject("bear")->AddComponent<Recorder>();
    scene.Awaken();
    Frames(1);
    rec->StartCoroutine(&Recorder::Pulse);
    // Starting the sequence outside a frame runs its first step at once, so its note is removed
    // here and any later "Pulse" would be a real resumption.
    Log().clear();

    rec->SetEnabled(false);
    EXPECT_EQ(Log(), (Events{"bear:OnDisable"}));
    EXPECT_FALSE(rec->IsRunning(&Recorder::Pulse));
    Frames(5);
    EXPECT_EQ(Log(), (Events{"bear:OnDisable"}));

    rec->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Count("bear:OnEnable"), 1);
    EXPECT_EQ(Count("bear:Update"), 1);
    EXPECT_EQ(Count("bear:Pulse"), 0) << "a stopped sequence stays stopped";
    // Start already ran in the first frame, and enabling again must not repeat it.
    EXPECT_EQ(Count("bear:Start"), 0);
}

TEST_F(SceneTest, DeactivatingAParentSwitchesOffItsChildrenAndReactivationWakesThemOnce) {
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", parent);
    GameObject* sleeper = scene.CreateObject("sleeper", parent);
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    sleeper->AddComponent<Recorder>();
    sleeper->SetActive(false);
    scene.Awaken();
    Frames(1);
    EXPECT_EQ(Count("sleeper:Awake"), 0) << "an inactive object does not wake";
    Log().clear();

    parent->SetActive(false);
    // The sleeper is absent because it was never enabled, so there is nothing to disable.
    EXPECT_EQ(Log(), (Events{"parent:OnDisable", "child:OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    Frames(3);
    EXPECT_EQ(Log().size(), 2u);

    Log().clear();
    parent->SetActive(true);
    // The sleeper stays off here too: its own flag is still false, whatever its parent does. It
    // wakes for the first time only when it is activated itself.
    EXPECT_EQ(Log(), (Events{"parent:OnEnable", "child:OnEnable"}));
    Frames(1);
    EXPECT_EQ(Matching(":Start").size(), 0u);
    EXPECT_EQ(Matching(":Awake").size(), 0u);

    Log().clear();
    sleeper->SetActive(true);
    EXPECT_EQ(Log(), (Events{"sleeper:Awake", "sleeper:OnEnable"}));
    Frames(1);
    EXPECT_EQ(Count("sleeper:Start"), 1);
}

class HiddenWhileWaking : public SceneTest, public ::testing::WithParamInterface<Shyness> {};

TEST_P(HiddenWhileWaking, LeavesItsChildrenAsleep) {
    PhysicsLog physics;
    scene.SetPhysics(&physics);
    GameObject* panel = scene.CreateObject("panel");
    panel->AddComponent<Shy>()->how = GetParam();
    scene.CreateObject("label", panel)->AddComponent<Recorder>();
    scene.Awaken();
    Frames(2);

    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Count("label:Awake"), 0);
    // Compares the two counts with each other instead of with a number, because a panel hidden in
    // Awake and one hidden in OnEnable need not reach OnEnable equally often.
    EXPECT_EQ(Count("panel:OnEnable"), Count("panel:OnDisable")) << "enable and disable steps pair up";
    EXPECT_EQ(Count("panel:Start") + Count("panel:Update"), 0);
    // Physics must end up believing what is true.
    EXPECT_EQ(physics.LastReport("panel"), "inactive");
    // The label may never have been reported at all, so both "none" and "inactive" are accepted.
    EXPECT_NE(physics.LastReport("label"), "active");

    Log().clear();
    // The panel has used up its one switch-off, so this time it stays on. It woke earlier and only
    // gets OnEnable, while the label goes through Awake for the first time.
    panel->SetActive(true);
    EXPECT_EQ(Log(), (Events{"panel:OnEnable", "label:Awake", "label:OnEnable"}));
    EXPECT_EQ(physics.LastReport("panel"), "active");
    EXPECT_EQ(physics.LastReport("label"), "active");
}

// SwitchOffInOnEnable is left out because it disables the component and leaves the object active,
// and the test expects the object to be inactive.
INSTANTIATE_TEST_SUITE_P(Ways, HiddenWhileWaking, ::testing::Values(Shyness::HideInAwake, Shyness::HideInOnEnable));

class OffWhileSwitchingOn : public SceneTest, public ::testing::WithParamInterface<Shyness> {};

TEST_P(OffWhileSwitchingOn, GetsNoUpdates) {
    GameObject* panel = scene.CreateObject("panel");
    auto* shy = panel->AddComponent<Shy>();
    shy->how = GetParam();
    // Disarmed, so the first waking goes through and the component has already been updated in two
    // frames before it turns itself off.
    shy->armed = false;
    scene.Awaken();
    Frames(2);
    EXPECT_EQ(Count("panel:Update"), 2);

    // Switched off and on again, it turns itself off this time.
    shy->armed = true;
    panel->SetActive(false);
    panel->SetActive(true);
    Log().clear();
    Frames(3);
    EXPECT_TRUE(Log().empty());
    EXPECT_FALSE(shy->isActiveAndEnabled());
}

// HideInAwake would never act here: Awake runs once, while the component is still disarmed.
INSTANTIATE_TEST_SUITE_P(Ways, OffWhileSwitchingOn, ::testing::Values(Shyness::HideInOnEnable, Shyness::SwitchOffInOnEnable));

TEST_F(SceneTest, DestroyHappensAtTheEndOfTheFrameAndHandlesThenReadNull) {
    GameObject* wolf = scene.CreateObject("wolf");
    GameObject* tail = scene.CreateObject("tail", wolf);
    auto* rec = tail->AddComponent<Recorder>();
    GameObject* pack = scene.CreateObject("pack");
    // Gives the destroyed object a parent that survives, so the test can check that it is removed
    // from that parent's children.
    wolf->SetParent(pack);
    scene.Awaken();
    Frames(1);
    rec->Invoke(&Recorder::Ping, 1.0f);
    rec->StartCoroutine(&Recorder::Pulse);
    ObjectHandle wolfHandle(wolf), tailHandle(tail);
    Log().clear();

    scene.Destroy(wolf);
    // Destroying the wolf marks its child at once and hides it from Find, though both objects and
    // the handles to them stay valid until the frame ends.
    EXPECT_TRUE(tail->destroyed());
    EXPECT_EQ(scene.Find("tail"), nullptr);
    EXPECT_EQ(wolfHandle.get(), wolf) << "the object lives until the frame ends";
    EXPECT_EQ(Count("tail:OnDisable"), 0);

    Frames(1);
    EXPECT_FALSE(wolfHandle);
    EXPECT_FALSE(tailHandle);
    EXPECT_EQ(Count("tail:OnDisable"), 1);
    EXPECT_TRUE(pack->children().empty());

    // Its timed call and sequence went with it.
    Log().clear();
    // 120 frames of 1/60 s make two seconds, well past the one-second delay of the timed call.
    Frames(120);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(scene.scheduler().pendingCalls(), 0u);
    EXPECT_EQ(scene.scheduler().runningRoutines(), 0u);
}

TEST_F(SceneTest, InstantiateCopiesTheTreeAndPointsInnerReferencesAtTheCopy) {
    GameObject* den = scene.CreateObject("den");
    auto* denRecorder = den->AddComponent<Recorder>();
    GameObject* tmpl = scene.CreateTemplate("cub");
    tmpl->tag = "Cub";
    GameObject* paw = scene.CreateObject("paw", tmpl);
    paw->transform.localPosition = {0, 0, 1};
    auto* pawRecorder = paw->AddComponent<Recorder>();
    auto* link = tmpl->AddComponent<Linker>();
    link->value = 7;
    link->self = tmpl;
    link->child = paw;
    link->outside = den;
    link->childRecorder = pawRecorder;
    link->outsideRecorder = denRecorder;
    link->slots = {{paw}, {den}};
    scene.Awaken();
    Frames(1);
    Log().clear();

    GameObject* litter = scene.CreateObject("litter");
    litter->transform.localPosition = {100, 0, 0};
    // The position is in world space: the litter stands at x = 100, yet the copy is expected at
    // (1, 2, 3).
    GameObject* cub = scene.Instantiate(TemplateRef{tmpl}, {1, 2, 3}, Quat::Euler(0, 90, 0), litter);
    ASSERT_NE(cub, nullptr);
    ASSERT_NE(cub, tmpl);
    EXPECT_FALSE(cub->isTemplate());
    EXPECT_EQ(cub->name, "cub");
    EXPECT_EQ(cub->parent(), litter);
    // The template carries the same tag, so this also shows that searches pass over templates.
    EXPECT_EQ(scene.FindWithTag("Cub"), cub);
    GameObject* cubPaw = cub->FindChild("paw");
    ASSERT_NE(cubPaw, nullptr);
    EXPECT_NE(cubPaw, paw);

    auto* copy = cub->GetComponent<Linker>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->value, 7);
    EXPECT_EQ(copy->self, cub);
    EXPECT_EQ(copy->child, cubPaw);
    EXPECT_EQ(copy->childRecorder, cubPaw->GetComponent<Recorder>());
    EXPECT_EQ(copy->outside, den);
    EXPECT_EQ(copy->outsideRecorder, denRecorder);
    ASSERT_EQ(copy->slots.size(), 2u);
    EXPECT_EQ(copy->slots[0].holder, cubPaw);
    EXPECT_EQ(copy->slots[1].holder, den);
    EXPECT_EQ(link->self, tmpl) << "the template keeps its own references";
    EXPECT_EQ(link->child, paw);

    // Placed in the world, with the child carried along by the turn.
    EXPECT_NEAR(Vec3::Distance(cub->transform.position(), {1, 2, 3}), 0, 1e-4f);
    // The paw sits at (0, 0, 1) in the template. A 90 degree turn about y carries that to (1, 0,
    // 0), and adding (1, 2, 3) gives (2, 2, 3).
    EXPECT_NEAR(Vec3::Distance(cubPaw->transform.position(), {2, 2, 3}), 0, 1e-4f);

    // The copy wakes; the template never does.
    EXPECT_EQ(Log(), (Events{"paw:Awake", "paw:OnEnable"}));
    // Both paws share a name, so the log alone cannot say which one woke; the template's own state
    // settles it.
    EXPECT_FALSE(pawRecorder->sceneState().awake);
    Frames(1);
    EXPECT_EQ(Count("paw:Start"), 1);
    EXPECT_EQ(Count("paw:Update"), 1);
}

TEST_F(SceneTest, FindWithTagSkipsInactiveAndDestroyedObjects) {
    GameObject* hidden = scene.CreateObject("hidden");
    GameObject* hiddenParent = scene.CreateObject("hiddenParent");
    GameObject* underHidden = scene.CreateObject("underHidden", hiddenParent);
    GameObject* doomed = scene.CreateObject("doomed");
    GameObject* live = scene.CreateObject("live");
    for (GameObject* o : {hidden, underHidden, doomed, live}) o->tag = "Player";
    hidden->SetActive(false);
    hiddenParent->SetActive(false);
    scene.Awaken();
    // No frame follows, so the doomed object still exists during the searches and must be skipped
    // by its mark.
    scene.Destroy(doomed);

    EXPECT_EQ(scene.FindWithTag("Player"), live);
    EXPECT_EQ(scene.FindGameObjectsWithTag("Player"), std::vector<GameObject*>{live});
    EXPECT_EQ(scene.FindWithTag("Nobody"), nullptr);
}

class FixedStepTest : public SceneTest, public ::testing::WithParamInterface<int> {};

// At 30 frames a second some frames need two fixed steps, and at 60 some need none. Checking the
// count after each second catches a single step gained or lost at the moment it happens, not just
// in the total.
TEST_P(FixedStepTest, FiftyStepsEachSecondWithoutDriftingOverAnHour) {
    const int fps = GetParam();
    auto* counter = scene.CreateObject("clock")->AddComponent<Counter>();
    PhysicsLog physics;
    scene.SetPhysics(&physics);
    scene.Awaken();
    for (int second = 1; second <= 3600; ++second) {
        // 1/30 and 1/60 have no exact float value, so small errors could add up over as many as
        // 216000 frames.
        Frames(fps, 1.0f / static_cast<float>(fps));
        ASSERT_EQ(scene.time().fixedStepCount, 50u * static_cast<unsigned>(second)) << "after " << second << " s";
    }
    EXPECT_EQ(counter->fixedUpdates, 50 * 3600);
    EXPECT_EQ(physics.steps, 50 * 3600);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FixedStepTest, ::testing::Values(30, 50, 60));

}  // namespace
