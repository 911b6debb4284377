// Experience, levels and the locks that levels lift; the family levels up
// from the same gains.

#include <algorithm>
#include <string>

#include "engine/scene.h"
#include "family/mate_aggressive_script.h"
#include "game/sim_manager.h"
#include "player/player_controller.h"

namespace {

// Fixed in the game, the same for the bear, the mate and each cub.
constexpr int kMaxLevel = 50;

}  // namespace

void SimManager::GainExperience(int expGain) {
    // 1
    curExperience += expGain;

    // 2: every member gets the whole gain; without a mate the cubs get nothing.
    if (mateIsBonded) {
        ShareExperience(expGain, mateCurExperience, mateExperienceToNextLevel, mateCurrentLevel,
                        &SimManager::MateGainLevel, "mateCurExperience");
        if (hasPup1)
            ShareExperience(expGain, pup1CurExperience, pup1ExperienceToNextLevel, pup1CurrentLevel,
                            &SimManager::Pup1GainLevel, "pup1CurExperience");
        if (hasPup2)
            ShareExperience(expGain, pup2CurExperience, pup2ExperienceToNextLevel, pup2CurrentLevel,
                            &SimManager::Pup2GainLevel, "pup2CurExperience");
    }

    // 3
    ShowExperienceGain(std::to_string(expGain));

    // 4: one level per gain at most; any excess levels up at the next gain.
    if (curExperience >= experienceToNextLevel) {
        if (curLevel >= kMaxLevel) curExperience = experienceToNextLevel;  // the bar stays full
        else GainLevel();
    }

    // 5 and 6
    store().SetInt("curExperience", curExperience);
    UpdateExperienceDisplay();
}

void SimManager::ShareExperience(int expGain, int& experience, int toNext, int level, void (SimManager::*gainLevel)(),
                                 const char* experienceKey) {
    experience += expGain;
    if (experience >= toNext) {
        if (level >= kMaxLevel) experience = toNext;
        else (this->*gainLevel)();
    }
    store().SetInt(experienceKey, experience);
}

void SimManager::KilledEnemy(int experienceToGain, GameObject* enemyObject) {
    GainExperience(experienceToGain);
    pools().ForgetAnimal(enemyObject);
    store().SetInt("DinosDefeated", store().GetInt("DinosDefeated") + 1);
    GainTreat(scene().random().Range(0, static_cast<int>(treatCounts.size())));
    StopPrideAttack();
}

void SimManager::GainLevel() {
    // 1
    int oldThreshold = experienceToNextLevel;
    ++curLevel;
    curExperience -= oldThreshold;

    // 2
    PlayUiSound(levelUPSound);

    // 3: a level heals the bear completely.
    experienceToNextLevel = ExperienceForLevel(curLevel);
    maxHealth = curHealth = MaxHealthForLevel(curLevel);

    // 4
    curPlayer->attackDamage = AttackDamageForLevel(curLevel);
    curPlayer->SetSize(curLevel);
    curPlayer->LeveledUp();

    // 5 to 7
    MaxOutStats();
    UpdateExperienceDisplay();
    store().SetInt("curLevel", curLevel);

    // 8 and 9: the unlock replaces the level-up text at once.
    MakeAnnouncement("LEVEL UP!");
    if (curLevel == 10) {
        MakeAnnouncement("Unlocked Bite!");
        UnlockAttack2();
    }
}

void SimManager::MaxOutStats() {
    // The drain and refill flags stay as they are.
    healthAmount = hungerAmount = thirstAmount = energyAmount = 1;
    healthSlider->value = 1;
    hungerSlider->value = 1;
    thirstSlider->value = 1;
    energySlider->value = 1;
}

void SimManager::UpdateExperienceDisplay() {
    experienceSlider->value = static_cast<float>(curExperience) / static_cast<float>(experienceToNextLevel);
    experienceLabel->text = GetCommaString(curExperience) + "/" + GetCommaString(experienceToNextLevel);
}

void SimManager::ShowExperienceGain(const std::string& announceText) {
    experienceGainLabel->text = "+" + announceText + " EXP";
    // Forward from its beginning: the direction first, then the reset.
    experienceGainLabelAlphaTween->PlayForward();
    experienceGainLabelAlphaTween->ResetToBeginning();
    experienceGainLabelPositionTween->PlayForward();
    experienceGainLabelPositionTween->ResetToBeginning();
}

std::string SimManager::GetCommaString(int intAmount) const {
    std::string digits = std::to_string(intAmount);
    // The minus sign stays in front of the groups ("-1,234"), so a negative
    // hit-point count after a killing blow reads as a number.
    size_t first = !digits.empty() && digits[0] == '-' ? 1 : 0;
    size_t count = digits.size() - first;
    if (count < 4) return digits;
    std::string out(digits, 0, first);
    out.reserve(digits.size() + count / 3);
    size_t lead = count % 3 == 0 ? 3 : count % 3;
    out.append(digits, first, lead);
    for (size_t i = first + lead; i < digits.size(); i += 3) {
        out.push_back(',');
        out.append(digits, i, 3);
    }
    return out;
}

void SimManager::UnlockAttack2() { lockedAttack2Button->SetActive(false); }
void SimManager::UnlockAttack3() { lockedAttack3Button->SetActive(false); }

void SimManager::ShowLockedAttack2() {
    lockedAttack2Panel->PlayForward();
    lockedAttack2Panel->ResetToBeginning();
}

void SimManager::ShowLockedAttack3() {
    lockedAttack3Panel->PlayForward();
    lockedAttack3Panel->ResetToBeginning();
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
    toNext = ExperienceForLevel(level);
    if (auto* fighter = member ? member->GetComponent<MateAggressiveScript>() : nullptr)
        fighter->UpdateStatsForLevel(level);
    store().SetInt(levelKey, level);
}
