#pragma once
// The orbit camera on the main camera. One finger dragged over the game view
// (not over a HUD control) turns the orbit, two fingers pinch the distance,
// and the camera eases toward both every frame. In the locked style it also
// sets the bear's heading, so the bear turns with the camera; in the free
// style the bear turns by itself. The choice is saved under "CameraStyle".
//
// Objects listed in objectsToFade turn transparent as the camera comes close.
// There is no renderer component to hold their material colours, so the
// camera keeps the alpha of each listed object (fadeAlpha) and writes it to
// the object's Look (Look::fadeAlpha), which the renderer draws it with.
//
// The orbit keeps the bear in sight (avoidObstacles), against the standing
// scenery (each copy of the scattered trees and rocks, the den, the cave:
// still looks on the ground with no body or collider) and the ground:
// - Scenery between the camera and the bear fades (see FadeWhatIsInTheWay):
//   the camera stays where the orbit puts it and looks through.
// - The camera is never placed inside a part of the scenery (a trunk, a
//   crown, a rock, the den mound) nor within a small margin of one: seen from
//   inside, a shape is cut open by the near plane and hides everything. It
//   comes in front of that part at once instead, toward the bear.
// - The ground cannot be faded: when the sight line dips into a hill the
//   camera comes in front of it at once.
// Either way it eases back out once its place is free again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/reflection.h"

namespace engine {
struct Touch;
class Look;
class GroundHeightField;
}

class MobileVarrowCamera : public engine::ComponentOf<MobileVarrowCamera> {
public:
    static const engine::ClassInfo& StaticInfo();

    engine::GameObject* target = nullptr;
    std::string targetTag;
    bool allowRotation = true;
    bool invertX = false;
    bool invertY = false;
    bool stayBehindTarget = false;
    bool allowPanning = false;
    engine::Vec2 targetOffset{};
    bool fadeObjects = false;
    float fadeDistance = 1.5f;
    std::vector<engine::GameObject*> objectsToFade;
    // Degrees: x the heading about the vertical axis, y the pitch.
    engine::Vec2 originRotation{};
    float returnSmoothing = 3;
    float distance = 5;
    float minDistance = 0;
    float maxDistance = 10;
    float zoomSpeed = 0.01f;
    float zoomSmoothing = 16;
    bool zoomInvert = false;
    float minAngle = -90;
    float maxAngle = 90;

    float _previous_distance = 0;
    float _wanted_distance = 0;
    engine::Quat _rotation{};
    engine::Vec2 _input_rotation{};
    bool _controllable = true;
    bool _zooming = false;
    engine::GameObject* _invisibleTarget = nullptr;
    engine::GameObject* _t = nullptr;

    engine::AudioClip* volumeUpSoundClip = nullptr;
    engine::AudioClip* volumeDownSoundClip = nullptr;
    bool lockedCamera = true;
    // Keeping the bear in sight (see the top). Off: the orbit passes through
    // whatever stands in its way.
    bool avoidObstacles = true;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    // A camera switched off (the bear's death hands the view to another)
    // leaves no scenery see-through behind it.
    void OnDisable() override;

    void ExternallyEditRotation(float rotationToAdd);
    void LockCamera();
    void FreeCamera();
    void ClampRotation();

    bool Controllable() const { return _controllable; }
    void SetControllable(bool controllable) { _controllable = controllable; }
    bool Zooming() const { return _zooming; }
    engine::Vec2 InputRotation() const { return _input_rotation; }

    // The alpha for the material colours of objectsToFade[i] (1 for an index
    // outside the list, or before the camera has faded anything).
    float fadeAlpha(size_t i) const { return i < fadeAlpha_.size() ? fadeAlpha_[i] : 1.0f; }
    // The same by object; 1 for an object that is not listed.
    float FadeAlphaOf(const engine::GameObject& object) const;

    // How far the camera stands from the orbit centre now: `distance`, or
    // less while scenery or the ground is in the way.
    float SightDistance() const { return sightDistance_ < 0 ? distance : sightDistance_; }
    // Forgets the scenery gathered at the first orbit, for a world that changed.
    void RefreshObstacles();

    // The scenery drawn see-through now: its object, the scatter copy (-1 for
    // the whole look) and the alpha it is drawn with.
    struct FadedScenery {
        const engine::GameObject* object = nullptr;
        int copy = -1;
        float alpha = 1;
    };
    std::vector<FadedScenery> FadedNow() const;

private:
    void FadeListedObjects();
    void PinchZoom();
    void DragRotation();
    void ApplyStyle(engine::Transform& pivot);
    bool OnWidget(const engine::Touch& touch) const;

    // A part of the standing scenery, kept as the map from world space into
    // the part's unit shape (a box of side 1 or a ball of diameter 1).
    struct Obstacle {
        engine::Vec3 centre;
        engine::Quat toLocal, toWorld;
        engine::Vec3 inverseSize, size;
        bool round = false;
        float reach = 0;     // radius of a ball around the centre holding the part
        uint32_t owner = 0;  // index into owners_: the copy the part belongs to
    };
    // What fades as one: a scatter copy, or a whole look.
    struct Owner {
        engine::Look* look = nullptr;
        engine::ObjectHandle object;
        int copy = -1;
    };
    struct Fading {
        uint32_t owner = 0;
        float alpha = 1, target = 1;
    };
    void GatherObstacles();
    void SortObstaclesIntoCells();
    static int CellOf(float at, float origin, int count);
    // The obstacles in the cells under the box from lo to hi (x and z), each once.
    const std::vector<uint32_t>& ObstaclesUnder(engine::Vec3 lo, engine::Vec3 hi) const;
    // Calls hit(obstacle, enter, leave) for each part the segment from `from`
    // to `to` runs into (as shares of its length; a part holding `from` is
    // left out).
    // Whether the segment runs into the part, and where (as above).
    static bool SegmentHits(const Obstacle& o, engine::Vec3 from, engine::Vec3 to, float& enter, float& leave);
    template <class Hit>
    void ForEachHit(engine::Vec3 from, engine::Vec3 to, Hit&& hit) const;
    // How far out from the orbit centre along `back` the camera may stand,
    // at most `wanted`, without being inside or against a part.
    float RoomOutward(engine::Vec3 centre, engine::Vec3 back, float wanted) const;
    float GroundClearShare(engine::Vec3 from, engine::Vec3 to) const;
    float SurfaceDistance(const Obstacle& o, engine::Vec3 p) const;
    void FadeWhatIsInTheWay(engine::Vec3 eye, engine::Vec3 centre, float dt);
    void WriteAlpha(const Owner& owner, float alpha) const;
    void ClearFades();

    std::vector<Obstacle> obstacles_;
    // The obstacles by square cells of the ground, so a sight line looks only
    // at the few near it: cell (i, j) covers x from gridMin_.x + i * size.
    std::vector<std::vector<uint32_t>> cells_;
    engine::Vec2 gridMin_{};
    int gridColumns_ = 0, gridRows_ = 0;
    // Which obstacles this sight line has already looked at.
    mutable std::vector<uint32_t> seenStamp_;
    mutable uint32_t stamp_ = 0;
    mutable std::vector<uint32_t> nearScratch_;
    bool obstaclesGathered_ = false;
    std::vector<Owner> owners_;
    std::vector<Fading> fading_;
    struct Span {
        float enter, leave;
    };
    mutable std::vector<Span> spans_;
    engine::ObjectHandle groundHandle_;
    const engine::GroundHeightField* ground_ = nullptr;
    float sightDistance_ = -1;  // below zero: not placed yet

    // The listed objects may be destroyed; handles taken when the list is set
    // tell which are still there.
    std::vector<engine::GameObject*> fadeTracked_;
    std::vector<engine::ObjectHandle> fadeHandles_;
    std::vector<float> fadeAlpha_;
    bool fadeWritten_ = false;  // the looks of the list have their alpha
    engine::ObjectHandle pivotHandle_;
};
