#pragma once
// The 3D pass's shaders, in the subset of GLSL that OpenGL 3.3 core and
// OpenGL ES 3.0 share (the version line is put in front of them).

namespace render::shaders {

// Lit and fogged: the ground, every Look part, the strips. The light and the
// fog are worked out per vertex: the shapes are low-poly anyway, and the
// software renderer has far more pixels to fill than vertices to light.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec4 uPointPlace[4];
uniform vec3 uPointColor[4];
uniform vec2 uFogRange;
uniform vec3 uFogColor;
out vec4 vColor;
#ifdef WATER
// Where the ripples are worked out; nothing else needs the point. The
// ripples brighten the colour before the fog takes it, so water keeps its
// fog share apart for the fragment.
out vec3 vWorld;
out float vClear;
#endif
#ifdef SHADOWS
// Built with SHADOWS, the sun's share is kept apart for the fragment to shade.
// The sun's view is orthographic: its clip w is 1, and three coordinates do.
uniform mat4 uSunViewProjection;
out vec3 vSun;
out vec3 vShadowCoord;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // A stretched shape turns its normals by the inverse transpose of its
    // matrix. For a turn and a stretch (no shear, as Looks are built) that is
    // the matrix with each axis divided by its squared length, which spares
    // an inverse per vertex.
    mat3 m = mat3(model);
    vec3 squared = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal / max(squared, vec3(1e-8))));
    vec3 sun = uSunColor * max(dot(n, -uSunDirection), 0.0);
#ifdef SHADOWS
    vec3 light = uAmbient;
#else
    vec3 light = uAmbient + sun;
#endif
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPlace[i].xyz - world.xyz;
        float d = length(toLight);
        float reach = clamp(1.0 - d / uPointPlace[i].w, 0.0, 1.0);
        light += uPointColor[i] * reach * reach * max(dot(n, toLight / max(d, 0.001)), 0.0);
    }
    vec4 albedo = aColor * aTint;
    float distance = length(world.xyz - uCamera);
    float clear = clamp((uFogRange.y - distance) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
#ifdef WATER
    vColor = vec4(albedo.rgb * light, albedo.a);
    vClear = clear;
    vWorld = world.xyz;
    float sunShare = 1.0;
#else
    // Fogged here, once a vertex: the software renderer would otherwise mix
    // the fog into every pixel. What the sun adds is fogged alike, so the
    // fragment only adds its shadowed share.
    vColor = vec4(mix(uFogColor, albedo.rgb * light, clear), albedo.a);
    float sunShare = clear;
#endif
#ifdef SHADOWS
    vSun = albedo.rgb * sun * sunShare;
    vShadowCoord = (uSunViewProjection * world).xyz * 0.5 + 0.5;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Points already lit and fogged on the CPU (see LightPoints), drawn with the
// lit fragment shader: only placed here.
inline constexpr const char* kPrelitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Built with WATER (flowing strips only), uWater holds the ripples' phase
// and strength. The software renderer runs both sides of every branch, so
// what only some surfaces need is a separate build, never an `if`.
inline constexpr const char* kLitFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
#ifdef WATER
in vec3 vWorld;
in float vClear;
uniform vec2 uWater;
uniform vec3 uFogColor;
#endif
#ifdef SHADOWS
in vec3 vSun;
in vec3 vShadowCoord;
uniform highp sampler2DShadow uShadowMap;
// One filtered tap: the compared depth blends its 2 x 2 texels, which softens
// the edge over a texel; more taps cost the software renderer dearly. The
// map's outermost texels are never drawn into, so a point beside the box
// reads a clear edge and is lit; one past its far end is not darkened either.
float SunReaches() {
    // A few centimetres of slack: the per-vertex light has no slope to bias by.
    return texture(uShadowMap, vec3(vShadowCoord.xy, min(vShadowCoord.z - 0.0005, 1.0)));
}
#endif
void main() {
    vec3 c = vColor.rgb;
#ifdef SHADOWS
    // Faces turned from the sun have no sun share for a shadow to take away.
    c += vSun * SunReaches();
#endif
#ifdef WATER
    // Two sets of ripples drift across each other; where their crests
    // meet, they catch the light.
    float a = sin(vWorld.x * 0.8 + vWorld.z * 0.35 + uWater.x);
    float b = sin(vWorld.z * 1.1 - vWorld.x * 0.45 + uWater.x * 1.3);
    float crest = a * b;
    c = c * (1.0 + uWater.y * crest) + vec3(uWater.y * 1.5 * max(crest - 0.55, 0.0));
    c = mix(uFogColor, c, vClear);
#endif
    fragColor = vec4(c, vColor.a);
}
)";

// Particles: soft round dots facing the camera, fogged like the rest.
inline constexpr const char* kDotVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kDotFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
layout(location = 0) out vec4 fragColor;
void main() {
    float edge = 1.0 - dot(vCorner, vCorner);
    if (edge <= 0.0) discard;
    float distance = length(vWorld - uCamera);
    float clear = clamp((uFogRange.y - distance) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(uFogColor, vColor.rgb, clear), vColor.a * min(edge * 2.0, 1.0));
}
)";

}  // namespace render::shaders
