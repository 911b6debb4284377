/*
 * Keeps the play state of a particle effect and lists the fields of effects, lights and cameras
 * under string names. Play starts a clock, Update advances it by the scene's frame time until the
 * duration is used up, and Stop ends the run early. Light and Camera have only their tables here.
 */
#include "engine/effects.h"

#include "engine/reflection.h"
#include "engine/scene.h"

namespace engine {

const ClassInfo& ParticleEffect::StaticInfo() {
    // Built on the first call and shared by later ones. GameObject::SendMessage matches the method
    // strings, so changing one breaks calls by name while the code still compiles.
    static const ClassInfo info = ClassBuilder<ParticleEffect>("ParticleEffect")
                                      .field("playOnAwake", &ParticleEffect::playOnAwake)
                                      .field("duration", &ParticleEffect::duration)
                                      .field("sortingLayer", &ParticleEffect::sortingLayer)
                                      .field("sortingOrder", &ParticleEffect::sortingOrder)
                                      .method("Play", &ParticleEffect::Play)
                                      .method("Stop", &ParticleEffect::Stop)
                                      .method("isPlaying", &ParticleEffect::isPlaying)
                                      .build();
    return info;
}

void ParticleEffect::Awake() {
    if (playOnAwake) Play();
}

void ParticleEffect::Update() {
    // A crowd's animals carry several effects each, nearly all of them still.
    if (!playing_) {
        SetUpdateIdle(true);
        return;
    }
    if (duration <= 0) return;
    // With a duration of 1 and frames of 0.4 the clock reads 0.4, 0.8, 1.2: the third update ends
    // the burst, and the next marks it idle.
    elapsed_ += scene().time().deltaTime;
    if (elapsed_ >= duration) playing_ = false;
}

// Calling this mid-burst restarts the clock and counts as another play.
void ParticleEffect::Play() {
    playing_ = true;
    elapsed_ = 0;
    ++timesPlayed_;
    // Undoes the idle mark that Update sets on a still effect.
    SetUpdateIdle(false);
}

void ParticleEffect::Stop() { playing_ = false; }

const ClassInfo& Light::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Light>("Light")
                                      .field("type", &Light::type)
                                      .field("color", &Light::color)
                                      .field("intensity", &Light::intensity)
                                      .field("range", &Light::range)
                                      .field("shadows", &Light::shadows)
                                      .build();
    return info;
}

const ClassInfo& Camera::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Camera>("Camera")
                                      .field("backgroundColor", &Camera::backgroundColor)
                                      .field("farClipPlane", &Camera::farClipPlane)
                                      .field("nearClipPlane", &Camera::nearClipPlane)
                                      .field("fieldOfView", &Camera::fieldOfView)
                                      .build();
    return info;
}

}  // namespace engine
