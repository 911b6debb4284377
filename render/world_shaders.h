#pragma once
// The 3D pass's shaders, in the subset of GLSL that OpenGL 3.3 core and
// OpenGL ES 3.0 share (the version line is put in front of them).

namespace render::shaders {

// Lit and fogged: the ground, every Look part, the strips.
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
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Normals of stretched shapes turn by the inverse transpose.
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vWorld = world.xyz;
    vColor = aColor * aTint;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uCamera;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec4 uPointPlace[4];
uniform vec3 uPointColor[4];
uniform vec3 uFogColor;
uniform vec2 uFogRange;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPlace[i].xyz - vWorld;
        float d = length(toLight);
        float reach = clamp(1.0 - d / uPointPlace[i].w, 0.0, 1.0);
        light += uPointColor[i] * reach * reach * max(dot(n, toLight / max(d, 0.001)), 0.0);
    }
    vec3 color = vColor.rgb * light;
    float distance = length(vWorld - uCamera);
    float clear = clamp((uFogRange.y - distance) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(uFogColor, color, clear), vColor.a);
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
