#include "app/pointer_input.h"

#include <algorithm>

#include "app/fingers.h"
#include "engine/ui/widgets.h"

namespace app {
namespace {

constexpr float kNarrowestPinch = 80, kWidestPinch = 1100;

int Nesting(const engine::GameObject& o) {
    int n = 0;
    for (const engine::GameObject* p = o.parent(); p; p = p->parent()) ++n;
    return n;
}

template <class C>
engine::GameObject* InnermostAt(const engine::Scene& scene, engine::Vec2 at) {
    engine::GameObject* best = nullptr;
    int bestNesting = -1, bestDepth = 0;
    for (const auto& o : scene.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        auto* c = o->GetComponent<C>();
        auto* w = o->GetComponent<engine::Widget>();
        if (!c || !c->enabled() || !w || !w->enabled() || !w->rect().Contains(at)) continue;
        int nesting = Nesting(*o);
        if (nesting > bestNesting || (nesting == bestNesting && w->depth >= bestDepth)) {
            best = o.get();
            bestNesting = nesting;
            bestDepth = w->depth;
        }
    }
    return best;
}

// Where two fingers a spread apart can come down on the open view.
engine::Vec2 PinchCentre(const engine::Scene& scene, float spread) {
    const engine::Vec2 c = engine::kReferenceCanvas;
    for (float y : {0.42f, 0.3f, 0.55f, 0.2f})
        for (float x : {0.5f, 0.4f, 0.6f}) {
            engine::Vec2 centre{c.x * x, c.y * y};
            engine::Vec2 half{spread * 0.5f, 0};
            if (!engine::IsPointerOverWidget(scene, centre - half) && !engine::IsPointerOverWidget(scene, centre + half))
                return centre;
        }
    return {c.x * 0.5f, c.y * 0.42f};
}

}  // namespace

engine::GameObject* ButtonAt(const engine::Scene& scene, engine::Vec2 at) { return InnermostAt<engine::Button>(scene, at); }
engine::GameObject* StickAt(const engine::Scene& scene, engine::Vec2 at) { return InnermostAt<engine::Joystick>(scene, at); }

void PointerInput::HoldStick(Finger& finger, engine::Vec2 at) { HoldStickAt(finger.stick.get(), at); }

void HoldStickAt(engine::GameObject* o, engine::Vec2 at) {
    if (!o) return;
    auto* stick = o->GetComponent<engine::Joystick>();
    auto* widget = o->GetComponent<engine::Widget>();
    if (!stick || !widget) return;
    // The stick's units are canvas units at its own scale, with up forward.
    engine::Vec2 offset = at - widget->rect().center();
    float scale = std::max(o->transform.lossyScale().x, 1e-3f);
    stick->SetThumb({offset.x / scale, -offset.y / scale});
}

void PointerInput::Down(engine::Scene& scene, PointerButton which, engine::Vec2 at) {
    Finger& finger = fingers_[static_cast<size_t>(which)];
    if (finger.down) return;
    // A finger lifted in this very frame cannot come down again until the
    // game has seen it go: the press waits for the next click.
    if (!MoveFinger(scene.input(), static_cast<int>(which), FingerAction::Began, at).empty()) return;
    finger = {};
    finger.down = true;
    finger.at = at;
    if (engine::GameObject* stick = StickAt(scene, at)) {
        finger.stick = stick;
        HoldStick(finger, at);
    } else if (engine::GameObject* button = ButtonAt(scene, at)) {
        finger.button = button;
        button->GetComponent<engine::Button>()->Press();
    }
}

void PointerInput::Move(engine::Scene& scene, engine::Vec2 at) {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        Finger& finger = fingers_[i];
        if (!finger.down) continue;
        MoveFinger(scene.input(), static_cast<int>(i), FingerAction::Moved, at);
        finger.at = at;
        HoldStick(finger, at);
    }
}

void PointerInput::Up(engine::Scene& scene, PointerButton which, engine::Vec2 at) {
    Finger& finger = fingers_[static_cast<size_t>(which)];
    if (!finger.down) return;
    MoveFinger(scene.input(), static_cast<int>(which), FingerAction::Ended, at);
    if (engine::GameObject* o = finger.stick.get())
        if (auto* stick = o->GetComponent<engine::Joystick>()) stick->SetThumb({});
    // A held button (eating) hears the release even if the finger slid off it.
    if (engine::GameObject* o = finger.button.get())
        if (auto* button = o->GetComponent<engine::Button>()) button->Release();
    finger = {};
}

void PointerInput::SpreadPinch(engine::Scene& scene, float change) {
    float wanted = pinch_.spread + change;
    float spread = std::clamp(wanted, kNarrowestPinch, kWidestPinch);
    pinch_.atLimit = spread != wanted;
    pinch_.spread = spread;
    engine::Vec2 half{spread * 0.5f, 0};
    MoveFinger(scene.input(), kPinchFingers[0], FingerAction::Moved, pinch_.centre - half);
    MoveFinger(scene.input(), kPinchFingers[1], FingerAction::Moved, pinch_.centre + half);
}

void PointerInput::LiftPinch(engine::Scene& scene) {
    engine::Vec2 half{pinch_.spread * 0.5f, 0};
    MoveFinger(scene.input(), kPinchFingers[0], FingerAction::Ended, pinch_.centre - half);
    MoveFinger(scene.input(), kPinchFingers[1], FingerAction::Ended, pinch_.centre + half);
    pinch_ = {};
}

void PointerInput::Wheel(engine::Scene& scene, float steps, double now) {
    // A finger already on the view would pair up with the pinch's first one.
    if (fingers_[0].down || fingers_[1].down || steps == 0) return;
    const float change = -steps * kPinchPerWheelStep;
    if (!pinch_.down) {
        const float start = (kNarrowestPinch + kWidestPinch) * 0.5f;
        engine::Vec2 centre = PinchCentre(scene, start);
        engine::Vec2 half{start * 0.5f, 0};
        engine::Input& input = scene.input();
        // Lifted in this frame: the game must see them go before they come back.
        if (!MoveFinger(input, kPinchFingers[0], FingerAction::Began, centre - half).empty()) return;
        MoveFinger(input, kPinchFingers[1], FingerAction::Began, centre + half);
        pinch_ = {};
        pinch_.down = true;
        pinch_.centre = centre;
        pinch_.spread = start;
    }
    pinch_.lastWheel = now;
    // Until a frame has seen both come down, a move would be taken as where
    // they came down, and the camera would measure no change.
    if (pinch_.seen) SpreadPinch(scene, change);
    else pinch_.pending += change;
}

void PointerInput::BeforeFrame(engine::Scene& scene, double now) {
    if (!pinch_.down) return;
    if (!pinch_.seen) {
        // The frame about to run is the one that sees them come down.
        pinch_.seen = true;
        return;
    }
    if (pinch_.pending != 0) {
        SpreadPinch(scene, pinch_.pending);
        pinch_.pending = 0;
        return;
    }
    if (pinch_.atLimit || now - pinch_.lastWheel > kPinchRest) LiftPinch(scene);
}

void PointerInput::LetGoAll(engine::Scene& scene) {
    for (size_t i = 0; i < fingers_.size(); ++i) Up(scene, static_cast<PointerButton>(i), fingers_[i].at);
    if (pinch_.down) LiftPinch(scene);
}

}  // namespace app
