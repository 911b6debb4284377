#pragma once
// The sky of a play: day and night with their colours and lights, rain by
// chance with its soft sound fades, and the time text. One part of the game
// state, on the game manager's object.

#include <string>
#include <unordered_map>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/effects.h"
#include "engine/reflection.h"

class Sky : public engine::ComponentOf<Sky> {
public:
    static const engine::ClassInfo& StaticInfo();

    engine::GameObject* allGUIObjects = nullptr;
    engine::ParticleEffect* rainParticles = nullptr;
    bool isRaining = false;
    engine::AudioSource* rainAudio = nullptr;
    engine::Light* gameDirLight = nullptr;
    engine::Light* gamePointLight = nullptr;
    bool isDaytime = false;
    engine::Color daytime_fogColor, daytime_AmbientLightColor, daytime_BackgroundColor;
    engine::Color nighttime_fogColor, nighttime_AmbientLightColor, nighttime_BackgroundColor;
    float transitionTime = 2;

    void Awake() override;

    // ---- day and night ----
    void InstantDaytime();
    void InstantNighttime();
    engine::Routine SetDaytime();
    engine::Routine SetNighttime();
    void ToggleTimeOfDay();
    void ChangeTimeOfDay();

    // ---- weather and ambient sound ----
    // The start of a play rolls its own odds and starts the rain at full volume.
    void StartRaining();
    void ChanceForRain();
    engine::Routine SoftStartAudio(engine::AudioSource* audioToFade);
    engine::Routine SoftStopAudio(engine::AudioSource* audioToFade);
    // The cave keeps the rain out while the bear is inside, and lets it back in.
    void KeepRainOut();
    void LetRainIn();

    std::string GetTimeString(float tempTime) const;

private:
    // The gradual change to day (or night) that SetDaytime and SetNighttime run.
    engine::Routine GradualTimeOfDay(bool toDay);
    // The latest change of day or night, and each source's latest fade, are
    // counted here: a sequence that finds a later one counted ends where it is.
    unsigned dayNightChanges_ = 0;
    std::unordered_map<const engine::AudioSource*, unsigned> fadesOf_;
    // A fade ends when its source is gone (the handle of its object reads
    // null) or a later fade of the same source has started.
    bool IsLatestFade(const engine::ObjectHandle& source, const engine::AudioSource* audio, unsigned fade) const;
};
