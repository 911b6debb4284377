#pragma once
// The animated bodies of a frame: each object with a Look and an Animation
// is drawn posed, its parts placed by its rig's bones. A four-legged body
// with no clips at all (the family plays none) still walks, or runs, with the
// ground it covers. The rigs are made once per look, the motions kept per
// object between frames; bodies the camera cannot see are neither posed nor
// drawn, and bodies a few pixels tall are posed every other frame.

#include <unordered_map>
#include <vector>

#include "engine/animation.h"
#include "engine/game_object.h"
#include "engine/look.h"
#include "render/body_pose.h"
#include "render/frustum.h"
#include "render/scene_batches.h"

namespace render {

// A part's own place and turn on its bone, kept with the inputs it was made
// from: the crowd's ten thousand parts a frame would otherwise each work out
// three sines and cosines and two matrices that rarely change.
struct PartTurn {
    engine::Vec3 offset, rotation;
    Mat4 turn;
};

class PosedBodies {
public:
    enum class Added { Drawn, Hidden, NotABody };
    // Adds the body's parts, or nothing when `cull` says the camera cannot
    // see it. Without an animation only a four-legged look is a body; for
    // anything else nothing is added and the caller draws it as it stands.
    Added Add(const engine::GameObject& object, const engine::Look& look, const engine::Animation* animation,
              const Mat4& placed, double time, const Frustum* cull, SceneBatches& out);
    // Every body drawn still, in the look's own pose (to measure what posing
    // costs).
    void SetFrozen(bool frozen) { frozen_ = frozen; }
    bool frozen() const { return frozen_; }
    void Forget();

    // The pose last drawn for an object, or null: for tests.
    const BodyPose* LastPose(const engine::GameObject& object) const;
    const Rig* RigFor(const engine::Look& look) const;

private:
    struct Body {
        BodyMotion motion;
        BodyPose pose;
        PosedRig placed;
        unsigned posedFrame = 0;  // the frame `placed` was made in (0: never)
        unsigned phase = 0;       // which frames a small body is posed in
    };
    struct Rigging {
        Rig rig;
        std::vector<PartTurn> parts, extras;
    };
    Rigging& Rigged(const engine::Look& look);
    // Moves the body's gait on and makes its pose of this frame.
    void Pose(Body& body, const Rig& rig, const engine::GameObject& object, const engine::Animation* animation,
              double time);
    std::unordered_map<const engine::Look*, Rigging> rigs_;
    std::unordered_map<const engine::GameObject*, Body> bodies_;
    bool frozen_ = false;
    // Frames are told apart by the scene time they are drawn at.
    double frameTime_ = -1;
    unsigned frame_ = 0;
};

}  // namespace render
