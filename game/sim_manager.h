#pragma once
// The game state of a play: level and experience, the survival needs, the
// family, the den and chests, the wildlife pools, day and night, the player's
// settings, and every HUD element that shows them. One per game scene; every
// other component reaches it through SimManager::instance.
//
// One header, several sources: start-up, the store, needs, levels, HUD and
// menus live in game/; day, night and rain in player/; pools and reactions in
// wildlife/; family, den, cave and chests in family/.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/collider.h"
#include "engine/component.h"
#include "engine/effects.h"
#include "engine/progress_store.h"
#include "engine/rating_prompt.h"
#include "engine/reflection.h"
#include "engine/ui/tweens.h"
#include "engine/ui/widgets.h"
#include "wildlife/wildlife_pools.h"

class PlayerController;
class Sky;
class HitDisplay;
class BearVitals;
class BearLevels;
class HudFeedback;
class SkillButton;
class ProximityEnemySpawner;
class MateBehaviorController;

using engine::AlphaTween;
using engine::AudioClip;
using engine::AudioSource;
using engine::Color;
using engine::FloatingText;
using engine::GameObject;
using engine::Label;
using engine::Light;
using engine::Material;
using engine::ParticleEffect;
using engine::PositionTween;
using engine::Routine;
using engine::ScaleTween;
using engine::Slider;
using engine::SphereCollider;
using engine::Sprite;
using engine::TemplateRef;
using engine::Texture;

class SimManager : public engine::ComponentOf<SimManager> {
public:
    static const engine::ClassInfo& StaticInfo();

    // One page of the animal-information tab.
    struct DinoInfo {
        static const engine::RecordInfo<DinoInfo>& Fields();
        std::string dinoName;
        std::string dinoPicName;
        float aggressionAmount = 1;
        float healthAmount = 1;
        float attackAmount = 1;
        float speedAmount = 1;
    };

    using Dinosaurs = WildlifePools::Dinosaurs;

    // One fur-colour button.
    struct UnlockableItem {
        static const engine::RecordInfo<UnlockableItem>& Fields();
        std::string name;
        int lockedUntilLevel = 0;
        GameObject* lockPanel = nullptr;
        Label* itemLabel = nullptr;
    };

    // Set as the first step of start-up and never cleared.
    static SimManager* instance;

    // ---- fields, in declaration order ----
    SkillButton* familyHowlCooldownSprite = nullptr;
    SkillButton* familyTreatCooldownSprite = nullptr;
    SkillButton* familySleepCooldownSprite = nullptr;
    GameObject* hudPanel = nullptr;
    GameObject* statsPanel = nullptr;
    Label* stats_levelLabel = nullptr;
    Label* stats_healthLabel = nullptr;
    Label* stats_hungerLabel = nullptr;
    Label* stats_thirstLabel = nullptr;
    Label* stats_energyLabel = nullptr;
    Label* stats_experienceLabel = nullptr;
    Label* stats_attackLabel = nullptr;
    Label* stats_dinosDefeatedLabel = nullptr;
    Label* stats_dinosEatenLabel = nullptr;
    Label* stats_eggsEatenLabel = nullptr;
    Label* stats_bonesFoundLabel = nullptr;
    Sprite* denMapIcon = nullptr;
    GameObject* infoPanel = nullptr;
    GameObject* info_survivalPanel = nullptr;
    GameObject* info_dinoInfoPanel = nullptr;
    GameObject* info_controlsPanel = nullptr;
    Sprite* info_DinoPictureSprite = nullptr;
    Label* info_DinoNameLabel = nullptr;
    Slider* info_AggressionSlider = nullptr;
    Slider* info_healthSlider = nullptr;
    Slider* info_attackSlider = nullptr;
    Slider* info_speedSlider = nullptr;
    GameObject* resetPromptPanel = nullptr;
    GameObject* settingsPanel = nullptr;
    std::vector<GameObject*> dualJoysticks;
    GameObject* singleJoystick = nullptr;
    std::vector<Sprite*> volumeSprites;
    int volumeLevel = 10;
    AudioClip* volumeUpSoundClip = nullptr;
    AudioClip* volumeDownSoundClip = nullptr;
    std::vector<DinoInfo> dinosaurInformationArray;
    int infoDinoIndex = 1;
    GameObject* playerSpawnPoint = nullptr;
    SphereCollider* enemySpawnCollider = nullptr;
    Material* playerMat = nullptr;
    std::vector<TemplateRef> fossilPrefabs;
    std::vector<GameObject*> fossilSpawnPoints;
    GameObject* denActions = nullptr;
    GameObject* outsideActions = nullptr;
    GameObject* denPanel = nullptr;
    GameObject* denCenterTransform = nullptr;
    bool denIsDiscovered = false;
    bool isInDen = false;
    TemplateRef breedParticles;
    TemplateRef pup1Prefab, pup2Prefab;
    GameObject* pup1Animal = nullptr;
    GameObject* pup2Animal = nullptr;
    GameObject* pup1LockedPanel = nullptr;
    GameObject* pup1AvailablePanel = nullptr;
    GameObject* pup2LockedPanel = nullptr;
    GameObject* pup2AvailablePanel = nullptr;
    Slider* pup1HappinessSlider = nullptr;
    Slider* pup2HappinessSlider = nullptr;
    Label* pup1_levelLabel = nullptr;
    Label* pup1_attackLabel = nullptr;
    Label* pup2_levelLabel = nullptr;
    Label* pup2_attackLabel = nullptr;
    int pup1CurExperience = 1, pup2CurExperience = 1;
    int pup1ExperienceToNextLevel = 1000, pup2ExperienceToNextLevel = 1000;
    int pup1CurrentLevel = 1, pup2CurrentLevel = 1;
    float pup1HappinessAmount = 0.8f, pup2HappinessAmount = 0.8f;
    bool pup1LoseHappiness = false, pup1GainHappiness = false, pup2LoseHappiness = false, pup2GainHappiness = false;
    bool hasPup1 = false, hasPup2 = false;
    int pup1UnlockLevel = 5;
    int pup2UnlockLevel = 15;
    std::vector<TemplateRef> treatPrefabs;
    std::vector<int> treatCounts{0, 0, 0};
    std::vector<Label*> treatCountLabels;
    GameObject* bondButton = nullptr;
    std::vector<GameObject*> mateAnimals;
    GameObject* mateLockedPanel = nullptr;
    Slider* mateHappinessSlider = nullptr;
    Label* mate_levelLabel = nullptr;
    Label* mate_attackLabel = nullptr;
    int mateCurExperience = 1;
    int mateExperienceToNextLevel = 1000;
    int mateCurrentLevel = 1;
    float mateHappinessAmount = 0.8f;
    bool mateLoseHappiness = false, mateGainHappiness = false;
    bool mateIsFollowing = false;
    bool mateIsBonded = false;
    AudioClip* collectedFossilSound = nullptr;
    AudioClip* uiClickSound = nullptr;
    AudioClip* uiClickSound2 = nullptr;
    AudioClip* breedSound = nullptr;
    AudioClip* treatSpawnSound = nullptr;
    engine::RatingPrompt* myQuilloHandler = nullptr;
    GameObject* altAnimalColorsPanel = nullptr;
    std::vector<UnlockableItem> colorUnlockables;
    std::vector<Texture*> altAnimalColors;
    std::vector<Sprite*> treasureChestSprites;
    std::vector<bool> chestsFound = std::vector<bool>(8, false);
    std::vector<std::string> animalFacts{
        "Bears hibernate in the winter. Hibernation is a deep sleep that typically lasts 5-7 months!",
        "Bears are omnivores and their diet can range from berries and grasses to elk and fish!",
        "There are only an estimated 1,800 Grizzly Bears left in all fo North America!",
        "Despite their massive size, bears are very fast runners and climbers!",
        "Bear cubs will stay with their mother for 2-3 years after being born!",
        "The Grizzly Bear subspecies is considered to be threatened due to habitat loss!",
        "When hibernating, bears only need to breathe once every 45 seconds!",
        "Kodiak Bears are the largest bears and males can weigh over 1,500 pounds!",
    };
    GameObject* animalFactPanel = nullptr;
    ScaleTween* animalFactPanelTweenScale = nullptr;
    Label* animalFactLabel = nullptr;
    Label* animalFactPanelTitle = nullptr;
    AudioClip* showFactSoundClip = nullptr;
    int currentBondIndex = 0;
    bool canSpawnTreat = true, canPackHowl = true, canPackLove = true, canPackSleep = true;
    bool initSet = true;

    // ---- engine hooks ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // ---- the parts that own the state ----
    Sky& sky() const;
    WildlifePools& pools() const;
    HitDisplay& hits() const;
    BearVitals& vitals() const;
    BearLevels& levels() const;
    HudFeedback& hud() const;

    // ---- accessors ----
    GameObject* GetDenCenter() const { return denCenterTransform; }

    // ---- saved progress (erase prompt) ----
    void PromptForReset();
    void ResetData();
    void CancelReset();

    // ---- survival needs and health ----
    void ResetGame();

    // ---- experience and levels ----
    void MateGainLevel();
    void Pup1GainLevel();
    void Pup2GainLevel();

    // ---- menus and settings ----
    void ToggleHUDPanel();
    void DeactivateAllPanels();
    void ShowStatsPanel();
    void UpdateStatsPanel();
    void SetDualJoysticks();
    void SetSingleJoysticks();
    void TurnShadowsOn();
    void TurnShadowsOff();
    void TurnBloodOn();
    void TurnBloodOff();
    void SetQualityLow();
    void SetQualityMedium();
    void SetQualityHigh();
    void SetColor1();

    // ---- HUD feedback ----
    void UpdateTargetEnemy(GameObject* newTarget, const std::string& targetName, float targetHealth);
    void LoseTarget();
    void ShowMapPanel();


    // ---- wildlife pools ----
    void PrideAttack();
    void StopPrideAttack();

    // ---- treats ----
    void GainTreat(int treatIndex);

    // ---- family happiness ----
    void MateGainHappiness();
    void MateStartLosingHappiness();
    void MateStopGainingHappiness();
    void Pup1GainHappiness();
    void Pup1StartLosingHappiness();
    void Pup1StopGainingHappiness();
    void Pup2GainHappiness();
    void Pup2StartLosingHappiness();
    void Pup2StopGainingHappiness();

    // ---- den, cave, fossils ----
    Routine SpawnFossils();
    void EnteredDen();
    void ExitDen();
    void EnteredCave();
    void ExitCave();
    void ShowInsideMenus();
    void ShowOutsideMenus();
    void CollectFossil(GameObject* fossilObj);
    void OpenChest0();
    void OpenChest1();
    void OpenChest2();
    void OpenChest3();
    void OpenChest4();
    void OpenChest5();
    void OpenChest6();
    void OpenChest7();
    void OpenChest(int chestIndex);
    void ShowAnimalFact(int factIndex);
    void CloseFactPanel();
    void ShowFossilPanel();

private:
    // The mate, then each cub, in that order.
    void TellFamily(void (MateBehaviorController::*order)());
    void ListenToThePlay();
    // The family's share of a gain the bear made.
    void ShareExperience(int expGain);

    void GainHappiness(bool& lose, bool& gain, void (SimManager::*startLosing)());
    void StopGainingHappiness(bool& gain, void (SimManager::*startLosing)());
    void ApplyFurColor(int colorIndex);
    void ApplyQuality(float fogEnd, float farClip, float spawnRadius, int qualityLevel, int storedValue);
    // A family member's share of a gain, and its level-up.
    void ShareExperience(int expGain, int& experience, int toNext, int level, void (SimManager::*gainLevel)(),
                         const char* experienceKey);
    void MemberGainLevel(int& level, int& experience, int& toNext, GameObject* member, const char* levelKey);
    engine::ProgressStore& store() const;
};


