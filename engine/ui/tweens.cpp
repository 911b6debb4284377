/*
 * Drives a factor between 0 and 1 over time and lets each subclass turn it into a widget's alpha,
 * a widget's position or an object's scale. Starting a play only records the direction and the
 * starting factor; Update does the moving, frame by frame, through Sample, which clamps and stores
 * the factor and hands it to Apply. At the end of the range Update stops the tween and calls the
 * named finish method, if one is set.
 */
#include "engine/ui/tweens.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/reflection.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"

namespace engine {

const ClassInfo& TweenBase::StaticInfo() {
    static const ClassInfo info = ClassBuilder<TweenBase>("TweenBase")
                                      .field("duration", &TweenBase::duration)
                                      .field("delay", &TweenBase::delay)
                                      .field("onFinishedTarget", &TweenBase::onFinishedTarget)
                                      .field("onFinishedComponent", &TweenBase::onFinishedComponent)
                                      .field("onFinishedMethod", &TweenBase::onFinishedMethod)
                                      .method("PlayForward", &TweenBase::PlayForward)
                                      .method("PlayReverse", &TweenBase::PlayReverse)
                                      .method("ResetToBeginning", &TweenBase::ResetToBeginning)
                                      .build();
    return info;
}

// Starts from the current factor, not from an end, so turning round midway does not jump:
// PlayReverse at 0.4 with duration 1 reaches 0 in 0.4 seconds once the delay has passed.
void TweenBase::Play(int direction) {
    direction_ = direction;
    playing_ = true;
    startFactor_ = factor_;
    elapsed_ = 0;
}

void TweenBase::PlayForward() { Play(1); }
void TweenBase::PlayReverse() { Play(-1); }

// Leaves playing_ alone: a running tween starts over, delay included, while a stopped one takes
// its first value and stays stopped.
void TweenBase::ResetToBeginning() {
    Sample(direction_ > 0 ? 0.0f : 1.0f);
    startFactor_ = factor_;
    elapsed_ = 0;
}

void TweenBase::Sample(float factor) {
    factor_ = std::clamp(factor, 0.0f, 1.0f);
    Apply(factor_);
}

void TweenBase::Update() {
    if (!playing_) return;
    elapsed_ += scene().time().deltaTime;
    // The part of the frame that is past the delay already moves the tween.
    double running = elapsed_ - delay;
    if (running <= 0) return;
    // With duration 2, a start of 0.25 and 1 second running forward, f is 0.75. A duration of zero
    // or less goes the whole way on the first frame past the delay.
    double f = startFactor_ + (duration > 0 ? running / duration : 1.0) * direction_;
    // Frame times in float may add up a hair short of a round number of seconds.
    constexpr double kSnap = 1e-6;
    if (direction_ > 0 ? f >= 1 - kSnap : f <= kSnap) f = direction_ > 0 ? 1 : 0;
    Sample(static_cast<float>(f));
    bool done = direction_ > 0 ? factor_ >= 1.0f : factor_ <= 0.0f;
    if (!done) return;
    // Cleared before the call below, so that a finish method which plays this tween again is not
    // undone.
    playing_ = false;
    if (onFinishedMethod.empty() || !onFinishedTarget) return;
    if (Component* c = onFinishedTarget->GetComponentByName(onFinishedComponent)) scene().CallByName(*c, onFinishedMethod);
    else log::Error("tween on '" + gameObject().name + "' finishes into a missing " + onFinishedComponent);
}

const ClassInfo& AlphaTween::StaticInfo() {
    static const ClassInfo info = ClassBuilder<AlphaTween>("AlphaTween", &TweenBase::StaticInfo())
                                      .field("from", &AlphaTween::from)
                                      .field("to", &AlphaTween::to)
                                      .build();
    return info;
}

// Without a Widget on the object nothing is written, yet the tween still runs and finishes.
void AlphaTween::Apply(float f) {
    if (auto* w = gameObject().GetComponent<Widget>()) w->alpha = from + (to - from) * f;
}

const ClassInfo& PositionTween::StaticInfo() {
    static const ClassInfo info = ClassBuilder<PositionTween>("PositionTween", &TweenBase::StaticInfo())
                                      .field("from", &PositionTween::from)
                                      .field("to", &PositionTween::to)
                                      .build();
    return info;
}

void PositionTween::Apply(float f) {
    if (auto* w = gameObject().GetComponent<Widget>()) w->position = from + (to - from) * f;
}

const ClassInfo& ScaleTween::StaticInfo() {
    static const ClassInfo info = ClassBuilder<ScaleTween>("ScaleTween", &TweenBase::StaticInfo())
                                      .field("from", &ScaleTween::from)
                                      .field("to", &ScaleTween::to)
                                      .build();
    return info;
}

// Needs no Widget: it writes the transform, whose scale Widget::rect multiplies into the size, so
// the finger area changes with it.
void ScaleTween::Apply(float f) { transform().localScale = Vec3::Lerp(from, to, f); }

}  // namespace engine
