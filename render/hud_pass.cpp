#include "render/hud_pass.h"

#include <cstddef>
#include <cstdint>

#include "render/mat4.h"

namespace render {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aStyle;
uniform mat4 uProjection;
out vec2 vLocal;
out vec2 vHalf;
out vec4 vColor;
out vec4 vStyle;
void main() {
    vLocal = aLocal;
    vHalf = aHalf;
    vColor = aColor;
    vStyle = aStyle;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// aStyle: mode (0 shape, 1 ring, 2 glyph, 3 picture), corner radius, fill, ring thickness.
constexpr const char* kFragment = R"(
in vec2 vLocal;
in vec2 vHalf;
in vec4 vColor;
in vec4 vStyle;
uniform sampler2D uFont;
uniform sampler2D uMap;
layout(location = 0) out vec4 fragColor;
const float TURN = 6.28318530718;
void main() {
    int mode = int(vStyle.x + 0.5);
    if (mode == 2) {
        fragColor = vec4(vColor.rgb, vColor.a * texture(uFont, vLocal).r);
        return;
    }
    if (mode == 3) {
        fragColor = texture(uMap, vLocal) * vColor;
        return;
    }
    float coverage;
    if (mode == 1) {
        float d = abs(length(vLocal) - (vStyle.y - vStyle.w * 0.5)) - vStyle.w * 0.5;
        coverage = clamp(0.5 - d, 0.0, 1.0);
    } else {
        // Distance to a rounded rectangle, in pixels.
        vec2 q = abs(vLocal) - vHalf + vec2(vStyle.y);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vStyle.y;
        coverage = clamp(0.5 - d, 0.0, 1.0);
        if (vStyle.z < 1.0) {
            // Clockwise from twelve o'clock; the canvas's y points down.
            float turn = atan(vLocal.x, -vLocal.y) / TURN;
            if (turn < 0.0) turn += 1.0;
            if (turn > vStyle.z) discard;
        }
    }
    if (coverage <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

GLuint MakeTexture() {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

}  // namespace

HudPass::~HudPass() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (font_) glDeleteTextures(1, &font_);
    if (map_) glDeleteTextures(1, &map_);
}

std::string HudPass::Init() {
    if (std::string e = program_.Build("HUD", kVertex, kFragment); !e.empty()) return e;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(HudVertex);
    struct Field {
        GLint size;
        size_t offset;
    };
    const Field fields[] = {{2, offsetof(HudVertex, x)}, {2, offsetof(HudVertex, u)}, {2, offsetof(HudVertex, halfWidth)},
                            {4, offsetof(HudVertex, r)}, {4, offsetof(HudVertex, mode)}};
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, fields[i].size, GL_FLOAT, GL_FALSE, stride, Offset(fields[i].offset));
    }
    glBindVertexArray(0);
    font_ = MakeTexture();
    // One clear texel until a font is loaded, so the sampler always reads something.
    const uint8_t none = 0;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &none);
    map_ = MakeTexture();
    const uint8_t grey[4] = {128, 128, 128, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, grey);
    program_.Use();
    glUniform1i(program_.Uniform("uFont"), 0);
    glUniform1i(program_.Uniform("uMap"), 1);
    return {};
}

void HudPass::SetFont(const FontAtlas& font) {
    if (!font.loaded()) return;
    glBindTexture(GL_TEXTURE_2D, font_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width(), font.height(), 0, GL_RED, GL_UNSIGNED_BYTE, font.pixels().data());
}

void HudPass::SetMap(const MapPicture& picture) {
    if (picture.size <= 0) return;
    glBindTexture(GL_TEXTURE_2D, map_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.size, picture.size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.pixels.data());
}

void HudPass::Draw(const HudQuads& quads, int width, int height, RenderStats& stats) {
    if (quads.vertices().empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    Mat4 projection = Mat4::PixelOrtho(static_cast<float>(width), static_cast<float>(height));
    glUniformMatrix4fv(program_.Uniform("uProjection"), 1, GL_FALSE, projection.m.data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, map_);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.vertices().size() * sizeof(HudVertex)),
                 quads.vertices().data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.vertices().size()));
    stats.Count(quads.quadCount() * 2);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_BLEND);
}

}  // namespace render
