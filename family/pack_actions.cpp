// The pack's howl, cuddle and sleep, each with its own wait.

#include "engine/scene.h"
#include "family/family_state.h"
#include "family/mate_behavior_controller.h"
#include "player/bear_levels.h"
#include "player/bear_vitals.h"
#include "player/hud_feedback.h"
#include "player/player_controller.h"
#include "player/skill_button.h"
#include "scenery/sky.h"

namespace {

// The howl and the cuddle are ready again after this; each gives this much.
constexpr float kHowlLoveCooldown = 10;
constexpr int kPackActionExperience = 100;
// A pack action costs energy for this long.
constexpr float kEnergyCostSeconds = 0.5f;
// The sleep: the screen flashes, the time of day changes under the flash,
// everyone wakes, and sleep is possible again; the button shows a short
// cooldown although the action waits longer.
constexpr float kSleepFlashAt = 1;
constexpr float kSleepDayChangeAt = 1.75f;
constexpr float kSleepWakeAt = 4;
constexpr float kSleepReadyAt = 5;
constexpr float kSleepButtonCooldown = 1.5f;

}  // namespace

void FamilyState::StartPackCooldown(SkillButton* button, float seconds) {
    if (button) button->Fire(seconds);
}

void FamilyState::PackHowl() {
    if (!canPackHowl) return;
    if (mateIsBonded) {
        canPackHowl = false;
        Invoke(&FamilyState::CanPackHowlAgain, kHowlLoveCooldown);
        StartPackCooldown(familyHowlCooldownSprite, kHowlLoveCooldown);
        auto* vitals = scene().parts().Find<BearVitals>();
        vitals->LoseEnergy();
        vitals->Invoke(&BearVitals::StopLosingEnergy, kEnergyCostSeconds);
        for (MateBehaviorController* member : FamilyMembers()) member->Howl();
        scene().parts().Find<BearLevels>()->GainExperience(kPackActionExperience);
    }
    // Without a bond the howl is the bear's roar alone.
    scene().parts().Find<BearVitals>()->curPlayer->PlayFamilyRoar();
}

void FamilyState::PackLove() {
    if (!canPackLove || !mateIsBonded) return;
    canPackLove = false;
    Invoke(&FamilyState::CanPackLoveAgain, kHowlLoveCooldown);
    StartPackCooldown(familyTreatCooldownSprite, kHowlLoveCooldown);
    auto* vitals = scene().parts().Find<BearVitals>();
    vitals->LoseEnergy();
    vitals->Invoke(&BearVitals::StopLosingEnergy, kEnergyCostSeconds);
    for (MateBehaviorController* member : FamilyMembers()) member->GetLoved();
    scene().parts().Find<BearLevels>()->GainExperience(kPackActionExperience);
}

void FamilyState::PackSleep() {
    if (!canPackSleep) return;
    auto* sky = scene().parts().Find<Sky>();
    if (sky->allGUIObjects) sky->allGUIObjects->SetActive(false);
    scene().parts().Find<HudFeedback>()->Invoke(&HudFeedback::FlashScreen, kSleepFlashAt);
    sky->Invoke(&Sky::ChangeTimeOfDay, kSleepDayChangeAt);
    Invoke(&FamilyState::PackWakeUp, kSleepWakeAt);
    scene().parts().Find<BearVitals>()->curPlayer->Sleep();
    canPackSleep = false;
    StartPackCooldown(familySleepCooldownSprite, kSleepButtonCooldown);
    Invoke(&FamilyState::CanPackSleepAgain, kSleepReadyAt);
    if (mateIsBonded)
        for (MateBehaviorController* member : FamilyMembers()) member->GoToSleep();
}

void FamilyState::PackWakeUp() {
    scene().parts().Find<BearVitals>()->curPlayer->WakeUp();
    if (mateIsBonded)
        for (MateBehaviorController* member : FamilyMembers()) member->WakeUp();
}

void FamilyState::CanPackHowlAgain() { canPackHowl = true; }
void FamilyState::CanPackLoveAgain() { canPackLove = true; }
void FamilyState::CanPackSleepAgain() { canPackSleep = true; }
