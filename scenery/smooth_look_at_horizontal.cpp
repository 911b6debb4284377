#include "scenery/smooth_look_at_horizontal.h"

#include "engine/scene.h"
#include "scenery/smooth_look_at.h"

const engine::ClassInfo& SmoothLookAtHorizontal::StaticInfo() {
    static const engine::ClassInfo info =
        engine::ClassBuilder<SmoothLookAtHorizontal>("SmoothLookAtHorizontal", &LookAtBase::StaticInfo()).build();
    return info;
}

void SmoothLookAtHorizontal::LateUpdate() {
    if (!TargetStillThere()) return;
    engine::Transform& self = transform();
    engine::Vec3 to = target->transform.position();
    if (!smooth) {
        rotation_math::PointBackAt(self, to);
        return;
    }
    engine::Vec3 direction = to - self.position();
    if (direction.SqrLength() < 1e-12f) return;
    engine::Quat current = self.rotation();
    engine::Quat turned =
        rotation_math::Slerp(current, rotation_math::LookRotation(direction), scene().time().deltaTime * damping);
    // Only the turned y component is taken over, the rest stays; the blend is
    // no longer of unit length, so it is normalised before it is stored.
    self.SetRotation(engine::Quat{current.x, turned.y, current.z, current.w}.Normalized());
}
