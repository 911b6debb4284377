// The HUD's quads cut into pieces for one program each: every pixel of a
// shape drawn once, the colour alone only where a pixel is wholly inside,
// corners apart from straight edges, and nothing moved under a piece that
// came before it and covers it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "render/hud_pieces.h"

namespace {

using render::HudRun;
using render::HudShader;
using render::HudVertex;

struct Span {
    float x0, y0, x1, y1;
    bool Overlaps(const Span& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Span SpanOf(const HudVertex* quad) {
    Span s{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (int i = 0; i < 6; ++i) {
        s.x0 = std::min(s.x0, quad[i].x), s.y0 = std::min(s.y0, quad[i].y);
        s.x1 = std::max(s.x1, quad[i].x), s.y1 = std::max(s.y1, quad[i].y);
    }
    return s;
}

struct Piece {
    HudShader shader;
    const HudVertex* quad;
};

std::vector<Piece> Pieces(const std::vector<HudRun>& runs, const std::vector<HudVertex>& pieces) {
    std::vector<Piece> out;
    for (const HudRun& run : runs)
        for (size_t i = run.first; i < run.first + run.count; i += 6) out.push_back({run.shader, &pieces[i]});
    return out;
}

// How far a point (from the centre) is outside a rounded rectangle.
float RoundedBoxDistance(float x, float y, engine::Rect rect, float radius) {
    float qx = std::abs(x) - (rect.max.x - rect.min.x) * 0.5f + radius;
    float qy = std::abs(y) - (rect.max.y - rect.min.y) * 0.5f + radius;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

TEST(HudPieces, AShapeIsCutIntoPiecesThatCoverEachPixelOnceWithTheCheapestProgram) {
    struct Case {
        const char* what;
        engine::Rect rect;
        float radius, fill;
        int flat, edge, corner, wedge;
    } cases[] = {
        {"a bar on the pixel grid", {{10, 20}, {110, 60}}, 0, 1, 1, 0, 0, 0},
        {"a bar off the grid", {{10.5f, 20}, {110, 60.25f}}, 0, 1, 0, 1, 0, 0},
        // Each corner: the square next to the arc's centre, and the two around it.
        {"a rounded button on the grid", {{10, 20}, {110, 60}}, 8, 1, 3 + 4, 0, 8, 0},
        {"a rounded button off the grid", {{10.5f, 20.5f}, {110.5f, 60.5f}}, 6, 1, 4, 3, 8, 0},
        {"a round face: corners that meet", {{10, 20}, {50, 60}}, 20, 1, 4, 0, 8, 0},
        {"a pill: the corners meet across", {{10, 20}, {110, 44}}, 12, 1, 1 + 4, 0, 8, 0},
        {"corners too small to hold a square", {{10, 20}, {110, 60}}, 2, 1, 3, 0, 4, 0},
        {"a cooldown half filled", {{10, 20}, {110, 60}}, 8, 0.5f, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        render::HudQuads quads;
        quads.Shape(c.rect, {1, 1, 1, 0.8f}, c.radius, c.fill);
        std::vector<HudVertex> cut;
        std::vector<Piece> pieces = Pieces(render::CutForShaders(quads.vertices(), cut), cut);
        std::map<HudShader, int> made;
        for (const Piece& p : pieces) ++made[p.shader];
        EXPECT_EQ(made[HudShader::Flat], c.flat);
        EXPECT_EQ(made[HudShader::Edge], c.edge);
        EXPECT_EQ(made[HudShader::Corner], c.corner);
        EXPECT_EQ(made[HudShader::Wedge], c.wedge);

        const float cx = (c.rect.min.x + c.rect.max.x) * 0.5f, cy = (c.rect.min.y + c.rect.max.y) * 0.5f;
        const float r = c.radius;
        double area = 0;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Span s = SpanOf(pieces[i].quad);
            area += double(s.x1 - s.x0) * (s.y1 - s.y0);
            for (size_t j = i + 1; j < pieces.size(); ++j) EXPECT_FALSE(s.Overlaps(SpanOf(pieces[j].quad))) << i << " " << j;
            for (int k = 0; k < 6; ++k) {
                // The shape's own offsets from its centre, as the whole quad gives them.
                EXPECT_NEAR(pieces[i].quad[k].u, pieces[i].quad[k].x - cx, 1e-4);
                EXPECT_NEAR(pieces[i].quad[k].v, pieces[i].quad[k].y - cy, 1e-4);
            }
            if (pieces[i].shader == HudShader::Edge) {
                // Edges stay out of the corners' squares.
                bool inColumn = s.x0 >= c.rect.min.x + r - 1e-4f && s.x1 <= c.rect.max.x - r + 1e-4f;
                bool inRow = s.y0 >= c.rect.min.y + r - 1e-4f && s.y1 <= c.rect.max.y - r + 1e-4f;
                EXPECT_TRUE(inColumn || inRow) << i;
            }
            if (pieces[i].shader == HudShader::Flat) {
                // Every pixel centre it holds is half a pixel or more inside.
                for (float x = std::floor(s.x0) + 0.5f; x <= s.x1; ++x)
                    for (float y = std::floor(s.y0) + 0.5f; y <= s.y1; ++y) {
                        if (x < s.x0 || y < s.y0) continue;
                        EXPECT_LE(RoundedBoxDistance(x - cx, y - cy, c.rect, r), -0.5f) << x << ", " << y;
                    }
            }
        }
        const double whole = double(c.rect.max.x - c.rect.min.x) * (c.rect.max.y - c.rect.min.y);
        EXPECT_NEAR(area, whole, 1e-3) << "no gaps";
    }
}

TEST(HudPieces, ARingLeavesTheSquareInItsHoleUndrawn) {
    render::HudQuads q;
    q.Ring({100, 100}, 40, 6, {1, 1, 1, 1});
    std::vector<HudVertex> cut;
    std::vector<Piece> pieces = Pieces(render::CutForShaders(q.vertices(), cut), cut);
    ASSERT_EQ(pieces.size(), 4u);
    double area = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Span s = SpanOf(pieces[i].quad);
        EXPECT_EQ(pieces[i].shader, HudShader::Ring);
        area += double(s.x1 - s.x0) * (s.y1 - s.y0);
        for (size_t j = i + 1; j < pieces.size(); ++j) EXPECT_FALSE(s.Overlaps(SpanOf(pieces[j].quad)));
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(pieces[i].quad[k].u, pieces[i].quad[k].x - 100, 1e-4);
    }
    // What is left out: the square whose corners are a pixel inside the inner edge.
    const double hole = 80.0 * 80.0 - area, side = std::sqrt(hole);
    EXPECT_NEAR(side * std::sqrt(0.5), 40 - 6 - 1, 1e-3);
}

TEST(HudPieces, EachKindOfQuadGetsItsOwnProgram) {
    render::HudQuads q;
    q.Ring({50, 50}, 3, 2, {1, 1, 1, 1});  // too small a hole to leave out
    q.Triangle({150, 50}, 10, 12, 30, {1, 1, 1, 1});
    q.Glyph({{200, 0}, {210, 20}}, {0, 0}, {0.1f, 0.1f}, {1, 1, 1, 1});
    q.Picture({{300, 0}, {400, 100}}, {1, 1, 1, 1});
    std::vector<HudVertex> cut;
    std::vector<HudRun> runs = render::CutForShaders(q.vertices(), cut);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].shader, HudShader::Ring);
    EXPECT_EQ(runs[1].shader, HudShader::Triangle);
    EXPECT_EQ(runs[2].shader, HudShader::Glyph);
    EXPECT_EQ(runs[3].shader, HudShader::Picture);
    // Drawn whole, as they came.
    ASSERT_EQ(cut.size(), q.vertices().size());
    for (size_t i = 0; i < cut.size(); ++i) EXPECT_EQ(cut[i].u, q.vertices()[i].u);
}

TEST(HudPieces, PiecesShareRunsButNeverMoveUnderOnesThatCameBeforeAndCoverThem) {
    render::HudQuads q;
    // Each quad's green says which it is.
    auto mark = [](int i) { return engine::Color{1, i / 10.0f, 0, 1}; };
    q.Shape({{0, 0}, {100, 100}}, mark(0), 10);            // a button
    q.Ring({500, 500}, 10, 2, mark(1));                    // a ring apart from the rest
    q.Glyph({{10, 10}, {20, 20}}, {}, {1, 1}, mark(2));    // its word
    q.Shape({{200, 0}, {300, 100}}, mark(3), 10);          // another button, apart
    q.Glyph({{210, 10}, {220, 20}}, {}, {1, 1}, mark(4));  // its word
    q.Ring({215, 15}, 10, 2, mark(5));                     // a ring over that word
    q.Shape({{-50, -50}, {400, 400}}, mark(6), 0);         // a page over everything but the first ring
    q.Glyph({{50, 50}, {60, 60}}, {}, {1, 1}, mark(7));    // the page's word
    std::vector<HudVertex> cut;
    std::vector<HudRun> runs = render::CutForShaders(q.vertices(), cut);
    std::vector<Piece> pieces = Pieces(runs, cut);
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            if (!SpanOf(pieces[i].quad).Overlaps(SpanOf(pieces[j].quad))) continue;
            EXPECT_LT(pieces[i].quad[0].g, pieces[j].quad[0].g + 1e-3f) << "piece " << j << " moved under " << i;
        }
    // Both buttons' middles, both buttons' corners, the ring apart, both words, the ring over a
    // word (not with the first, which is drawn before the words), the page, its word.
    const HudShader expected[] = {HudShader::Flat, HudShader::Corner, HudShader::Ring, HudShader::Glyph,
                                  HudShader::Ring, HudShader::Flat,   HudShader::Glyph};
    ASSERT_EQ(runs.size(), std::size(expected));
    for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].shader, expected[i]) << i;
}

}  // namespace
