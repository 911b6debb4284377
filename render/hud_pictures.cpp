/*
 * Builds each HUD icon out of discs, rounded boxes, rings and triangles. DrawPicture fits a Pen to
 * the icon's box and passes it to the motif's own function, whose coordinates the Pen scales to
 * pixels and hands to HudQuads. Shapes go out back to front, so call order is part of each design:
 * the cut colour erases nothing, it is painted over ink already laid down. Portraits carry their
 * own colours and take only the ink's alpha.
 */
#include "render/hud_pictures.h"

#include <algorithm>
#include <utility>

namespace render {
namespace {

using engine::Color;
using engine::Vec2;

// Draws in the picture's own square: (-1, -1) top left, (1, 1) bottom right.
class Pen {
public:
    // The shorter side sets the scale: a 60 by 40 box gives half_ = 20, leaving 10 pixels spare
    // left and right. The Pen keeps a reference to `out`, which must outlive it.
    Pen(engine::Rect box, HudQuads& out) : out_(out) {
        centre_ = box.center();
        half_ = std::min(box.max.x - box.min.x, box.max.y - box.min.y) * 0.5f;
    }
    Vec2 At(float x, float y) const { return centre_ + Vec2{x, y} * half_; }
    void Disc(float x, float y, float r, Color c) const {
        Vec2 at = At(x, y), h{r * half_, r * half_};
        out_.Shape({at - h, at + h}, c, r * half_);
    }
    // A rounded box, `round` the share of its shorter half rounded off.
    void Box(float x, float y, float hw, float hh, Color c, float round = 0.3f) const {
        Vec2 at = At(x, y), h{hw * half_, hh * half_};
        // With half_ at 20, a half height of 0.12 and round 1, the radius is 2.4 pixels, the whole
        // half height, which gives a bar with semicircular ends.
        out_.Shape({at - h, at + h}, c, std::min(hw, hh) * half_ * round);
    }
    void Ring(float x, float y, float r, float thick, Color c) const { out_.Ring(At(x, y), r * half_, thick * half_, c); }
    // At 0 degrees the tip points up, and the turn is clockwise: 90 points right, 180 down, 270
    // left. The half sizes are those before the turn, and (x, y) is midway between tip and base.
    void Tri(float x, float y, float hw, float hh, float degrees, Color c) const {
        out_.Triangle(At(x, y), hw * half_, hh * half_, degrees, c);
    }

private:
    HudQuads& out_;
    Vec2 centre_;
    float half_ = 0;
};

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Multiplies rather than replaces, so a part drawn at 0.5 in ink of alpha 0.8 comes out at 0.4 and
// fades with the icon.
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

void Heart(const Pen& p, Color ink) {
    p.Disc(-0.32f, -0.22f, 0.36f, ink);
    p.Disc(0.32f, -0.22f, 0.36f, ink);
    // Its base lies at y = 0.26 - 0.46 = -0.2, near the discs' centres, and reaches 0.66 to each
    // side against their 0.68, so the outline runs on without a visible step.
    p.Tri(0, 0.26f, 0.66f, 0.46f, 180, ink);
}

void Drop(const Pen& p, Color ink) {
    p.Disc(0, 0.28f, 0.5f, ink);
    p.Tri(0, -0.3f, 0.43f, 0.48f, 0, ink);
}

void Meat(const Pen& p, Color ink, Color cut) {
    // A drumstick: the meat, then the bone with its knuckle.
    p.Disc(0.22f, -0.2f, 0.55f, ink);
    // Pointing down and left, it tapers to a tip near (-0.6, 0.6), between the two knuckle discs.
    p.Tri(-0.3f, 0.3f, 0.16f, 0.42f, 225, ink);
    p.Disc(-0.62f, 0.5f, 0.16f, ink);
    p.Disc(-0.48f, 0.66f, 0.16f, ink);
    p.Disc(0.35f, -0.35f, 0.14f, WithAlpha(cut, 0.35f));
}

void Bolt(const Pen& p, Color ink) {
    p.Tri(0.12f, -0.32f, 0.34f, 0.56f, 200, ink);
    p.Tri(-0.12f, 0.32f, 0.34f, 0.56f, 200, ink);
}

void Claws(const Pen& p, Color ink) {
    for (float x : {-0.42f, 0.0f, 0.42f}) p.Tri(x, 0, 0.13f, 0.8f, 20, ink);
}

// Teeth start slightly inside their bars so no seam shows: the upper bases are at -0.5, while the
// upper bar ends at -0.48. The lower pair stands between the upper pair.
void Fangs(const Pen& p, Color ink) {
    p.Box(0, -0.62f, 0.75f, 0.14f, ink);
    p.Tri(-0.38f, -0.18f, 0.2f, 0.32f, 180, ink);
    p.Tri(0.38f, -0.18f, 0.2f, 0.32f, 180, ink);
    p.Box(0, 0.66f, 0.75f, 0.12f, ink);
    p.Tri(-0.14f, 0.32f, 0.14f, 0.24f, 0, ink);
    p.Tri(0.14f, 0.32f, 0.14f, 0.24f, 0, ink);
}

void Roll(const Pen& p, Color ink, Color cut) {
    p.Ring(0, 0.05f, 0.62f, 0.2f, ink);
    // A gap at the top right with an arrowhead in it: the way round.
    p.Box(0.42f, -0.42f, 0.22f, 0.22f, cut, 0);
    // Comes after the gap, which would otherwise paint over part of it.
    p.Tri(0.5f, -0.28f, 0.26f, 0.2f, 180, ink);
}

void Roar(const Pen& p, Color ink) {
    p.Tri(-0.25f, 0, 0.5f, 0.42f, 270, ink);
    p.Box(-0.75f, 0, 0.12f, 0.2f, ink);
    p.Box(0.38f, 0, 0.09f, 0.32f, ink, 1);
    p.Box(0.7f, 0, 0.09f, 0.58f, ink, 1);
}

void Run(const Pen& p, Color ink) {
    p.Tri(-0.32f, 0, 0.55f, 0.38f, 90, ink);
    p.Tri(0.34f, 0, 0.55f, 0.38f, 90, ink);
}

void Moon(const Pen& p, Color ink, Color cut) {
    p.Disc(-0.08f, 0.05f, 0.7f, ink);
    // The hollow is a second disc up and to the right; where it covers the first, only a crescent
    // of ink is left.
    p.Disc(0.28f, -0.2f, 0.58f, cut);
}

void Menu(const Pen& p, Color ink) {
    for (float y : {-0.5f, 0.0f, 0.5f}) p.Box(0, y, 0.7f, 0.12f, ink, 1);
}

void Berries(const Pen& p, Color ink) {
    p.Disc(-0.32f, 0.2f, 0.34f, ink);
    p.Disc(0.32f, 0.2f, 0.34f, ink);
    p.Disc(0, -0.32f, 0.34f, ink);
}

void Honey(const Pen& p, Color ink, Color cut) {
    p.Box(0, 0.15f, 0.58f, 0.62f, ink, 0.5f);
    p.Box(0, -0.58f, 0.42f, 0.12f, ink);
    p.Box(0, 0.2f, 0.58f, 0.08f, WithAlpha(cut, 0.5f), 0);
}

void Fish(const Pen& p, Color ink, Color cut) {
    p.Box(-0.12f, 0, 0.62f, 0.36f, ink, 1);
    // The tip at x = 0.34 is buried in the body, which ends at 0.5, leaving the broad end as the
    // tail.
    p.Tri(0.62f, 0, 0.34f, 0.28f, 270, ink);
    p.Disc(-0.46f, -0.08f, 0.08f, cut);
}

void Lock(const Pen& p, Color ink, Color cut) {
    p.Ring(0, -0.28f, 0.36f, 0.14f, ink);
    // Covers the ring below y = -0.12, so only its upper arch shows as the shackle.
    p.Box(0, 0.3f, 0.56f, 0.42f, ink, 0.25f);
    p.Disc(0, 0.22f, 0.11f, cut);
    p.Box(0, 0.4f, 0.05f, 0.14f, cut, 0);
}

// Two paw prints walking up to the right: a family that follows.
void Paws(const Pen& p, Color ink) {
    for (auto [x, y] : {std::pair{-0.4f, 0.36f}, std::pair{0.4f, -0.34f}}) {
        p.Box(x, y + 0.16f, 0.3f, 0.25f, ink, 1);
        for (float toe : {-0.26f, 0.0f, 0.26f}) p.Disc(x + toe, y - 0.22f - (toe == 0 ? 0.07f : 0), 0.12f, ink);
    }
}

void Pause(const Pen& p, Color ink) {
    p.Box(-0.3f, 0, 0.17f, 0.66f, ink, 0.6f);
    p.Box(0.3f, 0, 0.17f, 0.66f, ink, 0.6f);
}

// A small animal sitting up, seen from the side, facing left.
void Sit(const Pen& p, Color ink) {
    p.Disc(0.18f, 0.4f, 0.42f, ink);             // haunch
    p.Box(-0.12f, 0.02f, 0.24f, 0.46f, ink, 1);  // chest
    p.Disc(-0.22f, -0.5f, 0.28f, ink);           // head
    p.Box(-0.52f, -0.44f, 0.16f, 0.11f, ink, 1); // muzzle
    p.Tri(-0.06f, -0.8f, 0.1f, 0.16f, 15, ink);  // ear
    p.Box(-0.3f, 0.6f, 0.1f, 0.24f, ink, 1);     // foreleg
    p.Box(0.62f, 0.72f, 0.26f, 0.08f, ink, 1);   // tail along the ground
}

void Egg(const Pen& p, Color ink, Color cut) {
    // Round below, narrower above.
    p.Box(0, -0.08f, 0.5f, 0.76f, ink, 1);
    p.Disc(0, 0.22f, 0.58f, ink);
    // A crack across it: the cub is on its way.
    for (int i = 0; i < 4; ++i) p.Tri(-0.36f + i * 0.24f, -0.04f, 0.13f, 0.15f, i % 2 ? 0.0f : 180.0f, cut);
}

void House(const Pen& p, Color ink, Color cut) {
    p.Tri(0, -0.42f, 0.86f, 0.38f, 0, ink);
    p.Box(0, 0.34f, 0.6f, 0.44f, ink, 0);
    p.Box(0, 0.5f, 0.17f, 0.28f, cut, 0.3f);
}

void Cave(const Pen& p, Color ink, Color cut) {
    p.Box(0, 0.12f, 0.86f, 0.62f, ink, 0.9f);
    p.Box(0, 0.42f, 0.32f, 0.36f, cut, 0.9f);
}

void Chest(const Pen& p, Color ink, Color cut) {
    p.Box(0, 0.1f, 0.78f, 0.58f, ink, 0.2f);
    p.Box(0, -0.12f, 0.78f, 0.06f, cut, 0);
    p.Box(0, 0.02f, 0.12f, 0.16f, cut, 0.3f);
}

// The rim has the ink's alpha, so both triangles fade together; it is about 0.2 larger each way.
void Arrow(const Pen& p, Color ink, float degrees) {
    // A dark rim first, so it shows on water, grass and snow alike.
    p.Tri(0, 0, 0.72f, 0.95f, degrees, {0.05f, 0.05f, 0.05f, ink.a});
    p.Tri(0, 0, 0.52f, 0.72f, degrees, ink);
}

// DrawPicture fills this by position, so a new field belongs at the end. bigAntlers has an effect
// only when antlers is set.
struct Head {
    Color fur, snout;
    enum class Ears { Pointed, Round, Long } ears = Ears::Pointed;
    bool antlers = false, bigAntlers = false, tusks = false;
};

// Antlers and ears come first so that the head disc hides their roots; snout, nose, eyes and tusks
// then go on top of it.
void Portrait(const Pen& p, const Head& h, float alpha) {
    const Color fur = WithAlpha(h.fur, alpha), snout = WithAlpha(h.snout, alpha);
    const Color dark = {0.06f, 0.05f, 0.05f, alpha}, bone = {0.93f, 0.9f, 0.8f, alpha};
    if (h.antlers) {
        Color antler = Mix(h.fur, {0.85f, 0.75f, 0.55f, 1}, 0.6f);
        antler.a = alpha;
        float spread = h.bigAntlers ? 0.5f : 0.3f;
        for (float side : {-1.0f, 1.0f}) {
            p.Box(side * (0.3f + spread * 0.5f), -0.72f, spread * 0.5f + 0.12f, h.bigAntlers ? 0.12f : 0.06f, antler, 1);
            // Tines start at 0.36 and step by 0.24 × spread / 0.3 × 0.6: small antlers get 0.36
            // and 0.504, big ones 0.36, 0.6 and 0.84.
            for (int t = 0; t < (h.bigAntlers ? 3 : 2); ++t)
                p.Tri(side * (0.36f + t * 0.24f * (spread / 0.3f) * 0.6f), -0.86f, 0.07f, 0.16f, side * 15, antler);
        }
    }
    switch (h.ears) {
        case Head::Ears::Pointed:
            p.Tri(-0.42f, -0.5f, 0.2f, 0.3f, -18, fur);
            p.Tri(0.42f, -0.5f, 0.2f, 0.3f, 18, fur);
            break;
        case Head::Ears::Round:
            p.Disc(-0.42f, -0.42f, 0.2f, fur);
            p.Disc(0.42f, -0.42f, 0.2f, fur);
            break;
        case Head::Ears::Long:
            p.Tri(-0.58f, -0.32f, 0.14f, 0.34f, -60, fur);
            p.Tri(0.58f, -0.32f, 0.14f, 0.34f, 60, fur);
            break;
    }
    p.Disc(0, 0.05f, 0.56f, fur);
    p.Box(0, 0.38f, 0.3f, 0.26f, snout, 0.9f);
    p.Disc(0, 0.3f, 0.1f, dark);
    p.Disc(-0.22f, -0.08f, 0.08f, dark);
    p.Disc(0.22f, -0.08f, 0.08f, dark);
    if (h.tusks) {
        p.Tri(-0.24f, 0.46f, 0.06f, 0.16f, 0, bone);
        p.Tri(0.24f, 0.46f, 0.06f, 0.16f, 0, bone);
    }
}

void SpiderPortrait(const Pen& p, float alpha) {
    const Color body = {0.1f, 0.08f, 0.08f, alpha}, mark = {0.75f, 0.1f, 0.08f, alpha};
    // Multiplying by side mirrors both place and turn. The legs fan out at 40, 70, 100 and 130
    // degrees from the top one down, and the body disc then covers their inner ends.
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 4; ++i)
            p.Tri(side * 0.52f, -0.3f + i * 0.22f, 0.05f, 0.42f, side * (40.0f + i * 30.0f), body);
    p.Disc(0, 0.18f, 0.42f, body);
    p.Disc(0, -0.38f, 0.24f, body);
    p.Box(0, 0.2f, 0.1f, 0.18f, mark, 1);
    p.Disc(-0.09f, -0.42f, 0.05f, mark);
    p.Disc(0.09f, -0.42f, 0.05f, mark);
}

}  // namespace

// Relies on the enum's order: portraits run from WolfHead to the end, so a picture drawn in ink
// must be added before it.
bool HasOwnColours(Picture picture) { return picture >= Picture::WolfHead; }

void DrawPicture(Picture picture, engine::Rect box, Color ink, Color cut, HudQuads& out, float degrees) {
    const Pen p(box, out);
    // There is no default: a value without a case draws nothing. Only Arrow uses degrees.
    switch (picture) {
        case Picture::None: return;
        case Picture::Heart: Heart(p, ink); return;
        case Picture::Meat: Meat(p, ink, cut); return;
        case Picture::Drop: Drop(p, ink); return;
        case Picture::Bolt: Bolt(p, ink); return;
        case Picture::Claws: Claws(p, ink); return;
        case Picture::Fangs: Fangs(p, ink); return;
        case Picture::Roll: Roll(p, ink, cut); return;
        case Picture::Roar: Roar(p, ink); return;
        case Picture::Run: Run(p, ink); return;
        case Picture::Moon: Moon(p, ink, cut); return;
        case Picture::Menu: Menu(p, ink); return;
        case Picture::Berries: Berries(p, ink); return;
        case Picture::Honey: Honey(p, ink, cut); return;
        case Picture::Fish: Fish(p, ink, cut); return;
        case Picture::Lock: Lock(p, ink, cut); return;
        case Picture::Paws: Paws(p, ink); return;
        case Picture::Pause: Pause(p, ink); return;
        case Picture::Sit: Sit(p, ink); return;
        case Picture::Egg: Egg(p, ink, cut); return;
        case Picture::House: House(p, ink, cut); return;
        case Picture::UnknownPlace:
            // The den not found yet: a house drawn faint, in outline only.
            House(p, WithAlpha(ink, 0.5f), cut);
            return;
        case Picture::Cave: Cave(p, ink, cut); return;
        case Picture::Chest: Chest(p, ink, cut); return;
        case Picture::Arrow: Arrow(p, ink, degrees); return;
        case Picture::WolfHead:
            Portrait(p, {{0.5f, 0.5f, 0.53f, 1}, {0.78f, 0.78f, 0.78f, 1}}, ink.a);
            return;
        case Picture::CougarHead:
            Portrait(p, {{0.74f, 0.58f, 0.38f, 1}, {0.9f, 0.82f, 0.68f, 1}, Head::Ears::Round}, ink.a);
            return;
        case Picture::BoarHead:
            // The three flags are antlers, bigAntlers and tusks, so only the tusks are on.
            Portrait(p, {{0.32f, 0.24f, 0.18f, 1}, {0.5f, 0.36f, 0.32f, 1}, Head::Ears::Pointed, false, false, true}, ink.a);
            return;
        case Picture::MooseHead:
            Portrait(p, {{0.34f, 0.24f, 0.15f, 1}, {0.45f, 0.34f, 0.24f, 1}, Head::Ears::Long, true, true}, ink.a);
            return;
        case Picture::DeerHead:
            Portrait(p, {{0.64f, 0.44f, 0.27f, 1}, {0.85f, 0.75f, 0.6f, 1}, Head::Ears::Long, true}, ink.a);
            return;
        case Picture::Spider: SpiderPortrait(p, ink.a); return;
        case Picture::AnimalHead:
            Portrait(p, {{0.55f, 0.45f, 0.35f, 1}, {0.75f, 0.65f, 0.55f, 1}}, ink.a);
            return;
    }
}

}  // namespace render
