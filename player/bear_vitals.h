#pragma once
// The bear's vitals: health, hunger, thirst and energy with their drain and
// refill chains, the hits it takes, what each action costs, and its meals.
// One part of the game state, on the game manager's object.

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/reflection.h"
#include "engine/ui/widgets.h"

class PlayerController;
class SkillButton;

class BearVitals : public engine::ComponentOf<BearVitals> {
public:
    static const engine::ClassInfo& StaticInfo();

    PlayerController* curPlayer = nullptr;
    engine::GameObject* healthPanel = nullptr;
    engine::GameObject* energyPanel = nullptr;
    engine::Slider* healthSlider = nullptr;
    engine::Slider* hungerSlider = nullptr;
    engine::Slider* thirstSlider = nullptr;
    engine::Slider* energySlider = nullptr;
    int maxHealth = 100;
    int curHealth = 0;
    float loseDelay = 10;
    float loseSpeed = 0.00004f;
    float gainSpeed = 0.0015f;
    float healthAmount = 1;
    float hungerAmount = 0.5f;
    float thirstAmount = 0.5f;
    float energyAmount = 1;
    bool loseHunger = false, loseThirst = false, loseEnergy = false;
    bool gainHealth = false, gainHunger = false, gainThirst = false, gainEnergy = false;
    SkillButton* attackCooldownSprite = nullptr;
    SkillButton* attack2CooldownSprite = nullptr;
    SkillButton* attack3CooldownSprite = nullptr;
    SkillButton* roarCooldownSprite = nullptr;
    SkillButton* runCooldownSprite = nullptr;
    SkillButton* drinkCooldownSprite = nullptr;
    engine::GameObject* drinkButton = nullptr;
    engine::AudioClip* outOfEnergySound = nullptr;

    void Awake() override;
    // One physics step of the four needs.
    void StepNeeds();

    // ---- energy and the actions that spend it ----
    bool HasEnergy();
    void Attack(float coolTime);
    void Attack2(float coolTime);
    void Attack3(float coolTime);
    void Run(float coolTime);
    void DrinkWater(float coolTime);
    // The roar: the animals near the bear react to it.
    void MakeAllEnemiesReact(float coolTime);
    void ShowDrinkButton(bool doShow);
    void LoseEnergy();
    void StopLosingEnergy();
    void StartGainingEnergy();
    void PlayerOutOfEnergy();

    // ---- health ----
    void PlayerHit(int dmgAmount);
    void DamagePlayer(int dmgAmount);
    void GainHealth();
    void PlayerKilled();
    // Full health, hunger, thirst and energy (a level-up).
    void MaxOutStats();
    // Back to a fresh start's amounts (the restart after death).
    void RestartNeeds();

    // ---- hunger and thirst ----
    void GainHunger();
    void GainThirst();
    void StartLosingHunger();
    void StartLosingThirst();
    void StopGainingHunger();
    void StopGainingThirst();

    // ---- meals ----
    void EatTreat();
    void EatEnemy(engine::GameObject* enemyObject);

private:
    void StepNeed(bool& losing, bool& gaining, float& amount, engine::Slider& bar, float refill);
    void SpendOnAction(SkillButton* button, float coolTime, float drainTime);
};
