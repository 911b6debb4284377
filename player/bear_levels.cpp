// Experience, levels and the locks that levels lift.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "engine/scene.h"
#include "player/bear_levels.h"
#include "player/bear_vitals.h"
#include "player/hud_feedback.h"
#include "player/player_controller.h"
#include "player/player_events.h"
#include "scenery/ui_sound.h"
#include "wildlife/wildlife_events.h"
#include "wildlife/wildlife_pools.h"

void BearLevels::GainExperience(engine::NonNegativeInt gain) {
    const int expGain = gain.value;
    if (expGain < 0) {
        engine::log::Warning("an experience gain of " + std::to_string(expGain) + " was refused: gains are never negative");
        return;
    }
    // The bear's own experience first.
    curExperience = engine::SaturatingAdd(curExperience, expGain);

    // The family takes its share of the whole gain.
    scene().events().Raise(ExperienceGained{expGain});

    // The gain rises over the bear.
    HudFeedback& hud = *scene().parts().Find<HudFeedback>();
    hud.ShowExperienceGain(std::to_string(expGain));

    // One level per gain at most; any excess levels up at the next gain.
    if (curExperience >= experienceToNextLevel) {
        if (curLevel >= kMaxLevel) curExperience = experienceToNextLevel;  // the bar stays full
        else GainLevel();
    }

    // Saved at once, and shown.
    scene().store().SetInt("curExperience", curExperience);
    UpdateExperienceDisplay();
}

void BearLevels::KilledEnemy(int experienceToGain, engine::GameObject* enemyObject) {
    GainExperience(experienceToGain);
    scene().parts().Find<WildlifePools>()->ForgetAnimal(enemyObject);
    engine::CountOneMore(scene().store(), "DinosDefeated");
}

void BearLevels::GainLevel() {
    // 1
    int oldThreshold = experienceToNextLevel;
    ++curLevel;
    curExperience -= oldThreshold;

    // 2
    PlayUiSound(*this, levelUPSound);

    // 3: a level heals the bear completely.
    BearVitals& vitals = *scene().parts().Find<BearVitals>();
    experienceToNextLevel = ExperienceForLevel(curLevel);
    vitals.maxHealth = vitals.curHealth = MaxHealthForLevel(curLevel);

    // 4
    ApplyLevelToBear();
    vitals.curPlayer->LeveledUp();

    // 5 to 7
    vitals.MaxOutStats();
    UpdateExperienceDisplay();
    // The level and what is left of the experience are one change.
    scene().store().SetInts({{"curLevel", curLevel}, {"curExperience", curExperience}});

    // 8 and 9: the unlock replaces the level-up text at once.
    HudFeedback& hud = *scene().parts().Find<HudFeedback>();
    hud.MakeAnnouncement("LEVEL UP!");
    if (curLevel == 10) {
        hud.MakeAnnouncement("Unlocked Bite!");
        UnlockAttack2();
    }
}

void BearLevels::UpdateExperienceDisplay() {
    experienceSlider->value = static_cast<float>(curExperience) / static_cast<float>(experienceToNextLevel);
    experienceLabel->text = GetCommaString(curExperience) + "/" + GetCommaString(experienceToNextLevel);
}

std::string BearLevels::GetCommaString(int intAmount) const {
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

void BearLevels::UnlockAttack2() { lockedAttack2Button->SetActive(false); }
void BearLevels::UnlockAttack3() { lockedAttack3Button->SetActive(false); }

void BearLevels::ShowLockedAttack2() {
    lockedAttack2Panel->PlayForward();
    lockedAttack2Panel->ResetToBeginning();
}

void BearLevels::ShowLockedAttack3() {
    lockedAttack3Panel->PlayForward();
    lockedAttack3Panel->ResetToBeginning();
}


void BearLevels::ApplyLevelToBear() {
    PlayerController* bear = scene().parts().Find<BearVitals>()->curPlayer;
    bear->attackDamage = AttackDamageForLevel(curLevel);
    bear->SetSize(curLevel);
}

const engine::ClassInfo& BearLevels::StaticInfo() {
    using L = BearLevels;
    static const engine::ClassInfo info = engine::ClassBuilder<L>("BearLevels")
        .field("experienceSlider", &L::experienceSlider)
        .field("experienceLabel", &L::experienceLabel)
        .field("curExperience", &L::curExperience)
        .field("experienceToNextLevel", &L::experienceToNextLevel)
        .field("curLevel", &L::curLevel)
        .field("levelUPSound", &L::levelUPSound)
        .field("lockedAttack2Button", &L::lockedAttack2Button)
        .field("lockedAttack3Button", &L::lockedAttack3Button)
        .field("lockedAttack2Panel", &L::lockedAttack2Panel)
        .field("lockedAttack3Panel", &L::lockedAttack3Panel)
        .method("GainExperience", &L::GainExperience)
        .method("KilledEnemy", &L::KilledEnemy)
        .method("GainLevel", &L::GainLevel)
        .method("UpdateExperienceDisplay", &L::UpdateExperienceDisplay)
        .method("UnlockAttack2", &L::UnlockAttack2)
        .method("UnlockAttack3", &L::UnlockAttack3)
        .method("ShowLockedAttack2", &L::ShowLockedAttack2)
        .method("ShowLockedAttack3", &L::ShowLockedAttack3)
        .method("GetCommaString", &L::GetCommaString)
        .build();
    return info;
}

void BearLevels::Awake() {
    scene().parts().Provide(this);
    scene().events().Listen<AnimalKilled>(this, [this](const AnimalKilled& e) { KilledEnemy(e.experience, e.animal); });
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
