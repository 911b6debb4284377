/*
 * Works out every particle afresh from the clock and a hash of its index, so nothing is kept
 * between frames and the same time gives the same picture. CollectParticles picks the playing
 * effects in the scene and hands each to Streaks or Burst, which append billboards to the shared
 * list.
 */
#include "render/particles.h"
#include "render/component_lookup.h"

#include <cmath>

#include "engine/effects.h"
#include "engine/look.h"

namespace render {
namespace {

using engine::Vec3;

// A fixed pseudo-random number in [0, 1) per particle and purpose.
float Hash(int i, int salt) {
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u + static_cast<uint32_t>(salt) * 40503u;
    h = (h ^ (h >> 15)) * 0x2c1b3c6du;
    h ^= h >> 12;
    // A float holds 24 bits exactly, so the largest result stays just under 1.
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0x1000000);
}

// The floor is taken in double, so a long running time doesn't lose its fraction.
float Fraction(double x) { return static_cast<float>(x - std::floor(x)); }

void Burst(Vec3 at, float size, engine::Color color, double time, std::vector<Billboard>& out) {
    // Each dot loops outward and up over its own short life.
    constexpr float kLife = 0.8f, kReach = 1.6f;
    for (int i = 0; i < kBurstDots; ++i) {
        // The hash staggers the dots: at time 2 a hash of 0.25 gives 2.75, so an age of 0.75.
        float age = Fraction(time / kLife + Hash(i, 1));
        float a = 2 * engine::kPi * Hash(i, 2);
        Vec3 dir{std::cos(a), 0.6f + Hash(i, 3), std::sin(a)};
        engine::Color c = color;
        // Fades to nothing by the end of the loop, which hides the jump back to the centre.
        c.a *= 1 - age;
        float s = size * (0.6f + 0.4f * Hash(i, 4));
        out.push_back({at + dir * (kReach * age), s, s, c});
    }
}

void Streaks(Vec3 around, float size, engine::Color color, double time, std::vector<Billboard>& out) {
    constexpr float kHalfBox = 14, kHeight = 24, kFallSpeed = 18;
    for (int i = 0; i < kStreaks; ++i) {
        float x = (Hash(i, 5) * 2 - 1) * kHalfBox, z = (Hash(i, 6) * 2 - 1) * kHalfBox;
        // A fall of 24 units at speed 18 takes 1.33 seconds, from 12 above the object to 12 below.
        float fallen = Fraction(time * kFallSpeed / kHeight + Hash(i, 7));
        Vec3 p{around.x + x, around.y + kHeight * 0.5f - kHeight * fallen, around.z + z};
        out.push_back({p, size * 0.25f, size * 3, color});
    }
}

}  // namespace

void CollectParticles(const engine::Scene& scene, double time, std::vector<Billboard>& out) {
    out.clear();
    for (const auto& o : scene.objects()) {
        auto* effect = ComponentIn<engine::ParticleEffect>(*o);
        if (!effect || o->destroyed() || !effect->isActiveAndEnabled() || !effect->isPlaying()) continue;
        const bool lasting = effect->duration <= 0;
        engine::Color color = lasting ? engine::Color{0.75f, 0.8f, 0.9f, 0.55f} : engine::Color{1, 0.95f, 0.8f, 0.9f};
        float size = lasting ? 0.12f : 0.18f;
        if (auto* look = ComponentIn<engine::Look>(*o); look && !look->parts.empty()) {
            color = look->parts.front().DrawColor();
            // Billboards take half sizes, so the part's width is halved.
            size = look->parts.front().size.x * 0.5f;
        }
        Vec3 at = o->transform.position();
        float scale = o->transform.lossyScale().x;
        // Only a burst's dots grow with the object's scale.
        if (lasting) Streaks(at, size, color, time, out);
        else Burst(at, size * scale, color, time, out);
    }
}

}  // namespace render
