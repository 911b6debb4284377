#pragma once
// The HUD's quads cut into pieces that each need only one fragment program's
// sums. The software renderer runs every line of a program on every pixel it
// covers, branches and all, so one program for every kind of shape makes a
// plain bar pay for rounded corners, rings and turned triangles. A rounded
// shape becomes a cross of pieces with straight edges and four corner squares;
// only the corners work out a distance to an arc.

#include <vector>

#include "render/hud_quads.h"

namespace render {

enum class HudShader {
    Flat,      // every pixel it covers is wholly inside: the colour alone
    Edge,      // straight edges off the pixel grid: a distance along x and y
    Corner,    // a rounded corner
    Wedge,     // a shape showing only a share of itself, clockwise from the top
    Ring,
    Triangle,
    Glyph,     // reads the font bitmap
    Picture,   // reads the map picture
};
constexpr int kHudShaderCount = 8;

struct HudRun {
    HudShader shader = HudShader::Flat;
    size_t first = 0, count = 0;
};

// `quads` in drawing order, as runs of `pieces` that share a program. A piece
// moves ahead of another only where the two do not overlap, and the pieces of
// one shape cover each pixel of it once, so the picture is what drawing the
// quads in order with one program for all gives.
std::vector<HudRun> CutForShaders(const std::vector<HudVertex>& quads, std::vector<HudVertex>& pieces);

}  // namespace render
