#pragma once
// Draws the HUD's quads over the 3D view in a few draw calls: shapes with a
// program that reads no texture, glyphs and the map picture with one that
// reads the font bitmap (unit 0) or the map picture (unit 1).

#include <string>
#include <vector>

#include "render/font_atlas.h"
#include "render/gl_api.h"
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
    ShaderProgram shapes_, textured_;
    std::vector<HudVertex> ordered_;
    GLuint vao_ = 0, buffer_ = 0, font_ = 0, map_ = 0;
};

}  // namespace render
