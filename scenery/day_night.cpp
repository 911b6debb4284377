// Day and night: at once (start-up, after the pack's sleep) or as a gradual
// change that eases the sky and the lights toward the other time of day.
//
// The latest change wins. Starting a gradual change, or switching at once,
// ends any gradual change still running where it stands; the new one goes on
// from the colours as they are then. Toggling twice therefore turns back from
// wherever the first change had got to, and a change started by hand (the
// console, a timed call) never leaves two sequences pulling against each other.

#include "engine/scene.h"
#include "scenery/sky.h"

namespace {

// Each step moves this fraction of what is left toward the targets.
constexpr float kTransitionBlend = 0.02f;
// Each step adds this to the counter that runs up to transitionTime; with the
// default of 2 that makes 201 steps, in single precision.
constexpr float kTransitionCounterStep = 0.01f;
constexpr float kTransitionStepSeconds = 0.05f;

struct TimeOfDay {
    engine::Color fog, ambient, background;
    float pointLightIntensity;
};

TimeOfDay Daytime(const Sky& sim) {
    return {sim.daytime_fogColor, sim.daytime_AmbientLightColor, sim.daytime_BackgroundColor, 0};
}

TimeOfDay Nighttime(const Sky& sim) {
    return {sim.nighttime_fogColor, sim.nighttime_AmbientLightColor, sim.nighttime_BackgroundColor, 1};
}

engine::Camera* MainCamera(engine::Scene& scene) {
    engine::GameObject* cam = scene.FindWithTag("MainCamera");
    return cam ? cam->GetComponent<engine::Camera>() : nullptr;
}

// The sun always takes the ambient colour.
void Apply(Sky& sim, const TimeOfDay& to) {
    engine::RenderSettings& render = sim.scene().render();
    render.ambientLight = to.ambient;
    render.fogColor = to.fog;
    if (auto* camera = MainCamera(sim.scene())) camera->backgroundColor = to.background;
    sim.gameDirLight->color = to.ambient;
    sim.gamePointLight->intensity = to.pointLightIntensity;
}

void EaseToward(Sky& sim, const TimeOfDay& to) {
    engine::RenderSettings& render = sim.scene().render();
    render.ambientLight = engine::Color::Lerp(render.ambientLight, to.ambient, kTransitionBlend);
    render.fogColor = engine::Color::Lerp(render.fogColor, to.fog, kTransitionBlend);
    if (auto* camera = MainCamera(sim.scene()))
        camera->backgroundColor = engine::Color::Lerp(camera->backgroundColor, to.background, kTransitionBlend);
    sim.gameDirLight->color = engine::Color::Lerp(sim.gameDirLight->color, to.ambient, kTransitionBlend);
    float& intensity = sim.gamePointLight->intensity;
    intensity += (to.pointLightIntensity - intensity) * kTransitionBlend;
}

}  // namespace

void Sky::InstantDaytime() {
    ++dayNightChanges_;
    Apply(*this, Daytime(*this));
    gameDirLight->SetEnabled(true);
    gamePointLight->SetEnabled(false);
    isDaytime = true;
}

void Sky::InstantNighttime() {
    ++dayNightChanges_;
    // The sun keeps its on/off state at an instant night.
    Apply(*this, Nighttime(*this));
    gamePointLight->SetEnabled(true);
    isDaytime = false;
}

engine::Routine Sky::SetDaytime() { return GradualTimeOfDay(true); }

engine::Routine Sky::SetNighttime() { return GradualTimeOfDay(false); }

engine::Routine Sky::GradualTimeOfDay(bool toDay) {
    const unsigned change = ++dayNightChanges_;
    isDaytime = toDay;
    engine::Light* rising = toDay ? gameDirLight : gamePointLight;
    engine::Light* setting = toDay ? gamePointLight : gameDirLight;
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

void Sky::ToggleTimeOfDay() {
    if (isDaytime) {
        StopCoroutine(&Sky::SetDaytime);
        StartCoroutine(&Sky::SetNighttime);
    } else {
        StopCoroutine(&Sky::SetNighttime);
        StartCoroutine(&Sky::SetDaytime);
    }
    // The change took its first step at once, so this rolls for the new time of day.
    ChanceForRain();
}

void Sky::ChangeTimeOfDay() {
    // The pack's sleep hid the HUD while the screen flashed.
    allGUIObjects->SetActive(true);
    StopCoroutine(&Sky::SetNighttime);
    StopCoroutine(&Sky::SetDaytime);
    CancelInvoke(&Sky::ToggleTimeOfDay);
    if (isDaytime) InstantNighttime();
    else InstantDaytime();
}
