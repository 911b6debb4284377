// Day and night: at once (start-up, after the pack's sleep) or as a gradual
// change that eases the sky and the lights toward the other time of day.
//
// The latest change wins. Starting a gradual change, or switching at once,
// ends any gradual change still running where it stands; the new one goes on
// from the colours as they are then. Toggling twice therefore turns back from
// wherever the first change had got to, and a change started by hand (the
// console, a timed call) never leaves two sequences pulling against each other.

#include "engine/scene.h"
#include "game/sim_manager.h"

namespace {

// Each step moves this fraction of what is left toward the targets.
constexpr float kTransitionBlend = 0.02f;
// Each step adds this to the counter that runs up to transitionTime; with the
// default of 2 that makes 201 steps, in single precision.
constexpr float kTransitionCounterStep = 0.01f;
constexpr float kTransitionStepSeconds = 0.05f;

struct TimeOfDay {
    Color fog, ambient, background;
    float pointLightIntensity;
};

TimeOfDay Daytime(const SimManager& sim) {
    return {sim.daytime_fogColor, sim.daytime_AmbientLightColor, sim.daytime_BackgroundColor, 0};
}

TimeOfDay Nighttime(const SimManager& sim) {
    return {sim.nighttime_fogColor, sim.nighttime_AmbientLightColor, sim.nighttime_BackgroundColor, 1};
}

engine::Camera* MainCamera(engine::Scene& scene) {
    GameObject* cam = scene.FindWithTag("MainCamera");
    return cam ? cam->GetComponent<engine::Camera>() : nullptr;
}

// The sun always takes the ambient colour.
void Apply(SimManager& sim, const TimeOfDay& to) {
    engine::RenderSettings& render = sim.scene().render();
    render.ambientLight = to.ambient;
    render.fogColor = to.fog;
    if (auto* camera = MainCamera(sim.scene())) camera->backgroundColor = to.background;
    sim.gameDirLight->color = to.ambient;
    sim.gamePointLight->intensity = to.pointLightIntensity;
}

void EaseToward(SimManager& sim, const TimeOfDay& to) {
    engine::RenderSettings& render = sim.scene().render();
    render.ambientLight = Color::Lerp(render.ambientLight, to.ambient, kTransitionBlend);
    render.fogColor = Color::Lerp(render.fogColor, to.fog, kTransitionBlend);
    if (auto* camera = MainCamera(sim.scene()))
        camera->backgroundColor = Color::Lerp(camera->backgroundColor, to.background, kTransitionBlend);
    sim.gameDirLight->color = Color::Lerp(sim.gameDirLight->color, to.ambient, kTransitionBlend);
    float& intensity = sim.gamePointLight->intensity;
    intensity += (to.pointLightIntensity - intensity) * kTransitionBlend;
}

}  // namespace

void SimManager::InstantDaytime() {
    ++dayNightChanges_;
    Apply(*this, Daytime(*this));
    gameDirLight->SetEnabled(true);
    gamePointLight->SetEnabled(false);
    isDaytime = true;
}

void SimManager::InstantNighttime() {
    ++dayNightChanges_;
    // The sun keeps its on/off state at an instant night.
    Apply(*this, Nighttime(*this));
    gamePointLight->SetEnabled(true);
    isDaytime = false;
}

Routine SimManager::SetDaytime() { return GradualTimeOfDay(true); }

Routine SimManager::SetNighttime() { return GradualTimeOfDay(false); }

Routine SimManager::GradualTimeOfDay(bool toDay) {
    const unsigned change = ++dayNightChanges_;
    isDaytime = toDay;
    Light* rising = toDay ? gameDirLight : gamePointLight;
    Light* setting = toDay ? gamePointLight : gameDirLight;
    rising->SetEnabled(true);
    float curTransitionTime = 0;
    while (curTransitionTime < transitionTime) {
        // Read each step, so a colour changed meanwhile is eased toward too.
        EaseToward(*this, toDay ? Daytime(*this) : Nighttime(*this));
        curTransitionTime += kTransitionCounterStep;
        co_await engine::Wait{kTransitionStepSeconds};
        if (change != dayNightChanges_) co_return;
    }
    // Never snapped to the targets: the last step leaves it about 98 % there.
    setting->SetEnabled(false);
}

void SimManager::ToggleTimeOfDay() {
    if (isDaytime) {
        StopCoroutine(&SimManager::SetDaytime);
        StartCoroutine(&SimManager::SetNighttime);
    } else {
        StopCoroutine(&SimManager::SetNighttime);
        StartCoroutine(&SimManager::SetDaytime);
    }
    // The change took its first step at once, so this rolls for the new time of day.
    ChanceForRain();
}

void SimManager::ChangeTimeOfDay() {
    // The pack's sleep hid the HUD while the screen flashed.
    allGUIObjects->SetActive(true);
    StopCoroutine(&SimManager::SetNighttime);
    StopCoroutine(&SimManager::SetDaytime);
    CancelInvoke(&SimManager::ToggleTimeOfDay);
    if (isDaytime) InstantNighttime();
    else InstantDaytime();
}
