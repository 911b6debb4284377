// Start-up of a play and the per-frame step of the game state.

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/scene.h"
#include "family/mate_aggressive_script.h"
#include "family/mate_behavior_controller.h"
#include "game/sim_manager.h"
#include "player/bear_vitals.h"
#include "player/bear_levels.h"
#include "player/hud_feedback.h"
#include "wildlife/hit_display.h"
#include "scenery/sky.h"
#include "player/player_controller.h"
#include "wildlife/proximity_enemy_spawner.h"

namespace {

// Draws x and z independently, so the area is a square and not a circle, and the height is kept.
// Around (10, 2, -3) with radius 4, x falls in 6 to 14, z in -7 to 1, and y stays 2.
engine::Vec3 Scatter(engine::Random& random, engine::Vec3 around, float radius) {
    float x = random.Range(around.x - radius, around.x + radius);
    float z = random.Range(around.z - radius, around.z + radius);
    return {x, around.y, z};
}

}  // namespace

// Restores a play in numbered steps whose order matters: the level comes before the values derived
// from it, the bear is placed before its mate is scattered around it, and the displays are
// refreshed last, once the state they show is loaded.
void SimManager::Start() {
    engine::ProgressStore& saved = store();
    engine::Random& random = scene().random();

    // 1
    instance = this;
    ListenToThePlay();
    // Set before step 8 starts SpawnEnemyPool.
    pools().bear = vitals().curPlayer ? &vitals().curPlayer->gameObject() : nullptr;

    // 2
    hud().FindLabelTweens();

    // 3
    if (saved.HasKey("curLevel")) {
        // Only 1 to 50 is ever saved; anything else is a damaged value, read
        // as the nearest level rather than a bear that cannot be hurt.
        int stored = saved.GetInt("curLevel");
        // A stored 0 becomes 1 and a stored 73 becomes 50. Without the key this block is skipped
        // and curLevel keeps the value it already had.
        levels().curLevel = std::clamp(stored, 1, 50);
        if (levels().curLevel != stored)
            engine::log::Warning("saved level " + std::to_string(stored) + " is out of range; using " +
                                 std::to_string(levels().curLevel));
    }
    levels().curExperience = saved.GetInt("curExperience");

    // 4
    vitals().maxHealth = vitals().curHealth = MaxHealthForLevel(levels().curLevel);
    // The threshold is worked out from the clamped level and not loaded, so the two cannot
    // disagree.
    levels().experienceToNextLevel = ExperienceForLevel(levels().curLevel);

    // 5: the amounts are not saved, so every start has full health and energy
    // and half hunger and thirst.
    vitals().healthSlider->value = vitals().healthAmount;
    vitals().hungerSlider->value = vitals().hungerAmount;
    vitals().Invoke(&BearVitals::StartLosingHunger, vitals().loseDelay);
    vitals().thirstSlider->value = vitals().thirstAmount;
    vitals().Invoke(&BearVitals::StartLosingThirst, vitals().loseDelay);
    vitals().energySlider->value = vitals().energyAmount;

    // 6
    vitals().curPlayer->attackDamage = AttackDamageForLevel(levels().curLevel);
    vitals().curPlayer->SetSize(levels().curLevel);

    // 7
    ApplyFurColor(saved.GetInt("colorIndex"));

    // 8
    pools().StartCoroutine(&WildlifePools::SpawnEnemyPool);
    StartCoroutine(&SimManager::SpawnFossils);

    // 9
    if (saved.HasKey("DenFound")) denIsDiscovered = true;
    engine::Transform& bear = vitals().curPlayer->transform();
    // The flag may also be true already, since the saved key only ever sets it and never clears
    // it.
    if (denIsDiscovered) {
        bear.SetPosition(denCenterTransform->transform.position());
        bear.SetEulerAngles({0, 90, 0});
        denActions->SetActive(true);
        outsideActions->SetActive(false);
        isInDen = true;
        denMapIcon->spriteName = "houseIcon";
    }

    // 10
    for (size_t i = 0; i < treatCounts.size(); ++i) {
        treatCounts[i] = saved.GetInt("TreatCount" + std::to_string(i));
        // There may be fewer labels than counts; the surplus counts are still loaded. A stored 3
        // is shown as "3x".
        if (i < treatCountLabels.size()) treatCountLabels[i]->text = std::to_string(treatCounts[i]) + "x";
    }

    // 11
    engine::Vec3 p = bear.position();
    // With no spawn points the candidate stays where the scene put it. Draws are independent, so
    // two candidates can land on the same point.
    auto atRandomSpawnPoint = [&](GameObject* candidate) {
        if (pools().enemySpawnPoints.empty()) return;
        int k = random.Range(0, static_cast<int>(pools().enemySpawnPoints.size()));
        candidate->transform.SetPosition(pools().enemySpawnPoints[static_cast<size_t>(k)]->transform().position());
    };
    if (saved.HasKey("HasMate")) {
        mateCurrentLevel = std::clamp(saved.GetInt("mateCurrentLevel"), 1, 50);
        mateCurExperience = saved.GetInt("mateCurExperience");
        mateExperienceToNextLevel = ExperienceForLevel(mateCurrentLevel);
        for (size_t i = 0; i < mateAnimals.size(); ++i) {
            GameObject* candidate = mateAnimals[i];
            // The keys are "Mate0", "Mate1" and so on; the value 1 marks a bonded animal.
            if (saved.GetInt("Mate" + std::to_string(i)) == 1) {
                // The position p was read after step 9, so a mate appears beside the bear in the
                // den if the bear was moved there.
                candidate->transform.SetPosition(Scatter(random, p, 4));
                if (auto* c = candidate->GetComponent<MateBehaviorController>()) c->SetBondedMode(true);
                if (auto* f = candidate->GetComponent<MateAggressiveScript>()) f->UpdateStatsForLevel(mateCurrentLevel);
            } else {
                atRandomSpawnPoint(candidate);
            }
        }
        mateIsBonded = true;
        Invoke(&SimManager::MateStartLosingHappiness, vitals().loseDelay);
    } else {
        for (GameObject* candidate : mateAnimals) atRandomSpawnPoint(candidate);
    }

    // 12 and 13: the cubs come back as they were, levels unclamped.
    struct Cub {
        const char* hasKey;
        TemplateRef prefab;
        // The reference members make the loop write straight into SimManager's own fields, so both
        // cubs share one body of code.
        GameObject*& animal;
        const char* levelKey;
        const char* experienceKey;
        int& level;
        int& experience;
        int& toNext;
        bool& has;
        void (SimManager::*startLosingHappiness)();
    };
    Cub cubs[] = {
        {"HasPup1", pup1Prefab, pup1Animal, "pup1CurrentLevel", "pup1CurExperience", pup1CurrentLevel, pup1CurExperience,
         pup1ExperienceToNextLevel, hasPup1, &SimManager::Pup1StartLosingHappiness},
        {"HasPup2", pup2Prefab, pup2Animal, "pup2CurrentLevel", "pup2CurExperience", pup2CurrentLevel, pup2CurExperience,
         pup2ExperienceToNextLevel, hasPup2, &SimManager::Pup2StartLosingHappiness},
    };
    for (Cub& cub : cubs) {
        // A cub without its key is passed over, and its fields keep their values.
        if (!saved.HasKey(cub.hasKey)) continue;
        // Cubs are scattered around the den's centre, wherever the bear is.
        engine::Vec3 d = denCenterTransform->transform.position();
        cub.animal = scene().Instantiate(cub.prefab, Scatter(random, d, 4), engine::Quat::Identity());
        cub.level = saved.GetInt(cub.levelKey);
        cub.experience = saved.GetInt(cub.experienceKey);
        cub.toNext = ExperienceForLevel(cub.level);
        if (cub.animal) {
            if (auto* c = cub.animal->GetComponent<MateBehaviorController>()) c->HatchEgg(false);
            if (auto* f = cub.animal->GetComponent<MateAggressiveScript>()) f->UpdateStatsForLevel(cub.level);
        }
        cub.has = true;
        Invoke(cub.startLosingHappiness, vitals().loseDelay);
    }

    // 14: only the bite unlocks by level.
    if (levels().curLevel >= 10) levels().UnlockAttack2();

    // 15
    if (random.Range(0, 4) == 0) sky().StartRaining();

    // 16
    sky().InstantDaytime();

    // 17
    if (saved.GetInt("ControlSettings") == 1) SetDualJoysticks();
    else SetSingleJoysticks();

    // 18
    if (saved.GetInt("ActivateShadows") == 1) sky().gameDirLight->shadows = engine::LightShadows::Soft;

    // 19
    if (saved.GetInt("ActivateBlood") == 1) hits().isBloodOn = true;

    // 20: medium (0) or nothing stored keeps the scene's own settings.
    int quality = saved.GetInt("GameQuality");
    if (quality == -1) SetQualityLow();
    else if (quality == 1) SetQualityHigh();

    // 21
    levels().UpdateExperienceDisplay();
    UpdateStatsPanel();
}

void SimManager::Update() {
    // On the phone this is the system back key.
    if (scene().input().GetKeyDown(engine::Key::Escape)) scene().app().Quit();
    // Refreshed on each Update, so code that changes a shown value need not refresh the page
    // itself.
    UpdateStatsPanel();
}

void SimManager::ApplyFurColor(int colorIndex) {
    // The empty list is ruled out first, which makes index 0 valid as the fallback below.
    if (!playerMat || altAnimalColors.empty()) return;
    // With eight textures, 0 to 7 pass; -1 and 8 both become 0.
    if (colorIndex < 0 || colorIndex >= static_cast<int>(altAnimalColors.size())) {
        // Only 0 to 7 are ever written; anything else is a damaged value, and the
        // first fur is the safe reading of it.
        engine::log::Warning("saved fur colour " + std::to_string(colorIndex) + " is unknown; using the first");
        colorIndex = 0;
    }
    playerMat->mainTexture = altAnimalColors[static_cast<size_t>(colorIndex)];
}
