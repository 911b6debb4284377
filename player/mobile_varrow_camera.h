#pragma once
// The orbit camera on the main camera. One finger dragged over the game view
// (not over a HUD control) turns the orbit, two fingers pinch the distance,
// and the camera eases toward both every frame. In the locked style it also
// sets the bear's heading, so the bear turns with the camera; in the free
// style the bear turns by itself. The choice is saved under "CameraStyle".
//
// Objects listed in objectsToFade turn transparent as the camera comes close.
// There is no renderer component to hold their material colours, so the
// camera keeps the alpha of each listed object (fadeAlpha) and the renderer
// multiplies the alpha of that object's material colours by it.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/reflection.h"

namespace engine {
struct Touch;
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

    void Start() override;
    void Update() override;
    void LateUpdate() override;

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

private:
    void FadeListedObjects();
    void PinchZoom();
    void DragRotation();
    void ApplyStyle(engine::Transform& pivot);
    bool OnWidget(const engine::Touch& touch) const;

    // The listed objects may be destroyed; handles taken when the list is set
    // tell which are still there.
    std::vector<engine::GameObject*> fadeTracked_;
    std::vector<engine::ObjectHandle> fadeHandles_;
    std::vector<float> fadeAlpha_;
    engine::ObjectHandle pivotHandle_;
};
