/*
 * Fire starts a countdown that Update runs down by frame time; the update after it runs out
 * empties the sprite and idles until the next Fire.
 */
#include "player/skill_button.h"

#include "engine/scene.h"

const engine::ClassInfo& SkillButton::StaticInfo() {
    static const engine::ClassInfo info = engine::ClassBuilder<SkillButton>("SkillButton")
                                              .field("coolTimeMax", &SkillButton::coolTimeMax)
                                              .field("coolTime", &SkillButton::coolTime)
                                              .field("isCooling", &SkillButton::isCooling)
                                              .method("Fire", &SkillButton::Fire)
                                              .method("InUseSkill", &SkillButton::InUseSkill)
                                              .build();
    return info;
}

void SkillButton::Start() {
    coolTime = 0;
    filledSprite = gameObject().GetComponent<engine::Sprite>();
}

void SkillButton::Update() {
    if (!isCooling) return;
    if (coolTime > 0) {
        coolTime -= scene().time().deltaTime;
        // With a maximum of 2 and 0.5 left the fill is 0.75. Fire(0) takes the other branch, so it
        // doesn't divide by zero.
        if (filledSprite) filledSprite->fillAmount = 1 - coolTime / coolTimeMax;
    } else {
        isCooling = false;
        if (filledSprite) filledSprite->fillAmount = 0;
    }
}

void SkillButton::Fire(float newCoolTime) {
    // Setting both makes a Fire during a cooldown start it over at the new length.
    coolTimeMax = coolTime = newCoolTime;
    isCooling = true;
}

bool SkillButton::InUseSkill() {
    if (coolTime < 0) {
        coolTime = coolTimeMax;
        return true;
    }
    return false;
}
