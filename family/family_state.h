#pragma once
// The bear's family as the game keeps it: the mate candidates and the bond,
// the two cubs, their levels and happiness, the treats in stock and the pack
// actions' readiness; and the family joining and leaving the bear's fights.
// One part of the game state, on the game manager's object.

#include <vector>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/ui/widgets.h"

class MateBehaviorController;
class SkillButton;
class ProximityEnemySpawner;

class FamilyState : public engine::ComponentOf<FamilyState> {
public:
    static const engine::ClassInfo& StaticInfo();

    SkillButton* familyHowlCooldownSprite = nullptr;
    SkillButton* familyTreatCooldownSprite = nullptr;
    SkillButton* familySleepCooldownSprite = nullptr;
    engine::TemplateRef breedParticles;
    engine::TemplateRef pup1Prefab, pup2Prefab;
    // The cubs are made in play and destroyed by an erase of the progress.
    engine::ObjectHandle pup1Animal;
    engine::ObjectHandle pup2Animal;
    engine::GameObject* pup1LockedPanel = nullptr;
    engine::GameObject* pup1AvailablePanel = nullptr;
    engine::GameObject* pup2LockedPanel = nullptr;
    engine::GameObject* pup2AvailablePanel = nullptr;
    engine::Slider* pup1HappinessSlider = nullptr;
    engine::Slider* pup2HappinessSlider = nullptr;
    engine::Label* pup1_levelLabel = nullptr;
    engine::Label* pup1_attackLabel = nullptr;
    engine::Label* pup2_levelLabel = nullptr;
    engine::Label* pup2_attackLabel = nullptr;
    int pup1CurExperience = 1, pup2CurExperience = 1;
    int pup1ExperienceToNextLevel = 1000, pup2ExperienceToNextLevel = 1000;
    int pup1CurrentLevel = 1, pup2CurrentLevel = 1;
    float pup1HappinessAmount = 0.8f, pup2HappinessAmount = 0.8f;
    bool pup1LoseHappiness = false, pup1GainHappiness = false, pup2LoseHappiness = false, pup2GainHappiness = false;
    bool hasPup1 = false, hasPup2 = false;
    int pup1UnlockLevel = 5;
    int pup2UnlockLevel = 15;
    std::vector<engine::TemplateRef> treatPrefabs;
    std::vector<int> treatCounts{0, 0, 0};
    std::vector<engine::Label*> treatCountLabels;
    engine::GameObject* bondButton = nullptr;
    std::vector<engine::GameObject*> mateAnimals;
    engine::GameObject* mateLockedPanel = nullptr;
    engine::Slider* mateHappinessSlider = nullptr;
    engine::Label* mate_levelLabel = nullptr;
    engine::Label* mate_attackLabel = nullptr;
    int mateCurExperience = 1;
    int mateExperienceToNextLevel = 1000;
    int mateCurrentLevel = 1;
    float mateHappinessAmount = 0.8f;
    bool mateLoseHappiness = false, mateGainHappiness = false;
    bool mateIsFollowing = false;
    bool mateIsBonded = false;
    engine::AudioClip* breedSound = nullptr;
    engine::AudioClip* treatSpawnSound = nullptr;
    int currentBondIndex = 0;
    bool canSpawnTreat = true, canPackHowl = true, canPackLove = true, canPackSleep = true;

    void Awake() override;

    // ---- bonding ----
    void FoundMate(engine::GameObject* foundMate);
    void LeftMate();
    void MakeBond();

    // ---- family commands (the family menu and the HUD) ----
    void SetMateIdle();
    void SetMateFollow();
    void SetMateSit();
    void SetPup1Idle();
    void SetPup1Follow();
    void SetPup1Sit();
    void SetPup2Idle();
    void SetPup2Follow();
    void SetPup2Sit();
    void SetFamilyFollow();
    void SetFamilyHome();
    // The family's step of the bear's entering the den.
    void EnteredDen();
    // The family menu's covers, as the den entry and the stats page lift them.
    void UncoverFamilyMenu();

    // ---- cubs ----
    void BreedPup1();
    void BreedPup2();

    // ---- pack actions ----
    void PackHowl();
    void PackLove();
    void PackSleep();
    void PackWakeUp();
    void CanPackHowlAgain();
    void CanPackLoveAgain();
    void CanPackSleepAgain();

    // ---- the family in the bear's fights ----
    void PrideAttack();
    void StopPrideAttack();

    // ---- experience and levels ----
    // The family's share of a gain the bear made.
    void ShareExperience(int expGain);
    void MateGainLevel();
    void Pup1GainLevel();
    void Pup2GainLevel();

    // ---- treats ----
    void GainTreat(int treatIndex);
    void SpawnTreat(int treatIndex);
    void FeedTreat1();
    void FeedTreat2();
    void FeedTreat3();
    void AllowTreatSpawn();

    // ---- happiness ----
    void MateGainHappiness();
    void MateStartLosingHappiness();
    void MateStopGainingHappiness();
    void Pup1GainHappiness();
    void Pup1StartLosingHappiness();
    void Pup1StopGainingHappiness();
    void Pup2GainHappiness();
    void Pup2StartLosingHappiness();
    void Pup2StopGainingHappiness();

    // The family as saved: the treats in stock, the bonded mate placed near
    // the bear (the other candidates at random spawn points) and the cubs
    // hatched near the den, without effects.
    void RestoreFromSave(engine::Vec3 bear, engine::Vec3 den, const std::vector<ProximityEnemySpawner*>& spawnPoints);
    // How many the family counts, the bear included.
    int FamilySize() const;

    // The family in its order: every bonded candidate, then cub 1, then cub 2
    // (reached only through cub 1).
    std::vector<MateBehaviorController*> FamilyMembers() const;
    // The candidates whose controller is bonded.
    std::vector<MateBehaviorController*> BondedMates() const;

private:
    // Every candidate, then each cub, in that order: the fights' call.
    void TellFamily(void (MateBehaviorController::*order)());
    void TellCub(const engine::ObjectHandle& cub, void (MateBehaviorController::*order)());
    void TellMates(void (MateBehaviorController::*order)());
    void BreedPup(bool& has, int& level, engine::TemplateRef prefab, engine::ObjectHandle& animal,
                  engine::GameObject* availablePanel, const char* hasKey, const char* levelKey);
    void StartPackCooldown(SkillButton* button, float seconds);
    void ShowTreatCount(int treatIndex);
    void GainHappiness(bool& lose, bool& gain, void (FamilyState::*startLosing)());
    void StopGainingHappiness(bool& gain, void (FamilyState::*startLosing)());
    // A family member's share of a gain, and its level-up.
    void ShareExperience(int expGain, int& experience, int toNext, int level, void (FamilyState::*gainLevel)(),
                         const char* experienceKey);
    void MemberGainLevel(int& level, int& experience, int& toNext, engine::GameObject* member, const char* levelKey,
                         const char* experienceKey);
};
