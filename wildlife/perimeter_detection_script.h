#pragma once
// The trigger volume around an animal: whatever enters it is passed to the
// animal's behaviour controller.

#include "engine/component.h"
#include "engine/reflection.h"

class EnemyBehaviorController;

class PerimeterDetectionScript : public engine::ComponentOf<PerimeterDetectionScript> {
public:
    static const engine::ClassInfo& StaticInfo();

    EnemyBehaviorController* myBehaviorController = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};
