/*
 * Gathers one frame's camera, fog, sun and point lights from the scene into a plain FrameView. A
 * single walk over the objects picks the camera and collects the lit lights; the lights are sorted
 * out afterwards, because choosing the nearest ones needs the final camera position. The pointers
 * held during the walk belong to the scene and do not outlive the call, as the view takes values
 * only.
 */
#include "render/frame_view.h"
#include "render/component_lookup.h"

#include <algorithm>

#include "engine/effects.h"

namespace render {
namespace {

engine::Vec3 Rgb(engine::Color c, float k = 1) { return {c.r * k, c.g * k, c.b * k}; }

bool Usable(const engine::Component& c) { return !c.gameObject().destroyed() && c.isActiveAndEnabled(); }

// The first camera and the first light of an object, in one pass over its
// components: a crowd's thousands of objects are walked once for both.
struct CameraAndLight {
    const engine::Camera* camera = nullptr;
    const engine::Light* light = nullptr;
};

CameraAndLight CameraAndLightOf(const engine::GameObject& o) {
    CameraAndLight found;
    for (const auto& c : o.components()) {
        if (!found.camera && IsA<engine::Camera>(*c)) found.camera = static_cast<const engine::Camera*>(c.get());
        else if (!found.light && IsA<engine::Light>(*c)) found.light = static_cast<const engine::Light*>(c.get());
    }
    return found;
}

}  // namespace

FrameView ReadFrameView(engine::Scene& scene, float aspect) {
    FrameView v;
    const engine::RenderSettings& settings = scene.render();
    v.ambient = Rgb(settings.ambientLight);
    v.fogColor = Rgb(settings.fogColor);
    // The floor keeps fogEnd above fogStart even when the setting is zero or negative. A distance
    // of 300 gives a start of 60.
    v.fogEnd = std::max(settings.fogEndDistance, 0.01f);
    v.fogStart = v.fogEnd * kFogStartShare;

    const engine::Camera* camera = nullptr;
    bool mainCamera = false;
    std::vector<const engine::Light*> lights;
    const auto& objects = scene.objects();
    for (size_t at = 0; at < objects.size(); ++at) {
        PrefetchObjectsAhead(objects, at);
        const engine::GameObject* o = objects[at].get();
        const CameraAndLight found = CameraAndLightOf(*o);
        // The first usable camera is kept as a fallback until a tagged one replaces it; after
        // that, mainCamera stops further changes, so the first tagged camera wins.
        if (found.camera && !mainCamera && Usable(*found.camera)) {
            mainCamera = o->tag == "MainCamera";
            if (mainCamera || !camera) camera = found.camera;
        }
        // A light at zero intensity is dropped here, so it can take neither the sun's place nor
        // one of the few point light slots.
        if (found.light && Usable(*found.light) && found.light->intensity > 0) lights.push_back(found.light);
    }

    float fov = 60;
    if (camera) {
        v.hasCamera = true;
        v.cameraPosition = camera->transform().position();
        v.cameraRotation = camera->transform().rotation();
        v.background = camera->backgroundColor;
        // The near plane stays above zero and the far plane beyond it, since a perspective matrix
        // divides by their difference.
        v.nearClip = std::max(camera->nearClipPlane, 0.01f);
        v.farClip = std::max(camera->farClipPlane, v.nearClip + 0.01f);
        fov = std::clamp(camera->fieldOfView, 1.0f, 179.0f);
    } else {
        v.background = settings.fogColor;
    }
    v.view = Mat4::View(v.cameraPosition, v.cameraRotation);
    v.projection = Mat4::Perspective(fov, aspect > 0 ? aspect : 1, v.nearClip, v.farClip);
    // The view applies first, then the projection; the order of the factors matters.
    v.viewProjection = v.projection * v.view;

    for (const engine::Light* light : lights) {
        if (light->type == engine::LightType::Directional) {
            // One sun; a second directional light would be a content slip.
            if (v.hasSun) continue;
            v.hasSun = true;
            v.sunDirection = light->transform().forward().Normalized();
            v.sunColor = Rgb(light->color, light->intensity);
            v.sunRotation = light->transform().rotation();
            v.sunShadows = light->shadows != engine::LightShadows::None;
        } else {
            // Every type other than directional is treated as a point light.
            v.pointLights.push_back({light->transform().position(), Rgb(light->color, light->intensity), light->range});
        }
    }
    const engine::Vec3 eye = v.cameraPosition;
    // Sorting must come before the cut below, which keeps the front of the list. Squared distances
    // give the same order as real ones without a square root.
    std::sort(v.pointLights.begin(), v.pointLights.end(), [&](const PointLightView& a, const PointLightView& b) {
        return (a.position - eye).SqrLength() < (b.position - eye).SqrLength();
    });
    if (v.pointLights.size() > kMaxPointLights) v.pointLights.resize(kMaxPointLights);
    return v;
}

}  // namespace render
