#include "render/posed_bodies.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace render {
namespace {

// A body without clips slower than this (units a second) stands; one faster
// than this many leg lengths a second runs (a bear's walk is about three).
constexpr double kStandingSpeed = 0.2;
constexpr double kRunningSpeed = 4.5;
// A body whose outline reaches less than this many pixels (at 720 lines)
// from its centre is posed every other frame and holds its pose between: a
// leg of a body that small swings under half a pixel in a frame. It is still
// placed where it stands every frame, so it never lags behind its collider.
constexpr float kSteadyPosePixels = 16;

// A body under this many pixels from its centre (beyond some 45 m for a
// deer: half a crowd spread over the 80 m ahead) is cut as coarsely as its
// size allows: every part at the coarsest level, an eight-faced sphere or a
// four-sided post, whose outline strays by two or three pixels on a body
// part there and by under one on a leg or a head; and parts reaching under
// kCoarsePartPixels from their centres (noses, eyes, claws, and farther off
// ears and tails) are left out.
constexpr float kCoarseBodyPixels = 24;
constexpr float kCoarsePartPixels = 1;

// How many pixels (at 720 lines) a unit at `centre` stands on the eye's
// screen; 0 when the eye cuts every part in full.
float PixelsPerUnit(engine::Vec3 centre, const DetailEye& eye) {
    if (eye.focal <= 0) return 0;
    return kDetailHalfLines * eye.focal / std::max(std::sqrt((centre - eye.camera).SqrLength()), 1e-3f);
}

// How far a part reaches from its centre, in the object's units.
float PartReach(const engine::LookPart& part) {
    return 0.5f * std::max({std::fabs(part.size.x), std::fabs(part.size.y), std::fabs(part.size.z)});
}

// The part's turn on its bone, made again only when its offset or rotation
// changed since it was last made.
const Mat4& TurnOf(const engine::LookPart& part, PartTurn& kept) {
    if (!(kept.offset == part.offset) || !(kept.rotation == part.rotation))
        kept = {part.offset, part.rotation, Mat4::TRS(part.offset, engine::Quat::Euler(part.rotation), {1, 1, 1})};
    return kept.turn;
}

std::vector<PartTurn> FreshTurns(size_t count) {
    const float none = std::numeric_limits<float>::quiet_NaN();
    return std::vector<PartTurn>(count, PartTurn{{none, none, none}, {none, none, none}, {}});
}

}  // namespace

PosedBodies::Rigging& PosedBodies::Rigged(const engine::Look& look) {
    Rigging& rigging = rigs_[&look];
    const Rig& rig = rigging.rig;
    const bool same = rig.partCount == look.parts.size() && rig.partCount > 0 && rig.firstOffset == look.parts[0].offset;
    if (!same) {
        rigging.rig = RigOf(look.parts);
        // Their offsets and rotations are compared before each use; these
        // match none a part has.
        rigging.parts = FreshTurns(look.parts.size());
        rigging.extras = FreshTurns(rigging.rig.extraParts.size());
    }
    return rigging;
}

PosedBodies::Added PosedBodies::Add(const engine::GameObject& object, const engine::Look& look,
                                    const engine::Animation* animation, const Mat4& placed, double time,
                                    const Frustum* cull, SceneBatches& out) {
    Rigging& rigging = Rigged(look);
    const Rig& rig = rigging.rig;
    if (!animation && rig.kind != BodyKind::Quadruped) return Added::NotABody;
    if (time != frameTime_) {
        frameTime_ = time;
        ++frame_;
    }
    const engine::Vec3 scale = object.transform.lossyScale();
    const float radius = rig.radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    const engine::Vec3 centre = placed.TransformPoint({0, rig.bodyCentre.y, 0});
    if (cull && !cull->SphereVisible(centre, radius)) return Added::Hidden;
    if (frozen_) {
        for (const engine::LookPart& part : look.parts) AddPart(part, placed, out);
        return Added::Drawn;
    }
    auto [at, added] = bodies_.try_emplace(&object);
    Body& body = at->second;
    // Half the small bodies are posed on odd frames, half on even ones.
    if (added) body.phase = static_cast<unsigned>(bodies_.size() % 2);
    const float pixels = radius * PixelsPerUnit(centre, out.eye);
    const bool hold = pixels > 0 && pixels < kSteadyPosePixels && body.posedFrame != 0 &&
                      frame_ - body.posedFrame < 2 && (frame_ + body.phase) % 2 != 0;
    if (!hold) Pose(body, rig, object, animation, time);
    // A see-through body is near the camera (it stands between the camera
    // and the bear): it keeps its parts to be faded.
    const bool coarse = pixels > 0 && pixels < kCoarseBodyPixels && look.fadeAlpha >= 1;
    // The smallest part kept, in the object's units.
    const float shortest = coarse ? kCoarsePartPixels * rig.radius / pixels : 0;
    out.toCoarsest = coarse;
    const PosedRig& posed = body.placed;
    const Mat4 root = placed * posed.root;
    // The look's own parts, then the rig's extras, each on its bone.
    auto addParts = [&](const auto& parts, const auto& boneOf, auto& turns) {
        for (size_t i = 0; i < parts.size(); ++i)
            if (!coarse || PartReach(parts[i]) >= shortest)
                AddTurnedPart(parts[i], root * posed.bones[static_cast<size_t>(boneOf[i])] * TurnOf(parts[i], turns[i]),
                              out);
    };
    addParts(look.parts, rig.boneOfPart, rigging.parts);
    addParts(rig.extraParts, rig.boneOfExtra, rigging.extras);
    out.toCoarsest = false;
    return Added::Drawn;
}

void PosedBodies::Pose(Body& body, const Rig& rig, const engine::GameObject& object, const engine::Animation* animation,
                       double time) {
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
    body.placed = Place(rig, body.pose);
    body.posedFrame = frame_;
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
    return it == rigs_.end() ? nullptr : &it->second.rig;
}

}  // namespace render
