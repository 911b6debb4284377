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
// The samples are looked at in runs of this many: a run whose stretch of the
// line stands clear of every hill under it needs no exact height. Near the
// bear the line runs close to the ground, farther out it is mostly clear.
constexpr int kGroundSampleRun = 6;
// Side of the ground cells the obstacles are sorted into: a few trees each,
// and a sight line of at most maxDistance crosses only a handful.
constexpr float kObstacleCell = 8.0f;
// Rate of the ease back out once the way is clear, per second (slower than
// the zoom, so a camera brushing past trunks does not pump).
constexpr float kSightReturn = 4.0f;

// Fading the scenery (FadeWhatIsInTheWay):
// The most a copy standing between the camera and the bear is drawn with.
// Wherever it stands it hides the bear, so the camera's distance to it says
// nothing about that; but drawn fully out, the tree the bear is about to
// walk into would not be seen at all. A quarter shows its shape and lets the
// bear show through two or three trees in a row.
constexpr float kInTheWayAlpha = 0.25f;
// Half the width of the bear's outline that the sight lines cover, to either
// side of its body as the camera sees it: a trunk that hides only a flank
// hides the bear too.
constexpr float kSightHalfWidth = 0.6f;
// Alpha per second a copy's fade moves by: in or out in about a third of a
// second, quick enough that the bear is never lost for long, slow enough not
// to flicker as a trunk slides past the edge of the sight lines.
constexpr float kFadeRate = 3.0f;
// Scenery within this reach of the camera is tested against the fading rule.
// (The rule's alpha reaches 1 at fadeDistance + 1.)
constexpr float kFadeRamp = 1.0f;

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
        float allowed = RoomOutward(centre, back, distance);
        if (float ground = GroundClearShare(centre, wanted); ground < 1)
            allowed = std::min(allowed, ground * distance - kObstacleMargin);
        if (allowed < distance) allowed = std::max(std::min(kNearestSight, distance), allowed);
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
    FadeWhatIsInTheWay(centre + back * sight, centre, dt);
}

void MobileVarrowCamera::OnDisable() { ClearFades(); }

void MobileVarrowCamera::RefreshObstacles() {
    ClearFades();
    obstaclesGathered_ = false;
}

void MobileVarrowCamera::GatherObstacles() {
    ClearFades();
    obstaclesGathered_ = true;
    obstacles_.clear();
    owners_.clear();
    ground_ = nullptr;
    for (const auto& owned : scene().objects()) {
        if (owned->destroyed()) continue;
        if (const auto* g = owned->GetComponent<engine::GroundHeightField>()) {
            ground_ = g;
            groundHandle_ = owned.get();
        }
    }
    auto addParts = [&](engine::Look& look, engine::Vec3 at, engine::Quat rotation, engine::Vec3 scale, int copy) {
        const auto owner = static_cast<uint32_t>(owners_.size());
        owners_.push_back({&look, &look.gameObject(), copy});
        for (const engine::LookPart& part : look.parts) {
            if (part.shape == engine::LookShape::Strip) continue;
            engine::Vec3 size{part.size.x * scale.x, part.size.y * scale.y, part.size.z * scale.z};
            if (size.x <= 0 || size.y <= 0 || size.z <= 0) continue;
            engine::Vec3 offset{part.offset.x * scale.x, part.offset.y * scale.y, part.offset.z * scale.z};
            engine::Quat turn = rotation * engine::Quat::Euler(part.rotation);
            Obstacle o;
            o.centre = at + rotation * offset;
            o.toLocal = turn.Inverse();
            o.toWorld = turn;
            o.inverseSize = {1 / size.x, 1 / size.y, 1 / size.z};
            o.size = size;
            o.round = part.shape == engine::LookShape::Sphere;
            o.reach = 0.5f * size.Length();
            o.owner = owner;
            obstacles_.push_back(o);
        }
    };
    for (const auto& owned : scene().objects()) {
        engine::GameObject& o = *owned;
        if (o.destroyed() || !o.activeInHierarchy()) continue;
        auto* look = o.GetComponent<engine::Look>();
        if (!look || !look->enabled()) continue;
        const engine::Vec3 scale = o.transform.lossyScale();
        if (const auto* scatter = o.GetComponent<engine::Scatter>(); scatter && scatter->enabled()) {
            // The renderer numbers the copies as Placements lists them.
            const std::vector<engine::ScatterPlacement> placements = scatter->Placements(ground_);
            for (size_t i = 0; i < placements.size(); ++i) {
                const engine::ScatterPlacement& p = placements[i];
                addParts(*look, p.position, engine::Quat::Euler(0, p.heading, 0), scale * p.scale, static_cast<int>(i));
            }
            continue;
        }
        // Only what stands still: a look on the ground with nothing that
        // moves it or that the game touches (mates and fossils have those).
        if (!look->onGround || o.GetComponent<engine::Rigidbody>() || o.GetComponent<engine::Collider>()) continue;
        engine::Vec3 at = o.transform.position();
        if (ground_) at.y = ground_->HeightAt(at.x, at.z);
        addParts(*look, at, o.transform.rotation(), scale, -1);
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

const std::vector<uint32_t>& MobileVarrowCamera::ObstaclesUnder(engine::Vec3 lo, engine::Vec3 hi) const {
    std::vector<uint32_t>& near = nearScratch_;
    near.clear();
    if (cells_.empty()) return near;
    // Every obstacle in the cells under the box, each looked at once.
    if (++stamp_ == 0) {
        std::fill(seenStamp_.begin(), seenStamp_.end(), 0);
        stamp_ = 1;
    }
    int i0 = CellOf(lo.x, gridMin_.x, gridColumns_), i1 = CellOf(hi.x, gridMin_.x, gridColumns_);
    int j0 = CellOf(lo.z, gridMin_.y, gridRows_), j1 = CellOf(hi.z, gridMin_.y, gridRows_);
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i)
            for (uint32_t k : cells_[static_cast<size_t>(j) * static_cast<size_t>(gridColumns_) + static_cast<size_t>(i)])
                if (seenStamp_[k] != stamp_) {
                    seenStamp_[k] = stamp_;
                    near.push_back(k);
                }
    return near;
}

bool MobileVarrowCamera::SegmentHits(const Obstacle& o, engine::Vec3 from, engine::Vec3 to, float& enter,
                                     float& leave) {
    const engine::Vec3 way = to - from;
    const float length2 = way.x * way.x + way.y * way.y + way.z * way.z;
    if (length2 <= 0) return false;
    // Far from the whole segment: skip the exact test.
    engine::Vec3 rel = o.centre - from;
    float along = Clamp((rel.x * way.x + rel.y * way.y + rel.z * way.z) / length2, 0, 1);
    if ((from + way * along - o.centre).Length() > o.reach) return false;
    auto local = [&](engine::Vec3 p) {
        engine::Vec3 q = o.toLocal * (p - o.centre);
        return engine::Vec3{q.x * o.inverseSize.x, q.y * o.inverseSize.y, q.z * o.inverseSize.z};
    };
    const engine::Vec3 a = local(from), d = local(to) - a;
    enter = 0, leave = 1;
    if (o.round) {
        // |a + d t| = 0.5
        float qa = d.x * d.x + d.y * d.y + d.z * d.z;
        float qb = 2 * (a.x * d.x + a.y * d.y + a.z * d.z);
        float qc = a.x * a.x + a.y * a.y + a.z * a.z - 0.25f;
        if (qc <= 0) return false;  // `from` is inside
        float disc = qb * qb - 4 * qa * qc;
        if (qa <= 0 || disc < 0) return false;
        enter = (-qb - std::sqrt(disc)) / (2 * qa);
        leave = (-qb + std::sqrt(disc)) / (2 * qa);
    } else {
        const float start[3] = {a.x, a.y, a.z}, step[3] = {d.x, d.y, d.z};
        bool inside = true;
        for (int i = 0; i < 3; ++i) {
            if (start[i] < -0.5f || start[i] > 0.5f) inside = false;
            if (step[i] == 0) {
                if (start[i] < -0.5f || start[i] > 0.5f) return false;
                continue;
            }
            float t0 = (-0.5f - start[i]) / step[i], t1 = (0.5f - start[i]) / step[i];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter > leave) return false;
        }
        if (inside) return false;
    }
    return enter >= 0 && enter <= 1 && enter <= leave;
}

template <class Hit>
void MobileVarrowCamera::ForEachHit(engine::Vec3 from, engine::Vec3 to, Hit&& hit) const {
    const engine::Vec3 lo{std::min(from.x, to.x), 0, std::min(from.z, to.z)};
    const engine::Vec3 hi{std::max(from.x, to.x), 0, std::max(from.z, to.z)};
    float enter = 0, leave = 1;
    for (uint32_t k : ObstaclesUnder(lo, hi))
        if (SegmentHits(obstacles_[k], from, to, enter, leave)) hit(obstacles_[k], enter, leave);
}

float MobileVarrowCamera::RoomOutward(engine::Vec3 centre, engine::Vec3 back, float wanted) const {
    // The line runs a margin past the wanted place, so a part just behind it
    // counts as well.
    const float reach = wanted + kObstacleMargin;
    spans_.clear();
    ForEachHit(centre, centre + back * reach,
               [&](const Obstacle&, float enter, float leave) { spans_.push_back({enter * reach, leave * reach}); });
    // Step in front of every part the place falls into, until it is in none:
    // in front of a trunk may still be inside the crown around it.
    float at = wanted;
    for (bool moved = true; moved;) {
        moved = false;
        for (const Span& span : spans_)
            if (at > span.enter - kObstacleMargin && at < span.leave + kObstacleMargin) {
                at = span.enter - kObstacleMargin;
                moved = true;
            }
    }
    return at;
}

float MobileVarrowCamera::GroundClearShare(engine::Vec3 from, engine::Vec3 to) const {
    if (!ground_ || !groundHandle_) return 1;
    auto below = [&](engine::Vec3 p) { return p.y < ground_->HeightAt(p.x, p.z) + kGroundClearance; };
    auto sample = [&](int i) { return from + (to - from) * (static_cast<float>(i) / kGroundSamples); };
    // Whether no sample from a to b (both samples) can be below: each
    // coordinate of a sample grows or falls with its share, bit for bit, so
    // every sample between lies in their box and no lower than the lower of
    // them, and the ground nowhere in the box reaches the clearance under it.
    auto clear = [&](engine::Vec3 a, engine::Vec3 b) {
        float top = ground_->HighestIn(std::min(a.x, b.x), std::min(a.z, b.z), std::max(a.x, b.x), std::max(a.z, b.z));
        return top + kGroundClearance <= std::min(a.y, b.y);
    };
    // Mostly the whole line stands clear of the hills under it.
    if (clear(from, sample(kGroundSamples))) return 1;
    // The orbit centre itself may sit low on a slope; only a dip of the line
    // into the ground beyond it counts.
    if (below(from)) return 1;
    for (int first = 1; first <= kGroundSamples; first += kGroundSampleRun) {
        int last = std::min(first + kGroundSampleRun - 1, kGroundSamples);
        if (clear(sample(first), sample(last))) continue;
        for (int i = first; i <= last; ++i)
            if (below(sample(i))) return static_cast<float>(i - 1) / kGroundSamples;
    }
    return 1;
}

float MobileVarrowCamera::SurfaceDistance(const Obstacle& o, engine::Vec3 p) const {
    // The nearest point of the unit shape, taken back to the world. For a
    // stretched ball that is the point toward p rather than the true nearest
    // one: close enough for a fade that starts a metre and a half out.
    engine::Vec3 q = o.toLocal * (p - o.centre);
    q = {q.x * o.inverseSize.x, q.y * o.inverseSize.y, q.z * o.inverseSize.z};
    if (o.round) {
        float r = q.Length();
        if (r > 0.5f) q = q * (0.5f / r);
    } else {
        q = {Clamp(q.x, -0.5f, 0.5f), Clamp(q.y, -0.5f, 0.5f), Clamp(q.z, -0.5f, 0.5f)};
    }
    const engine::Vec3 nearest = o.centre + o.toWorld * engine::Vec3{q.x * o.size.x, q.y * o.size.y, q.z * o.size.z};
    return (p - nearest).Length();
}

// Which scenery copies are drawn see-through, and how much.
//
// The camera's fading rule, alpha = clamp(distance - fadeDistance, 0, 1),
// is applied with the camera's distance to the copy's nearest surface: a
// trunk or a crown beside the camera fades as the bear does when the camera
// comes close to it, so nothing that close fills the view. A copy that any of
// the sight lines to the bear (to the orbit centre, and to the body and its
// two flanks) runs through is drawn at most kInTheWayAlpha, however far from
// the camera it stands: it is in the way wherever it is. The copy's alpha
// then moves toward the lower of the two at kFadeRate, in and out, so
// nothing pops.
void MobileVarrowCamera::FadeWhatIsInTheWay(engine::Vec3 eye, engine::Vec3 centre, float dt) {
    for (Fading& f : fading_) f.target = 1;
    auto want = [&](uint32_t owner, float alpha) {
        for (Fading& f : fading_)
            if (f.owner == owner) {
                f.target = std::min(f.target, alpha);
                return;
            }
        if (alpha < 1) fading_.push_back({owner, 1, alpha});
    };
    if (avoidObstacles && target && !obstacles_.empty()) {
        const engine::Vec3 feet = target->transform.position();
        const engine::Vec3 body = (feet + centre) * 0.5f;
        engine::Vec3 across = _rotation * engine::Vec3{1, 0, 0};
        across = engine::Vec3{across.x, 0, across.z}.Normalized() * kSightHalfWidth;
        const engine::Vec3 sights[] = {centre, body, body + across, body - across};
        const float reach = fadeDistance + kFadeRamp;
        // One look at the cells under all of it: the sight lines and the
        // reach of the fading rule around the camera.
        engine::Vec3 lo = eye - engine::Vec3{reach, 0, reach}, hi = eye + engine::Vec3{reach, 0, reach};
        for (const engine::Vec3& s : sights) {
            lo = {std::min(lo.x, s.x), 0, std::min(lo.z, s.z)};
            hi = {std::max(hi.x, s.x), 0, std::max(hi.z, s.z)};
        }
        float enter = 0, leave = 1;
        for (uint32_t k : ObstaclesUnder(lo, hi)) {
            const Obstacle& o = obstacles_[k];
            for (const engine::Vec3& s : sights)
                if (SegmentHits(o, eye, s, enter, leave)) {
                    want(o.owner, kInTheWayAlpha);
                    break;
                }
            if ((o.centre - eye).Length() - o.reach < reach)
                want(o.owner, Clamp(SurfaceDistance(o, eye) - fadeDistance, 0, 1));
        }
    }
    const float step = Clamp(dt, 0, 1) * kFadeRate;
    size_t kept = 0;
    for (Fading& f : fading_) {
        f.alpha = f.alpha < f.target ? std::min(f.target, f.alpha + step) : std::max(f.target, f.alpha - step);
        WriteAlpha(owners_[f.owner], f.alpha);
        if (f.alpha < 1 || f.target < 1) fading_[kept++] = f;
    }
    fading_.resize(kept);
}

void MobileVarrowCamera::WriteAlpha(const Owner& owner, float alpha) const {
    if (!owner.object) return;
    engine::Look& look = *owner.look;
    if (owner.copy < 0) {
        look.fadeAlpha = alpha;
        return;
    }
    const auto copy = static_cast<size_t>(owner.copy);
    auto& copies = look.fadedCopies;
    for (size_t i = 0; i < copies.size(); ++i)
        if (copies[i].copy == copy) {
            if (alpha < 1) {
                copies[i].alpha = alpha;
            } else {
                copies[i] = copies.back();
                copies.pop_back();
            }
            return;
        }
    if (alpha < 1) copies.push_back({copy, alpha});
}

void MobileVarrowCamera::ClearFades() {
    for (const Fading& f : fading_)
        if (f.owner < owners_.size()) WriteAlpha(owners_[f.owner], 1);
    fading_.clear();
}

std::vector<MobileVarrowCamera::FadedScenery> MobileVarrowCamera::FadedNow() const {
    std::vector<FadedScenery> now;
    for (const Fading& f : fading_) {
        const Owner& owner = owners_[f.owner];
        if (owner.object && f.alpha < 1) now.push_back({owner.object.get(), owner.copy, f.alpha});
    }
    return now;
}

void MobileVarrowCamera::FadeListedObjects() {
    if (fadeTracked_ != objectsToFade) {
        // An object taken off the list is drawn solid again.
        for (const engine::ObjectHandle& h : fadeHandles_)
            if (h)
                if (auto* look = h->GetComponent<engine::Look>()) look->fadeAlpha = 1;
        fadeTracked_ = objectsToFade;
        fadeWritten_ = false;
        fadeHandles_.assign(objectsToFade.begin(), objectsToFade.end());
        fadeAlpha_.assign(objectsToFade.size(), 1.0f);
    }
    // The camera's true distance: scenery that brings it in brings the fade too.
    float alpha = fadeObjects ? Clamp(SightDistance() - fadeDistance, 0, 1) : 1.0f;
    for (size_t i = 0; i < fadeHandles_.size(); ++i)
        if (fadeHandles_[i] && (fadeAlpha_[i] != alpha || !fadeWritten_)) {
            // Looked up only when the alpha moves: most frames it stays at 1.
            fadeAlpha_[i] = alpha;
            if (auto* look = fadeHandles_[i]->GetComponent<engine::Look>()) look->fadeAlpha = alpha;
        }
    fadeWritten_ = true;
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
