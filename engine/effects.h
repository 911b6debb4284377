#pragma once
// Particle effects, lights and the camera: state that the renderer reads.

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class ParticleEffect : public ComponentOf<ParticleEffect> {
public:
    static const ClassInfo& StaticInfo();

    bool playOnAwake = false;
    // Seconds a burst lasts; 0 keeps playing until stopped (rain).
    float duration = 0;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    void Awake() override;
    void Update() override;
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    int timesPlayed() const { return timesPlayed_; }

private:
    bool playing_ = false;
    float elapsed_ = 0;
    int timesPlayed_ = 0;
};

enum class LightShadows { None = 0, Hard = 1, Soft = 2 };
enum class LightType { Directional = 0, Point = 1 };

// Switched on and off through the component's enabled flag.
class Light : public ComponentOf<Light> {
public:
    static const ClassInfo& StaticInfo();

    LightType type = LightType::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;
    LightShadows shadows = LightShadows::None;
};

class Camera : public ComponentOf<Camera> {
public:
    static const ClassInfo& StaticInfo();

    Color backgroundColor{0.5f, 0.7f, 0.9f, 1};
    float farClipPlane = 1000;
    float nearClipPlane = 0.3f;
    float fieldOfView = 60;
};

}  // namespace engine
