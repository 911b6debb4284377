#include "render/body_pose.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

using engine::Vec3;

constexpr float kPi = 3.14159265f;

float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}
float Bell(float u) { return std::sin(kPi * std::clamp(u, 0.0f, 1.0f)); }
// Up over the first `in` of the clip, held, down over the last `out`.
float Hold(float u, float in, float out) { return Smooth(u / in) * (1 - Smooth((u - (1 - out)) / out)); }
float Frac(double x) { return static_cast<float>(x - std::floor(x)); }

bool Has(const std::string& name, const char* word) { return name.find(word) != std::string::npos; }

BoneTurn& Of(BodyPose& p, Bone b) { return p.bones[static_cast<size_t>(b)]; }

constexpr Bone kQuadLegs[4] = {Bone::LegFL, Bone::LegFR, Bone::LegBL, Bone::LegBR};

// Legs that keep their feet where they were put: through the stance half of
// a cycle a leg turns so that its foot moves back exactly as fast as the
// body moves forward (the sine of its angle runs evenly), and through the
// swing half it comes forward again lifted off the ground.
void Gait(BodyPose& p, const Rig& rig, const BodyMotion& m, bool run) {
    const float swing = (run ? kRunSwing : kWalkSwing) * engine::kDeg2Rad;
    const float sinSwing = std::sin(swing);
    if (rig.kind == BodyKind::Fish) {
        float wave = std::sin(2 * kPi * static_cast<float>(m.distance / 0.6));
        Of(p, Bone::Tail).euler.y = 28 * wave;
        Of(p, Bone::Body).euler.y = -6 * wave;
        return;
    }
    if (rig.kind == BodyKind::Spider) {
        // Two sets of four legs take turns, swinging about the body's up.
        const float reach = 0.6f * rig.legLength + 0.3f;
        const double cycles = m.distance / (4 * reach * sinSwing);
        for (int i = 0; i < 8; ++i) {
            const Bone leg = static_cast<Bone>(static_cast<int>(Bone::Leg1) + i);
            const bool set = ((i / 2) + i) % 2 == 0;
            float u = Frac(cycles + (set ? 0 : 0.5));
            float s = u < 0.5f ? -sinSwing + 4 * sinSwing * u : sinSwing - 4 * sinSwing * (u - 0.5f);
            // Legs on the left turn the other way to sweep backwards.
            float side = i % 2 == 0 ? 1.0f : -1.0f;
            Of(p, leg).euler.y = side * std::asin(s) / engine::kDeg2Rad;
            Of(p, leg).shift.y = u < 0.5f ? 0 : 0.08f * std::sin(2 * kPi * (u - 0.5f));
        }
        return;
    }
    if (rig.kind != BodyKind::Quadruped) return;
    const float h = rig.legLength;
    const double cycles = m.distance / (4 * h * sinSwing);
    // A walk moves diagonal pairs together; a run (a bound) the front pair,
    // then the hind pair.
    const float walk[4] = {0, 0.5f, 0.5f, 0}, bound[4] = {0, 0.12f, 0.5f, 0.62f};
    for (int i = 0; i < 4; ++i) {
        float u = Frac(cycles + (run ? bound[i] : walk[i]));
        float s = u < 0.5f ? -sinSwing + 4 * sinSwing * u : sinSwing - 4 * sinSwing * (u - 0.5f);
        BoneTurn& leg = Of(p, kQuadLegs[i]);
        leg.euler.x = std::asin(s) / engine::kDeg2Rad;
        leg.shift.y = u < 0.5f ? 0 : (run ? 0.2f : 0.12f) * h * std::sin(2 * kPi * (u - 0.5f));
    }
    const float beat = std::fabs(std::sin(2 * kPi * Frac(cycles)));
    p.crouch += (run ? 0.07f : 0.035f) * beat;
    Of(p, Bone::Head).euler.x += (run ? 6.0f : 4.0f) * std::sin(4 * kPi * Frac(cycles));
    Of(p, Bone::Tail).euler.y += 12 * std::sin(2 * kPi * Frac(cycles));
}

void Bite(BodyPose& p, const Rig& rig, const std::string& clip, float u) {
    // In fast, the jaw open on the way; it snaps shut at the end of the lunge.
    float lunge = u < 0.3f ? Smooth(u / 0.3f) : std::max(0.0f, 1 - (u - 0.3f) / 0.6f);
    float jaw = u < 0.3f ? u / 0.3f : std::max(0.0f, 1 - (u - 0.3f) / 0.08f);
    BoneTurn& head = Of(p, Bone::Head);
    head.shift.z += 0.6f * rig.headDepth * lunge;
    head.euler.x += (Has(clip, "Low") ? 25.0f : Has(clip, "High") ? -15.0f : 8.0f) * lunge;
    Of(p, Bone::Jaw).euler.x += 40 * jaw;
    p.pitch += 5 * lunge;  // the weight goes forward
}

void Swipe(BodyPose& p, float u) {
    float b = Bell(u);
    BoneTurn& paw = Of(p, Bone::LegFR);
    paw.euler.x -= 75 * b;
    paw.euler.z += 45 * std::sin(2 * kPi * u) * b;
    paw.shift.y += 0.1f * b;
    p.spin -= 8 * b;
    Of(p, Bone::Head).euler.y -= 15 * b;
}

}  // namespace

void BodyPose::Add(const BodyPose& o, float w) {
    rear += o.rear * w;
    side += o.side * w;
    spin += o.spin * w;
    pitch += o.pitch * w;
    crouch += o.crouch * w;
    for (size_t i = 0; i < kBoneCount; ++i) {
        bones[i].euler = bones[i].euler + o.bones[i].euler * w;
        bones[i].shift = bones[i].shift + o.bones[i].shift * w;
    }
}

void Track(BodyMotion& m, const Rig&, Vec3 position, Vec3 forward, double time) {
    if (m.seen && time >= m.lastTime) {
        Vec3 moved = position - m.lastPosition;
        Vec3 flat{forward.x, 0, forward.z};
        float len = flat.Length();
        // A jump (a respawn, a teleport) is not a stride.
        if (len > 1e-6f && moved.Length() < 5) m.distance += Vec3::Dot(moved, flat) / len;
    }
    m.seen = true;
    m.lastPosition = position;
    m.lastTime = time;
}

BodyPose ClipPose(const std::string& clip, float u, float seconds, const Rig& rig, const BodyMotion& m) {
    BodyPose p;
    const bool run = Has(clip, "run");
    if (Has(clip, "walk") || run) Gait(p, rig, m, run);

    if (Has(clip, "ite") || clip == "attack1") {
        Bite(p, rig, clip, u);
    } else if (Has(clip, "wipe") || clip == "attack2") {
        Swipe(p, u);
    } else if (Has(clip, "roar") || Has(clip, "howl")) {
        // Up on the hind legs, forepaws up, head back, jaw wide; the howl
        // sits lower and points the nose at the sky.
        const bool howl = Has(clip, "howl");
        float up = Hold(u, 0.25f, 0.25f);
        p.rear += (howl ? 12.0f : 38.0f) * up;
        for (Bone leg : {Bone::LegFL, Bone::LegFR}) Of(p, leg).euler.x -= (howl ? 0.0f : 45.0f) * up;
        Of(p, Bone::Head).euler.x -= (howl ? 50.0f : 20.0f) * up;
        Of(p, Bone::Jaw).euler.x += (howl ? 30.0f : 42.0f) * up * (0.85f + 0.15f * std::sin(40 * seconds));
    } else if (Has(clip, "bark")) {
        float beat = std::fabs(std::sin(3 * kPi * seconds));
        Of(p, Bone::Head).euler.x -= 10 * beat;
        Of(p, Bone::Jaw).euler.x += 30 * beat;
    } else if (clip == "roll") {
        p.spin += 360 * Smooth(u);
        p.crouch -= 0.3f * Bell(u);  // up off the ground while over
    } else if (clip == "hit") {
        float d = (1 - u) * (1 - u);
        p.pitch -= 10 * d;
        Of(p, Bone::Head).euler.x -= 22 * d;
        Of(p, Bone::Jaw).euler.x += 15 * d;
    } else if (clip != "death" && (Has(clip, "eat") || clip == "swallow")) {
        const bool swallow = clip == "swallow";
        float down = swallow ? 30 * Bell(u) : 48;
        Of(p, Bone::Head).euler.x += down;
        Of(p, Bone::Jaw).euler.x += 18 * std::fabs(std::sin(3 * kPi * seconds));
        if (!swallow) p.crouch += 0.08f;
    } else if (clip == "drink") {
        Of(p, Bone::Head).euler.x += 58;
        Of(p, Bone::Jaw).euler.x += 10 * std::fabs(std::sin(4 * kPi * seconds));
        p.crouch += 0.15f;
    } else if (clip == "sleep") {
        // Lying curled: legs folded under, head round toward the tail.
        p.crouch += 0.8f + 0.02f * std::sin(2 * kPi * seconds / 3);
        for (Bone leg : {Bone::LegFL, Bone::LegFR}) Of(p, leg).euler.x -= 80;
        for (Bone leg : {Bone::LegBL, Bone::LegBR}) Of(p, leg).euler.x += 80;
        Of(p, Bone::Head).euler = Of(p, Bone::Head).euler + Vec3{20, 40, 0};
        Of(p, Bone::Tail).euler.y += 60;
        for (Bone ear : {Bone::EarL, Bone::EarR}) Of(p, ear).euler.x += 30;
    } else if (clip == "sit") {
        p.rear += 28;
        for (Bone leg : {Bone::LegBL, Bone::LegBR}) Of(p, leg).euler.x -= 60;
    } else if (clip == "death") {
        // Over onto the side in the first part of the clip, legs stiff.
        float over = Smooth(u / 0.6f);
        p.side += 90 * over;
        for (Bone leg : {Bone::LegFL, Bone::LegFR}) Of(p, leg).euler.x -= 18 * over;
        for (Bone leg : {Bone::LegBL, Bone::LegBR}) Of(p, leg).euler.x += 18 * over;
        Of(p, Bone::Head).euler.x -= 12 * over;
        Of(p, Bone::Jaw).euler.x += 20 * over;
        Of(p, Bone::Tail).euler.y += 20 * over;
    } else if (clip == "idleLook") {
        Of(p, Bone::Head).euler.y += 30 * std::sin(2 * kPi * u);
    } else if (clip == "idleSniff") {
        Of(p, Bone::Head).euler.x += 20 + 4 * std::sin(8 * kPi * seconds);
    }
    if (Has(clip, "idle")) p.crouch += 0.01f * std::sin(2 * kPi * seconds / 3);  // breathing
    return p;
}

BodyPose PoseOf(const engine::Animation& animation, const Rig& rig, BodyMotion& motion) {
    BodyPose lower, upper;
    float lowerWeight = 0, upperWeight = 0, strongest = 0;
    const std::string* leading = nullptr;
    for (const engine::Animation::State& s : animation.clips) {
        if (!s.playing || s.weight <= 0) continue;
        const float length = s.length > 0 ? s.length : 1;
        const float u = s.loop ? Frac(s.time / length) : std::clamp(static_cast<float>(s.time / length), 0.0f, 1.0f);
        BodyPose p = ClipPose(s.name, u, static_cast<float>(s.time), rig, motion);
        if (s.upperBodyOnly) {
            upper.Add(p, s.weight);
            upperWeight += s.weight;
        } else {
            lower.Add(p, s.weight);
            lowerWeight += s.weight;
            if (s.weight > strongest) strongest = s.weight, leading = &s.name;
        }
    }
    if (lowerWeight > 1) {
        BodyPose scaled;
        scaled.Add(lower, 1 / lowerWeight);
        lower = scaled;
    }
    // A death played to its end stays as its last pose until another clip
    // plays: the carcass lies where it fell.
    if (leading) motion.held = *leading == "death" ? *leading : std::string();
    if (lowerWeight < 1e-3f && !motion.held.empty()) lower = ClipPose(motion.held, 1, 0, rig, motion);

    if (upperWeight > 0) {
        const float w = std::min(upperWeight, 1.0f);
        for (Bone b : {Bone::Head, Bone::Jaw, Bone::EarL, Bone::EarR, Bone::LegFL, Bone::LegFR}) {
            BoneTurn& l = lower.bones[static_cast<size_t>(b)];
            const BoneTurn& up = upper.bones[static_cast<size_t>(b)];
            l.euler = l.euler * (1 - w) + up.euler * (w / upperWeight);
            l.shift = l.shift * (1 - w) + up.shift * (w / upperWeight);
        }
    }
    return lower;
}

PosedRig Place(const Rig& rig, const BodyPose& pose) {
    auto about = [](Vec3 pivot, engine::Quat turn) {
        return Mat4::TRS(pivot, turn, {1, 1, 1}) * Mat4::TRS(pivot * -1.0f, {}, {1, 1, 1});
    };
    const float c = rig.bodyCentre.y;
    const float side = pose.side * engine::kDeg2Rad;
    PosedRig out;
    out.root = Mat4::TRS({0, -pose.crouch * rig.legLength, 0}, {}, {1, 1, 1}) *
               about({0, 0, rig.hindZ}, engine::Quat::Euler(-pose.rear, 0, 0)) *
               Mat4::TRS({c * std::sin(side), rig.bodyHalfWidth * (1 - std::cos(side)), 0}, {}, {1, 1, 1}) *
               about({}, engine::Quat::Euler(0, 0, pose.side)) * about({0, c, 0}, engine::Quat::Euler(pose.pitch, 0, pose.spin));
    for (size_t b = 0; b < kBoneCount; ++b) {
        const BoneTurn& t = pose.bones[b];
        out.bones[b] = Mat4::TRS(t.shift, {}, {1, 1, 1}) * about(rig.pivot[b], engine::Quat::Euler(t.euler));
    }
    // The jaw and the ears ride on the head.
    for (Bone b : {Bone::Jaw, Bone::EarL, Bone::EarR})
        out.bones[static_cast<size_t>(b)] = out.bones[static_cast<size_t>(Bone::Head)] * out.bones[static_cast<size_t>(b)];
    return out;
}

}  // namespace render
