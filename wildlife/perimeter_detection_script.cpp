/*
 * Forwards each collider that enters this trigger volume to the linked behaviour controller,
 * unfiltered.
 */
#include "wildlife/perimeter_detection_script.h"

#include "engine/collider.h"
#include "wildlife/enemy_behavior_controller.h"

const engine::ClassInfo& PerimeterDetectionScript::StaticInfo() {
    static const engine::ClassInfo info =
        engine::ClassBuilder<PerimeterDetectionScript>("PerimeterDetectionScript")
            .field("myBehaviorController", &PerimeterDetectionScript::myBehaviorController)
            .referencesRequired({})
            .build();
    return info;
}

void PerimeterDetectionScript::OnTriggerEnter(engine::Collider& other) {
    // The link is followed without a null check, so it must be set beforehand.
    myBehaviorController->PerimeterBreach(other);
}
