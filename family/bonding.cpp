// Meeting a candidate, the bond, the family's commands and the family's step
// of the bear's entering the den.

#include <string>

#include "engine/scene.h"
#include "family/family_state.h"
#include "family/mate_behavior_controller.h"
#include "player/bear_levels.h"
#include "player/hud_feedback.h"

namespace {

// Gives null both for a member that is no longer live and for one without the controller, so
// callers need a single test.
MateBehaviorController* ControllerOf(engine::GameObject* member) {
    return engine::GameObject::IsLive(member) ? member->GetComponent<MateBehaviorController>() : nullptr;
}

}  // namespace

// Only remembers the candidate and offers the button; the bond itself is made in MakeBond.
// mateIndex must be the candidate's position in mateAnimals, since MakeBond looks it up there.
void FamilyState::FoundMate(engine::GameObject* foundMate) {
    MateBehaviorController* candidate = ControllerOf(foundMate);
    if (!candidate || candidate->isBonded) return;
    currentBondIndex = candidate->mateIndex;
    bondButton->SetActive(true);
}

// Whichever candidate's volume was left, even with the bear still inside another's.
void FamilyState::LeftMate() {
    // 0 is also the index of a real candidate, so it is the hidden button, not the index, that
    // shows there is no offer.
    currentBondIndex = 0;
    bondButton->SetActive(false);
}

void FamilyState::MakeBond() {
    bondButton->SetActive(false);
    // An index outside mateAnimals, or a candidate that is gone, ends here with the button hidden
    // and nothing stored.
    if (currentBondIndex < 0 || static_cast<size_t>(currentBondIndex) >= mateAnimals.size()) return;
    MateBehaviorController* mate = ControllerOf(mateAnimals[static_cast<size_t>(currentBondIndex)]);
    if (!mate) return;
    mate->FollowPlayer();
    // The three keys of one bond are one change.
    scene().store().SetInts({{"HasMate", 1}, {"mateCurrentLevel", 1}, {"Mate" + std::to_string(currentBondIndex), 1}});
    mateIsFollowing = mateIsBonded = true;
    // A second bond starts the mate's level again; its experience stays.
    mateCurrentLevel = 1;
    // isBonded keeps FoundMate from offering this candidate again and puts it among BondedMates.
    mate->isBonded = mate->isFollowing = true;
    mate->GetLoved();
    scene().parts().Find<HudFeedback>()->MakeAnnouncement("You have been bonded!");
}

// Goes by each controller's own flag, so it can return several mates, in the order of mateAnimals.
std::vector<MateBehaviorController*> FamilyState::BondedMates() const {
    std::vector<MateBehaviorController*> mates;
    for (engine::GameObject* candidate : mateAnimals)
        if (MateBehaviorController* c = ControllerOf(candidate); c && c->isBonded) mates.push_back(c);
    return mates;
}

// Mates come first, then the cubs. The second cub counts only when there is a first.
std::vector<MateBehaviorController*> FamilyState::FamilyMembers() const {
    std::vector<MateBehaviorController*> members = BondedMates();
    if (!hasPup1) return members;
    if (MateBehaviorController* cub = ControllerOf(pup1Animal.get())) members.push_back(cub);
    if (hasPup2)
        if (MateBehaviorController* cub = ControllerOf(pup2Animal.get())) members.push_back(cub);
    return members;
}

// The list is complete before the first order is given, so an order that changed isBonded would
// not disturb the walk.
void FamilyState::TellMates(void (MateBehaviorController::*order)()) {
    for (MateBehaviorController* mate : BondedMates()) (mate->*order)();
}

// Does nothing when the cub is not there. It does not look at hasPup1 or hasPup2; the family-wide
// orders test those themselves.
void FamilyState::TellCub(const engine::ObjectHandle& cub, void (MateBehaviorController::*order)()) {
    if (MateBehaviorController* c = ControllerOf(cub.get())) (c->*order)();
}

void FamilyState::SetMateIdle() { TellMates(&MateBehaviorController::Idle); }
void FamilyState::SetMateFollow() { TellMates(&MateBehaviorController::FollowPlayer); }
void FamilyState::SetMateSit() { TellMates(&MateBehaviorController::Sit); }
void FamilyState::SetPup1Idle() { TellCub(pup1Animal, &MateBehaviorController::Idle); }
void FamilyState::SetPup1Follow() { TellCub(pup1Animal, &MateBehaviorController::FollowPlayer); }
void FamilyState::SetPup1Sit() { TellCub(pup1Animal, &MateBehaviorController::Sit); }
void FamilyState::SetPup2Idle() { TellCub(pup2Animal, &MateBehaviorController::Idle); }
void FamilyState::SetPup2Follow() { TellCub(pup2Animal, &MateBehaviorController::FollowPlayer); }
void FamilyState::SetPup2Sit() { TellCub(pup2Animal, &MateBehaviorController::Sit); }

// Without a bonded mate the cubs get no order either.
void FamilyState::SetFamilyFollow() {
    if (!mateIsBonded) return;
    // The mate's order goes to the first candidate, whichever is bonded.
    if (!mateAnimals.empty())
        if (MateBehaviorController* mate = ControllerOf(mateAnimals.front())) mate->FollowPlayer();
    if (hasPup1) TellCub(pup1Animal, &MateBehaviorController::FollowPlayer);
    if (hasPup2) TellCub(pup2Animal, &MateBehaviorController::FollowPlayer);
}

void FamilyState::SetFamilyHome() {
    if (!mateIsBonded) return;
    if (!mateAnimals.empty())
        if (MateBehaviorController* mate = ControllerOf(mateAnimals.front())) mate->ReturnHome();
    if (hasPup1) TellCub(pup1Animal, &MateBehaviorController::ReturnHome);
    if (hasPup2) TellCub(pup2Animal, &MateBehaviorController::ReturnHome);
}

// Clearing mateIsFollowing means the den mode is not set again on the next entry unless the mate
// has followed in between. The menu is brought up to date on every entry.
void FamilyState::EnteredDen() {
    if (mateIsFollowing) {
        if (currentBondIndex >= 0 && static_cast<size_t>(currentBondIndex) < mateAnimals.size())
            if (MateBehaviorController* mate = ControllerOf(mateAnimals[static_cast<size_t>(currentBondIndex)]))
                mate->SetDenMode(true);
        mateIsFollowing = false;
    }
    UncoverFamilyMenu();
}

// Only hides panels and shows none, so calling it again is harmless.
void FamilyState::UncoverFamilyMenu() {
    if (!mateIsBonded) return;
    mateLockedPanel->SetActive(false);
    int level = scene().parts().Find<BearLevels>()->curLevel;
    // A cub the family already has counts as unlocked whatever the level. The second is looked at
    // only once the first is open: with unlock levels of 5 and 8 and no cubs, level 6 uncovers
    // just the first.
    if (level >= pup1UnlockLevel || hasPup1) {
        pup1LockedPanel->SetActive(false);
        if (level >= pup2UnlockLevel || hasPup2) pup2LockedPanel->SetActive(false);
    }
    if (hasPup1) {
        pup1AvailablePanel->SetActive(false);
        if (hasPup2) pup2AvailablePanel->SetActive(false);
    }
}
