#pragma once
// What every pooled animal does when nothing provokes it: it drifts forward at
// a speed that changes every few seconds between standing, walking and
// running, yaws a little now and then and turns about every 10 to 15 s, so
// that it meanders near its home. Small prey that is eaten is parked from here.

#include "engine/reflection.h"
#include "wildlife/wandering_behavior.h"

enum class Tilt { up = 0, down = 1, even = 2 };

class EnemyIdleBehavior : public engine::ComponentOf<EnemyIdleBehavior, WanderingBehavior> {
public:
    static const engine::ClassInfo& StaticInfo();

    Tilt titleState = Tilt::even;

    void Eaten();
    void FlipFishTilt();
    void DestroySelf();

protected:
    const WanderPace& pace() const override;
    // Physics pushing the body does not stop it: it steps once more.
    void TopUpMotion() override;
};
