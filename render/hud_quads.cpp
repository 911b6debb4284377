/*
 * Turns HUD shapes into six vertices per quad, then regroups those quads into runs for two
 * programs. The drawing calls all end in Quad, which writes the corners along with the mode and
 * sizes the shader tells kinds apart by. GroupForDrawing later walks the list six vertices at a
 * time, so it relies on that layout and reads the mode from a quad's first vertex alone.
 */
#include "render/hud_quads.h"

#include <algorithm>
#include <cmath>

#include "render/hud_box.h"

namespace render {

void HudQuads::Quad(engine::Rect p, engine::Vec2 uvMin, engine::Vec2 uvMax, bool centred, engine::Color c,
                    HudMode mode, float radius, float fill, float thickness) {
    // A nearly transparent or empty quad adds no vertices, so a caller can't count on six new
    // ones.
    if (c.a <= 0.002f || p.max.x <= p.min.x || p.max.y <= p.min.y) return;
    float hw = (p.max.x - p.min.x) * 0.5f, hh = (p.max.y - p.min.y) * 0.5f;
    auto corner = [&](float fx, float fy) {
        // fx and fy are 0 or 1. When centred, a quad 40 pixels wide has hw 20 and u runs from -20
        // to 20; otherwise u runs from uvMin.x to uvMax.x.
        float u = centred ? (fx * 2 - 1) * hw : uvMin.x + (uvMax.x - uvMin.x) * fx;
        float v = centred ? (fy * 2 - 1) * hh : uvMin.y + (uvMax.y - uvMin.y) * fy;
        return HudVertex{p.min.x + (p.max.x - p.min.x) * fx, p.min.y + (p.max.y - p.min.y) * fy, u, v, hw, hh,
                         c.r, c.g, c.b, c.a, static_cast<float>(mode), radius, fill, thickness};
    };
    HudVertex a = corner(0, 0), b = corner(1, 0), d = corner(1, 1), e = corner(0, 1);
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void HudQuads::Shape(engine::Rect pixels, engine::Color color, float radius, float fill) {
    if (fill <= 0) return;
    // Corner arcs larger than half the shorter side would run into each other: a 40 by 20 bar
    // asking for radius 15 gets 10.
    float most = std::min(pixels.max.x - pixels.min.x, pixels.max.y - pixels.min.y) * 0.5f;
    Quad(pixels, {}, {}, true, color, HudMode::Shape, std::clamp(radius, 0.0f, most), std::min(fill, 1.0f), 0);
}

void HudQuads::Ring(engine::Vec2 centre, float radius, float thickness, engine::Color color) {
    engine::Vec2 half{radius, radius};
    Quad({centre - half, centre + half}, {}, {}, true, color, HudMode::Ring, radius, 1, thickness);
}

void HudQuads::Triangle(engine::Vec2 centre, float halfWidth, float halfHeight, float degrees, engine::Color color) {
    if (halfWidth <= 0 || halfHeight <= 0 || color.a <= 0.002f) return;
    // A square that holds the triangle however it is turned.
    float reach = std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight) + 1;
    engine::Vec2 half{reach, reach};
    size_t first = vertices_.size();
    Quad({centre - half, centre + half}, {}, {}, true, color, HudMode::Triangle, 0, 1, degrees);
    // Quad stored the square's half size in these fields. For halves 3 and 4 the reach is 6: u and
    // v keep spanning -6 to 6, while the fields go back to 3 and 4.
    for (size_t i = first; i < vertices_.size(); ++i) {
        vertices_[i].halfWidth = halfWidth;
        vertices_[i].halfHeight = halfHeight;
    }
}

void HudQuads::Glyph(engine::Rect pixels, engine::Vec2 uvMin, engine::Vec2 uvMax, engine::Color color) {
    Quad(pixels, uvMin, uvMax, false, color, HudMode::Glyph, 0, 1, 0);
}

void HudQuads::Picture(engine::Rect pixels, engine::Color color) {
    Quad(pixels, {0, 0}, {1, 1}, false, color, HudMode::Picture, 0, 1, 0);
}

namespace {

using Box = HudBox;

Box BoxOf(const HudVertex* quad) {
    Box b;
    for (int i = 0; i < 6; ++i) b.Add({quad[i].x, quad[i].y, quad[i].x, quad[i].y});
    return b;
}

bool Textured(const HudVertex& v) {
    // The mode is a float, so bounds half-way between values replace equality: 1.5 to 3.5 takes in
    // Glyph and Picture. Renumbering HudMode would break this.
    return v.mode > static_cast<float>(HudMode::Ring) + 0.5f && v.mode < static_cast<float>(HudMode::Triangle) - 0.5f;
}

}  // namespace

std::vector<HudBatch> GroupForDrawing(const std::vector<HudVertex>& quads, std::vector<HudVertex>& ordered) {
    // This empties the output first, so it must not be the same vector as `quads`.
    ordered.clear();
    ordered.reserve(quads.size());
    std::vector<HudBatch> batches;
    // Shapes wait in one group and textured quads in another; the shapes go
    // first. A shape that would cover a waiting textured quad must come after
    // it, so both groups are drawn out before it.
    std::vector<HudVertex> shapes, textured;
    Box texturedBox;
    auto flush = [&] {
        for (auto* group : {&shapes, &textured}) {
            if (group->empty()) continue;
            // The run's start is the size of `ordered` before its vertices go in, so this must
            // precede the insert.
            batches.push_back({group == &textured, ordered.size(), group->size()});
            ordered.insert(ordered.end(), group->begin(), group->end());
            group->clear();
        }
        texturedBox = {};
    };
    for (size_t q = 0; q + 6 <= quads.size(); q += 6) {
        const HudVertex* quad = &quads[q];
        Box box = BoxOf(quad);
        if (Textured(*quad)) {
            textured.insert(textured.end(), quad, quad + 6);
            texturedBox.Add(box);
            continue;
        }
        // One box stands for all waiting textured quads. Shape, glyph, then a shape clear of the
        // glyph makes two runs; if the last shape overlaps it, the flush makes three.
        if (!textured.empty() && texturedBox.Overlaps(box)) flush();
        shapes.insert(shapes.end(), quad, quad + 6);
    }
    flush();
    return batches;
}

}  // namespace render
