// The family's share of the bear's experience and its members' level-ups.

#include "engine/scene.h"
#include "family/mate_aggressive_script.h"
#include "family/family_state.h"
#include "player/bear_levels.h"

void FamilyState::ShareExperience(int expGain) {
    // Every member gets the whole gain; without a mate the cubs get nothing.
    if (!mateIsBonded) return;
    ShareExperience(expGain, mateCurExperience, mateExperienceToNextLevel, mateCurrentLevel, &FamilyState::MateGainLevel,
                    "mateCurExperience");
    if (hasPup1)
        ShareExperience(expGain, pup1CurExperience, pup1ExperienceToNextLevel, pup1CurrentLevel,
                        &FamilyState::Pup1GainLevel, "pup1CurExperience");
    if (hasPup2)
        ShareExperience(expGain, pup2CurExperience, pup2ExperienceToNextLevel, pup2CurrentLevel,
                        &FamilyState::Pup2GainLevel, "pup2CurExperience");
}

void FamilyState::ShareExperience(int expGain, int& experience, int toNext, int level, void (FamilyState::*gainLevel)(),
                                 const char* experienceKey) {
    experience = engine::SaturatingAdd(experience, expGain);
    if (experience >= toNext) {
        if (level >= kMaxLevel) experience = toNext;
        else (this->*gainLevel)();
    }
    scene().store().SetInt(experienceKey, experience);
}

// The mate's fighting values follow the first candidate, whichever is bonded.
void FamilyState::MateGainLevel() {
    engine::GameObject* mate = mateAnimals.empty() ? nullptr : mateAnimals.front();
    MemberGainLevel(mateCurrentLevel, mateCurExperience, mateExperienceToNextLevel, mate, "mateCurrentLevel", "mateCurExperience");
}

void FamilyState::Pup1GainLevel() {
    MemberGainLevel(pup1CurrentLevel, pup1CurExperience, pup1ExperienceToNextLevel, pup1Animal.get(), "pup1CurrentLevel", "pup1CurExperience");
}

void FamilyState::Pup2GainLevel() {
    MemberGainLevel(pup2CurrentLevel, pup2CurExperience, pup2ExperienceToNextLevel, pup2Animal.get(), "pup2CurrentLevel", "pup2CurExperience");
}

void FamilyState::MemberGainLevel(int& level, int& experience, int& toNext, engine::GameObject* member, const char* levelKey,
                                  const char* experienceKey) {
    level += 1;
    experience -= toNext;  // the remainder carries over
    toNext = ExperienceForLevel(level);
    if (auto* fighter = member ? member->GetComponent<MateAggressiveScript>() : nullptr)
        fighter->UpdateStatsForLevel(level);
    // The level and what is left of the experience are one change.
    scene().store().SetInts({{levelKey, level}, {experienceKey, experience}});
}
