// How the wildlife answers the bear's roar, and the family joining and
// leaving the bear's fights.

#include "engine/scene.h"
#include "family/mate_behavior_controller.h"
#include "game/sim_manager.h"
#include "player/player_controller.h"
#include "player/skill_button.h"
#include "wildlife/enemy_behavior_controller.h"

void SimManager::MakeAllEnemiesReact(float coolTime) {
    if (pools().spawningComplete) pools().StartCoroutine(&WildlifePools::ReactByDistance);
    roarCooldownSprite->Fire(coolTime);
    // The roar costs half a second of energy drain.
    LoseEnergy();
    Invoke(&SimManager::StopLosingEnergy, 0.5f);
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
