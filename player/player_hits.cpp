// What the bear's detectors do to an animal they touch: the bite, the swipe
// with the bite stack behind it, the roll's sting and the roar's stun.

#include <string>

#include "engine/collider.h"
#include "engine/effects.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "player/hud_feedback.h"
#include "player/player_events.h"
#include "player/player_controller.h"
#include "wildlife/enemy_aggressive_script.h"

namespace {

// A counted bite keeps the stack for this long.
constexpr float kStackHoldSeconds = 3;
// The roll stings three times as hard as a bite.
constexpr int kStingFactor = 3;

void Play(engine::ParticleEffect* effect) {
    if (effect) effect->Play();
}

}  // namespace

void PlayerController::ShowTarget(engine::GameObject* animal) {
    auto* fighter = animal->GetComponent<EnemyAggressiveScript>();
    scene().parts().Find<HudFeedback>()->UpdateTargetEnemy(animal, fighter->enemyName, fighter->GetCurHealthPercentage());
    scene().events().Raise(BearHitAnimal{animal});
}

void PlayerController::BiteEnemy(engine::GameObject* biteObject) {
    // One bite hits one animal.
    if (mouthCollider) mouthCollider->SetEnabled(false);
    auto* fighter = biteObject->GetComponent<EnemyAggressiveScript>();
    if (fighter && fighter->Bitten(attackDamage, false, false)) {
        ShowTarget(biteObject);
        AddToStackCount(1);
        CancelInvoke(&PlayerController::ResetStackCount);
        Invoke(&PlayerController::ResetStackCount, kStackHoldSeconds);
    }
    Play(mouthHitParticleEffect);
}

void PlayerController::SwipeEnemy(engine::GameObject* biteObject) {
    // Every animal touched in one swipe window is hit with the same stack.
    float total = static_cast<float>(totalStackForInstakill);
    int multiplier = total > 0 ? static_cast<int>(static_cast<float>(stackCount) * 3 / total + 1) : 1;
    int damage = attackDamage * multiplier;
    auto* fighter = biteObject->GetComponent<EnemyAggressiveScript>();
    if (fighter && fighter->Bitten(damage, true, stackCount >= totalStackForInstakill)) ShowTarget(biteObject);
    Play(tailHitParticleEffect);
}

void PlayerController::StingEnemy(engine::GameObject* biteObject) {
    auto* fighter = biteObject->GetComponent<EnemyAggressiveScript>();
    if (fighter && fighter->Bitten(attackDamage * kStingFactor, true, false)) ShowTarget(biteObject);
    Play(mouthHitParticleEffect);
}

void PlayerController::StunEnemy(engine::GameObject* stunObject) {
    if (auto* fighter = stunObject->GetComponent<EnemyAggressiveScript>()) fighter->StunEnemy();
}
