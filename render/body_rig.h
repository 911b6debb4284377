#pragma once
// The bones of an animated look: which of its parts is the body, the head,
// the jaw, each leg, the tail and the ears, and the joints they turn about.
// They are told from the parts' shapes and places, the way the world's
// animals are built:
// the first part is the body, cylinders below it are legs (eight make a
// spider), the front sphere at the body's height is the head and what sits on
// it goes with it, small parts high on the head are ears, and what is far
// behind the body is the tail. A look with a head but no jaw gets one: a
// darker lower jaw shut inside the muzzle until a clip opens it.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/look.h"

namespace render {

enum class Bone : uint8_t {
    Body, Head, Jaw, LegFL, LegFR, LegBL, LegBR, Tail, EarL, EarR,
    // A spider's legs, front to back, left and right alternately.
    Leg1, Leg2, Leg3, Leg4, Leg5, Leg6, Leg7, Leg8,
};
constexpr size_t kBoneCount = 18;

enum class BodyKind { Quadruped, Spider, Fish, Other };

struct Rig {
    BodyKind kind = BodyKind::Other;
    std::vector<Bone> boneOfPart;  // one for each part of the look
    std::vector<engine::LookPart> extraParts;  // the jaw when the look has none
    std::vector<Bone> boneOfExtra;
    std::array<engine::Vec3, kBoneCount> pivot{};
    std::array<bool, kBoneCount> has{};
    // Hip height: how far the legs reach down to the ground.
    float legLength = 0.5f;
    engine::Vec3 bodyCentre;
    float bodyHalfWidth = 0.3f;
    float headDepth = 0.3f;
    // The hind feet's z, where a body rears up.
    float hindZ = 0;
    // A sphere around every part, about the object's origin.
    float radius = 1;
    // Fingerprint of the parts it was made from, so a look that changes is
    // rigged again.
    size_t partCount = 0;
    engine::Vec3 firstOffset;
};

Rig RigOf(const std::vector<engine::LookPart>& parts);
// The bone's name, for messages and tests: "head", "legFL"...
const char* BoneName(Bone bone);
bool IsLeg(Bone bone);

}  // namespace render
