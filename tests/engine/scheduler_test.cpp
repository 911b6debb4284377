/*
 * Checks timed calls and coroutines by having a component note each call with the number of the
 * frame it ran in. The fixture wakes the scene but runs no frame, so work done before the first
 * frame is noted as frame 0. Tests then schedule or start something, advance frames of a chosen
 * length and compare the notes. Lengths such as 0.25 and 0.125 are exact in binary, so a due time
 * can fall precisely on a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflection.h"
#include "engine/scene.h"
#include "scene_fixture.h"

namespace {

using namespace engine;
using Calls = std::vector<std::string>;

// Notes each call as "name@frame".
class Caller : public ComponentOf<Caller> {
public:
    static const ClassInfo& StaticInfo();

    Calls calls;
    bool tickFromStart = false;

    void Start() override {
        if (tickFromStart) StartCoroutine(&Caller::Ticker);
    }

    void A() { Note("A"); }
    void B() { Note("B"); }
    void C() { Note("C"); }
    void Tick() { Note("Tick"); }
    void Chain() {
        Note("Chain");
        // A zero delay is already due, which tests whether a call added while due calls are being
        // run waits for the next frame.
        Invoke(&Caller::A, 0);
    }

    Routine Ticker() {
        for (;;) {
            Note("Ticker");
            // Shorter than the default frame of about 0.017 s, so the wait is over by each
            // following frame.
            co_await Wait{0.01f};
        }
    }
    Routine Sleeper() {
        Note("Sleeper");
        co_await Wait{0.5f};
        Note("Sleeper woke");
    }
    Routine Quitter() {
        Note("Quitter");
        // Stops the sequence while its own body is running. The body carries on to the next
        // co_await and must not be resumed after it, so the last note must never appear.
        StopCoroutine(&Caller::Quitter);
        co_await NextFrame();
        Note("Quitter went on");
    }

private:
    void Note(const std::string& what) { calls.push_back(what + "@" + std::to_string(scene().time().frameCount)); }
};

const ClassInfo& Caller::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Caller>("Caller")
                                      .method("A", &Caller::A)
                                      .method("B", &Caller::B)
                                      .method("C", &Caller::C)
                                      .method("Tick", &Caller::Tick)
                                      .method("Chain", &Caller::Chain)
                                      .method("Ticker", &Caller::Ticker)
                                      .method("Sleeper", &Caller::Sleeper)
                                      .method("Quitter", &Caller::Quitter)
                                      .build();
    return info;
}

class SchedulerTest : public enginetest::SceneTest {
protected:
    // The caller sits on a child object so that tests can switch it off through itself, its object
    // or its parent.
    SchedulerTest() {
        parent = scene.CreateObject("parent");
        holder = scene.CreateObject("holder", parent);
        caller = holder->AddComponent<Caller>();
        scene.Awaken();
    }
    GameObject* parent;
    GameObject* holder;
    Caller* caller;
};

TEST_F(SchedulerTest, DueCallsRunInDueOrderThenSchedulingOrder) {
    caller->Invoke(&Caller::C, 0.05f);
    caller->Invoke(&Caller::A, 0.01f);
    caller->Invoke(&Caller::B, 0.01f);
    scene.Frame(0.005f);
    EXPECT_TRUE(caller->calls.empty());
    EXPECT_TRUE(caller->IsInvoking(&Caller::A));

    // The clock reaches 0.105 s and all three are due at once. C was scheduled first but is due
    // last; A and B tie and keep their scheduling order.
    scene.Frame(0.1f);
    EXPECT_EQ(caller->calls, (Calls{"A@2", "B@2", "C@2"}));
    EXPECT_FALSE(caller->IsInvoking());
}

TEST_F(SchedulerTest, CancelByNameOrAll) {
    caller->Invoke(&Caller::A, 1);
    caller->Invoke(&Caller::B, 1);
    caller->InvokeRepeating(&Caller::Tick, 1, 1);
    caller->CancelInvoke(&Caller::A);
    EXPECT_FALSE(caller->IsInvoking(&Caller::A));
    EXPECT_TRUE(caller->IsInvoking(&Caller::B));
    EXPECT_TRUE(caller->IsInvoking());

    // Reaches 1.5 s. One second falls on frame 4, and the next tick would be due only at 2 s.
    Frames(6, 0.25f);
    EXPECT_EQ(caller->calls, (Calls{"B@4", "Tick@4"}));
    EXPECT_FALSE(caller->IsInvoking(&Caller::B));
    EXPECT_TRUE(caller->IsInvoking(&Caller::Tick)) << "a repeating call stays pending";

    caller->CancelInvoke();
    EXPECT_FALSE(caller->IsInvoking());
    Frames(20, 0.25f);
    EXPECT_EQ(caller->calls.size(), 2u);
}

TEST_F(SchedulerTest, RepeatingCallRunsAfterItsDelayThenEveryPeriod) {
    caller->InvokeRepeating(&Caller::Tick, 0.5f, 1.0f);
    // The due times 0.5, 1.5 and 2.5 s fall on frames 2, 6 and 10.
    Frames(12, 0.25f);
    EXPECT_EQ(caller->calls, (Calls{"Tick@2", "Tick@6", "Tick@10"}));
}

TEST_F(SchedulerTest, CallScheduledFromACallRunsInTheNextFrame) {
    caller->Invoke(&Caller::Chain, 0);
    Frames(1);
    EXPECT_EQ(caller->calls, (Calls{"Chain@1"}));
    Frames(1);
    EXPECT_EQ(caller->calls, (Calls{"Chain@1", "A@2"}));
}

TEST_F(SchedulerTest, ShortWaitsResumeOncePerFrame) {
    // Started from outside a frame, the first step runs at once.
    caller->StartCoroutine(&Caller::Ticker);
    EXPECT_EQ(caller->calls, (Calls{"Ticker@0"}));
    // Started from Start, the first step belongs to that frame.
    auto* starter = scene.CreateObject("starter")->AddComponent<Caller>();
    starter->tickFromStart = true;

    // The starter's Start runs in frame 1 and its sequence takes just one step there, so both
    // callers have the same notes from then on.
    Frames(3);
    EXPECT_EQ(caller->calls, (Calls{"Ticker@0", "Ticker@1", "Ticker@2", "Ticker@3"}));
    EXPECT_EQ(starter->calls, (Calls{"Ticker@1", "Ticker@2", "Ticker@3"}));
}

TEST_F(SchedulerTest, WaitResumesInTheFirstFrameThatReachesIt) {
    caller->StartCoroutine(&Caller::Sleeper);
    // Three frames reach 0.375 s, short of the half second; the fourth lands on it exactly, and
    // that counts as reached.
    Frames(3, 0.125f);
    EXPECT_EQ(caller->calls, (Calls{"Sleeper@0"}));
    EXPECT_TRUE(caller->IsRunning(&Caller::Sleeper));
    Frames(1, 0.125f);
    EXPECT_EQ(caller->calls, (Calls{"Sleeper@0", "Sleeper woke@4"}));
    EXPECT_FALSE(caller->IsRunning(&Caller::Sleeper));
    EXPECT_EQ(scene.scheduler().runningRoutines(), 0u);
}

TEST_F(SchedulerTest, StoppingByNameLeavesOtherSequencesRunning) {
    caller->StartCoroutine(&Caller::Ticker);
    caller->StartCoroutine(&Caller::Sleeper);
    caller->StopCoroutine(&Caller::Ticker);
    EXPECT_FALSE(caller->IsRunning(&Caller::Ticker));
    EXPECT_TRUE(caller->IsRunning(&Caller::Sleeper));
    Frames(4, 0.125f);
    EXPECT_EQ(caller->calls, (Calls{"Ticker@0", "Sleeper@0", "Sleeper woke@4"}));
}

TEST_F(SchedulerTest, SequenceCanStopItself) {
    caller->StartCoroutine(&Caller::Quitter);
    // The first step ran inside StartCoroutine and stopped the sequence, so it has ended before
    // any frame.
    EXPECT_FALSE(caller->IsRunning(&Caller::Quitter));
    Frames(3);
    EXPECT_EQ(caller->calls, (Calls{"Quitter@0"}));
    EXPECT_EQ(scene.scheduler().runningRoutines(), 0u);
}

// The ways a component stops being active and enabled.
enum class Off { ComponentSwitchedOff, ObjectDeactivated, ParentDeactivated };

class SwitchedOff : public SchedulerTest, public ::testing::WithParamInterface<Off> {
protected:
    // Each way off has a matching way on, so the same test body can run for all three.
    void Set(bool on) {
        switch (GetParam()) {
            case Off::ComponentSwitchedOff: caller->SetEnabled(on); break;
            case Off::ObjectDeactivated: holder->SetActive(on); break;
            case Off::ParentDeactivated: parent->SetActive(on); break;
        }
    }
};

TEST_P(SwitchedOff, StopsRunningSequences) {
    caller->StartCoroutine(&Caller::Ticker);
    Frames(1);
    Set(false);
    EXPECT_FALSE(caller->IsRunning(&Caller::Ticker));
    Frames(2);
    Set(true);
    Frames(2);
    // The four later frames add nothing: switching back on does not revive the sequence.
    EXPECT_EQ(caller->calls, (Calls{"Ticker@0", "Ticker@1"}));
}

TEST_P(SwitchedOff, SequenceDoesNotStart) {
    Set(false);
    // A start while switched off is dropped, not held back until the component is on again.
    caller->StartCoroutine(&Caller::Ticker);
    EXPECT_TRUE(caller->calls.empty());
    EXPECT_FALSE(caller->IsRunning(&Caller::Ticker));
    Set(true);
    Frames(2);
    EXPECT_TRUE(caller->calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, SwitchedOff,
                         ::testing::Values(Off::ComponentSwitchedOff, Off::ObjectDeactivated, Off::ParentDeactivated));

}  // namespace
