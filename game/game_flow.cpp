// How a play goes: start-up, the back key, the restart after a death and the
// start over after an erase.

#include "game/game_flow.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/scene.h"
#include "family/mate_aggressive_script.h"
#include "family/mate_behavior_controller.h"
#include "game/menus.h"
#include "player/player_controller.h"
#include "player/player_events.h"
#include "scenery/ui_sound.h"
#include "wildlife/proximity_enemy_spawner.h"


void GameFlow::StartUp() {
    engine::ProgressStore& saved = store();
    engine::Random& random = scene().random();

    // The animals learn whom they fight.
    pools().bear = vitals().curPlayer ? &vitals().curPlayer->gameObject() : nullptr;

    hud().FindLabelTweens();

    // The saved level and experience.
    if (saved.HasKey("curLevel")) {
        // Only 1 to 50 is ever saved; anything else is a damaged value, read
        // as the nearest level rather than a bear that cannot be hurt.
        int stored = saved.GetInt("curLevel");
        levels().curLevel = std::clamp(stored, 1, 50);
        if (levels().curLevel != stored)
            engine::log::Warning("saved level " + std::to_string(stored) + " is out of range; using " +
                                 std::to_string(levels().curLevel));
    }
    levels().curExperience = saved.GetInt("curExperience");

    // Health and the next threshold for that level.
    vitals().maxHealth = vitals().curHealth = MaxHealthForLevel(levels().curLevel);
    levels().experienceToNextLevel = ExperienceForLevel(levels().curLevel);

    // The needs: the amounts are not saved, so every start has full health and energy
    // and half hunger and thirst.
    vitals().healthSlider->value = vitals().healthAmount;
    vitals().hungerSlider->value = vitals().hungerAmount;
    vitals().Invoke(&BearVitals::StartLosingHunger, vitals().loseDelay);
    vitals().thirstSlider->value = vitals().thirstAmount;
    vitals().Invoke(&BearVitals::StartLosingThirst, vitals().loseDelay);
    vitals().energySlider->value = vitals().energyAmount;

    // The bear grows into its level.
    vitals().curPlayer->attackDamage = AttackDamageForLevel(levels().curLevel);
    vitals().curPlayer->SetSize(levels().curLevel);

    // The saved fur.
    menus().ApplyFurColor(saved.GetInt("colorIndex"));

    // The animals and the fossils still to be found are placed over the first frames.
    pools().StartCoroutine(&WildlifePools::SpawnEnemyPool);
    chests().StartCoroutine(&FossilChests::SpawnFossils);

    // A bear that has found its den wakes in it.
    if (saved.HasKey("DenFound")) den().denIsDiscovered = true;
    engine::Transform& bear = vitals().curPlayer->transform();
    if (den().denIsDiscovered) {
        bear.SetPosition(den().denCenterTransform->transform.position());
        bear.SetEulerAngles({0, 90, 0});
        den().denActions->SetActive(true);
        den().outsideActions->SetActive(false);
        den().isInDen = true;
        den().denMapIcon->spriteName = "houseIcon";
    }

    // The treats in stock, the bonded mate and the cubs come back.
    family().RestoreFromSave(bear.position(), den().denCenterTransform->transform.position(), pools().enemySpawnPoints);

    // Only the bite unlocks by level.
    if (levels().curLevel >= 10) levels().UnlockAttack2();

    // Rain, one start in four.
    if (random.Range(0, 4) == 0) sky().StartRaining();

    // Always daytime at the start.
    sky().InstantDaytime();

    // The saved settings: stick layout, shadows, blood, quality.
    if (saved.GetInt("ControlSettings") == 1) menus().SetDualJoysticks();
    else menus().SetSingleJoysticks();

    if (saved.GetInt("ActivateShadows") == 1) sky().gameDirLight->shadows = engine::LightShadows::Soft;

    if (saved.GetInt("ActivateBlood") == 1) hits().isBloodOn = true;

    // Medium (0) or nothing stored keeps the scene's own quality settings.
    int quality = saved.GetInt("GameQuality");
    if (quality == -1) menus().SetQualityLow();
    else if (quality == 1) menus().SetQualityHigh();

    // The HUD shows it all.
    levels().UpdateExperienceDisplay();
    menus().UpdateStatsPanel();
}

void GameFlow::Step() {
    // On the phone this is the system back key.
    if (scene().input().GetKeyDown(engine::Key::Escape)) scene().app().Quit();
    menus().UpdateStatsPanel();
}

void GameFlow::ResetGame() {
    engine::Transform& bear = vitals().curPlayer->transform();
    engine::Random& random = scene().random();

    // Back at the den once it is found, else at the spawn point.
    if (den().denIsDiscovered) {
        bear.SetPosition(den().denCenterTransform->transform.position());
        bear.SetEulerAngles({0, 90, 0});
    } else {
        bear.SetPosition(playerSpawnPoint->transform.position());
    }
    // The bear stands up again; the fight it died in is over.
    vitals().curPlayer->ResetState();
    hud().LoseTarget();
    family().StopPrideAttack();
    // Fresh needs, shown at once.
    vitals().RestartNeeds();
    menus().UpdateStatsPanel();
    // The family gathers around the bear again.
    engine::Vec3 b = bear.position();
    auto nearBear = [&] {
        return engine::Vec3{random.Range(b.x - 4, b.x + 4), b.y, random.Range(b.z - 4, b.z + 4)};
    };
    FamilyState& kin = family();
    if (kin.mateIsBonded) {
        for (engine::GameObject* candidate : kin.mateAnimals) {
            auto* controller = candidate->GetComponent<MateBehaviorController>();
            if (!controller || !controller->isBonded) continue;
            candidate->transform.SetPosition(nearBear());
            controller->SetDenMode(false);
        }
    }
    if (kin.hasPup1 && kin.pup1Animal) kin.pup1Animal->transform.SetPosition(nearBear());
    if (kin.hasPup2 && kin.pup2Animal) kin.pup2Animal->transform.SetPosition(nearBear());
    // The animals out there calm down and wander again.
    pools().ResetDinosaurs();
}

void GameFlow::ResetData() {
    // The prompt closes and every saved value goes but the first fur, in one
    // change, so a kill in between cannot leave half a reset.
    menus().resetPromptPanel->SetActive(false);
    store().ReplaceAll({{"colorIndex", 0}});
    // The bear is back at level 1.
    levels().curExperience = 0;
    levels().experienceToNextLevel = 1000;
    levels().curLevel = 1;
    vitals().maxHealth = 100;
    levels().UpdateExperienceDisplay();
    vitals().curPlayer->attackDamage = AttackDamageForLevel(1);
    vitals().curPlayer->SetSize(1);
    PlayUiSound(*this, sounds().uiClickSound);
    // The same death and restart as in play; the restart comes 4.5 s later,
    // after the den flag below is cleared, so the bear restarts at its spawn.
    vitals().PlayerKilled();
    // Every candidate is unbonded and sent to a random spawn point.
    FamilyState& kin = family();
    engine::Random& random = scene().random();
    for (engine::GameObject* candidate : kin.mateAnimals) {
        if (auto* controller = candidate->GetComponent<MateBehaviorController>()) controller->ResetMate();
        if (pools().enemySpawnPoints.empty()) continue;
        int k = random.Range(0, static_cast<int>(pools().enemySpawnPoints.size()));
        candidate->transform.SetPosition(pools().enemySpawnPoints[static_cast<size_t>(k)]->transform().position());
    }
    kin.mateIsFollowing = false;
    kin.mateIsBonded = false;
    den().denIsDiscovered = false;
    den().denMapIcon->spriteName = "hiddenObject";
    // The first fur: the only key left after the wipe.
    menus().SetColor1();
    // The family's pages lock again, the cubs are gone, the bite locks.
    kin.mateLockedPanel->SetActive(true);
    if (kin.hasPup1) {
        scene().Destroy(kin.pup1Animal.get());
        kin.pup1Animal = nullptr;
        kin.hasPup1 = false;
        kin.pup1LockedPanel->SetActive(true);
        kin.pup1AvailablePanel->SetActive(true);
    }
    if (kin.hasPup2) {
        scene().Destroy(kin.pup2Animal.get());
        kin.pup2Animal = nullptr;
        kin.hasPup2 = false;
        kin.pup2LockedPanel->SetActive(true);
        kin.pup2AvailablePanel->SetActive(true);
    }
    levels().lockedAttack2Button->SetActive(true);
}

const engine::ClassInfo& GameFlow::StaticInfo() {
    using G = GameFlow;
    static const engine::ClassInfo info = engine::ClassBuilder<G>("GameFlow")
                                              .field("playerSpawnPoint", &G::playerSpawnPoint)
                                              .field("myQuilloHandler", &G::myQuilloHandler)
                                              .method("ResetGame", &G::ResetGame)
                                              .method("ResetData", &G::ResetData)
                                              .build();
    return info;
}

void GameFlow::Awake() {
    scene().parts().Provide(this);
    scene().events().Listen<BearDied>(this, [this](const BearDied&) { Invoke(&GameFlow::ResetGame, 4.5f); });
}
