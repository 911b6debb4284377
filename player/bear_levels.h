#pragma once
// The bear's experience and levels, and the locks that levels lift. One part
// of the game state, on the game manager's object.

#include <string>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/reflection.h"
#include "engine/ui/tweens.h"
#include "engine/ui/widgets.h"

class BearLevels : public engine::ComponentOf<BearLevels> {
public:
    static const engine::ClassInfo& StaticInfo();

    engine::Slider* experienceSlider = nullptr;
    engine::Label* experienceLabel = nullptr;
    int curExperience = 1;
    int experienceToNextLevel = 1000;
    int curLevel = 1;
    engine::AudioClip* levelUPSound = nullptr;
    engine::GameObject* lockedAttack2Button = nullptr;
    engine::GameObject* lockedAttack3Button = nullptr;
    engine::AlphaTween* lockedAttack2Panel = nullptr;
    engine::AlphaTween* lockedAttack3Panel = nullptr;

    void Awake() override;

    // A negative gain is refused (with a log line); gains add up to the
    // int's limit and stop there.
    void GainExperience(engine::NonNegativeInt expGain);
    void KilledEnemy(int experienceToGain, engine::GameObject* enemyObject);
    void GainLevel();
    void UpdateExperienceDisplay();
    std::string GetCommaString(int intAmount) const;
    void UnlockAttack2();
    void UnlockAttack3();
    void ShowLockedAttack2();
    void ShowLockedAttack3();
    // The bear's size and bite for its level.
    void ApplyLevelToBear();
};

// Level formulas, in single precision as the game has always computed them.
int MaxHealthForLevel(int level);
int ExperienceForLevel(int level);
int AttackDamageForLevel(int level);

// Fixed in the game, the same for the bear, the mate and each cub.
constexpr int kMaxLevel = 50;
