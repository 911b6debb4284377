#include "render/hud_builder.h"
#include "render/component_lookup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/widgets.h"
#include "render/sprite_style.h"

namespace render {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;

// Below this many canvas units a sprite is a dot with no word (map icons).
constexpr float kSmallestIcon = 30;
// Floating combat text, in canvas units. Hit numbers show for half a second,
// so they fade only over their last 0.15 s and are read at full strength.
// Large enough to read at a glance in the middle of a fight, with a dark
// outline this wide so that white, yellow and red all stand out on fur,
// grass and sky.
constexpr float kFloatingTextSize = 44;
constexpr float kFloatingTextFade = 0.15f;
constexpr float kFloatingOutline = 2.5f;
// Text darker than this (by its luminance) gets a light outline instead.
constexpr float kDarkText = 0.45f;
// A need bar below this share pulses, this many times a second: a need at
// zero costs health fast, and the player should see it coming.
constexpr float kLowNeed = 0.2f;
constexpr float kLowNeedPulses = 2;
// The sprite behind the need bars; the sliders on it are the needs.
constexpr const char* kNeedBarsBackground = "barsBackground";
// Icons this large (canvas units) or more show their word under the picture.
constexpr float kCaptionedIcon = 70;

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

class Builder {
public:
    Builder(const HudContext& context, HudQuads& out) : c_(context), out_(out) {}

    void Tree(const engine::GameObject& o) {
        if (o.destroyed() || !o.activeSelf()) return;
        if (const auto* w = ComponentIn<engine::Widget>(o); w && w->enabled()) Draw(o, *w);
        std::vector<const engine::GameObject*> children(o.children().begin(), o.children().end());
        std::stable_sort(children.begin(), children.end(), [](const engine::GameObject* a, const engine::GameObject* b) {
            return DepthOf(*a) < DepthOf(*b);
        });
        for (const engine::GameObject* child : children) Tree(*child);
    }

private:
    static int DepthOf(const engine::GameObject& o) {
        const auto* w = ComponentIn<engine::Widget>(o);
        return w ? w->depth : 0;
    }

    Rect Pixels(Rect canvas) const { return {c_.canvas.ToPixels(canvas.min), c_.canvas.ToPixels(canvas.max)}; }
    float Px(float canvasUnits) const { return canvasUnits * c_.canvas.scale; }
    bool HasFont() const { return c_.font && c_.font->loaded(); }

    void Draw(const engine::GameObject& o, const engine::Widget& w) {
        const Rect box = w.rect();
        const float alpha = std::clamp(w.worldAlpha(), 0.0f, 1.0f);
        const float scale = o.transform.lossyScale().y;
        if (const auto* s = ComponentIn<engine::Sprite>(o); s && s->enabled()) DrawSprite(o, *s, box, alpha, scale);
        if (const auto* s = ComponentIn<engine::Slider>(o); s && s->enabled()) DrawSlider(o, *s, box, alpha);
        if (const auto* j = ComponentIn<engine::Joystick>(o); j && j->enabled()) DrawThumb(*j, box, alpha, scale);
        if (const auto* l = ComponentIn<engine::Label>(o); l && l->enabled() && HasFont())
            c_.font->Layout(l->text, Pixels(box), Px(l->fontSize * scale), Faded(l->color, alpha), out_);
        if (const auto* f = ComponentIn<engine::FloatingText>(o); f && f->enabled()) DrawFloating(*f, alpha);
    }

    void DrawSprite(const engine::GameObject& o, const engine::Sprite& s, Rect box, float alpha, float scale) {
        SpriteStyle style = StyleOf(s.spriteName);
        Rect p = Pixels(box);
        float w = box.max.x - box.min.x, h = box.max.y - box.min.y;
        Color color = Faded(Times(style.color, s.color), alpha);
        // A button that is switched off shows it.
        if (const auto* b = ComponentIn<engine::Button>(o); b && !b->enabled()) color = Faded(color, 0.45f);
        switch (style.kind) {
            case SpriteKind::Hidden: return;
            case SpriteKind::Backdrop: out_.Shape(p, color, Px(14), s.fillAmount); return;
            case SpriteKind::Tint: out_.Shape(p, color, 0, s.fillAmount); return;
            case SpriteKind::Overlay:
                out_.Shape(p, color, Px(std::min(w, h) * 0.22f), s.fillAmount);
                if (style.picture != Picture::None) {
                    Vec2 in{(p.max.x - p.min.x) * 0.3f, (p.max.y - p.min.y) * 0.3f};
                    DrawPicture(style.picture, {p.min + in, p.max - in}, Faded(style.ink, alpha), color, out_);
                }
                return;
            case SpriteKind::Modal:
                // Everything drawn before the page (the bars, the action
                // buttons) sinks behind it, so no control seems to sit on
                // the open menu.
                out_.Shape({{-1e5f, -1e5f}, {1e5f, 1e5f}}, Faded({0, 0, 0, 0.55f}, alpha), 0);
                out_.Shape(p, color, Px(14), s.fillAmount);
                return;
            case SpriteKind::Map:
                out_.Shape({p.min - Vec2{Px(4), Px(4)}, p.max + Vec2{Px(4), Px(4)}}, Faded({0.1f, 0.1f, 0.1f, 0.9f}, alpha), Px(6));
                out_.Picture(p, color);
                return;
            case SpriteKind::Stick: {
                float r = std::min(p.max.x - p.min.x, p.max.y - p.min.y) * 0.5f;
                out_.Shape(p, Faded({0, 0, 0, 0.25f}, alpha), r);
                out_.Ring(p.center(), r, Px(5 * scale), color);
                return;
            }
            case SpriteKind::Icon: break;
        }
        if (style.picture != Picture::None) {
            DrawPictured(o, style, p, std::min(w, h), color, alpha, scale, s.fillAmount);
            return;
        }
        if (std::min(w, h) < kSmallestIcon) {
            // A dot with a dark rim, so it shows on any picture.
            out_.Shape(p, Faded({0.05f, 0.05f, 0.05f, 1}, alpha), (p.max.x - p.min.x) * 0.5f);
            float inset = Px(3);
            out_.Shape({p.min + Vec2{inset, inset}, p.max - Vec2{inset, inset}}, color, (p.max.x - p.min.x) * 0.5f);
            return;
        }
        float radius = Px(std::min(w, h) * 0.22f);
        out_.Shape(p, Faded({0.05f, 0.06f, 0.08f, 0.55f}, alpha), radius);
        float inset = Px(3 * scale);
        out_.Shape({p.min + Vec2{inset, inset}, p.max - Vec2{inset, inset}}, color, radius, s.fillAmount);
        if (!style.word.empty() && HasFont()) {
            float size = std::min(h * 0.28f, 22.0f) * scale;
            // Long words shrink to fit the icon.
            float width = c_.font->LineWidth(style.word, Px(size));
            float room = (p.max.x - p.min.x) * 0.86f;
            if (width > room && width > 0) size *= room / width;
            Rect lower{{p.min.x, p.min.y + (p.max.y - p.min.y) * 0.35f}, p.max};
            c_.font->Layout(style.word, lower, Px(size), Faded({0.08f, 0.08f, 0.1f, 1}, alpha), out_);
        }
    }

    // A picture on a coloured square with its word below; small ones (a
    // bar's icon, a map mark) are the picture alone, with a dark rim.
    void DrawPictured(const engine::GameObject& o, const SpriteStyle& style, Rect p, float canvasSize, Color color,
                      float alpha, float scale, float fill) {
        float degrees = 0;
        // The map's arrow turns as the game turns its widget (a turn about
        // the view axis, counter-clockwise positive).
        if (style.picture == Picture::Arrow) degrees = -o.transform.rotation().EulerAngles().z;
        if (canvasSize < kSmallestIcon) {
            if (!HasOwnColours(style.picture) && style.picture != Picture::Arrow) {
                Vec2 grow{Px(2), Px(2)};
                DrawPicture(style.picture, {p.min - grow, p.max + grow}, Faded({0.05f, 0.05f, 0.05f, 0.9f}, alpha),
                            {0.05f, 0.05f, 0.05f, 0}, out_, degrees);
            }
            DrawPicture(style.picture, p, color, {0.05f, 0.05f, 0.05f, alpha}, out_, degrees);
            return;
        }
        float radius = Px(canvasSize * 0.22f);
        out_.Shape(p, Faded({0.05f, 0.06f, 0.08f, 0.55f}, alpha), radius);
        float inset = Px(3 * scale);
        Rect face{p.min + Vec2{inset, inset}, p.max - Vec2{inset, inset}};
        out_.Shape(face, color, radius, fill);
        float height = p.max.y - p.min.y, width = p.max.x - p.min.x;
        bool caption = !style.word.empty() && HasFont() && canvasSize >= kCaptionedIcon;
        // The picture in the upper part when a word goes below it.
        Rect art = caption ? Rect{{p.min.x + width * 0.22f, p.min.y + height * 0.12f}, {p.max.x - width * 0.22f, p.min.y + height * 0.66f}}
                           : Rect{{p.min.x + width * 0.16f, p.min.y + height * 0.16f}, {p.max.x - width * 0.16f, p.max.y - height * 0.16f}};
        Color ink = Faded(style.ink, color.a);
        if (!HasOwnColours(style.picture)) {
            // A soft shadow under the ink lifts it off pale squares.
            Vec2 drop{Px(1.5f), Px(1.5f)};
            DrawPicture(style.picture, {art.min + drop, art.max + drop}, Faded({0, 0, 0, 0.35f}, color.a), color, out_, degrees);
        }
        DrawPicture(style.picture, art, ink, color, out_, degrees);
        if (caption) {
            float size = std::min(height * 0.2f, Px(18 * scale));
            float wordWidth = c_.font->LineWidth(style.word, size);
            float room = width * 0.86f;
            if (wordWidth > room && wordWidth > 0) size *= room / wordWidth;
            Rect lower{{p.min.x, p.min.y + height * 0.66f}, {p.max.x, p.max.y - height * 0.06f}};
            c_.font->Layout(style.word, lower, size, Faded({0.06f, 0.06f, 0.08f, 1}, color.a), out_);
        }
    }

    void DrawSlider(const engine::GameObject& o, const engine::Slider& s, Rect box, float alpha) {
        Rect p = Pixels(box);
        float radius = (p.max.y - p.min.y) * 0.5f;
        float value = std::clamp(s.value, 0.0f, 1.0f);
        Color fillColor = s.fillColor;
        if (value < kLowNeed && IsNeedBar(o)) {
            // Between 0 and 1, twice a second: a glow around the bar and a
            // fill that brightens with it.
            float beat = 0.5f + 0.5f * std::sin(static_cast<float>(c_.seconds) * 6.2831853f * kLowNeedPulses);
            Vec2 glow{Px(4), Px(4)};
            out_.Shape({p.min - glow, p.max + glow}, Faded({s.fillColor.r, s.fillColor.g, s.fillColor.b, 0.25f + 0.5f * beat}, alpha),
                       radius + Px(4));
            fillColor = {std::min(1.0f, s.fillColor.r + 0.35f * beat), std::min(1.0f, s.fillColor.g + 0.35f * beat),
                         std::min(1.0f, s.fillColor.b + 0.35f * beat), s.fillColor.a};
        }
        out_.Shape(p, Faded({0.05f, 0.05f, 0.06f, 0.6f}, alpha), radius);
        if (value <= 0) return;
        float inset = std::min(Px(2), (p.max.y - p.min.y) * 0.2f);
        Rect fill{p.min + Vec2{inset, inset}, {p.min.x + inset + (p.max.x - p.min.x - 2 * inset) * value, p.max.y - inset}};
        out_.Shape(fill, Faded(fillColor, alpha), radius - inset);
    }

    static bool IsNeedBar(const engine::GameObject& o) {
        const engine::GameObject* parent = o.parent();
        const auto* backing = parent ? ComponentIn<engine::Sprite>(*parent) : nullptr;
        return backing && backing->spriteName == kNeedBarsBackground;
    }

    void DrawThumb(const engine::Joystick& j, Rect box, float alpha, float scale) {
        Vec2 centre = box.center() + Vec2{j.thumb.x, -j.thumb.y} * scale;
        float r = std::min(box.max.x - box.min.x, box.max.y - box.min.y) * 0.2f;
        Rect thumb{c_.canvas.ToPixels(centre - Vec2{r, r}), c_.canvas.ToPixels(centre + Vec2{r, r})};
        out_.Shape(thumb, Faded({1, 1, 1, 0.7f}, alpha), Px(r));
    }

    void DrawFloating(const engine::FloatingText& f, float alpha) {
        if (!f.showing() || f.text.empty() || !HasFont() || !c_.toCanvas) return;
        std::optional<Vec2> at = c_.toCanvas(f.worldPosition());
        if (!at) return;
        float fade = std::clamp(f.remaining / kFloatingTextFade, 0.0f, 1.0f);
        Vec2 half{160, kFloatingTextSize};
        Rect p = Pixels({*at - half, *at + half});
        // The outline: the text pushed a little each of eight ways, dark
        // under bright text (white hits, yellow criticals) and light under
        // dark text (the red of damage taken, which a dark rim would sink
        // into brown fur).
        const float luminance = 0.2126f * f.color.r + 0.7152f * f.color.g + 0.0722f * f.color.b;
        const Color rim = luminance < kDarkText ? Color{1, 1, 1, 0.95f} : Color{0.02f, 0.02f, 0.02f, 0.9f};
        const float o = Px(kFloatingOutline);
        const Vec2 ways[] = {{-o, 0}, {o, 0}, {0, -o}, {0, o}, {-o, -o}, {o, -o}, {-o, o}, {o, o}};
        for (Vec2 way : ways)
            c_.font->Layout(f.text, {p.min + way, p.max + way}, Px(kFloatingTextSize), Faded(rim, alpha * fade), out_);
        c_.font->Layout(f.text, p, Px(kFloatingTextSize), Faded(f.color, alpha * fade), out_);
    }

    const HudContext& c_;
    HudQuads& out_;
};

}  // namespace

void BuildHud(const engine::Scene& scene, const HudContext& context, HudQuads& out) {
    out.Clear();
    Builder builder(context, out);
    for (const auto& o : scene.objects()) {
        // The roots of widget trees: widgets whose parent is none.
        if (o->destroyed() || !ComponentIn<engine::Widget>(*o)) continue;
        const engine::GameObject* p = o->parent();
        if (p && ComponentIn<engine::Widget>(*p)) continue;
        // A root under a switched-off object is hidden with it.
        if (p && !p->activeInHierarchy()) continue;
        builder.Tree(*o);
    }
}

}  // namespace render
