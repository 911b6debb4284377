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

void TweenBase::Play(int direction) {
    direction_ = direction;
    playing_ = true;
    waited_ = 0;
}

void TweenBase::PlayForward() { Play(1); }
void TweenBase::PlayReverse() { Play(-1); }

void TweenBase::ResetToBeginning() {
    waited_ = 0;
    Sample(direction_ > 0 ? 0.0f : 1.0f);
}

void TweenBase::Sample(float factor) {
    factor_ = std::clamp(factor, 0.0f, 1.0f);
    Apply(factor_);
}

void TweenBase::Update() {
    if (!playing_) return;
    float dt = scene().time().deltaTime;
    if (waited_ < delay) {
        waited_ += dt;
        return;
    }
    float step = duration > 0 ? dt / duration : 1.0f;
    Sample(factor_ + step * static_cast<float>(direction_));
    bool done = direction_ > 0 ? factor_ >= 1.0f : factor_ <= 0.0f;
    if (!done) return;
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

void ScaleTween::Apply(float f) { transform().localScale = Vec3::Lerp(from, to, f); }

}  // namespace engine
