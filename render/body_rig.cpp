/*
 * Sorts a look's flat list of parts onto bones by shape and place, then derives the joints and
 * measurements that posing needs. RigOf carries one Rig through steps whose order matters: the
 * cylinder count and the head come first because the sorting tests depend on them, the body kind
 * and the made-up jaw come next, and the joints last because they read all of these. NearEnd picks
 * the end of a part at which legs and tails turn.
 */
#include "render/body_rig.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace render {
namespace {

using engine::LookPart;
using engine::LookShape;
using engine::Vec3;

// In the order of the Bone enum, since BoneName indexes this by the bone's value.
constexpr const char* kBoneNames[kBoneCount] = {"body", "head",  "jaw",  "legFL", "legFR", "legBL",
                                                "legBR", "tail", "earL", "earR",  "leg1",  "leg2",
                                                "leg3", "leg4",  "leg5", "leg6",  "leg7",  "leg8"};

// The lower jaw's colour: darker than any fur, so an open mouth reads as one.
constexpr engine::Color kJawColour{0.3f, 0.2f, 0.18f, 1};

float Longest(Vec3 s) { return std::max({s.x, s.y, s.z}); }

bool Elongated(LookShape s) { return s == LookShape::Capsule || s == LookShape::Cylinder || s == LookShape::Cone; }

// The end of a part nearest to a point: a tube's end along its axis, or for
// a round or square part its surface toward the point.
Vec3 NearEnd(const LookPart& p, Vec3 toward) {
    if (Elongated(p.shape)) {
        // Tubes run along their own y, so half of size.y, turned by the part's rotation, reaches
        // from the centre to one end.
        Vec3 axis = engine::Quat::Euler(p.rotation) * Vec3{0, p.size.y * 0.5f, 0};
        Vec3 a = p.offset + axis, b = p.offset - axis;
        return (a - toward).Length() <= (b - toward).Length() ? a : b;
    }
    Vec3 d = toward - p.offset;
    float len = d.Length();
    // A point at the centre gives no direction, and dividing by its length would spoil the joint.
    if (len <= 1e-6f) return p.offset;
    float reach = 0.5f * std::min({p.size.x, p.size.y, p.size.z});
    return p.offset + d * (reach / len);
}

}  // namespace

const char* BoneName(Bone bone) { return kBoneNames[static_cast<size_t>(bone)]; }

// Relies on Leg1 to Leg8 closing the enum: a bone added after them would count as a leg.
bool IsLeg(Bone b) { return (b >= Bone::LegFL && b <= Bone::LegBR) || b >= Bone::Leg1; }

Rig RigOf(const std::vector<LookPart>& parts) {
    Rig rig;
    rig.partCount = parts.size();
    // Parts that match no rule below stay on the body and move with it.
    rig.boneOfPart.assign(parts.size(), Bone::Body);
    if (parts.empty()) return rig;
    rig.firstOffset = parts[0].offset;
    const LookPart& body = parts[0];
    const float bodyY = body.offset.y, bodyLength = Longest(body.size);
    rig.bodyCentre = body.offset;
    rig.bodyHalfWidth = 0.5f * body.size.x;

    int cylinders = 0;
    for (const LookPart& p : parts) cylinders += p.shape == LookShape::Cylinder;

    // The head: the first sphere well forward at the body's height or above.
    const LookPart* head = nullptr;
    for (size_t i = 1; i < parts.size() && cylinders < 8; ++i)
        if (parts[i].shape == LookShape::Sphere && parts[i].offset.z > 0.25f * bodyLength &&
            parts[i].offset.y >= bodyY * 0.95f) {
            head = &parts[i];
            break;
        }

    const LookPart* muzzle = nullptr;
    int legs = 0, spiderLegs = 0;
    for (size_t i = 1; i < parts.size(); ++i) {
        const LookPart& p = parts[i];
        Bone& bone = rig.boneOfPart[i];
        const Vec3 o = p.offset;
        if (cylinders >= 8) {
            // Spider legs are numbered in list order; cylinders after the eighth stay on the body.
            if (p.shape == LookShape::Cylinder && spiderLegs < 8) bone = static_cast<Bone>(static_cast<int>(Bone::Leg1) + spiderLegs++);
            continue;
        }
        if (p.shape == LookShape::Cylinder && o.y < bodyY * 0.8f) {
            // Forward is +z and left is -x; a leg at exactly z 0 counts as hind, and one at x 0 as
            // right.
            bone = o.z > 0 ? (o.x < 0 ? Bone::LegFL : Bone::LegFR) : (o.x < 0 ? Bone::LegBL : Bone::LegBR);
            ++legs;
            continue;
        }
        if (head && &p == head) {
            bone = Bone::Head;
            continue;
        }
        // For a head at z 1 and 0.4 deep, parts from z 0.76 forward go with it, unless they sit
        // too low.
        if (head && o.z >= head->offset.z - head->size.z * 0.6f && o.y >= head->offset.y - head->size.y * 0.7f) {
            // Ears must be off the middle line, so a central horn stays with the head.
            bool high = o.y > head->offset.y + head->size.y * 0.3f && std::fabs(o.x) > 0.01f;
            bool earShaped = p.shape == LookShape::Cone || (p.shape == LookShape::Sphere && o.z < head->offset.z);
            if (high && earShaped) {
                bone = o.x < 0 ? Bone::EarL : Bone::EarR;
            } else {
                bone = Bone::Head;
                if (p.shape == LookShape::Capsule && !muzzle) muzzle = &p;
            }
            continue;
        }
        if (o.z < -0.35f * bodyLength) bone = Bone::Tail;
    }
    if (cylinders >= 8) rig.kind = BodyKind::Spider;
    else if (legs >= 4) rig.kind = BodyKind::Quadruped;
    else if (!head && std::count(rig.boneOfPart.begin(), rig.boneOfPart.end(), Bone::Tail) > 0 && bodyLength < 1)
        rig.kind = BodyKind::Fish;

    if (head) {
        LookPart jaw;
        jaw.color = kJawColour;
        if (muzzle) {
            // Under the muzzle, as long and a little narrower, half as deep.
            jaw.shape = LookShape::Capsule;
            jaw.size = {muzzle->size.x * 0.8f, muzzle->size.y * 0.9f, muzzle->size.z * 0.45f};
            // The quarter turn lays the capsule forward, making size.z its depth. A muzzle 0.2
            // wide and 0.5 long gets a jaw 0.16 wide and 0.45 long, set 0.06 lower and 0.02 back.
            jaw.offset = muzzle->offset + Vec3{0, -muzzle->size.x * 0.3f, -muzzle->size.y * 0.04f};
            jaw.rotation = {90, 0, 0};
        } else {
            jaw.shape = LookShape::Sphere;
            jaw.size = {head->size.x * 0.5f, head->size.y * 0.2f, head->size.z * 0.5f};
            jaw.offset = head->offset + Vec3{0, -head->size.y * 0.3f, head->size.z * 0.2f};
        }
        // Kept apart from the look's own parts so that boneOfPart still matches them index for
        // index.
        rig.extraParts.push_back(jaw);
        rig.boneOfExtra.push_back(Bone::Jaw);
    }

    // The joints.
    auto partsOf = [&](Bone b, auto fn) {
        for (size_t i = 0; i < parts.size(); ++i)
            if (rig.boneOfPart[i] == b) fn(parts[i]);
        for (size_t i = 0; i < rig.extraParts.size(); ++i)
            if (rig.boneOfExtra[i] == b) fn(rig.extraParts[i]);
    };
    rig.has[static_cast<size_t>(Bone::Body)] = true;
    rig.pivot[static_cast<size_t>(Bone::Body)] = body.offset;
    if (head) {
        rig.headDepth = head->size.z;
        rig.pivot[static_cast<size_t>(Bone::Head)] =
            Vec3{head->offset.x, head->offset.y - 0.2f * head->size.y, head->offset.z - 0.5f * head->size.z};
    }
    // A starting value that hind legs can only push further back: with a body 1.5 long it is -0.6,
    // which a leg at -0.7 replaces and one at -0.5 does not.
    rig.hindZ = -0.4f * bodyLength;
    float hip = 0;
    for (size_t b = 0; b < kBoneCount; ++b) {
        const Bone bone = static_cast<Bone>(b);
        if (bone == Bone::Body) continue;
        bool first = true;
        partsOf(bone, [&](const LookPart& p) {
            rig.has[b] = true;
            // The first part of a bone sets its joint; the head's was already set at the back of
            // its sphere.
            if (!first || (bone == Bone::Head && head)) return;
            first = false;
            if (IsLeg(bone)) {
                // The aim point chooses the leg's end: a spider's leg turns at the end nearer the
                // middle line, any other at its upper end.
                Vec3 top = rig.kind == BodyKind::Spider ? Vec3{0, p.offset.y, p.offset.z} : Vec3{p.offset.x, bodyY * 2, p.offset.z};
                rig.pivot[b] = NearEnd(p, top);
                if (bone == Bone::LegBL || bone == Bone::LegBR) rig.hindZ = std::min(rig.hindZ, p.offset.z);
                hip = std::max(hip, rig.pivot[b].y);
            } else if (bone == Bone::Jaw) {
                float length = Elongated(p.shape) ? p.size.y : p.size.z;
                // Hinges at the jaw's back end; a laid capsule's length is its size.y, a sphere's
                // its size.z.
                rig.pivot[b] = p.offset + Vec3{0, 0.25f * p.size.x, -0.5f * length};
            } else if (bone == Bone::EarL || bone == Bone::EarR) {
                rig.pivot[b] = p.offset - Vec3{0, 0.5f * p.size.y, 0};
            } else {
                rig.pivot[b] = NearEnd(p, body.offset);
            }
        });
    }
    if (hip > 0) rig.legLength = hip;
    else rig.legLength = std::max(bodyY - 0.5f * body.size.y, 0.05f);

    // The radius only grows from its default of 1. The cast gives both pointers one type, which
    // the braced list needs.
    for (const std::vector<LookPart>* list : {&parts, const_cast<const std::vector<LookPart>*>(&rig.extraParts)})
        for (const LookPart& p : *list) rig.radius = std::max(rig.radius, p.offset.Length() + 0.5f * Longest(p.size));
    return rig;
}

}  // namespace render
