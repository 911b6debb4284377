// Day and night at once.

#include "engine/scene.h"
#include "game/sim_manager.h"

namespace {

engine::Camera* MainCamera(engine::Scene& scene) {
    GameObject* cam = scene.FindWithTag("MainCamera");
    return cam ? cam->GetComponent<engine::Camera>() : nullptr;
}

}  // namespace

void SimManager::InstantDaytime() {
    engine::RenderSettings& render = scene().render();
    render.ambientLight = daytime_AmbientLightColor;
    render.fogColor = daytime_fogColor;
    if (auto* camera = MainCamera(scene())) camera->backgroundColor = daytime_BackgroundColor;
    gameDirLight->color = daytime_AmbientLightColor;
    gameDirLight->SetEnabled(true);
    gamePointLight->SetEnabled(false);
    gamePointLight->intensity = 0;
    isDaytime = true;
}

void SimManager::InstantNighttime() {
    engine::RenderSettings& render = scene().render();
    render.ambientLight = nighttime_AmbientLightColor;
    render.fogColor = nighttime_fogColor;
    if (auto* camera = MainCamera(scene())) camera->backgroundColor = nighttime_BackgroundColor;
    // The sun keeps its on/off state at an instant night.
    gameDirLight->color = nighttime_AmbientLightColor;
    gamePointLight->SetEnabled(true);
    gamePointLight->intensity = 1;
    isDaytime = false;
}
