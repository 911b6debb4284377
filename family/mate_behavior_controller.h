#pragma once
// A family member (mate candidate or cub): its family flags and the commands
// the game state sends it when progress is restored or erased.

#include "engine/component.h"
#include "engine/reflection.h"
#include "player/prey_eater.h"

class MateBehaviorController : public engine::ComponentOf<MateBehaviorController>, public PreyEater {
public:
    static const engine::ClassInfo& StaticInfo();

    engine::GameObject* myEgg = nullptr;
    bool canAct = true;
    bool isBonded = false;
    bool isFollowing = false;
    bool isHatched = false;
    int mateIndex = 0;

    void HatchEgg(bool showEffects);
    void ResetMate();
    void SetBondedMode(bool shouldFollow);
    void SetDenMode(bool shouldFollow);
    // The bear's fights: an unhatched cub stays out of them.
    void StartFighting();
    void StopFighting();
    // Prey its mouth touched.
    void EatSnack(engine::GameObject* eatObject) override;
    void EatFish(engine::GameObject* eatObject) override;
};
