#include "scenery/smooth_look_at_horizontal.h"

#include "engine/scene.h"
#include "scenery/smooth_look_at.h"

const engine::ClassInfo& SmoothLookAtHorizontal::StaticInfo() {
    static const engine::ClassInfo info =
        engine::ClassBuilder<SmoothLookAtHorizontal>("SmoothLookAtHorizontal", &LookAtBase::StaticInfo()).build();
    return info;
}

void SmoothLookAtHorizontal::LateUpdate() {
    std::optional<engine::Quat> turned = TurnTowardTarget();
    if (!turned) return;
    // Only the turned y component is taken over, the rest stays; the blend is
    // no longer of unit length, so it is normalised before it is stored.
    engine::Quat current = transform().rotation();
    transform().SetRotation(engine::Quat{current.x, turned->y, current.z, current.w}.Normalized());
}
