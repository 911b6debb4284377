#pragma once
// The HUD as one list of quads in window pixels, drawn in one go by one
// shader that tells the kinds apart per vertex: rounded shapes (with a
// clockwise fill from the top, for cooldowns), rings, turned triangles (for
// the pictures on icons), glyphs from the font atlas and the map picture.

#include <vector>

#include "engine/math.h"
#include "engine/ui/widgets.h"

namespace render {

enum class HudMode { Shape = 0, Ring = 1, Glyph = 2, Picture = 3, Triangle = 4 };

struct HudVertex {
    float x, y;
    // Shapes, rings and triangles: the point relative to the quad's centre,
    // in pixels. A triangle keeps its own half sizes in halfWidth/Height and
    // its turn in degrees in `thickness`.
    // Glyphs and pictures: the texture coordinate.
    float u, v;
    float halfWidth, halfHeight;
    float r, g, b, a;
    float mode, radius, fill, thickness;
};

class HudQuads {
public:
    // `radius` rounds the corners (in pixels); `fill` below 1 shows only that
    // share of the shape, clockwise from twelve o'clock.
    void Shape(engine::Rect pixels, engine::Color color, float radius, float fill = 1);
    void Ring(engine::Vec2 centre, float radius, float thickness, engine::Color color);
    // An isosceles triangle around `centre`, `halfWidth` across its base and
    // `halfHeight` from the centre to the tip (and to the base), its tip up
    // and then turned clockwise by `degrees`.
    void Triangle(engine::Vec2 centre, float halfWidth, float halfHeight, float degrees, engine::Color color);
    void Glyph(engine::Rect pixels, engine::Vec2 uvMin, engine::Vec2 uvMax, engine::Color color);
    void Picture(engine::Rect pixels, engine::Color color);

    void Clear() { vertices_.clear(); }
    const std::vector<HudVertex>& vertices() const { return vertices_; }
    size_t quadCount() const { return vertices_.size() / 6; }

private:
    void Quad(engine::Rect pixels, engine::Vec2 uvMin, engine::Vec2 uvMax, bool centred, engine::Color color,
              HudMode mode, float radius, float fill, float thickness);
    std::vector<HudVertex> vertices_;
};

// A run of vertices drawn with one program: plain shapes, or quads that read
// a texture (glyphs, the map).
struct HudBatch {
    bool textured = false;
    size_t first = 0, count = 0;
};

// The quads regrouped so that few runs need the texture-reading program (the
// software renderer pays for a texture read on every pixel a program covers,
// whether the pixel uses it or not). A quad moves past another only where
// the two do not overlap, so the picture is what drawing them in order gives.
std::vector<HudBatch> GroupForDrawing(const std::vector<HudVertex>& quads, std::vector<HudVertex>& ordered);

}  // namespace render
