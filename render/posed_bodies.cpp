#include "render/posed_bodies.h"

#include <algorithm>
#include <cmath>

namespace render {

const Rig& PosedBodies::Rigged(const engine::Look& look) {
    Rig& rig = rigs_[&look];
    const bool same = rig.partCount == look.parts.size() && rig.partCount > 0 && rig.firstOffset == look.parts[0].offset;
    if (!same) rig = RigOf(look.parts);
    return rig;
}

bool PosedBodies::Add(const engine::GameObject& object, const engine::Look& look, const engine::Animation& animation,
                      const Mat4& placed, double time, const Frustum* cull, SceneBatches& out) {
    const Rig& rig = Rigged(look);
    if (cull) {
        const engine::Vec3 scale = object.transform.lossyScale();
        const float grow = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        if (!cull->SphereVisible(placed.TransformPoint({0, rig.bodyCentre.y, 0}), rig.radius * grow)) return false;
    }
    if (frozen_) {
        for (const engine::LookPart& part : look.parts) AddPart(part, placed, out);
        return true;
    }
    Body& body = bodies_[&object];
    Track(body.motion, rig, object.transform.position(), object.transform.forward(), time);
    body.pose = PoseOf(animation, rig, body.motion);
    const PosedRig posed = Place(rig, body.pose);
    const Mat4 root = placed * posed.root;
    for (size_t i = 0; i < look.parts.size(); ++i)
        AddPart(look.parts[i], root * posed.bones[static_cast<size_t>(rig.boneOfPart[i])], out);
    for (size_t i = 0; i < rig.extraParts.size(); ++i)
        AddPart(rig.extraParts[i], root * posed.bones[static_cast<size_t>(rig.boneOfExtra[i])], out);
    return true;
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
