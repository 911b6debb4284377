#pragma once
// A family member ambling on its own: an unbonded candidate in the wild, or a
// member told to idle. It stands or walks slowly forward, veers 20 degrees now
// and then and turns about every 10 to 15 s; it knows nothing of the bear.

#include "engine/reflection.h"
#include "wildlife/wandering_behavior.h"

class MateIdleBehavior : public engine::ComponentOf<MateIdleBehavior, WanderingBehavior> {
public:
    static const engine::ClassInfo& StaticInfo();

    void CrossFadeIdleAnimation();
    void FlipFishTilt();

protected:
    const WanderPace& pace() const override;
    // While physics moves the body, its velocity is set to the walking pace
    // along its own forward axis, keeping the fall it has.
    void TopUpMotion() override;
};
