/*
 * Publishes the game state under string names and reacts to what happens in play. StaticInfo pairs
 * a name either with a member of SimManager or with an accessor such as vitals() plus a member of
 * the component it returns, so callers need not know where the state is held. Awake hands
 * callbacks to the pools and the HUD, FixedUpdate steps the bear's needs, and ListenToThePlay,
 * called from Start, ties events to the pride, den, cave, fossil and reset methods. The accessors
 * look up sibling components, so these must already sit on the same game object when a hook runs.
 */
#include "game/sim_manager.h"

#include <cmath>
#include <cstdint>

#include "engine/scene.h"
#include "scenery/sky.h"
#include "player/bear_levels.h"
#include "player/bear_vitals.h"
#include "player/hud_feedback.h"
#include "wildlife/hit_display.h"
#include "player/player_events.h"
#include "wildlife/wildlife_events.h"
#include "player/player_controller.h"
#include "player/skill_button.h"
#include "wildlife/proximity_enemy_spawner.h"

// Stays null until Start assigns it, so code that runs before that, Awake included, must not
// dereference it. Start assigns without looking at the old value, so the last SimManager to start
// is the one found here.
SimManager* SimManager::instance = nullptr;

// Binds each string to a pointer to member. Such a pointer names no object, so a single table
// serves every DinoInfo record. The string is the outward side of the binding: a C++ member can be
// renamed while its string stays, but a changed string no longer matches data written under the
// old one.
const engine::RecordInfo<SimManager::DinoInfo>& SimManager::DinoInfo::Fields() {
    using D = DinoInfo;
    // Built on the first call and kept for the rest of the run; the language guarantees that this
    // initialisation happens once even if two threads arrive together. Plain auto gives info a
    // value of its own instead of a reference into the chain of temporaries, which ends with this
    // statement.
    static const auto info = engine::RecordInfo<D>{}
                                 .field("dinoName", &D::dinoName)
                                 .field("dinoPicName", &D::dinoPicName)
                                 .field("aggressionAmount", &D::aggressionAmount)
                                 .field("healthAmount", &D::healthAmount)
                                 .field("attackAmount", &D::attackAmount)
                                 .field("speedAmount", &D::speedAmount);
    // A reference can be handed out because info has static storage: it outlives the call, and no
    // copy of the table is made for each caller.
    return info;
}

// Works like DinoInfo::Fields, for records that tie an item to a level, a panel and a label. A
// member added to the struct does not appear in the table by itself: without its own field entry
// it stays unknown here, so the struct and this chain need to change together.
const engine::RecordInfo<SimManager::UnlockableItem>& SimManager::UnlockableItem::Fields() {
    using U = UnlockableItem;
    static const auto info = engine::RecordInfo<U>{}
                                 .field("name", &U::name)
                                 .field("lockedUntilLevel", &U::lockedUntilLevel)
                                 .field("lockPanel", &U::lockPanel)
                                 .field("itemLabel", &U::itemLabel);
    return info;
}

// Builds the class table once, on the first call. A two-argument entry binds a name straight to a
// SimManager member. A three-argument entry names an accessor first: for "curLevel" the path is
// levels() on this SimManager, then BearLevels::curLevel on the result. When a member moves to
// another component, change the accessor and the member pointer in its entry and keep the string,
// since outside callers know only the string. The accessors used here return types that are listed
// as companions, so a new owner needs three things: a companion line, an accessor and its entries.
const engine::ClassInfo& SimManager::StaticInfo() {
    using S = SimManager;
    // The game state starts before every component that reads it.
    static const engine::ClassInfo info = engine::ClassBuilder<S>("SimManager")
        .startOrder(-100)
        .companion<Sky>()
        .companion<WildlifePools>()
        .companion<HitDisplay>()
        .companion<BearVitals>()
        .companion<BearLevels>()
        .companion<HudFeedback>()
        // Start-up takes the label tweens from their labels; the target and the
        // cubs arrive in play.
        .referencesRequired({"curTarget", "pup1Animal", "pup2Animal", "announcementLabelAlphaTween",
                             "announcementLabelPositionTween", "experienceGainLabelAlphaTween",
                             "experienceGainLabelPositionTween"})
        .field("allGUIObjects", &S::sky, &Sky::allGUIObjects)
        .field("experienceSlider", &S::levels, &BearLevels::experienceSlider)
        .field("experienceLabel", &S::levels, &BearLevels::experienceLabel)
        .field("healthPanel", &S::vitals, &BearVitals::healthPanel)
        .field("energyPanel", &S::vitals, &BearVitals::energyPanel)
        .field("healthSlider", &S::vitals, &BearVitals::healthSlider)
        .field("hungerSlider", &S::vitals, &BearVitals::hungerSlider)
        .field("thirstSlider", &S::vitals, &BearVitals::thirstSlider)
        .field("energySlider", &S::vitals, &BearVitals::energySlider)
        .field("curExperience", &S::levels, &BearLevels::curExperience)
        .field("experienceToNextLevel", &S::levels, &BearLevels::experienceToNextLevel)
        .field("curLevel", &S::levels, &BearLevels::curLevel)
        .field("maxHealth", &S::vitals, &BearVitals::maxHealth)
        .field("curHealth", &S::vitals, &BearVitals::curHealth)
        .field("loseDelay", &S::vitals, &BearVitals::loseDelay)
        .field("loseSpeed", &S::vitals, &BearVitals::loseSpeed)
        .field("gainSpeed", &S::vitals, &BearVitals::gainSpeed)
        .field("healthAmount", &S::vitals, &BearVitals::healthAmount)
        .field("hungerAmount", &S::vitals, &BearVitals::hungerAmount)
        .field("thirstAmount", &S::vitals, &BearVitals::thirstAmount)
        .field("energyAmount", &S::vitals, &BearVitals::energyAmount)
        .field("loseHunger", &S::vitals, &BearVitals::loseHunger)
        .field("loseThirst", &S::vitals, &BearVitals::loseThirst)
        .field("loseEnergy", &S::vitals, &BearVitals::loseEnergy)
        .field("gainHealth", &S::vitals, &BearVitals::gainHealth)
        .field("gainHunger", &S::vitals, &BearVitals::gainHunger)
        .field("gainThirst", &S::vitals, &BearVitals::gainThirst)
        .field("gainEnergy", &S::vitals, &BearVitals::gainEnergy)
        .field("attackCooldownSprite", &S::vitals, &BearVitals::attackCooldownSprite)
        .field("attack2CooldownSprite", &S::vitals, &BearVitals::attack2CooldownSprite)
        .field("attack3CooldownSprite", &S::vitals, &BearVitals::attack3CooldownSprite)
        .field("roarCooldownSprite", &S::vitals, &BearVitals::roarCooldownSprite)
        .field("runCooldownSprite", &S::vitals, &BearVitals::runCooldownSprite)
        .field("drinkCooldownSprite", &S::vitals, &BearVitals::drinkCooldownSprite)
        .field("familyHowlCooldownSprite", &S::familyHowlCooldownSprite)
        .field("familyTreatCooldownSprite", &S::familyTreatCooldownSprite)
        .field("familySleepCooldownSprite", &S::familySleepCooldownSprite)
        .field("drinkButton", &S::vitals, &BearVitals::drinkButton)
        .field("targetPanel", &S::hud, &HudFeedback::targetPanel)
        .field("targetPicSprite", &S::hud, &HudFeedback::targetPicSprite)
        .field("targetNameLabel", &S::hud, &HudFeedback::targetNameLabel)
        .field("targetHealthSlider", &S::hud, &HudFeedback::targetHealthSlider)
        .field("curTarget", &S::hud, &HudFeedback::curTarget)
        .field("flashSpriteTween", &S::hud, &HudFeedback::flashSpriteTween)
        .field("damageSpriteTween", &S::hud, &HudFeedback::damageSpriteTween)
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
        .field("mapPanel", &S::hud, &HudFeedback::mapPanel)
        .field("map_PlayerIconTransform", &S::hud, &HudFeedback::map_PlayerIconTransform)
        .field("map_MateIconTransform", &S::hud, &HudFeedback::map_MateIconTransform)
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
        .field("curPlayer", &S::vitals, &BearVitals::curPlayer)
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
        .field("announcementLabel", &S::hud, &HudFeedback::announcementLabel)
        .field("announcementLabelAlphaTween", &S::hud, &HudFeedback::announcementLabelAlphaTween)
        .field("announcementLabelPositionTween", &S::hud, &HudFeedback::announcementLabelPositionTween)
        .field("experienceGainLabel", &S::hud, &HudFeedback::experienceGainLabel)
        .field("experienceGainLabelAlphaTween", &S::hud, &HudFeedback::experienceGainLabelAlphaTween)
        .field("experienceGainLabelPositionTween", &S::hud, &HudFeedback::experienceGainLabelPositionTween)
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
        .field("levelUPSound", &S::levels, &BearLevels::levelUPSound)
        .field("uiClickSound", &S::uiClickSound)
        .field("uiClickSound2", &S::uiClickSound2)
        .field("outOfEnergySound", &S::vitals, &BearVitals::outOfEnergySound)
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
        .field("lockedAttack2Button", &S::levels, &BearLevels::lockedAttack2Button)
        .field("lockedAttack3Button", &S::levels, &BearLevels::lockedAttack3Button)
        .field("lockedAttack2Panel", &S::levels, &BearLevels::lockedAttack2Panel)
        .field("lockedAttack3Panel", &S::levels, &BearLevels::lockedAttack3Panel)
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
        .method("HasEnergy", &S::vitals, &BearVitals::HasEnergy)
        .method("Attack", &S::vitals, &BearVitals::Attack)
        .method("Attack2", &S::vitals, &BearVitals::Attack2)
        .method("Attack3", &S::vitals, &BearVitals::Attack3)
        .method("Run", &S::vitals, &BearVitals::Run)
        .method("DrinkWater", &S::vitals, &BearVitals::DrinkWater)
        .method("ShowDrinkButton", &S::vitals, &BearVitals::ShowDrinkButton)
        .method("PlayerHit", &S::vitals, &BearVitals::PlayerHit)
        .method("LoseEnergy", &S::vitals, &BearVitals::LoseEnergy)
        .method("StopLosingEnergy", &S::vitals, &BearVitals::StopLosingEnergy)
        .method("StartGainingEnergy", &S::vitals, &BearVitals::StartGainingEnergy)
        .method("PlayerOutOfEnergy", &S::vitals, &BearVitals::PlayerOutOfEnergy)
        .method("DamagePlayer", &S::vitals, &BearVitals::DamagePlayer)
        .method("FlashHurt", &S::hud, &HudFeedback::FlashHurt)
        .method("UnflashHurt", &S::hud, &HudFeedback::UnflashHurt)
        .method("GainHealth", &S::vitals, &BearVitals::GainHealth)
        .method("ResetData", &S::ResetData)
        .method("CancelReset", &S::CancelReset)
        .method("GainHunger", &S::vitals, &BearVitals::GainHunger)
        .method("GainThirst", &S::vitals, &BearVitals::GainThirst)
        .method("StartLosingHunger", &S::vitals, &BearVitals::StartLosingHunger)
        .method("StartLosingThirst", &S::vitals, &BearVitals::StartLosingThirst)
        .method("StopGainingHunger", &S::vitals, &BearVitals::StopGainingHunger)
        .method("StopGainingThirst", &S::vitals, &BearVitals::StopGainingThirst)
        .method("PlayerKilled", &S::vitals, &BearVitals::PlayerKilled)
        .method("ResetGame", &S::ResetGame)
        .method("GainExperience", &S::levels, &BearLevels::GainExperience)
        .method("KilledEnemy", &S::levels, &BearLevels::KilledEnemy)
        .method("GainLevel", &S::levels, &BearLevels::GainLevel)
        .method("MaxOutStats", &S::vitals, &BearVitals::MaxOutStats)
        .method("UpdateExperienceDisplay", &S::levels, &BearLevels::UpdateExperienceDisplay)
        .method("ShowExperienceGain", &S::hud, &HudFeedback::ShowExperienceGain)
        .method("UnlockAttack2", &S::levels, &BearLevels::UnlockAttack2)
        .method("UnlockAttack3", &S::levels, &BearLevels::UnlockAttack3)
        .method("ShowLockedAttack2", &S::levels, &BearLevels::ShowLockedAttack2)
        .method("ShowLockedAttack3", &S::levels, &BearLevels::ShowLockedAttack3)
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
        .method("UpdateTargetFromEnemy", &S::hud, &HudFeedback::UpdateTargetFromEnemy)
        .method("LoseTarget", &S::LoseTarget)
        .method("HideTargetPanel", &S::hud, &HudFeedback::HideTargetPanel)
        .method("MakeAnnouncement", &S::hud, &HudFeedback::MakeAnnouncement)
        .method("FlashScreen", &S::hud, &HudFeedback::FlashScreen)
        .method("UnflashScreen", &S::hud, &HudFeedback::UnflashScreen)
        .method("GetFreeDamageText", &S::hits, &HitDisplay::GetFreeDamageText)
        .method("ShowMapPanel", &S::ShowMapPanel)
        .method("UpdatePlayerMapPosition", &S::hud, &HudFeedback::UpdatePlayerMapPosition)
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
        .method("EatTreat", &S::vitals, &BearVitals::EatTreat)
        .method("MakeAllEnemiesReact", &S::vitals, &BearVitals::MakeAllEnemiesReact)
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
        .method("GetCommaString", &S::levels, &BearLevels::GetCommaString)
        .method("IsBloodOn", &S::hits, &HitDisplay::IsBloodOn)
        .build();
    // The table is const and complete by now, since build() ended the chain inside the
    // initialiser. A name left out of the chain cannot be added later through this reference.
    return info;
}

// Looks the component up afresh on each call and dereferences the result unchecked. That relies on
// the companion<Sky>() line in StaticInfo: with no Sky on the object, GetComponent would have
// nothing to point to. The five accessors below depend on their own companion lines in the same
// way.
Sky& SimManager::sky() const { return *gameObject().GetComponent<Sky>(); }
// The method is const yet returns a mutable reference: constness covers the SimManager, not its
// sibling. That is how Awake and Start can write animalLevel and bear into the pools through it.
WildlifePools& SimManager::pools() const { return *gameObject().GetComponent<WildlifePools>(); }
// Start sets isBloodOn through this accessor, and the table routes "isBloodOn" and "IsBloodOn"
// through it as well, so a C++ call and a call by name reach the same object.
HitDisplay& SimManager::hits() const { return *gameObject().GetComponent<HitDisplay>(); }
// Start schedules StartLosingHunger and StartLosingThirst with vitals().Invoke, so those timed
// calls are made on BearVitals and not on SimManager. The delay, loseDelay, is read from the same
// component and is also used for the mate and the cubs.
BearVitals& SimManager::vitals() const { return *gameObject().GetComponent<BearVitals>(); }
// The curLevel reached here is the one bear level. Start writes the clamped saved value into it,
// then derives maximum health, attack damage, size and the experience threshold from it, so code
// that sets the level directly must also bring those values up to date.
BearLevels& SimManager::levels() const { return *gameObject().GetComponent<BearLevels>(); }
// Awake installs the map callback through this accessor, and Start calls FindLabelTweens through
// it before any saved value is read.
HudFeedback& SimManager::hud() const { return *gameObject().GetComponent<HudFeedback>(); }

// Gives two sibling components what they need from SimManager without making them look for it.
// Both lambdas capture this and are stored in those siblings, so they may be called only while
// this SimManager exists. Start launches SpawnEnemyPool, so the level source has to be in place by
// then.
void SimManager::Awake() {
    // The animals come at the bear's level, whatever it is when they are handed out.
    pools().animalLevel = [this] { return levels().curLevel; };
    // Reports the first entry of mateAnimals to the map. An empty list gives nullptr, because
    // front() on an empty standard container is undefined, so the code that calls mateOnMap has to
    // accept null. The list is read on each call, so a later change to it shows up without
    // installing the callback again.
    hud().mateOnMap = [this] { return mateAnimals.empty() ? nullptr : mateAnimals.front(); };
}

// The needs are stepped here and not in Update, which handles the Escape key and the stats page.
// Moving the call there would change how often StepNeeds runs.
void SimManager::FixedUpdate() { vitals().StepNeeds(); }

// The game state's own listeners start with the play, after every part has
// begun listening: the family's steps of a kill or a lost fight come after
// the bear's and the HUD's.
void SimManager::ListenToThePlay() {
    // Events raised before Start reaches this method are not seen by the handlers below. The
    // reference is needed only while registering; the lambdas capture this, which is also passed
    // to Listen as the first argument.
    engine::Events& events = scene().events();
    // The event's content is ignored: a hit by the bear calls PrideAttack whichever animal was
    // struck. PrideAttack therefore has to find its target by other means and must cope with being
    // called again on further hits in the same fight.
    events.Listen<BearHitAnimal>(this, [this](const BearHitAnimal&) { PrideAttack(); });
    // Passes the amount on unchanged, so any split or condition is left to ShareExperience.
    events.Listen<ExperienceGained>(this, [this](const ExperienceGained& e) { ShareExperience(e.amount); });
    // A kill does two things in a fixed order: the treat is granted first, then the pride's attack
    // is stopped. The animal itself is not looked at, so every kill is worth the same draw.
    events.Listen<AnimalKilled>(this, [this](const AnimalKilled&) {
        // Draws an index into treatCounts. Range leaves its upper bound out, as its use for
        // indexing enemySpawnPoints in Start requires, so with three entries the result is 0, 1 or
        // 2. The bound follows the size of the list, so a longer treatCounts widens the draw with
        // no change here. The cast turns the unsigned size into the int that matches the lower
        // bound.
        GainTreat(scene().random().Range(0, static_cast<int>(treatCounts.size())));
        StopPrideAttack();
    });
    // An animal that gets away ends the pride's attack through the same call as a kill, but no
    // treat is drawn for it.
    events.Listen<AnimalLeftFight>(this, [this](const AnimalLeftFight&) { StopPrideAttack(); });
    // The reset is put off by a delay of 4.5 and not run inside the handler, so other listeners to
    // BearDied still find the state as it was at the moment of death.
    events.Listen<BearDied>(this, [this](const BearDied&) { Invoke(&SimManager::ResetGame, 4.5f); });
    // Sorts entered volumes by tag. A volume carries a single tag, so at most one of the three
    // calls is made for an event, and a tag that matches none of them is ignored. The comparison
    // is exact, so the tags in the scene must match these strings in case as well.
    events.Listen<BearEnteredVolume>(this, [this](const BearEnteredVolume& e) {
        // The volume is dereferenced without a check, so whoever raises this event has to supply
        // one.
        const std::string& tag = e.volume->tag;
        // Only the fossil case hands the volume on, because CollectFossil has to know which fossil
        // was touched. EnteredDen and EnteredCave take no argument, so they cannot tell one den or
        // cave volume from another.
        if (tag == "Fossil") CollectFossil(e.volume);
        else if (tag == "Den") EnteredDen();
        // Although this is a separate if, it cannot fire together with the branches above: a tag
        // equal to "CaveZone" matched neither "Fossil" nor "Den".
        if (tag == "CaveZone") EnteredCave();
    });
    // Mirrors the entry handler for the den and the cave. Fossils have no leaving step, since they
    // are dealt with on entry.
    events.Listen<BearLeftVolume>(this, [this](const BearLeftVolume& e) {
        const std::string& tag = e.volume->tag;
        // Start may place the bear in a discovered den and set isInDen itself, so ExitDen must not
        // count on EnteredDen having run earlier in this play.
        if (tag == "Den") ExitDen();
        if (tag == "CaveZone") ExitCave();
    });
}

// The store belongs to the scene; this only forwards a reference to it. Start reads levels,
// experience, treats, family and settings through it. Keys such as "TreatCount0" and "Mate1" are
// built from a list index, so reordering treatCounts or mateAnimals would attach saved values to
// different entries.
engine::ProgressStore& SimManager::store() const { return scene().store(); }


