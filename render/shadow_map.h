#pragma once
// The sun's shadows: the casters' depth seen from the sun, drawn into a depth
// texture each frame the sun casts shadows, and read by the lit shader with a
// few filtered taps for soft edges. Nothing here runs while shadows are off.

#include <functional>
#include <string>

#include "render/frame_view.h"
#include "render/gl_api.h"
#include "render/mat4.h"
#include "render/shader_program.h"

namespace render {

// The sun's view and box over `reach` metres of ground ahead of the camera,
// mapped to clip space: what the shadow map holds.
Mat4 SunViewProjection(const FrameView& view, float reach);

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
