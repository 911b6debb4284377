// The family joining and leaving the bear's fights, as the target panel
// follows them.

#include "family/mate_behavior_controller.h"
#include "game/sim_manager.h"
#include "player/hud_feedback.h"

void SimManager::UpdateTargetEnemy(GameObject* newTarget, const std::string& targetName, float targetHealth) {
    hud().UpdateTargetEnemy(newTarget, targetName, targetHealth);
    PrideAttack();
}

void SimManager::LoseTarget() {
    hud().LoseTarget();
    StopPrideAttack();
}

void SimManager::PrideAttack() { TellFamily(&MateBehaviorController::StartFighting); }

void SimManager::StopPrideAttack() { TellFamily(&MateBehaviorController::StopFighting); }

void SimManager::TellFamily(void (MateBehaviorController::*order)()) {
    // Only a bonded family follows the bear into its fights; each member
    // decides for itself whether it can.
    if (!mateIsBonded) return;
    for (GameObject* mate : mateAnimals)
        if (auto* c = mate->GetComponent<MateBehaviorController>()) (c->*order)();
    for (auto [has, cub] : {std::pair{hasPup1, pup1Animal}, std::pair{hasPup2, pup2Animal}})
        if (has && cub)
            if (auto* c = cub->GetComponent<MateBehaviorController>()) (c->*order)();
}
