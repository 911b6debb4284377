#include "render/hud_builder.h"

#include <algorithm>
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
// Floating combat text, in canvas units; it fades over its last half second.
constexpr float kFloatingTextSize = 30;
constexpr float kFloatingTextFade = 0.5f;

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

class Builder {
public:
    Builder(const HudContext& context, HudQuads& out) : c_(context), out_(out) {}

    void Tree(const engine::GameObject& o) {
        if (o.destroyed() || !o.activeSelf()) return;
        if (const auto* w = o.GetComponent<engine::Widget>(); w && w->enabled()) Draw(o, *w);
        std::vector<const engine::GameObject*> children(o.children().begin(), o.children().end());
        std::stable_sort(children.begin(), children.end(), [](const engine::GameObject* a, const engine::GameObject* b) {
            return DepthOf(*a) < DepthOf(*b);
        });
        for (const engine::GameObject* child : children) Tree(*child);
    }

private:
    static int DepthOf(const engine::GameObject& o) {
        const auto* w = o.GetComponent<engine::Widget>();
        return w ? w->depth : 0;
    }

    Rect Pixels(Rect canvas) const { return {c_.canvas.ToPixels(canvas.min), c_.canvas.ToPixels(canvas.max)}; }
    float Px(float canvasUnits) const { return canvasUnits * c_.canvas.scale; }
    bool HasFont() const { return c_.font && c_.font->loaded(); }

    void Draw(const engine::GameObject& o, const engine::Widget& w) {
        const Rect box = w.rect();
        const float alpha = std::clamp(w.worldAlpha(), 0.0f, 1.0f);
        const float scale = o.transform.lossyScale().y;
        if (const auto* s = o.GetComponent<engine::Sprite>(); s && s->enabled()) DrawSprite(o, *s, box, alpha, scale);
        if (const auto* s = o.GetComponent<engine::Slider>(); s && s->enabled()) DrawSlider(*s, box, alpha);
        if (const auto* j = o.GetComponent<engine::Joystick>(); j && j->enabled()) DrawThumb(*j, box, alpha, scale);
        if (const auto* l = o.GetComponent<engine::Label>(); l && l->enabled() && HasFont())
            c_.font->Layout(l->text, Pixels(box), Px(l->fontSize * scale), Faded(l->color, alpha), out_);
        if (const auto* f = o.GetComponent<engine::FloatingText>(); f && f->enabled()) DrawFloating(*f, alpha);
    }

    void DrawSprite(const engine::GameObject& o, const engine::Sprite& s, Rect box, float alpha, float scale) {
        SpriteStyle style = StyleOf(s.spriteName);
        Rect p = Pixels(box);
        float w = box.max.x - box.min.x, h = box.max.y - box.min.y;
        Color color = Faded(Times(style.color, s.color), alpha);
        // A button that is switched off shows it.
        if (const auto* b = o.GetComponent<engine::Button>(); b && !b->enabled()) color = Faded(color, 0.45f);
        switch (style.kind) {
            case SpriteKind::Hidden: return;
            case SpriteKind::Backdrop: out_.Shape(p, color, Px(14), s.fillAmount); return;
            case SpriteKind::Tint: out_.Shape(p, color, 0, s.fillAmount); return;
            case SpriteKind::Overlay: out_.Shape(p, color, Px(std::min(w, h) * 0.22f), s.fillAmount); return;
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

    void DrawSlider(const engine::Slider& s, Rect box, float alpha) {
        Rect p = Pixels(box);
        float radius = (p.max.y - p.min.y) * 0.5f;
        out_.Shape(p, Faded({0.05f, 0.05f, 0.06f, 0.6f}, alpha), radius);
        float value = std::clamp(s.value, 0.0f, 1.0f);
        if (value <= 0) return;
        float inset = std::min(Px(2), (p.max.y - p.min.y) * 0.2f);
        Rect fill{p.min + Vec2{inset, inset}, {p.min.x + inset + (p.max.x - p.min.x - 2 * inset) * value, p.max.y - inset}};
        out_.Shape(fill, Faded(s.fillColor, alpha), radius - inset);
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
        Vec2 half{120, kFloatingTextSize};
        Rect p = Pixels({*at - half, *at + half});
        Vec2 shadow{Px(2), Px(2)};
        c_.font->Layout(f.text, {p.min + shadow, p.max + shadow}, Px(kFloatingTextSize), {0, 0, 0, 0.6f * alpha * fade}, out_);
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
        if (o->destroyed() || !o->GetComponent<engine::Widget>()) continue;
        const engine::GameObject* p = o->parent();
        if (p && p->GetComponent<engine::Widget>()) continue;
        // A root under a switched-off object is hidden with it.
        if (p && !p->activeInHierarchy()) continue;
        builder.Tree(*o);
    }
}

}  // namespace render
