#pragma once
// HUD tweens: alpha, position and scale of a widget over a time, played
// forward or backward and reset to their beginning. A finished tween may call
// a named method on a target, like a button.

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class TweenBase : public Component {
public:
    static const ClassInfo& StaticInfo();

    float duration = 1;
    float delay = 0;
    // Where a finished tween reports: a method of a component on an object.
    GameObject* onFinishedTarget = nullptr;
    std::string onFinishedComponent;
    std::string onFinishedMethod;

    void Update() override;

    void PlayForward();
    void PlayReverse();
    // Back to the start of the current direction: 0 going forward, 1 in reverse.
    void ResetToBeginning();
    void Sample(float factor);

    float factor() const { return factor_; }
    bool playing() const { return playing_; }
    bool forward() const { return direction_ > 0; }

protected:
    virtual void Apply(float factor) = 0;

private:
    void Play(int direction);
    float factor_ = 0;
    // Where this play began, and the seconds since (delay included), summed in
    // double so that a second of frames reaches the end in that second.
    float startFactor_ = 0;
    double elapsed_ = 0;
    int direction_ = 1;
    bool playing_ = false;
};

class AlphaTween : public ComponentOf<AlphaTween, TweenBase> {
public:
    static const ClassInfo& StaticInfo();
    float from = 1, to = 0;

protected:
    void Apply(float factor) override;
};

class PositionTween : public ComponentOf<PositionTween, TweenBase> {
public:
    static const ClassInfo& StaticInfo();
    Vec2 from{}, to{};

protected:
    void Apply(float factor) override;
};

class ScaleTween : public ComponentOf<ScaleTween, TweenBase> {
public:
    static const ClassInfo& StaticInfo();
    Vec3 from{1, 1, 1}, to{1, 1, 1};

protected:
    void Apply(float factor) override;
};

}  // namespace engine
