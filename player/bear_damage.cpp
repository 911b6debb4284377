// Hits on the bear and the slow refill of health.

#include "engine/scene.h"
#include "engine/value_tweens.h"
#include "player/bear_vitals.h"
#include "player/hud_feedback.h"

void BearVitals::PlayerHit(int dmgAmount) {
    if (curHealth <= 0) return;
    DamagePlayer(dmgAmount);
    gainHealth = false;
    scene().tweens().ShakePosition(healthPanel, {0.05f, 0.01f, 0}, 0.2f);
    // Health comes back ten seconds after the last hit by an animal.
    CancelInvoke(&BearVitals::GainHealth);
    Invoke(&BearVitals::GainHealth, 10.0f);
}

void BearVitals::DamagePlayer(int dmgAmount) {
    if (curHealth <= 0) return;
    curHealth -= dmgAmount;
    scene().parts().Find<HudFeedback>()->FlashHurt();
    if (curHealth <= 0) PlayerKilled();
    healthAmount = static_cast<float>(curHealth) / static_cast<float>(maxHealth);
    healthSlider->value = healthAmount;
}

void BearVitals::GainHealth() { gainHealth = true; }
