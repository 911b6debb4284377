#pragma once
// The default world with the family's parts at hand: a candidate, a bond
// made through the candidate's own "Mate" volume, and the members' state.

#include "family/family_state.h"
#include "family/mate_aggressive_script.h"
#include "family/mate_behavior_controller.h"
#include "family/mate_follow_behavior.h"
#include "family/mate_idle_behavior.h"
#include "game_fixture.h"

class FamilyTest : public GameTest {
protected:
    FamilyState& kin() { return sim->family(); }
    GameObject* Candidate(int i) { return kin().mateAnimals[static_cast<size_t>(i)]; }
    MateBehaviorController* Controller(GameObject* member) { return member->GetComponent<MateBehaviorController>(); }
    // Walks the bear into candidate i's volume, and out again to the origin.
    void MeetCandidate(int i) {
        engine::Vec3 at = Candidate(i)->transform.position();
        bear->transform().SetPosition(at + engine::Vec3{1.5f, 0, 0});
        Advance(0.1);
    }
    void WalkAway() {
        bear->transform().SetPosition({0, 0, 0});
        Advance(0.1);
    }
    void Bond(int i) {
        MeetCandidate(i);
        kin().MakeBond();
    }
    float DistanceToBear(GameObject* member) {
        return engine::Vec3::Distance(member->transform.position(), bear->transform().position());
    }
};
