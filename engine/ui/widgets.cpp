/*
 * Lays HUD widgets out as rectangles on a fixed canvas, tells whether a finger is on one, and
 * gives buttons, the stick and rising texts their behaviour. A rectangle is worked out anew at
 * each call from the nearest widget ancestor, or the canvas, so children follow a moved parent
 * without any stored layout. The finger tests scan the scene with those same rectangles. A
 * floating text checks its follow target before placing itself, because the target is a plain
 * pointer that may outlive its object.
 */
#include "engine/ui/widgets.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/reflection.h"
#include "engine/scene.h"

namespace engine {

const ClassInfo& Widget::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Widget>("Widget")
                                      .field("anchor", &Widget::anchor)
                                      .field("position", &Widget::position)
                                      .field("size", &Widget::size)
                                      .field("alpha", &Widget::alpha)
                                      .field("catchesFingers", &Widget::catchesFingers)
                                      .field("depth", &Widget::depth)
                                      .build();
    return info;
}

// The loop stops at the nearest widget ancestor because that one's rect already includes its own
// ancestors. With the default anchor, position and size, scale 1, no local offset and no widget
// above it, the centre is (640, 360) and the rectangle runs from (590, 340) to (690, 380).
Rect Widget::rect() const {
    Rect parent{{0, 0}, kReferenceCanvas};
    for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
        if (auto* w = p->GetComponent<Widget>()) {
            parent = w->rect();
            break;
        }
    }
    Vec3 s = transform().lossyScale();
    // Value tweens (a shake of a bar, say) move the object itself; that offset
    // is in world units, up being up.
    Vec3 moved = transform().localPosition * kCanvasUnitsPerWorldUnit;
    // The anchor spreads over the parent's scaled rectangle, while position is added in plain
    // canvas units. Canvas y grows downward, hence the minus for the upward offset.
    Vec2 c{parent.min.x + anchor.x * (parent.max.x - parent.min.x) + position.x + moved.x,
           parent.min.y + anchor.y * (parent.max.y - parent.min.y) + position.y - moved.y};
    Vec2 half{size.x * s.x * 0.5f, size.y * s.y * 0.5f};
    return {c - half, c + half};
}

float Widget::worldAlpha() const {
    float a = alpha;
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (auto* w = p->GetComponent<Widget>()) a *= w->alpha;
    return a;
}

const ClassInfo& Panel::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Panel>("Panel").build();
    return info;
}

const ClassInfo& Label::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Label>("Label")
                                      .field("text", &Label::text)
                                      .field("color", &Label::color)
                                      .field("fontSize", &Label::fontSize)
                                      .build();
    return info;
}

const ClassInfo& Slider::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Slider>("Slider")
                                      .field("value", &Slider::value)
                                      .field("fillColor", &Slider::fillColor)
                                      .build();
    return info;
}

const ClassInfo& Sprite::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Sprite>("Sprite")
                                      .field("spriteName", &Sprite::spriteName)
                                      .field("fillAmount", &Sprite::fillAmount)
                                      .field("color", &Sprite::color)
                                      .build();
    return info;
}

const ClassInfo& Button::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Button>("Button")
                                      .field("target", &Button::target)
                                      .field("component", &Button::component)
                                      .field("onPress", &Button::onPress)
                                      .field("onRelease", &Button::onRelease)
                                      .method("Press", &Button::Press)
                                      .method("Release", &Button::Release)
                                      .build();
    return info;
}

// An empty method name counts as success, so a button with no onRelease is not reported as broken.
// Otherwise the result is that of the call by name.
bool Button::Fire(const std::string& method) {
    if (method.empty()) return true;
    Component* c = target ? target->GetComponentByName(component) : nullptr;
    if (!c) {
        log::Error("button '" + gameObject().name + "' has no " + component + " to call");
        return false;
    }
    return scene().CallByName(*c, method);
}

bool Button::Press() { return Fire(onPress); }
bool Button::Release() { return Fire(onRelease); }

const ClassInfo& Joystick::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Joystick>("Joystick")
                                      .field("radius", &Joystick::radius)
                                      .field("deadZone", &Joystick::deadZone)
                                      .field("thumb", &Joystick::thumb)
                                      .build();
    return info;
}

// Past the dead zone the offset is returned whole, not measured from its edge: with a dead zone of
// 10, length 10 gives zero and length 11 gives 11.
Vec2 Joystick::value() const { return thumb.Length() <= deadZone ? Vec2{} : thumb; }

// Shortens an offset beyond the radius but keeps its direction: (300, 400) with radius 100 becomes
// (60, 80).
void Joystick::SetThumb(Vec2 offset) {
    float len = offset.Length();
    thumb = len > radius && len > 0 ? offset * (radius / len) : offset;
}

const ClassInfo& FloatingText::StaticInfo() {
    static const ClassInfo info = ClassBuilder<FloatingText>("FloatingText")
                                      .field("followTarget", &FloatingText::followTarget)
                                      .field("text", &FloatingText::text)
                                      .field("color", &FloatingText::color)
                                      .field("riseSpeed", &FloatingText::riseSpeed)
                                      .build();
    return info;
}

// The check comes first because it clears a target that is gone, which Place would otherwise read.
// The text then rises from its own object instead. Showing again restarts the rise from zero.
void FloatingText::Show(const std::string& value, Color textColor, float seconds) {
    TargetStillThere();
    text = value;
    color = textColor;
    remaining = seconds;
    height = 0;
    Place();
}

void FloatingText::Awake() { TargetStillThere(); }

void FloatingText::Update() {
    // Looked at every frame, shown or not, so the handle is taken while the
    // target surely exists.
    bool lost = !TargetStillThere();
    if (remaining <= 0) return;
    if (lost) {
        remaining = 0;
        return;
    }
    float dt = scene().time().deltaTime;
    remaining -= dt;
    height += riseSpeed * dt;
    Place();
}

// Reports a loss once: it clears the pointer, so the next call finds no target and returns true.
// Callers that must react to the loss have to use this result.
bool FloatingText::TargetStillThere() {
    // A changed pointer means a new target, so a fresh handle is taken. Swapping to another live
    // target mid-show therefore does not end the show.
    if (followTarget != tracked_) {
        tracked_ = followTarget;
        // Set while switched off, the object may be gone by now.
        trackedHandle_ = GameObject::IsLive(followTarget) ? followTarget : nullptr;
    }
    if (!tracked_) return true;
    GameObject* target = trackedHandle_.get();
    if (target && !target->destroyed()) return true;
    followTarget = nullptr;
    tracked_ = nullptr;
    trackedHandle_ = {};
    return false;
}

// Call only after TargetStillThere, since followTarget is read here without a check of its own.
void FloatingText::Place() {
    Vec3 base = followTarget ? followTarget->transform.position() : transform().position();
    worldPosition_ = base + Vec3{0, height, 0};
}

bool IsFingerOnWidget(const Scene& scene, int fingerId) {
    // Tests where the touch began, not where it is now: a finger that slid off a widget still
    // counts, and one that slid onto it does not.
    for (const Touch& t : scene.input().touches())
        if (t.fingerId == fingerId) return IsPointerOverWidget(scene, t.startPosition);
    return false;
}

// One hit is enough, so depth plays no part. Alpha is not looked at either: a fully transparent
// widget still takes fingers until it is switched off. Points on the rectangle's edge count as
// inside.
bool IsPointerOverWidget(const Scene& scene, Vec2 canvasPoint) {
    for (const auto& o : scene.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        auto* w = o->GetComponent<Widget>();
        if (w && w->catchesFingers && w->isActiveAndEnabled() && w->rect().Contains(canvasPoint)) return true;
    }
    return false;
}

}  // namespace engine
