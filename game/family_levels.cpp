// The family's share of the bear's experience and its members' level-ups.

#include "engine/scene.h"
#include "family/mate_aggressive_script.h"
#include "game/sim_manager.h"
#include "player/bear_levels.h"

void SimManager::ShareExperience(int expGain) {
    // Every member gets the whole gain; without a mate the cubs get nothing.
    if (!mateIsBonded) return;
    ShareExperience(expGain, mateCurExperience, mateExperienceToNextLevel, mateCurrentLevel, &SimManager::MateGainLevel,
                    "mateCurExperience");
    // Each cub has its own counters and store key, so its level can differ from the mate's.
    if (hasPup1)
        ShareExperience(expGain, pup1CurExperience, pup1ExperienceToNextLevel, pup1CurrentLevel,
                        &SimManager::Pup1GainLevel, "pup1CurExperience");
    if (hasPup2)
        ShareExperience(expGain, pup2CurExperience, pup2ExperienceToNextLevel, pup2CurrentLevel,
                        &SimManager::Pup2GainLevel, "pup2CurExperience");
}

// Adds the gain, levels up at the threshold and then saves. With 90 held, a gain of 30 and a
// threshold of 100, the level rises and 20 is stored. One call raises at most one level; a larger
// remainder waits for the next gain.
void SimManager::ShareExperience(int expGain, int& experience, int toNext, int level, void (SimManager::*gainLevel)(),
                                 const char* experienceKey) {
    experience += expGain;
    if (experience >= toNext) {
        // At the top level experience is pinned to the threshold instead of growing on.
        if (level >= kMaxLevel) experience = toNext;
        else (this->*gainLevel)();
    }
    // Saved last, because gainLevel changes the same counter that experience refers to.
    store().SetInt(experienceKey, experience);
}

// The mate's fighting values follow the first candidate, whichever is bonded.
void SimManager::MateGainLevel() {
    GameObject* mate = mateAnimals.empty() ? nullptr : mateAnimals.front();
    MemberGainLevel(mateCurrentLevel, mateCurExperience, mateExperienceToNextLevel, mate, "mateCurrentLevel");
}

void SimManager::Pup1GainLevel() {
    MemberGainLevel(pup1CurrentLevel, pup1CurExperience, pup1ExperienceToNextLevel, pup1Animal, "pup1CurrentLevel");
}

void SimManager::Pup2GainLevel() {
    MemberGainLevel(pup2CurrentLevel, pup2CurExperience, pup2ExperienceToNextLevel, pup2Animal, "pup2CurrentLevel");
}

void SimManager::MemberGainLevel(int& level, int& experience, int& toNext, GameObject* member, const char* levelKey) {
    level += 1;
    experience -= toNext;  // the remainder carries over
    // The order matters: level is already the new one here, and the old threshold had to be
    // subtracted before being replaced.
    toNext = ExperienceForLevel(level);
    // A missing member or fighter skips only the fighting values; the level still rises and is
    // saved.
    if (auto* fighter = member ? member->GetComponent<MateAggressiveScript>() : nullptr)
        fighter->UpdateStatsForLevel(level);
    store().SetInt(levelKey, level);
}
