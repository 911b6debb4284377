// Hits on the bear, the hurt flash and the slow refill of health.

#include "engine/scene.h"
#include "engine/value_tweens.h"
#include "game/sim_manager.h"

void SimManager::PlayerHit(int dmgAmount) {
    if (curHealth <= 0) return;
    DamagePlayer(dmgAmount);
    gainHealth = false;
    scene().tweens().ShakePosition(healthPanel, {0.05f, 0.01f, 0}, 0.2f);
    // Health comes back ten seconds after the last hit by an animal.
    CancelInvoke(&SimManager::GainHealth);
    Invoke(&SimManager::GainHealth, 10.0f);
}

void SimManager::DamagePlayer(int dmgAmount) {
    if (curHealth <= 0) return;
    curHealth -= dmgAmount;
    FlashHurt();
    if (curHealth <= 0) PlayerKilled();
    healthAmount = static_cast<float>(curHealth) / static_cast<float>(maxHealth);
    healthSlider->value = healthAmount;
}

void SimManager::FlashHurt() {
    // Forward from its beginning: the direction first, then the reset.
    damageSpriteTween->PlayForward();
    damageSpriteTween->ResetToBeginning();
    Invoke(&SimManager::UnflashHurt, 0.2f);
}

void SimManager::UnflashHurt() { damageSpriteTween->PlayReverse(); }

void SimManager::GainHealth() { gainHealth = true; }
