#include "render/posed_bodies.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

// A body without clips slower than this (units a second) stands; one faster
// than this many leg lengths a second runs (a bear's walk is about three).
constexpr double kStandingSpeed = 0.2;
constexpr double kRunningSpeed = 4.5;

}  // namespace

const Rig& PosedBodies::Rigged(const engine::Look& look) {
    Rig& rig = rigs_[&look];
    const bool same = rig.partCount == look.parts.size() && rig.partCount > 0 && rig.firstOffset == look.parts[0].offset;
    if (!same) rig = RigOf(look.parts);
    return rig;
}

PosedBodies::Added PosedBodies::Add(const engine::GameObject& object, const engine::Look& look,
                                    const engine::Animation* animation, const Mat4& placed, double time,
                                    const Frustum* cull, SceneBatches& out) {
    const Rig& rig = Rigged(look);
    if (!animation && rig.kind != BodyKind::Quadruped) return Added::NotABody;
    if (cull) {
        const engine::Vec3 scale = object.transform.lossyScale();
        const float grow = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        if (!cull->SphereVisible(placed.TransformPoint({0, rig.bodyCentre.y, 0}), rig.radius * grow)) return Added::Hidden;
    }
    if (frozen_) {
        for (const engine::LookPart& part : look.parts) AddPart(part, placed, out);
        return Added::Drawn;
    }
    Body& body = bodies_[&object];
    const double before = body.motion.distance, since = time - body.motion.lastTime;
    const bool tracked = body.motion.seen;
    Track(body.motion, rig, object.transform.position(), object.transform.forward(), time);
    if (animation) {
        body.pose = PoseOf(*animation, rig, body.motion);
    } else {
        // No clips: the gait the body's own speed asks for, or standing.
        const double speed = tracked && since > 0 ? std::fabs(body.motion.distance - before) / since : 0;
        body.pose = speed < kStandingSpeed ? BodyPose{}
                    : ClipPose(speed < kRunningSpeed * rig.legLength ? "walk" : "run", 0, 0, rig, body.motion);
    }
    const PosedRig posed = Place(rig, body.pose);
    const Mat4 root = placed * posed.root;
    for (size_t i = 0; i < look.parts.size(); ++i)
        AddPart(look.parts[i], root * posed.bones[static_cast<size_t>(rig.boneOfPart[i])], out);
    for (size_t i = 0; i < rig.extraParts.size(); ++i)
        AddPart(rig.extraParts[i], root * posed.bones[static_cast<size_t>(rig.boneOfExtra[i])], out);
    return Added::Drawn;
}

void PosedBodies::Forget() {
    rigs_.clear();
    bodies_.clear();
}

const BodyPose* PosedBodies::LastPose(const engine::GameObject& object) const {
    auto it = bodies_.find(&object);
    return it == bodies_.end() ? nullptr : &it->second.pose;
}

const Rig* PosedBodies::RigFor(const engine::Look& look) const {
    auto it = rigs_.find(&look);
    return it == rigs_.end() ? nullptr : &it->second;
}

}  // namespace render
