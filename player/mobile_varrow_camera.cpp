#include "player/mobile_varrow_camera.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "scenery/smooth_look_at.h"

namespace {

// Saved camera style: 0 locked, 1 free; absent reads as locked.
constexpr const char* kCameraStyleKey = "CameraStyle";
constexpr int kLockedStyle = 0;
constexpr int kFreeStyle = 1;

// Degrees of turn per canvas point of drag.
constexpr float kHeadingPerPoint = 1.0f / 3.0f;
constexpr float kPitchPerPoint = 0.25f;

// Limits settings that the scene may give in either order without tripping
// over an empty range: the lower limit is checked first.
float Clamp(float value, float lo, float hi) {
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}

bool HasEnded(const engine::Touch& t) {
    return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
}

}  // namespace

const engine::ClassInfo& MobileVarrowCamera::StaticInfo() {
    using M = MobileVarrowCamera;
    static const engine::ClassInfo info = engine::ClassBuilder<M>("MobileVarrowCamera")
                                              .field("target", &M::target)
                                              .field("targetTag", &M::targetTag)
                                              .field("allowRotation", &M::allowRotation)
                                              .field("invertX", &M::invertX)
                                              .field("invertY", &M::invertY)
                                              .field("stayBehindTarget", &M::stayBehindTarget)
                                              .field("allowPanning", &M::allowPanning)
                                              .field("targetOffset", &M::targetOffset)
                                              .field("fadeObjects", &M::fadeObjects)
                                              .field("fadeDistance", &M::fadeDistance)
                                              .field("objectsToFade", &M::objectsToFade)
                                              .field("originRotation", &M::originRotation)
                                              .field("returnSmoothing", &M::returnSmoothing)
                                              .field("distance", &M::distance)
                                              .field("minDistance", &M::minDistance)
                                              .field("maxDistance", &M::maxDistance)
                                              .field("zoomSpeed", &M::zoomSpeed)
                                              .field("zoomSmoothing", &M::zoomSmoothing)
                                              .field("zoomInvert", &M::zoomInvert)
                                              .field("minAngle", &M::minAngle)
                                              .field("maxAngle", &M::maxAngle)
                                              .field("_previous_distance", &M::_previous_distance)
                                              .field("_wanted_distance", &M::_wanted_distance)
                                              .field("_input_rotation", &M::_input_rotation)
                                              .field("_controllable", &M::_controllable)
                                              .field("_zooming", &M::_zooming)
                                              .field("volumeUpSoundClip", &M::volumeUpSoundClip)
                                              .field("volumeDownSoundClip", &M::volumeDownSoundClip)
                                              .field("lockedCamera", &M::lockedCamera)
                                              .method("ExternallyEditRotation", &M::ExternallyEditRotation)
                                              .method("LockCamera", &M::LockCamera)
                                              .method("FreeCamera", &M::FreeCamera)
                                              .method("ClampRotation", &M::ClampRotation)
                                              .method("Controllable", &M::Controllable)
                                              .method("SetControllable", &M::SetControllable)
                                              .method("Zooming", &M::Zooming)
                                              .method("InputRotation", &M::InputRotation)
                                              .build();
    return info;
}

void MobileVarrowCamera::Start() {
    _t = &gameObject();
    _wanted_distance = distance;
    _input_rotation = originRotation;
    if (scene().store().GetInt(kCameraStyleKey) == kFreeStyle) lockedCamera = false;
}

void MobileVarrowCamera::Update() {
    if (target) {
        if (!pivotHandle_) {
            _invisibleTarget = scene().CreateObject("_MVRCinvisibleTarget");
            pivotHandle_ = _invisibleTarget;
            _invisibleTarget->transform.SetPosition(target->transform.position());
        }
        FadeListedObjects();
    } else if (!targetTag.empty()) {
        if (engine::GameObject* found = scene().FindWithTag(targetTag)) target = found;
    }
}

void MobileVarrowCamera::LateUpdate() {
    // A target found by its tag this frame gets its pivot in the next frame
    // step; the orbit starts then.
    if (!target || !pivotHandle_) return;

    engine::Transform* pivot = &_invisibleTarget->transform;
    if (!allowPanning) {
        pivot->SetPosition(target->transform.position());
        pivot = &target->transform;
    }

    if (_controllable) PinchZoom();
    _wanted_distance = Clamp(_wanted_distance, minDistance, maxDistance);
    DragRotation();
    ApplyStyle(*pivot);

    float dt = scene().time().deltaTime;
    returnSmoothing = Clamp(returnSmoothing, 1, 9999);
    float follow = Clamp(returnSmoothing * dt, 0, 1);
    _input_rotation = {rotation_math::Lerp(_input_rotation.x, originRotation.x, follow),
                       rotation_math::Lerp(_input_rotation.y, originRotation.y, follow)};
    _rotation = engine::Quat::Euler(_input_rotation.y, _input_rotation.x, 0);
    distance = Clamp(rotation_math::Lerp(distance, _wanted_distance, dt * zoomSmoothing), minDistance, maxDistance);

    engine::Transform& self = _t ? _t->transform : transform();
    self.SetPosition(pivot->position() + _rotation * engine::Vec3{0, 0, -distance} +
                     pivot->rotation() * engine::Vec3{targetOffset.x, targetOffset.y, 0});
    self.SetRotation(_rotation);
}

void MobileVarrowCamera::FadeListedObjects() {
    if (fadeTracked_ != objectsToFade) {
        fadeTracked_ = objectsToFade;
        fadeHandles_.assign(objectsToFade.begin(), objectsToFade.end());
        fadeAlpha_.assign(objectsToFade.size(), 1.0f);
    }
    float alpha = fadeObjects ? Clamp(distance - fadeDistance, 0, 1) : 1.0f;
    for (size_t i = 0; i < fadeHandles_.size(); ++i)
        if (fadeHandles_[i]) fadeAlpha_[i] = alpha;
}

float MobileVarrowCamera::FadeAlphaOf(const engine::GameObject& object) const {
    for (size_t i = 0; i < fadeTracked_.size(); ++i)
        if (fadeTracked_[i] == &object) return fadeAlpha_[i];
    return 1.0f;
}

bool MobileVarrowCamera::OnWidget(const engine::Touch& touch) const {
    return engine::IsFingerOnWidget(scene(), touch.fingerId);
}

void MobileVarrowCamera::PinchZoom() {
    const std::vector<engine::Touch>& touches = scene().input().touches();
    if (touches.size() < 2) {
        _zooming = false;
        return;
    }
    // A finger on the joystick or a button must not turn into half a pinch.
    bool spoiled = false;
    const engine::Touch* pair[2] = {nullptr, nullptr};
    size_t freeTouches = 0;
    for (const engine::Touch& t : touches) {
        if (OnWidget(t)) {
            spoiled = true;
            continue;
        }
        if (freeTouches < 2) pair[freeTouches] = &t;
        ++freeTouches;
    }
    // Leaves _zooming as it was, so a pinch interrupted by a HUD press still
    // keeps the drag rotation blocked.
    if (spoiled || freeTouches < 2 || HasEnded(*pair[0]) || HasEnded(*pair[1])) return;

    _zooming = true;
    float fingerDistance = (pair[0]->position - pair[1]->position).Length();
    auto any = [&](engine::TouchPhase phase) { return pair[0]->phase == phase || pair[1]->phase == phase; };
    if (any(engine::TouchPhase::Began)) {
        _previous_distance = fingerDistance;
    } else if (any(engine::TouchPhase::Moved)) {
        float spread = fingerDistance - _previous_distance;
        _wanted_distance += (zoomInvert ? -spread : spread) * zoomSpeed;
        _previous_distance = fingerDistance;
    }
}

void MobileVarrowCamera::DragRotation() {
    const std::vector<engine::Touch>& touches = scene().input().touches();
    if (!allowRotation || !_controllable || touches.empty() || _zooming) return;
    const engine::Touch* drag = nullptr;
    for (const engine::Touch& t : touches)
        if (!OnWidget(t)) drag = &t;
    if (!drag) return;

    if (drag->phase == engine::TouchPhase::Moved) {
        engine::Vec2 movement = drag->deltaPosition;
        originRotation.x += invertX ? -movement.x * kHeadingPerPoint : movement.x * kHeadingPerPoint;
        // The pitch follows the finger's upward movement; canvas y grows
        // downward, so a finger pulled down raises the camera over the bear.
        float upward = -movement.y;
        originRotation.y += invertY ? upward * kPitchPerPoint : -upward * kPitchPerPoint;
    }
    originRotation.y = Clamp(originRotation.y, minAngle, maxAngle);
}

void MobileVarrowCamera::ApplyStyle(engine::Transform& pivot) {
    if (!lockedCamera) {
        ClampRotation();
        return;
    }
    // The pivot is the bear unless panning: the bear takes the wanted heading.
    pivot.SetRotation(engine::Quat::Euler(0, originRotation.x, 0));
    if (stayBehindTarget) {
        originRotation.x =
            rotation_math::LerpAngle(originRotation.x, rotation_math::Heading(pivot.rotation()), returnSmoothing);
        ClampRotation();
    }
}

void MobileVarrowCamera::ClampRotation() {
    if (originRotation.x < -180) originRotation.x += 360;
    if (originRotation.x > 180) originRotation.x -= 360;
    // Keep the eased heading within half a turn of the wanted one, so it never
    // swings the long way round after a wrap.
    if (_input_rotation.x - originRotation.x < -180) _input_rotation.x += 360;
    if (_input_rotation.x - originRotation.x > 180) _input_rotation.x -= 360;
}

void MobileVarrowCamera::ExternallyEditRotation(float rotationToAdd) { originRotation.x += rotationToAdd; }

void MobileVarrowCamera::LockCamera() {
    lockedCamera = true;
    scene().store().SetInt(kCameraStyleKey, kLockedStyle);
    scene().audio().PlayClipAtPoint(volumeUpSoundClip, {0, 0, 0}, scene().time().Now());
}

void MobileVarrowCamera::FreeCamera() {
    lockedCamera = false;
    scene().store().SetInt(kCameraStyleKey, kFreeStyle);
    scene().audio().PlayClipAtPoint(volumeDownSoundClip, {0, 0, 0}, scene().time().Now());
}
