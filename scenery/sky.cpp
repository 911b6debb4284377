/*
 * Describes the sky to the reflection system and offers the component to the scene's shared parts
 * when it awakes. The day and night changes and the time text are implemented in other sources of
 * the same class.
 */
#include "scenery/sky.h"

#include "engine/scene.h"

const engine::ClassInfo& Sky::StaticInfo() {
    using S = Sky;
    // The table is built on the first call and the same object is returned from then on.
    // StartRaining, KeepRainOut and LetRainIn are not in it, nor are the private change and fade
    // counters, so they cannot be reached by name through this table.
    static const engine::ClassInfo info = engine::ClassBuilder<S>("Sky")
        .field("allGUIObjects", &S::allGUIObjects)
        .field("rainParticles", &S::rainParticles)
        .field("isRaining", &S::isRaining)
        .field("rainAudio", &S::rainAudio)
        .field("gameDirLight", &S::gameDirLight)
        .field("gamePointLight", &S::gamePointLight)
        .field("isDaytime", &S::isDaytime)
        .field("daytime_fogColor", &S::daytime_fogColor)
        .field("daytime_AmbientLightColor", &S::daytime_AmbientLightColor)
        .field("daytime_BackgroundColor", &S::daytime_BackgroundColor)
        .field("nighttime_fogColor", &S::nighttime_fogColor)
        .field("nighttime_AmbientLightColor", &S::nighttime_AmbientLightColor)
        .field("nighttime_BackgroundColor", &S::nighttime_BackgroundColor)
        .field("transitionTime", &S::transitionTime)
        .method("InstantDaytime", &S::InstantDaytime)
        .method("InstantNighttime", &S::InstantNighttime)
        .method("SetDaytime", &S::SetDaytime)
        .method("SetNighttime", &S::SetNighttime)
        .method("ToggleTimeOfDay", &S::ToggleTimeOfDay)
        .method("ChangeTimeOfDay", &S::ChangeTimeOfDay)
        .method("ChanceForRain", &S::ChanceForRain)
        .method("SoftStartAudio", &S::SoftStartAudio)
        .method("SoftStopAudio", &S::SoftStopAudio)
        .method("GetTimeString", &S::GetTimeString)
        .build();
    return info;
}

void Sky::Awake() { scene().parts().Provide(this); }
