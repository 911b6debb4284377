#pragma once
// The cooldown display of one HUD action button: a sprite over the button
// filled by how much of the cooldown has passed. Display only; the actions
// guard themselves.

#include "engine/component.h"
#include "engine/reflection.h"
#include "engine/ui/widgets.h"

class SkillButton : public engine::ComponentOf<SkillButton> {
public:
    static const engine::ClassInfo& StaticInfo();

    float coolTimeMax = 0.5f;
    float coolTime = 0;
    engine::Sprite* filledSprite = nullptr;
    bool isCooling = false;

    void Start() override;
    void Update() override;

    void Fire(float newCoolTime);
    bool InUseSkill();
};
