#include "player/mobile_varrow_camera.h"

#include <algorithm>

#include "engine/collider.h"
#include "engine/input.h"
#include "engine/look.h"
#include "engine/physics/ground.h"
#include "engine/physics/rigidbody.h"
#include "engine/scatter.h"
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

// The camera stops this far short of what is in its way, so the near side
// of its view does not cut into a trunk or a hill.
constexpr float kObstacleMargin = 0.4f;
// And never comes nearer the orbit centre than this: inside the bear's own
// head the view shows nothing useful either.
constexpr float kNearestSight = 0.8f;
// Height kept above the ground below the camera.
constexpr float kGroundClearance = 0.35f;
// Points of the sight line tested against the ground; the hills are tens of
// metres across, the line at most maxDistance long.
constexpr int kGroundSamples = 24;
// Side of the ground cells the obstacles are sorted into: a few trees each,
// and a sight line of at most maxDistance crosses only a handful.
constexpr float kObstacleCell = 8.0f;
// Rate of the ease back out once the way is clear, per second (slower than
// the zoom, so a camera brushing past trunks does not pump).
constexpr float kSightReturn = 4.0f;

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
                                              .field("avoidObstacles", &M::avoidObstacles)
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

    const engine::Vec3 centre = pivot->position() + pivot->rotation() * engine::Vec3{targetOffset.x, targetOffset.y, 0};
    const engine::Vec3 back = _rotation * engine::Vec3{0, 0, -1};
    float sight = distance;
    if (avoidObstacles && distance > 0) {
        if (!obstaclesGathered_) GatherObstacles();
        const engine::Vec3 wanted = centre + back * distance;
        float clear = std::min(ClearShare(centre, wanted), GroundClearShare(centre, wanted));
        float allowed = distance;
        if (clear < 1) allowed = std::max(std::min(kNearestSight, distance), clear * distance - kObstacleMargin);
        // In at once, so the camera is never inside; out again gently.
        float previous = sightDistance_ < 0 ? allowed : sightDistance_;
        sight = allowed < previous ? allowed : std::min(allowed, rotation_math::Lerp(previous, allowed, Clamp(dt * kSightReturn, 0, 1)));
        // A zoom in passes the eased value at once.
        sight = std::min(sight, distance);
    }
    sightDistance_ = sight;

    engine::Transform& self = _t ? _t->transform : transform();
    self.SetPosition(centre + back * sight);
    self.SetRotation(_rotation);
}

void MobileVarrowCamera::GatherObstacles() {
    obstaclesGathered_ = true;
    obstacles_.clear();
    ground_ = nullptr;
    for (const auto& owned : scene().objects()) {
        if (owned->destroyed()) continue;
        if (const auto* g = owned->GetComponent<engine::GroundHeightField>()) {
            ground_ = g;
            groundHandle_ = owned.get();
        }
    }
    auto addParts = [&](const engine::Look& look, engine::Vec3 at, engine::Quat rotation, engine::Vec3 scale) {
        for (const engine::LookPart& part : look.parts) {
            if (part.shape == engine::LookShape::Strip) continue;
            engine::Vec3 size{part.size.x * scale.x, part.size.y * scale.y, part.size.z * scale.z};
            if (size.x <= 0 || size.y <= 0 || size.z <= 0) continue;
            engine::Vec3 offset{part.offset.x * scale.x, part.offset.y * scale.y, part.offset.z * scale.z};
            engine::Quat turn = rotation * engine::Quat::Euler(part.rotation);
            Obstacle o;
            o.centre = at + rotation * offset;
            o.toLocal = turn.Inverse();
            o.inverseSize = {1 / size.x, 1 / size.y, 1 / size.z};
            o.round = part.shape == engine::LookShape::Sphere;
            o.reach = 0.5f * size.Length();
            obstacles_.push_back(o);
        }
    };
    for (const auto& owned : scene().objects()) {
        const engine::GameObject& o = *owned;
        if (o.destroyed() || !o.activeInHierarchy()) continue;
        const auto* look = o.GetComponent<engine::Look>();
        if (!look || !look->enabled()) continue;
        const engine::Vec3 scale = o.transform.lossyScale();
        if (const auto* scatter = o.GetComponent<engine::Scatter>(); scatter && scatter->enabled()) {
            for (const engine::ScatterPlacement& p : scatter->Placements(ground_))
                addParts(*look, p.position, engine::Quat::Euler(0, p.heading, 0), scale * p.scale);
            continue;
        }
        // Only what stands still: a look on the ground with nothing that
        // moves it or that the game touches (mates and fossils have those).
        if (!look->onGround || o.GetComponent<engine::Rigidbody>() || o.GetComponent<engine::Collider>()) continue;
        engine::Vec3 at = o.transform.position();
        if (ground_) at.y = ground_->HeightAt(at.x, at.z);
        addParts(*look, at, o.transform.rotation(), scale);
    }
    SortObstaclesIntoCells();
}

void MobileVarrowCamera::SortObstaclesIntoCells() {
    cells_.clear();
    gridColumns_ = gridRows_ = 0;
    seenStamp_.assign(obstacles_.size(), 0);
    stamp_ = 0;
    if (obstacles_.empty()) return;
    engine::Vec2 lo{obstacles_[0].centre.x, obstacles_[0].centre.z}, hi = lo;
    for (const Obstacle& o : obstacles_) {
        lo = {std::min(lo.x, o.centre.x - o.reach), std::min(lo.y, o.centre.z - o.reach)};
        hi = {std::max(hi.x, o.centre.x + o.reach), std::max(hi.y, o.centre.z + o.reach)};
    }
    gridMin_ = lo;
    gridColumns_ = static_cast<int>((hi.x - lo.x) / kObstacleCell) + 1;
    gridRows_ = static_cast<int>((hi.y - lo.y) / kObstacleCell) + 1;
    cells_.assign(static_cast<size_t>(gridColumns_) * static_cast<size_t>(gridRows_), {});
    for (uint32_t k = 0; k < obstacles_.size(); ++k) {
        const Obstacle& o = obstacles_[k];
        int i0 = CellOf(o.centre.x - o.reach, gridMin_.x, gridColumns_), i1 = CellOf(o.centre.x + o.reach, gridMin_.x, gridColumns_);
        int j0 = CellOf(o.centre.z - o.reach, gridMin_.y, gridRows_), j1 = CellOf(o.centre.z + o.reach, gridMin_.y, gridRows_);
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) cells_[static_cast<size_t>(j) * static_cast<size_t>(gridColumns_) + static_cast<size_t>(i)].push_back(k);
    }
}

int MobileVarrowCamera::CellOf(float at, float origin, int count) {
    // Rounded down without a library call; outside the grid: its edge cell.
    float f = (at - origin) / kObstacleCell;
    int c = static_cast<int>(f);
    if (static_cast<float>(c) > f) --c;
    return c < 0 ? 0 : c >= count ? count - 1 : c;
}

float MobileVarrowCamera::ClearShare(engine::Vec3 from, engine::Vec3 to) const {
    const engine::Vec3 way = to - from;
    const float length = way.Length();
    if (length <= 0) return 1;
    float clear = 1;
    if (cells_.empty()) return clear;
    // Every obstacle in the cells under the line's box, each looked at once.
    if (++stamp_ == 0) {
        std::fill(seenStamp_.begin(), seenStamp_.end(), 0);
        stamp_ = 1;
    }
    int i0 = CellOf(std::min(from.x, to.x), gridMin_.x, gridColumns_), i1 = CellOf(std::max(from.x, to.x), gridMin_.x, gridColumns_);
    int j0 = CellOf(std::min(from.z, to.z), gridMin_.y, gridRows_), j1 = CellOf(std::max(from.z, to.z), gridMin_.y, gridRows_);
    std::vector<uint32_t>& near = nearScratch_;
    near.clear();
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i)
            for (uint32_t k : cells_[static_cast<size_t>(j) * static_cast<size_t>(gridColumns_) + static_cast<size_t>(i)])
                if (seenStamp_[k] != stamp_) {
                    seenStamp_[k] = stamp_;
                    near.push_back(k);
                }
    for (uint32_t k : near) {
        const Obstacle& o = obstacles_[k];
        // Far from the whole line: skip the exact test.
        engine::Vec3 rel = o.centre - from;
        float along = Clamp((rel.x * way.x + rel.y * way.y + rel.z * way.z) / (length * length), 0, 1);
        if ((from + way * along - o.centre).Length() > o.reach) continue;
        auto local = [&](engine::Vec3 p) {
            engine::Vec3 q = o.toLocal * (p - o.centre);
            return engine::Vec3{q.x * o.inverseSize.x, q.y * o.inverseSize.y, q.z * o.inverseSize.z};
        };
        const engine::Vec3 a = local(from), d = local(to) - a;
        float enter = 0, leave = 1;
        if (o.round) {
            // |a + d t| = 0.5
            float qa = d.x * d.x + d.y * d.y + d.z * d.z;
            float qb = 2 * (a.x * d.x + a.y * d.y + a.z * d.z);
            float qc = a.x * a.x + a.y * a.y + a.z * a.z - 0.25f;
            if (qc <= 0) continue;  // the centre is inside: the bear stands in it
            float disc = qb * qb - 4 * qa * qc;
            if (qa <= 0 || disc < 0) continue;
            enter = (-qb - std::sqrt(disc)) / (2 * qa);
            leave = (-qb + std::sqrt(disc)) / (2 * qa);
        } else {
            const float start[3] = {a.x, a.y, a.z}, step[3] = {d.x, d.y, d.z};
            bool inside = true, miss = false;
            for (int i = 0; i < 3 && !miss; ++i) {
                if (start[i] < -0.5f || start[i] > 0.5f) inside = false;
                if (step[i] == 0) {
                    if (start[i] < -0.5f || start[i] > 0.5f) miss = true;
                    continue;
                }
                float t0 = (-0.5f - start[i]) / step[i], t1 = (0.5f - start[i]) / step[i];
                if (t0 > t1) std::swap(t0, t1);
                enter = std::max(enter, t0);
                leave = std::min(leave, t1);
                if (enter > leave) miss = true;
            }
            if (miss || inside) continue;
        }
        if (enter >= 0 && enter <= 1 && enter <= leave) clear = std::min(clear, enter);
    }
    return clear;
}

float MobileVarrowCamera::GroundClearShare(engine::Vec3 from, engine::Vec3 to) const {
    if (!ground_ || !groundHandle_) return 1;
    auto below = [&](engine::Vec3 p) { return p.y < ground_->HeightAt(p.x, p.z) + kGroundClearance; };
    // The orbit centre itself may sit low on a slope; only a dip of the line
    // into the ground beyond it counts.
    if (below(from)) return 1;
    for (int i = 1; i <= kGroundSamples; ++i) {
        float share = static_cast<float>(i) / kGroundSamples;
        if (below(from + (to - from) * share)) return static_cast<float>(i - 1) / kGroundSamples;
    }
    return 1;
}

void MobileVarrowCamera::FadeListedObjects() {
    if (fadeTracked_ != objectsToFade) {
        fadeTracked_ = objectsToFade;
        fadeHandles_.assign(objectsToFade.begin(), objectsToFade.end());
        fadeAlpha_.assign(objectsToFade.size(), 1.0f);
    }
    // The camera's true distance: scenery that brings it in brings the fade too.
    float alpha = fadeObjects ? Clamp(SightDistance() - fadeDistance, 0, 1) : 1.0f;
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
