#include "family/mate_behavior_controller.h"

#include "engine/game_object.h"

const engine::ClassInfo& MateBehaviorController::StaticInfo() {
    using M = MateBehaviorController;
    static const engine::ClassInfo info = engine::ClassBuilder<M>("MateBehaviorController")
                                              .field("myEgg", &M::myEgg)
                                              .field("canAct", &M::canAct)
                                              .field("isBonded", &M::isBonded)
                                              .field("isFollowing", &M::isFollowing)
                                              .field("isHatched", &M::isHatched)
                                              .field("mateIndex", &M::mateIndex)
                                              .method("ResetMate", &M::ResetMate)
                                              .method("StartFighting", &M::StartFighting)
                                              .method("StopFighting", &M::StopFighting)
                                              .build();
    return info;
}

void MateBehaviorController::HatchEgg(bool /*showEffects*/) {
    isHatched = true;
    if (myEgg) myEgg->SetActive(false);
}

void MateBehaviorController::ResetMate() { isBonded = false; }

// Whatever the argument, a restored mate is bonded and following.
void MateBehaviorController::SetBondedMode(bool /*shouldFollow*/) { isBonded = isFollowing = true; }

void MateBehaviorController::SetDenMode(bool shouldFollow) {
    isBonded = true;
    isFollowing = shouldFollow;
}

// The member's own following and fighting behaviours take these over; until
// a member has them, joining a fight changes nothing on it.
void MateBehaviorController::StartFighting() {
    if (!isHatched) return;
}

void MateBehaviorController::StopFighting() {
    if (!isHatched) return;
}

// A family member eats with its own foraging behaviour; until it has one, its
// mouth leaves prey alone.
void MateBehaviorController::EatSnack(engine::GameObject*) {}

void MateBehaviorController::EatFish(engine::GameObject*) {}
