#pragma once
// Poses made from the animation's clips: which clips play, at what time and
// weight, and how the body moves over the ground decide where each bone of a
// rig turns. Walk and run are a gait whose phase follows the ground covered,
// so a foot on the ground stays where it was put; every other clip is a
// short movement of its own (bite: the head lunges and the jaw opens; roar:
// the body rears up; death: it falls on its side and stays lying). Clips of
// a layer blend by their weights, and upper-body clips play over the legs.
//
// Only the drawing reads poses: they are computed once per drawn frame for
// each body the camera can see, and never touch the game.

#include <array>
#include <string>

#include "engine/animation.h"
#include "render/body_rig.h"
#include "render/mat4.h"

namespace render {

// How one bone turns (Euler angles in degrees, about its joint) and moves.
struct BoneTurn {
    engine::Vec3 euler;
    engine::Vec3 shift;
};

struct BodyPose {
    // The whole body: reared up about the hind feet (degrees), lying on its
    // side (degrees), rolled over its long axis (degrees), flinched back
    // (degrees of pitch), and lowered by this share of its leg length.
    float rear = 0, side = 0, spin = 0, pitch = 0, crouch = 0;
    std::array<BoneTurn, kBoneCount> bones{};

    void Add(const BodyPose& o, float w);
};

// What a body keeps between frames: where it was, how far its gait has got,
// and the one-shot clip whose last pose it holds once the clip has ended (a
// dead animal stays lying as its carcass).
struct BodyMotion {
    bool seen = false;
    engine::Vec3 lastPosition;
    double lastTime = 0;
    // Ground covered along the body's forward, backwards counting down; the
    // gait's phase is this over the stride.
    double distance = 0;
    std::string held;
};

// A gait step of this many degrees of leg swing either side of straight.
constexpr float kWalkSwing = 22, kRunSwing = 34;

// Moves the gait on by the ground covered along the body's forward since the
// last frame; the first call only remembers the place.
void Track(BodyMotion& motion, const Rig& rig, engine::Vec3 position, engine::Vec3 forward, double time);

// The pose of a body whose clips are `animation`'s now.
BodyPose PoseOf(const engine::Animation& animation, const Rig& rig, BodyMotion& motion);
// One clip's pose at `u` (0 to 1 through the clip) and `seconds` into it.
BodyPose ClipPose(const std::string& clip, float u, float seconds, const Rig& rig, const BodyMotion& motion);

// The matrices that place a rig's parts: the whole body's, then each bone's
// within it.
struct PosedRig {
    Mat4 root;
    std::array<Mat4, kBoneCount> bones;
};
PosedRig Place(const Rig& rig, const BodyPose& pose);

}  // namespace render
