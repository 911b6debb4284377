#pragma once
// The sun's shadows: the casters' depth seen from the sun, drawn into a depth
// texture each frame the sun casts shadows, and read by the lit shader with a
// few filtered taps for soft edges. Nothing here runs while shadows are off.

#include <cstdint>
#include <functional>
#include <vector>
#include <string>

#include "render/frame_view.h"
#include "render/gl_api.h"
#include "render/mat4.h"
#include "render/shader_program.h"

namespace render {

// The sun's view and box over `reach` metres of ground ahead of the camera,
// mapped to clip space: what the shadow map holds.
Mat4 SunViewProjection(const FrameView& view, float reach);

// Where in the sun's box anything casts: a coarse grid over the map, each
// cell marked when some caster's outline, seen from the sun, reaches it. A
// cell of ground under no marked cell has no shadow on it, and is drawn
// without reading the map.
class ShadowCover {
public:
    // Cells along each side of the map: about half a metre each over the high
    // setting's 70 m, finer than the ground's cells, so little open ground
    // round a shadow reads the map; still four texels or more a cell.
    static constexpr int kCells = 128;
    void Clear(const Mat4& sunViewProjection);
    // A caster: a sphere round its centre.
    void AddCaster(engine::Vec3 centre, float radius);
    // Whether a box (a piece of ground) lies under any caster's outline.
    bool MayShade(engine::Vec3 min, engine::Vec3 max) const;

private:
    // The cells a rectangle of the map's clip space covers, clamped.
    bool Cells(float x0, float y0, float x1, float y1, int& i0, int& j0, int& i1, int& j1) const;
    Mat4 sun_;
    float scale_ = 1;  // clip units a metre, across the sun's view
    std::vector<uint8_t> cells_ = std::vector<uint8_t>(kCells * kCells, 0);
};

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Empty on success, else what failed.
    std::string Init();
    // Draws the casters (through `drawCasters`, with the depth program in use
    // and its uViewProjection set) into a map of `size` texels a side, then
    // puts back the framebuffer and viewport it found.
    void Render(const Mat4& sunViewProjection, int size, const std::function<void(const Mat4&)>& drawCasters);
    // Binds the map to the texture unit and hands the lit program (in use)
    // the map and the sun's matrix.
    void Bind(const ShaderProgram& lit, int unit) const;
    const ShaderProgram& depthProgram() const { return depth_; }

private:
    void Resize(int size);
    ShaderProgram depth_;
    GLuint framebuffer_ = 0, texture_ = 0;
    int size_ = 0;
    Mat4 sunViewProjection_;
};

}  // namespace render
