// The family joining and leaving the bear's fights, and the family's part
// of the game state's table.

#include "engine/scene.h"
#include "family/family_state.h"
#include "family/mate_behavior_controller.h"
#include "player/player_controller.h"
#include "player/player_events.h"
#include "player/skill_button.h"
#include "player/bear_levels.h"
#include "player/bear_vitals.h"
#include "family/mate_aggressive_script.h"
#include "wildlife/proximity_enemy_spawner.h"
#include "wildlife/wildlife_events.h"

#include <algorithm>
#include <string>

// Runs for every BearHitAnimal event, so members can be told to start again in a fight they have
// already joined.
void FamilyState::PrideAttack() { TellFamily(&MateBehaviorController::StartFighting); }

// Called both after a kill and when an animal leaves the fight; like PrideAttack, it does nothing
// without a bond.
void FamilyState::StopPrideAttack() { TellFamily(&MateBehaviorController::StopFighting); }

// Takes the order as a pointer to a controller method, so starting and stopping reach the same
// members in the same sequence. A member without a MateBehaviorController is skipped.
void FamilyState::TellFamily(void (MateBehaviorController::*order)()) {
    // Only a bonded family follows the bear into its fights; each member
    // decides for itself whether it can.
    if (!mateIsBonded) return;
    // Unbonded candidates are told too: mateIsBonded says that there is a bond, not which
    // candidate holds it, so that choice is left to the controller.
    for (engine::GameObject* mate : mateAnimals)
        if (auto* c = mate->GetComponent<MateBehaviorController>()) (c->*order)();
    // Each pair copies the flag and resolves the handle before the loop body runs. Both are tested
    // because the flag alone does not prove that the cub's object still exists.
    for (auto [has, cub] : {std::pair{hasPup1, pup1Animal.get()}, std::pair{hasPup2, pup2Animal.get()}})
        if (has && cub)
            if (auto* c = cub->GetComponent<MateBehaviorController>()) (c->*order)();
}

const engine::ClassInfo& FamilyState::StaticInfo() {
    using F = FamilyState;
    // Built on the first call and shared by later ones. The strings are separate from the C++
    // names, so renaming a member does not rename its entry, and a new member stays out of the
    // table until it is added here.
    static const engine::ClassInfo info = engine::ClassBuilder<F>("FamilyState")
        .field("familyHowlCooldownSprite", &F::familyHowlCooldownSprite)
        .field("familyTreatCooldownSprite", &F::familyTreatCooldownSprite)
        .field("familySleepCooldownSprite", &F::familySleepCooldownSprite)
        .field("breedParticles", &F::breedParticles)
        .field("pup1Prefab", &F::pup1Prefab)
        .field("pup2Prefab", &F::pup2Prefab)
        .field("pup1Animal", &F::pup1Animal)
        .field("pup2Animal", &F::pup2Animal)
        .field("pup1LockedPanel", &F::pup1LockedPanel)
        .field("pup1AvailablePanel", &F::pup1AvailablePanel)
        .field("pup2LockedPanel", &F::pup2LockedPanel)
        .field("pup2AvailablePanel", &F::pup2AvailablePanel)
        .field("pup1HappinessSlider", &F::pup1HappinessSlider)
        .field("pup2HappinessSlider", &F::pup2HappinessSlider)
        .field("pup1_levelLabel", &F::pup1_levelLabel)
        .field("pup1_attackLabel", &F::pup1_attackLabel)
        .field("pup2_levelLabel", &F::pup2_levelLabel)
        .field("pup2_attackLabel", &F::pup2_attackLabel)
        .field("pup1CurExperience", &F::pup1CurExperience)
        .field("pup2CurExperience", &F::pup2CurExperience)
        .field("pup1ExperienceToNextLevel", &F::pup1ExperienceToNextLevel)
        .field("pup2ExperienceToNextLevel", &F::pup2ExperienceToNextLevel)
        .field("pup1CurrentLevel", &F::pup1CurrentLevel)
        .field("pup2CurrentLevel", &F::pup2CurrentLevel)
        .field("pup1HappinessAmount", &F::pup1HappinessAmount)
        .field("pup2HappinessAmount", &F::pup2HappinessAmount)
        .field("pup1LoseHappiness", &F::pup1LoseHappiness)
        .field("pup1GainHappiness", &F::pup1GainHappiness)
        .field("pup2LoseHappiness", &F::pup2LoseHappiness)
        .field("pup2GainHappiness", &F::pup2GainHappiness)
        .field("hasPup1", &F::hasPup1)
        .field("hasPup2", &F::hasPup2)
        .field("pup1UnlockLevel", &F::pup1UnlockLevel)
        .field("pup2UnlockLevel", &F::pup2UnlockLevel)
        .field("treatPrefabs", &F::treatPrefabs)
        .field("treatCounts", &F::treatCounts)
        .field("treatCountLabels", &F::treatCountLabels)
        .field("bondButton", &F::bondButton)
        .field("mateAnimals", &F::mateAnimals)
        .field("mateLockedPanel", &F::mateLockedPanel)
        .field("mateHappinessSlider", &F::mateHappinessSlider)
        .field("mate_levelLabel", &F::mate_levelLabel)
        .field("mate_attackLabel", &F::mate_attackLabel)
        .field("mateCurExperience", &F::mateCurExperience)
        .field("mateExperienceToNextLevel", &F::mateExperienceToNextLevel)
        .field("mateCurrentLevel", &F::mateCurrentLevel)
        .field("mateHappinessAmount", &F::mateHappinessAmount)
        .field("mateLoseHappiness", &F::mateLoseHappiness)
        .field("mateGainHappiness", &F::mateGainHappiness)
        .field("mateIsFollowing", &F::mateIsFollowing)
        .field("mateIsBonded", &F::mateIsBonded)
        .field("breedSound", &F::breedSound)
        .field("treatSpawnSound", &F::treatSpawnSound)
        .field("currentBondIndex", &F::currentBondIndex)
        .field("canSpawnTreat", &F::canSpawnTreat)
        .field("canPackHowl", &F::canPackHowl)
        .field("canPackLove", &F::canPackLove)
        .field("canPackSleep", &F::canPackSleep)
        .method("FoundMate", &F::FoundMate)
        .method("LeftMate", &F::LeftMate)
        .method("MakeBond", &F::MakeBond)
        .method("SetMateIdle", &F::SetMateIdle)
        .method("SetMateFollow", &F::SetMateFollow)
        .method("SetMateSit", &F::SetMateSit)
        .method("SetPup1Idle", &F::SetPup1Idle)
        .method("SetPup1Follow", &F::SetPup1Follow)
        .method("SetPup1Sit", &F::SetPup1Sit)
        .method("SetPup2Idle", &F::SetPup2Idle)
        .method("SetPup2Follow", &F::SetPup2Follow)
        .method("SetPup2Sit", &F::SetPup2Sit)
        .method("SetFamilyFollow", &F::SetFamilyFollow)
        .method("SetFamilyHome", &F::SetFamilyHome)
        .method("BreedPup1", &F::BreedPup1)
        .method("BreedPup2", &F::BreedPup2)
        .method("SpawnTreat", &F::SpawnTreat)
        .method("FeedTreat1", &F::FeedTreat1)
        .method("FeedTreat2", &F::FeedTreat2)
        .method("FeedTreat3", &F::FeedTreat3)
        .method("AllowTreatSpawn", &F::AllowTreatSpawn)
        .method("PackHowl", &F::PackHowl)
        .method("PackLove", &F::PackLove)
        .method("PackSleep", &F::PackSleep)
        .method("PackWakeUp", &F::PackWakeUp)
        .method("CanPackHowlAgain", &F::CanPackHowlAgain)
        .method("CanPackLoveAgain", &F::CanPackLoveAgain)
        .method("CanPackSleepAgain", &F::CanPackSleepAgain)
        .method("PrideAttack", &F::PrideAttack)
        .method("StopPrideAttack", &F::StopPrideAttack)
        .method("MateGainLevel", &F::MateGainLevel)
        .method("Pup1GainLevel", &F::Pup1GainLevel)
        .method("Pup2GainLevel", &F::Pup2GainLevel)
        .method("GainTreat", &F::GainTreat)
        .method("MateGainHappiness", &F::MateGainHappiness)
        .method("MateStartLosingHappiness", &F::MateStartLosingHappiness)
        .method("MateStopGainingHappiness", &F::MateStopGainingHappiness)
        .method("Pup1GainHappiness", &F::Pup1GainHappiness)
        .method("Pup1StartLosingHappiness", &F::Pup1StartLosingHappiness)
        .method("Pup1StopGainingHappiness", &F::Pup1StopGainingHappiness)
        .method("Pup2GainHappiness", &F::Pup2GainHappiness)
        .method("Pup2StartLosingHappiness", &F::Pup2StartLosingHappiness)
        .method("Pup2StopGainingHappiness", &F::Pup2StopGainingHappiness)
        .build();
    return info;
}

void FamilyState::Awake() {
    // DenAndCave::EnteredDen finds this part and calls it without a null test, so it has to be
    // provided before the bear can enter the den.
    scene().parts().Provide(this);
    // Heard after the bear's own parts: the family's steps of a hit, a gain,
    // a kill and a lost fight come after the bear's and the HUD's.
    engine::Events& events = scene().events();
    events.Listen<BearHitAnimal>(this, [this](const BearHitAnimal&) { PrideAttack(); });
    // Picks the public one-argument overload, which splits the gain among the members and drops it
    // when no mate is bonded.
    events.Listen<ExperienceGained>(this, [this](const ExperienceGained& e) { ShareExperience(e.amount); });
    events.Listen<AnimalKilled>(this, [this](const AnimalKilled&) {
        // The upper bound is exclusive, so the default three counts give an index from 0 to 2.
        // This call does not depend on the bond, unlike the order to stop fighting that follows
        // it.
        GainTreat(scene().random().Range(0, static_cast<int>(treatCounts.size())));
        StopPrideAttack();
    });
    events.Listen<AnimalLeftFight>(this, [this](const AnimalLeftFight&) { StopPrideAttack(); });
    // A candidate's "Mate" volume is a child of the candidate.
    events.Listen<BearEnteredVolume>(this, [this](const BearEnteredVolume& e) {
        // The parent is what gets passed on as the candidate, so a "Mate" volume without one is
        // ignored.
        if (e.volume->tag == "Mate" && e.volume->parent()) FoundMate(e.volume->parent());
    });
    events.Listen<BearLeftVolume>(this, [this](const BearLeftVolume& e) {
        // LeftMate takes no candidate, so the parent is not looked up here.
        if (e.volume->tag == "Mate") LeftMate();
    });
}

// Starts at 1 for the bear. With one bonded candidate and only the first cub the result is 1 + 1 +
// 1 = 3.
int FamilyState::FamilySize() const {
    int family = 1 + (hasPup1 ? 1 : 0) + (hasPup2 ? 1 : 0);
    // Mates are counted by their own controller's flag rather than by mateIsBonded, so several
    // bonded candidates would each add one.
    for (engine::GameObject* candidate : mateAnimals)
        if (auto* c = candidate->GetComponent<MateBehaviorController>(); c && c->isBonded) ++family;
    return family;
}

namespace {

// Picks a point in a square, not a circle, and keeps the height. Around (10, 2, -5) with radius 4,
// x falls between 6 and 14, z between -9 and -1, and y stays 2; a corner is about 5.7 away.
engine::Vec3 Scatter(engine::Random& random, engine::Vec3 around, float radius) {
    float x = random.Range(around.x - radius, around.x + radius);
    float z = random.Range(around.z - radius, around.z + radius);
    return {x, around.y, z};
}

}  // namespace

// Fills the state in three steps: treats, mates, cubs. The mates and cubs are restored
// independently, so a save may hold a cub without a mate. Happiness amounts are not read here and
// keep their present values.
void FamilyState::RestoreFromSave(engine::Vec3 bear, engine::Vec3 den,
                                  const std::vector<ProximityEnemySpawner*>& spawnPoints) {
    engine::ProgressStore& store = scene().store();
    engine::Random& random = scene().random();
    // The result of Find is used directly, so BearVitals must already be provided. The same delay
    // serves the mate and both cubs.
    const float loseDelay = scene().parts().Find<BearVitals>()->loseDelay;
    // The treats in stock.
    for (size_t i = 0; i < treatCounts.size(); ++i) {
        // The number of treat kinds comes from the vector, not from the save: three entries read
        // TreatCount0 to TreatCount2. Labels may be fewer than counts, hence the separate bound
        // below.
        treatCounts[i] = store.GetInt("TreatCount" + std::to_string(i));
        if (i < treatCountLabels.size()) treatCountLabels[i]->text = std::to_string(treatCounts[i]) + "x";
    }

    // The bonded mate by the bear; the other candidates at random spawn points.
    auto atRandomSpawnPoint = [&](engine::GameObject* candidate) {
        // With no spawn points a candidate stays where it is, and the empty range is never drawn
        // from.
        if (spawnPoints.empty()) return;
        // Each draw is independent, so two candidates can land on the same point. Five points give
        // k from 0 to 4.
        int k = random.Range(0, static_cast<int>(spawnPoints.size()));
        candidate->transform.SetPosition(spawnPoints[static_cast<size_t>(k)]->transform().position());
    };
    // Only the key's presence counts; its value is not looked at.
    if (store.HasKey("HasMate")) {
        // A saved level of 0 becomes 1 and one of 60 becomes 50, so the threshold and the fighting
        // values below are worked out from a level in range.
        mateCurrentLevel = std::clamp(store.GetInt("mateCurrentLevel"), 1, 50);
        mateCurExperience = store.GetInt("mateCurExperience");
        // The threshold is derived from the level instead of being loaded, so the two cannot
        // disagree after a restore.
        mateExperienceToNextLevel = ExperienceForLevel(mateCurrentLevel);
        for (size_t i = 0; i < mateAnimals.size(); ++i) {
            engine::GameObject* candidate = mateAnimals[i];
            // The key is the candidate's position in mateAnimals, so reordering that list would
            // hand a saved bond to another animal.
            if (store.GetInt("Mate" + std::to_string(i)) == 1) {
                candidate->transform.SetPosition(Scatter(random, bear, 4));
                if (auto* c = candidate->GetComponent<MateBehaviorController>()) c->SetBondedMode(true);
                if (auto* f = candidate->GetComponent<MateAggressiveScript>()) f->UpdateStatsForLevel(mateCurrentLevel);
            } else {
                atRandomSpawnPoint(candidate);
            }
        }
        // From here on the family shares experience and joins fights, since ShareExperience and
        // TellFamily both test this flag.
        mateIsBonded = true;
        // Happiness starts to fall only after the delay, not at the moment of loading.
        Invoke(&FamilyState::MateStartLosingHappiness, loseDelay);
    } else {
        for (engine::GameObject* candidate : mateAnimals) atRandomSpawnPoint(candidate);
    }

    // The cubs come back as they were, levels unclamped.
    struct Cub {
        const char* hasKey;
        engine::TemplateRef prefab;
        // The references bind to this object's own members, so the loop below writes straight into
        // the family state.
        engine::ObjectHandle& animal;
        const char* levelKey;
        const char* experienceKey;
        int& level;
        int& experience;
        int& toNext;
        bool& has;
        void (FamilyState::*startLosingHappiness)();
    };
    // The values are matched to the struct by position. Neighbours of the same type, such as the
    // two key names or level and experience, could be swapped without a compile error.
    Cub cubs[] = {
        {"HasPup1", pup1Prefab, pup1Animal, "pup1CurrentLevel", "pup1CurExperience", pup1CurrentLevel, pup1CurExperience,
         pup1ExperienceToNextLevel, hasPup1, &FamilyState::Pup1StartLosingHappiness},
        {"HasPup2", pup2Prefab, pup2Animal, "pup2CurrentLevel", "pup2CurExperience", pup2CurrentLevel, pup2CurExperience,
         pup2ExperienceToNextLevel, hasPup2, &FamilyState::Pup2StartLosingHappiness},
    };
    for (Cub& cub : cubs) {
        // A cub that was never born keeps its defaults and its has flag is left alone.
        if (!store.HasKey(cub.hasKey)) continue;
        cub.animal = scene().Instantiate(cub.prefab, Scatter(random, den, 4), engine::Quat::Identity());
        cub.level = store.GetInt(cub.levelKey);
        cub.experience = store.GetInt(cub.experienceKey);
        // Uses the level just read, so it has to come after that line.
        cub.toNext = ExperienceForLevel(cub.level);
        if (engine::GameObject* animal = cub.animal.get()) {
            // This is the hatching that BreedPup leaves for the next start; the cub returns
            // without the hatching effects.
            if (auto* c = animal->GetComponent<MateBehaviorController>()) c->HatchEgg(false);
            if (auto* f = animal->GetComponent<MateAggressiveScript>()) f->UpdateStatsForLevel(cub.level);
        }
        // Set even if the handle gave no object. It stops BreedPup from making the cub a second
        // time and lets it share in experience.
        cub.has = true;
        Invoke(cub.startLosingHappiness, loseDelay);
    }

}
