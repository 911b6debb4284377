// The per-step arithmetic of the four survival needs. The tests come before
// the change, so a need may pass 0 or 1 by one step's amount; nothing clamps.

#include <cmath>

#include "player/bear_vitals.h"

void BearVitals::StepNeeds() {
    // Health never drains by itself; it only refills.
    if (gainHealth) {
        if (healthAmount < 1) {
            healthAmount += gainSpeed;
            curHealth = static_cast<int>(std::ceil(healthAmount * static_cast<float>(maxHealth)));
            healthSlider->value = healthAmount;
        } else {
            healthAmount = 1;
            gainHealth = false;
            curHealth = maxHealth;
            healthSlider->value = 1;
        }
    }

    StepNeed(loseHunger, gainHunger, hungerAmount, *hungerSlider, gainSpeed);
    StepNeed(loseThirst, gainThirst, thirstAmount, *thirstSlider, 2 * gainSpeed);

    if (loseEnergy) {
        if (energyAmount > 0) {
            energyAmount += loseSpeed * -35.0f;
        } else {
            loseEnergy = false;
            PlayerOutOfEnergy();
        }
    } else if (gainEnergy) {
        if (energyAmount < 1) energyAmount += 2 * gainSpeed;
        else gainEnergy = false;
    } else {
        return;
    }
    energySlider->value = energyAmount;
}

void BearVitals::StepNeed(bool& losing, bool& gaining, float& amount, engine::Slider& bar, float refill) {
    if (losing) {
        if (amount > 0) {
            amount -= loseSpeed;
        } else {
            // Starving or parched: a hit point a step.
            DamagePlayer(1);
        }
        bar.value = amount;
    } else if (gaining) {
        if (amount < 1) amount += refill;
        else gaining = false;
        bar.value = amount;
    }
}
