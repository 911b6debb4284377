#include "render/shadow_map.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

// Depth only: the same instanced shapes as the lit pass, placed by their
// model matrices, with no colour to work out.
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

constexpr const char* kDepthFragment = R"(
void main() {}
)";

// The sun stands this far back from the middle of the box it lights, so
// tall trees and hills behind the view still cast into it.
constexpr float kSunDistance = 120;

}  // namespace

Mat4 SunViewProjection(const FrameView& view, float reach) {
    // The box covers the ground ahead of the camera, where the bear and what
    // is round it stand; flattened, so looking down or up moves it little.
    engine::Vec3 forward = view.cameraRotation * engine::Vec3{0, 0, 1};
    forward.y = 0;
    float length = forward.Length();
    forward = length > 1e-4f ? forward * (1 / length) : engine::Vec3{0, 0, 1};
    const float half = reach * 0.5f;
    engine::Vec3 centre = view.cameraPosition + forward * (half * 0.6f);
    engine::Vec3 sun = view.sunDirection.Normalized();
    Mat4 look = Mat4::View(centre - sun * kSunDistance, view.sunRotation);
    const float nearPlane = 1, farPlane = kSunDistance * 2;
    Mat4 ortho;
    ortho.m = {1 / half, 0, 0, 0, 0, 1 / half, 0, 0, 0, 0, -2 / (farPlane - nearPlane), 0,
               0, 0, -(farPlane + nearPlane) / (farPlane - nearPlane), 1};
    return ortho * look;
}

void ShadowCover::Clear(const Mat4& sunViewProjection) {
    sun_ = sunViewProjection;
    // The sun's view turns without stretching: its first row's length is
    // the box's scale across.
    scale_ = std::sqrt(sun_.at(0, 0) * sun_.at(0, 0) + sun_.at(0, 1) * sun_.at(0, 1) + sun_.at(0, 2) * sun_.at(0, 2));
    std::fill(cells_.begin(), cells_.end(), 0);
}

bool ShadowCover::Cells(float x0, float y0, float x1, float y1, int& i0, int& j0, int& i1, int& j1) const {
    if (x1 < -1 || y1 < -1 || x0 > 1 || y0 > 1) return false;
    auto cell = [](float v) { return std::clamp(static_cast<int>((v + 1) * 0.5f * kCells), 0, kCells - 1); };
    i0 = cell(x0), j0 = cell(y0), i1 = cell(x1), j1 = cell(y1);
    return true;
}

void ShadowCover::AddCaster(engine::Vec3 centre, float radius) {
    std::array<float, 4> c = sun_.Transform4(centre);
    // A cell's width of slack: the filtered read reaches a texel beyond the
    // outline, and a cell is several texels.
    const float r = radius * scale_ + 2.0f / kCells;
    int i0, j0, i1, j1;
    if (!Cells(c[0] - r, c[1] - r, c[0] + r, c[1] + r, i0, j0, i1, j1)) return;
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) cells_[static_cast<size_t>(j * kCells + i)] = 1;
}

bool ShadowCover::MayShade(engine::Vec3 min, engine::Vec3 max) const {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (int k = 0; k < 8; ++k) {
        engine::Vec3 p{k & 1 ? max.x : min.x, k & 2 ? max.y : min.y, k & 4 ? max.z : min.z};
        std::array<float, 4> c = sun_.Transform4(p);
        x0 = std::min(x0, c[0]), y0 = std::min(y0, c[1]), x1 = std::max(x1, c[0]), y1 = std::max(y1, c[1]);
    }
    int i0, j0, i1, j1;
    if (!Cells(x0, y0, x1, y1, i0, j0, i1, j1)) return false;
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i)
            if (cells_[static_cast<size_t>(j * kCells + i)]) return true;
    return false;
}

ShadowMap::~ShadowMap() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

std::string ShadowMap::Init() { return depth_.Build("shadow depth", kDepthVertex, kDepthFragment); }

void ShadowMap::Resize(int size) {
    if (size == size_ && texture_) return;
    if (!texture_) glGenTextures(1, &texture_);
    if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a compared depth gives each tap a 2 x 2 blend: the
    // soft edge costs no more taps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    size_ = size;
}

void ShadowMap::Render(const Mat4& sunViewProjection, int size, const std::function<void(const Mat4&)>& drawCasters) {
    GLint previous = 0, viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_VIEWPORT, viewport);
    Resize(std::max(size, 16));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushed back a little, so a lit face does not shade itself in stripes.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(3.0f, 8.0f);
    // Only the faces turned from the sun are drawn: half the texels to fill,
    // and a lit face is never compared with itself. The casters are closed
    // shapes, so every outline is kept; the view's flip shows fronts
    // clockwise, as in the lit pass.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    depth_.Use();
    glUniformMatrix4fv(depth_.Uniform("uViewProjection"), 1, GL_FALSE, sunViewProjection.m.data());
    // The outermost texels stay clear: the lit shader reads past the box's
    // sides through the clamped edge, and finds no shadow there.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, size_ - 2, size_ - 2);
    drawCasters(sunViewProjection);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    sunViewProjection_ = sunViewProjection;
}

void ShadowMap::Bind(const ShaderProgram& lit, int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture_);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(lit.Uniform("uShadowMap"), unit);
    glUniformMatrix4fv(lit.Uniform("uSunViewProjection"), 1, GL_FALSE, sunViewProjection_.m.data());
}

}  // namespace render
