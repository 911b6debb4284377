#pragma once
// Draws the HUD's quads over the 3D view in a few draw calls, cut into pieces
// that each take the cheapest program that draws them (see hud_pieces.h):
// only glyphs read the font bitmap (unit 0) and only the map its picture
// (unit 1).

#include <string>
#include <vector>

#include "render/font_atlas.h"
#include "render/gl_api.h"
#include "render/hud_pieces.h"
#include "render/hud_quads.h"
#include "render/map_picture.h"
#include "render/render_stats.h"
#include "render/shader_program.h"

namespace render {

class HudPass {
public:
    HudPass() = default;
    ~HudPass();
    HudPass(const HudPass&) = delete;
    HudPass& operator=(const HudPass&) = delete;

    std::string Init();
    // Without a loaded font the glyph bitmap stays empty and no text shows.
    void SetFont(const FontAtlas& font);
    void SetMap(const MapPicture& picture);
    void Draw(const HudQuads& quads, int width, int height, RenderStats& stats);

private:
    ShaderProgram& Program(HudShader shader) { return programs_[static_cast<size_t>(shader)]; }

    ShaderProgram programs_[kHudShaderCount];
    std::vector<HudVertex> ordered_, pieces_;
    int projectedWidth_ = 0, projectedHeight_ = 0;
    GLuint vao_ = 0, buffer_ = 0, font_ = 0, map_ = 0;
};

}  // namespace render
