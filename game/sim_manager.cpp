#include "game/sim_manager.h"

#include <cmath>
#include <cstdint>

#include "engine/scene.h"
#include "scenery/sky.h"
#include "wildlife/hit_display.h"
#include "wildlife/wildlife_events.h"
#include "player/player_controller.h"
#include "player/skill_button.h"
#include "wildlife/proximity_enemy_spawner.h"

SimManager* SimManager::instance = nullptr;

const engine::RecordInfo<SimManager::DinoInfo>& SimManager::DinoInfo::Fields() {
    using D = DinoInfo;
    static const auto info = engine::RecordInfo<D>{}
                                 .field("dinoName", &D::dinoName)
                                 .field("dinoPicName", &D::dinoPicName)
                                 .field("aggressionAmount", &D::aggressionAmount)
                                 .field("healthAmount", &D::healthAmount)
                                 .field("attackAmount", &D::attackAmount)
                                 .field("speedAmount", &D::speedAmount);
    return info;
}

const engine::RecordInfo<SimManager::UnlockableItem>& SimManager::UnlockableItem::Fields() {
    using U = UnlockableItem;
    static const auto info = engine::RecordInfo<U>{}
                                 .field("name", &U::name)
                                 .field("lockedUntilLevel", &U::lockedUntilLevel)
                                 .field("lockPanel", &U::lockPanel)
                                 .field("itemLabel", &U::itemLabel);
    return info;
}

const engine::ClassInfo& SimManager::StaticInfo() {
    using S = SimManager;
    // The game state starts before every component that reads it.
    static const engine::ClassInfo info = engine::ClassBuilder<S>("SimManager")
        .startOrder(-100)
        .companion<Sky>()
        .companion<WildlifePools>()
        .companion<HitDisplay>()
        // Start-up takes the label tweens from their labels; the target and the
        // cubs arrive in play.
        .referencesRequired({"curTarget", "pup1Animal", "pup2Animal", "announcementLabelAlphaTween",
                             "announcementLabelPositionTween", "experienceGainLabelAlphaTween",
                             "experienceGainLabelPositionTween"})
        .field("allGUIObjects", &S::sky, &Sky::allGUIObjects)
        .field("experienceSlider", &S::experienceSlider)
        .field("experienceLabel", &S::experienceLabel)
        .field("healthPanel", &S::healthPanel)
        .field("energyPanel", &S::energyPanel)
        .field("healthSlider", &S::healthSlider)
        .field("hungerSlider", &S::hungerSlider)
        .field("thirstSlider", &S::thirstSlider)
        .field("energySlider", &S::energySlider)
        .field("curExperience", &S::curExperience)
        .field("experienceToNextLevel", &S::experienceToNextLevel)
        .field("curLevel", &S::curLevel)
        .field("maxHealth", &S::maxHealth)
        .field("curHealth", &S::curHealth)
        .field("loseDelay", &S::loseDelay)
        .field("loseSpeed", &S::loseSpeed)
        .field("gainSpeed", &S::gainSpeed)
        .field("healthAmount", &S::healthAmount)
        .field("hungerAmount", &S::hungerAmount)
        .field("thirstAmount", &S::thirstAmount)
        .field("energyAmount", &S::energyAmount)
        .field("loseHunger", &S::loseHunger)
        .field("loseThirst", &S::loseThirst)
        .field("loseEnergy", &S::loseEnergy)
        .field("gainHealth", &S::gainHealth)
        .field("gainHunger", &S::gainHunger)
        .field("gainThirst", &S::gainThirst)
        .field("gainEnergy", &S::gainEnergy)
        .field("attackCooldownSprite", &S::attackCooldownSprite)
        .field("attack2CooldownSprite", &S::attack2CooldownSprite)
        .field("attack3CooldownSprite", &S::attack3CooldownSprite)
        .field("roarCooldownSprite", &S::roarCooldownSprite)
        .field("runCooldownSprite", &S::runCooldownSprite)
        .field("drinkCooldownSprite", &S::drinkCooldownSprite)
        .field("familyHowlCooldownSprite", &S::familyHowlCooldownSprite)
        .field("familyTreatCooldownSprite", &S::familyTreatCooldownSprite)
        .field("familySleepCooldownSprite", &S::familySleepCooldownSprite)
        .field("drinkButton", &S::drinkButton)
        .field("targetPanel", &S::targetPanel)
        .field("targetPicSprite", &S::targetPicSprite)
        .field("targetNameLabel", &S::targetNameLabel)
        .field("targetHealthSlider", &S::targetHealthSlider)
        .field("curTarget", &S::curTarget)
        .field("flashSpriteTween", &S::flashSpriteTween)
        .field("damageSpriteTween", &S::damageSpriteTween)
        .field("hudPanel", &S::hudPanel)
        .field("statsPanel", &S::statsPanel)
        .field("stats_levelLabel", &S::stats_levelLabel)
        .field("stats_healthLabel", &S::stats_healthLabel)
        .field("stats_hungerLabel", &S::stats_hungerLabel)
        .field("stats_thirstLabel", &S::stats_thirstLabel)
        .field("stats_energyLabel", &S::stats_energyLabel)
        .field("stats_experienceLabel", &S::stats_experienceLabel)
        .field("stats_attackLabel", &S::stats_attackLabel)
        .field("stats_dinosDefeatedLabel", &S::stats_dinosDefeatedLabel)
        .field("stats_dinosEatenLabel", &S::stats_dinosEatenLabel)
        .field("stats_eggsEatenLabel", &S::stats_eggsEatenLabel)
        .field("stats_bonesFoundLabel", &S::stats_bonesFoundLabel)
        .field("mapPanel", &S::mapPanel)
        .field("map_PlayerIconTransform", &S::map_PlayerIconTransform)
        .field("map_MateIconTransform", &S::map_MateIconTransform)
        .field("denMapIcon", &S::denMapIcon)
        .field("infoPanel", &S::infoPanel)
        .field("info_survivalPanel", &S::info_survivalPanel)
        .field("info_dinoInfoPanel", &S::info_dinoInfoPanel)
        .field("info_controlsPanel", &S::info_controlsPanel)
        .field("info_DinoPictureSprite", &S::info_DinoPictureSprite)
        .field("info_DinoNameLabel", &S::info_DinoNameLabel)
        .field("info_AggressionSlider", &S::info_AggressionSlider)
        .field("info_healthSlider", &S::info_healthSlider)
        .field("info_attackSlider", &S::info_attackSlider)
        .field("info_speedSlider", &S::info_speedSlider)
        .field("resetPromptPanel", &S::resetPromptPanel)
        .field("settingsPanel", &S::settingsPanel)
        .field("dualJoysticks", &S::dualJoysticks)
        .field("singleJoystick", &S::singleJoystick)
        .field("volumeSprites", &S::volumeSprites)
        .field("volumeLevel", &S::volumeLevel)
        .field("volumeUpSoundClip", &S::volumeUpSoundClip)
        .field("volumeDownSoundClip", &S::volumeDownSoundClip)
        .field("dinosaurInformationArray", &S::dinosaurInformationArray)
        .field("infoDinoIndex", &S::infoDinoIndex)
        .field("playerSpawnPoint", &S::playerSpawnPoint)
        .field("curPlayer", &S::curPlayer)
        .field("enemySpawnCollider", &S::enemySpawnCollider)
        .field("playerMat", &S::playerMat)
        .field("rainParticles", &S::sky, &Sky::rainParticles)
        .field("isRaining", &S::sky, &Sky::isRaining)
        .field("dinoPoolHolder", &S::pools, &WildlifePools::dinoPoolHolder)
        .field("enemyDinosaurList", &S::pools, &WildlifePools::enemyDinosaurList)
        .field("snackFishList", &S::pools, &WildlifePools::snackFishList)
        .field("fishSpawnPointHolder", &S::pools, &WildlifePools::fishSpawnPointHolder)
        .field("enemySpawnPointHolder", &S::pools, &WildlifePools::enemySpawnPointHolder)
        .field("enemySpawnPoints", &S::pools, &WildlifePools::enemySpawnPoints)
        .field("allEnemiesList", &S::pools, &WildlifePools::allEnemiesList)
        .field("fossilPrefabs", &S::fossilPrefabs)
        .field("fossilSpawnPoints", &S::fossilSpawnPoints)
        .field("announcementLabel", &S::announcementLabel)
        .field("announcementLabelAlphaTween", &S::announcementLabelAlphaTween)
        .field("announcementLabelPositionTween", &S::announcementLabelPositionTween)
        .field("experienceGainLabel", &S::experienceGainLabel)
        .field("experienceGainLabelAlphaTween", &S::experienceGainLabelAlphaTween)
        .field("experienceGainLabelPositionTween", &S::experienceGainLabelPositionTween)
        .field("denActions", &S::denActions)
        .field("outsideActions", &S::outsideActions)
        .field("denPanel", &S::denPanel)
        .field("denCenterTransform", &S::denCenterTransform)
        .field("denIsDiscovered", &S::denIsDiscovered)
        .field("isInDen", &S::isInDen)
        .field("breedParticles", &S::breedParticles)
        .field("pup1Prefab", &S::pup1Prefab)
        .field("pup2Prefab", &S::pup2Prefab)
        .field("pup1Animal", &S::pup1Animal)
        .field("pup2Animal", &S::pup2Animal)
        .field("pup1LockedPanel", &S::pup1LockedPanel)
        .field("pup1AvailablePanel", &S::pup1AvailablePanel)
        .field("pup2LockedPanel", &S::pup2LockedPanel)
        .field("pup2AvailablePanel", &S::pup2AvailablePanel)
        .field("pup1HappinessSlider", &S::pup1HappinessSlider)
        .field("pup2HappinessSlider", &S::pup2HappinessSlider)
        .field("pup1_levelLabel", &S::pup1_levelLabel)
        .field("pup1_attackLabel", &S::pup1_attackLabel)
        .field("pup2_levelLabel", &S::pup2_levelLabel)
        .field("pup2_attackLabel", &S::pup2_attackLabel)
        .field("pup1CurExperience", &S::pup1CurExperience)
        .field("pup2CurExperience", &S::pup2CurExperience)
        .field("pup1ExperienceToNextLevel", &S::pup1ExperienceToNextLevel)
        .field("pup2ExperienceToNextLevel", &S::pup2ExperienceToNextLevel)
        .field("pup1CurrentLevel", &S::pup1CurrentLevel)
        .field("pup2CurrentLevel", &S::pup2CurrentLevel)
        .field("pup1HappinessAmount", &S::pup1HappinessAmount)
        .field("pup2HappinessAmount", &S::pup2HappinessAmount)
        .field("pup1LoseHappiness", &S::pup1LoseHappiness)
        .field("pup1GainHappiness", &S::pup1GainHappiness)
        .field("pup2LoseHappiness", &S::pup2LoseHappiness)
        .field("pup2GainHappiness", &S::pup2GainHappiness)
        .field("hasPup1", &S::hasPup1)
        .field("hasPup2", &S::hasPup2)
        .field("pup1UnlockLevel", &S::pup1UnlockLevel)
        .field("pup2UnlockLevel", &S::pup2UnlockLevel)
        .field("treatPrefabs", &S::treatPrefabs)
        .field("treatCounts", &S::treatCounts)
        .field("treatCountLabels", &S::treatCountLabels)
        .field("bondButton", &S::bondButton)
        .field("mateAnimals", &S::mateAnimals)
        .field("mateLockedPanel", &S::mateLockedPanel)
        .field("mateHappinessSlider", &S::mateHappinessSlider)
        .field("mate_levelLabel", &S::mate_levelLabel)
        .field("mate_attackLabel", &S::mate_attackLabel)
        .field("mateCurExperience", &S::mateCurExperience)
        .field("mateExperienceToNextLevel", &S::mateExperienceToNextLevel)
        .field("mateCurrentLevel", &S::mateCurrentLevel)
        .field("mateHappinessAmount", &S::mateHappinessAmount)
        .field("mateLoseHappiness", &S::mateLoseHappiness)
        .field("mateGainHappiness", &S::mateGainHappiness)
        .field("mateIsFollowing", &S::mateIsFollowing)
        .field("mateIsBonded", &S::mateIsBonded)
        .field("rainAudio", &S::sky, &Sky::rainAudio)
        .field("collectedFossilSound", &S::collectedFossilSound)
        .field("levelUPSound", &S::levelUPSound)
        .field("uiClickSound", &S::uiClickSound)
        .field("uiClickSound2", &S::uiClickSound2)
        .field("outOfEnergySound", &S::outOfEnergySound)
        .field("breedSound", &S::breedSound)
        .field("treatSpawnSound", &S::treatSpawnSound)
        .field("myQuilloHandler", &S::myQuilloHandler)
        .field("gameDirLight", &S::sky, &Sky::gameDirLight)
        .field("gamePointLight", &S::sky, &Sky::gamePointLight)
        .field("isDaytime", &S::sky, &Sky::isDaytime)
        .field("daytime_fogColor", &S::sky, &Sky::daytime_fogColor)
        .field("daytime_AmbientLightColor", &S::sky, &Sky::daytime_AmbientLightColor)
        .field("daytime_BackgroundColor", &S::sky, &Sky::daytime_BackgroundColor)
        .field("nighttime_fogColor", &S::sky, &Sky::nighttime_fogColor)
        .field("nighttime_AmbientLightColor", &S::sky, &Sky::nighttime_AmbientLightColor)
        .field("nighttime_BackgroundColor", &S::sky, &Sky::nighttime_BackgroundColor)
        .field("altAnimalColorsPanel", &S::altAnimalColorsPanel)
        .field("colorUnlockables", &S::colorUnlockables)
        .field("altAnimalColors", &S::altAnimalColors)
        .field("damageTexts", &S::hits, &HitDisplay::damageTexts)
        .field("treasureChestSprites", &S::treasureChestSprites)
        .field("chestsFound", &S::chestsFound)
        .field("animalFacts", &S::animalFacts)
        .field("animalFactPanel", &S::animalFactPanel)
        .field("animalFactPanelTweenScale", &S::animalFactPanelTweenScale)
        .field("animalFactLabel", &S::animalFactLabel)
        .field("animalFactPanelTitle", &S::animalFactPanelTitle)
        .field("showFactSoundClip", &S::showFactSoundClip)
        .field("lockedAttack2Button", &S::lockedAttack2Button)
        .field("lockedAttack3Button", &S::lockedAttack3Button)
        .field("lockedAttack2Panel", &S::lockedAttack2Panel)
        .field("lockedAttack3Panel", &S::lockedAttack3Panel)
        .field("riverPathPoints", &S::pools, &WildlifePools::riverPathPoints)
        .field("transitionTime", &S::sky, &Sky::transitionTime)
        .field("spawningComplete", &S::pools, &WildlifePools::spawningComplete)
        .field("currentBondIndex", &S::currentBondIndex)
        .field("canSpawnTreat", &S::canSpawnTreat)
        .field("canPackHowl", &S::canPackHowl)
        .field("canPackLove", &S::canPackLove)
        .field("canPackSleep", &S::canPackSleep)
        .field("isBloodOn", &S::hits, &HitDisplay::isBloodOn)
        .field("initSet", &S::initSet)
        .method("PromptForReset", &S::PromptForReset)
        .method("HasEnergy", &S::HasEnergy)
        .method("Attack", &S::Attack)
        .method("Attack2", &S::Attack2)
        .method("Attack3", &S::Attack3)
        .method("Run", &S::Run)
        .method("DrinkWater", &S::DrinkWater)
        .method("ShowDrinkButton", &S::ShowDrinkButton)
        .method("PlayerHit", &S::PlayerHit)
        .method("LoseEnergy", &S::LoseEnergy)
        .method("StopLosingEnergy", &S::StopLosingEnergy)
        .method("StartGainingEnergy", &S::StartGainingEnergy)
        .method("PlayerOutOfEnergy", &S::PlayerOutOfEnergy)
        .method("DamagePlayer", &S::DamagePlayer)
        .method("FlashHurt", &S::FlashHurt)
        .method("UnflashHurt", &S::UnflashHurt)
        .method("GainHealth", &S::GainHealth)
        .method("ResetData", &S::ResetData)
        .method("CancelReset", &S::CancelReset)
        .method("GainHunger", &S::GainHunger)
        .method("GainThirst", &S::GainThirst)
        .method("StartLosingHunger", &S::StartLosingHunger)
        .method("StartLosingThirst", &S::StartLosingThirst)
        .method("StopGainingHunger", &S::StopGainingHunger)
        .method("StopGainingThirst", &S::StopGainingThirst)
        .method("PlayerKilled", &S::PlayerKilled)
        .method("ResetGame", &S::ResetGame)
        .method("GainExperience", &S::GainExperience)
        .method("KilledEnemy", &S::KilledEnemy)
        .method("GainLevel", &S::GainLevel)
        .method("MaxOutStats", &S::MaxOutStats)
        .method("UpdateExperienceDisplay", &S::UpdateExperienceDisplay)
        .method("ShowExperienceGain", &S::ShowExperienceGain)
        .method("UnlockAttack2", &S::UnlockAttack2)
        .method("UnlockAttack3", &S::UnlockAttack3)
        .method("ShowLockedAttack2", &S::ShowLockedAttack2)
        .method("ShowLockedAttack3", &S::ShowLockedAttack3)
        .method("MateGainLevel", &S::MateGainLevel)
        .method("Pup1GainLevel", &S::Pup1GainLevel)
        .method("Pup2GainLevel", &S::Pup2GainLevel)
        .method("ToggleHUDPanel", &S::ToggleHUDPanel)
        .method("DeactivateAllPanels", &S::DeactivateAllPanels)
        .method("ShowStatsPanel", &S::ShowStatsPanel)
        .method("UpdateStatsPanel", &S::UpdateStatsPanel)
        .method("SetDualJoysticks", &S::SetDualJoysticks)
        .method("SetSingleJoysticks", &S::SetSingleJoysticks)
        .method("TurnShadowsOn", &S::TurnShadowsOn)
        .method("TurnShadowsOff", &S::TurnShadowsOff)
        .method("TurnBloodOn", &S::TurnBloodOn)
        .method("TurnBloodOff", &S::TurnBloodOff)
        .method("SetQualityLow", &S::SetQualityLow)
        .method("SetQualityMedium", &S::SetQualityMedium)
        .method("SetQualityHigh", &S::SetQualityHigh)
        .method("SetColor1", &S::SetColor1)
        .method("UpdateTargetEnemy", &S::UpdateTargetEnemy)
        .method("UpdateTargetFromEnemy", &S::UpdateTargetFromEnemy)
        .method("LoseTarget", &S::LoseTarget)
        .method("HideTargetPanel", &S::HideTargetPanel)
        .method("MakeAnnouncement", &S::MakeAnnouncement)
        .method("FlashScreen", &S::FlashScreen)
        .method("UnflashScreen", &S::UnflashScreen)
        .method("GetFreeDamageText", &S::hits, &HitDisplay::GetFreeDamageText)
        .method("ShowMapPanel", &S::ShowMapPanel)
        .method("UpdatePlayerMapPosition", &S::UpdatePlayerMapPosition)
        .method("InstantDaytime", &S::sky, &Sky::InstantDaytime)
        .method("InstantNighttime", &S::sky, &Sky::InstantNighttime)
        .method("SetDaytime", &S::sky, &Sky::SetDaytime)
        .method("SetNighttime", &S::sky, &Sky::SetNighttime)
        .method("ToggleTimeOfDay", &S::sky, &Sky::ToggleTimeOfDay)
        .method("ChangeTimeOfDay", &S::sky, &Sky::ChangeTimeOfDay)
        .method("ChanceForRain", &S::sky, &Sky::ChanceForRain)
        .method("SoftStartAudio", &S::sky, &Sky::SoftStartAudio)
        .method("SoftStopAudio", &S::sky, &Sky::SoftStopAudio)
        .method("GetTimeString", &S::sky, &Sky::GetTimeString)
        .method("SpawnEnemyPool", &S::pools, &WildlifePools::SpawnEnemyPool)
        .method("ReactByDistance", &S::pools, &WildlifePools::ReactByDistance)
        .method("ResetDinosaurs", &S::pools, &WildlifePools::ResetDinosaurs)
        .method("PrideAttack", &S::PrideAttack)
        .method("StopPrideAttack", &S::StopPrideAttack)
        .method("EatTreat", &S::EatTreat)
        .method("MakeAllEnemiesReact", &S::MakeAllEnemiesReact)
        .method("SpawnFossils", &S::SpawnFossils)
        .method("EnteredDen", &S::EnteredDen)
        .method("ExitDen", &S::ExitDen)
        .method("EnteredCave", &S::EnteredCave)
        .method("ExitCave", &S::ExitCave)
        .method("ShowInsideMenus", &S::ShowInsideMenus)
        .method("ShowOutsideMenus", &S::ShowOutsideMenus)
        .method("OpenChest0", &S::OpenChest0)
        .method("OpenChest1", &S::OpenChest1)
        .method("OpenChest2", &S::OpenChest2)
        .method("OpenChest3", &S::OpenChest3)
        .method("OpenChest4", &S::OpenChest4)
        .method("OpenChest5", &S::OpenChest5)
        .method("OpenChest6", &S::OpenChest6)
        .method("OpenChest7", &S::OpenChest7)
        .method("CloseFactPanel", &S::CloseFactPanel)
        .method("ShowFossilPanel", &S::ShowFossilPanel)
        .method("MateGainHappiness", &S::MateGainHappiness)
        .method("MateStartLosingHappiness", &S::MateStartLosingHappiness)
        .method("MateStopGainingHappiness", &S::MateStopGainingHappiness)
        .method("Pup1GainHappiness", &S::Pup1GainHappiness)
        .method("Pup1StartLosingHappiness", &S::Pup1StartLosingHappiness)
        .method("Pup1StopGainingHappiness", &S::Pup1StopGainingHappiness)
        .method("Pup2GainHappiness", &S::Pup2GainHappiness)
        .method("Pup2StartLosingHappiness", &S::Pup2StartLosingHappiness)
        .method("Pup2StopGainingHappiness", &S::Pup2StopGainingHappiness)
        .method("GetCommaString", &S::GetCommaString)
        .method("IsBloodOn", &S::hits, &HitDisplay::IsBloodOn)
        .build();
    return info;
}

Sky& SimManager::sky() const { return *gameObject().GetComponent<Sky>(); }
WildlifePools& SimManager::pools() const { return *gameObject().GetComponent<WildlifePools>(); }
HitDisplay& SimManager::hits() const { return *gameObject().GetComponent<HitDisplay>(); }

void SimManager::Awake() {
    // The animals come at the bear's level, whatever it is when they are handed out.
    pools().animalLevel = [this] { return curLevel; };
    engine::Events& events = scene().events();
    events.Listen<AnimalHealthChanged>(
        this, [this](const AnimalHealthChanged& e) { UpdateTargetFromEnemy(e.animal, e.name, e.healthShare); });
    events.Listen<AnimalKilled>(this, [this](const AnimalKilled& e) { KilledEnemy(e.experience, e.animal); });
    events.Listen<AnimalLeftFight>(this, [this](const AnimalLeftFight&) { LoseTarget(); });
}

engine::ProgressStore& SimManager::store() const { return scene().store(); }

void SimManager::PlayUiSound(AudioClip* clip) {
    scene().audio().PlayClipAtPoint(clip, {0, 0, 0}, scene().time().Now());
}

namespace {

// A stored level far outside 1..50 (a damaged save) must not overflow: the
// result is held within what an int can carry.
int CeilToInt(float value) {
    float c = std::ceil(value);
    if (!(c > -2147483648.0f)) return INT32_MIN;
    if (!(c < 2147483648.0f)) return INT32_MAX;
    return static_cast<int>(c);
}

float LevelsAboveFirst(int level) { return static_cast<float>(static_cast<int64_t>(level) - 1); }

}  // namespace

// Both ceilings are taken in single precision, step by step: the rounding
// gives one extra hit point at a few levels (121 at level 2), and players'
// saved games have always had those values.
int MaxHealthForLevel(int level) {
    volatile float a = LevelsAboveFirst(level);
    volatile float b = a / 5.0f;
    volatile float c = b + 1.0f;
    volatile float d = c * 100.0f;
    return CeilToInt(d);
}

int ExperienceForLevel(int level) {
    volatile float a = LevelsAboveFirst(level);
    volatile float b = a * 0.5f;
    volatile float c = b + 1.0f;
    volatile float d = c * 1000.0f;
    return CeilToInt(d);
}

int AttackDamageForLevel(int level) { return level / 2 + 2; }
