#include "render/hud_pieces.h"

#include <algorithm>
#include <cmath>

#include "render/hud_box.h"

namespace render {
namespace {

using Box = HudBox;

// Whether every pixel centre between `from` and `to` (a piece's span along
// one axis) lies at least half a pixel inside the shape's span `lo`..`hi`,
// where the shape's edge gives a pixel its whole colour. A centre on the
// piece's edge is counted in, whichever side the rasteriser gives it to.
bool WhollyInside(float from, float to, float lo, float hi) {
    float first = std::ceil(from - 0.5f) + 0.5f, last = std::floor(to - 0.5f) + 0.5f;
    return first - lo >= 0.5f && hi - last >= 0.5f;
}

// One over root two: a square with a corner at a circle's centre reaches no
// further than the radius r when its side is at most r times this.
constexpr float kHalfDiagonal = 0.70710678f;

class Cutter {
public:
    explicit Cutter(std::vector<HudVertex>& pieces) : pieces_(pieces) {}

    void Cut(const HudVertex* quad) {
        const HudVertex& v = quad[0];
        switch (static_cast<int>(v.mode + 0.5f)) {
            case static_cast<int>(HudMode::Shape):
                if (v.fill < 1) return Whole(quad, HudShader::Wedge);
                return Rounded(quad);
            case static_cast<int>(HudMode::Ring): return Ring(quad);
            case static_cast<int>(HudMode::Glyph): return Whole(quad, HudShader::Glyph);
            case static_cast<int>(HudMode::Picture): return Whole(quad, HudShader::Picture);
            default: return Whole(quad, HudShader::Triangle);
        }
    }

    std::vector<HudRun> Finish() {
        std::vector<HudRun> out;
        out.reserve(runs_.size());
        for (const Run& r : runs_) {
            out.push_back({r.shader, pieces_.size(), r.vertices.size()});
            pieces_.insert(pieces_.end(), r.vertices.begin(), r.vertices.end());
        }
        return out;
    }

private:
    struct Run {
        HudShader shader;
        std::vector<HudVertex> vertices;
        std::vector<Box> boxes;
        Box bounds;
    };

    void Whole(const HudVertex* quad, HudShader shader) {
        Box b;
        for (int i = 0; i < 6; ++i) b.Add({quad[i].x, quad[i].y, quad[i].x, quad[i].y});
        Place(shader, b, quad);
    }

    // The quad's vertices run from (x0, y0) at [0] to (x1, y1) at [2], their
    // offsets from the centre from -half to +half.
    void Rounded(const HudVertex* quad) {
        const HudVertex& lo = quad[0];
        const HudVertex& hi = quad[2];
        const float r = lo.radius;
        const float x0 = lo.x, y0 = lo.y, x1 = hi.x, y1 = hi.y;
        // Where the corners end; they never cross the middle, so no two
        // pieces overlap when the radius is half the shape.
        const float midX = x0 + lo.halfWidth, midY = y0 + lo.halfHeight;
        const float a = std::min(x0 + r, midX), b = std::max(x1 - r, midX);
        const float c = std::min(y0 + r, midY), e = std::max(y1 - r, midY);
        auto straight = [&](float px0, float py0, float px1, float py1) {
            bool flat = WhollyInside(px0, px1, x0, x1) && WhollyInside(py0, py1, y0, y1);
            Piece(lo, flat ? HudShader::Flat : HudShader::Edge, px0, py0, px1, py1);
        };
        straight(a, y0, b, y1);
        straight(x0, c, a, e);
        straight(b, c, x1, e);
        Corner(lo, x0, y0, a, c, a, c);
        Corner(lo, b, y0, x1, c, b, c);
        Corner(lo, x0, e, a, y1, a, e);
        Corner(lo, b, e, x1, y1, b, e);
    }

    // A corner's square, its arc about (ax, ay), one of the square's own
    // corners. Next to that point a square of pixels lies a pixel or more
    // inside the arc and takes the colour alone; the arc's sums are left to
    // the two pieces around it.
    void Corner(const HudVertex& lo, float px0, float py0, float px1, float py1, float ax, float ay) {
        const float s = (lo.radius - 1) * kHalfDiagonal;
        if (s < 1) return Piece(lo, HudShader::Corner, px0, py0, px1, py1);
        const float sx0 = std::max(px0, ax - s), sx1 = std::min(px1, ax + s);
        const float sy0 = std::max(py0, ay - s), sy1 = std::min(py1, ay + s);
        Piece(lo, HudShader::Flat, sx0, sy0, sx1, sy1);
        // Beside the inner square, the corner's whole height; then above or below it.
        if (ax >= px1) Piece(lo, HudShader::Corner, px0, py0, sx0, py1);
        else Piece(lo, HudShader::Corner, sx1, py0, px1, py1);
        if (ay >= py1) Piece(lo, HudShader::Corner, sx0, py0, sx1, sy0);
        else Piece(lo, HudShader::Corner, sx0, sy1, sx1, py1);
    }

    // A ring without the square in its hole, whose pixels lie a pixel or
    // more inside its inner edge and would all be thrown away.
    void Ring(const HudVertex* quad) {
        const HudVertex& lo = quad[0];
        const HudVertex& hi = quad[2];
        const float h = (lo.radius - lo.thickness - 1) * kHalfDiagonal;
        if (h < 1) return Whole(quad, HudShader::Ring);
        const float cx = lo.x + lo.halfWidth, cy = lo.y + lo.halfHeight;
        Piece(lo, HudShader::Ring, lo.x, lo.y, hi.x, cy - h);
        Piece(lo, HudShader::Ring, lo.x, cy - h, cx - h, cy + h);
        Piece(lo, HudShader::Ring, cx + h, cy - h, hi.x, cy + h);
        Piece(lo, HudShader::Ring, lo.x, cy + h, hi.x, hi.y);
    }

    void Piece(const HudVertex& from, HudShader shader, float px0, float py0, float px1, float py1) {
        if (px1 <= px0 || py1 <= py0) return;
        auto corner = [&](float x, float y) {
            HudVertex v = from;
            v.x = x, v.y = y;
            v.u = -from.halfWidth + (x - from.x);
            v.v = -from.halfHeight + (y - from.y);
            return v;
        };
        HudVertex a = corner(px0, py0), b = corner(px1, py0), d = corner(px1, py1), e = corner(px0, py1);
        const HudVertex quad[6] = {a, b, d, a, d, e};
        Place(shader, {px0, py0, px1, py1}, quad);
    }

    // A piece goes into the first run of its program that is drawn after
    // every piece before it that it overlaps (in that piece's own run, if it
    // is of the same program); a new run at the end if there is none.
    void Place(HudShader shader, const Box& box, const HudVertex* quad) {
        size_t earliest = 0;
        for (size_t i = runs_.size(); i-- > 0;) {
            const Run& r = runs_[i];
            if (!r.bounds.Overlaps(box)) continue;
            if (std::none_of(r.boxes.begin(), r.boxes.end(), [&](const Box& b) { return b.Overlaps(box); })) continue;
            earliest = r.shader == shader ? i : i + 1;
            break;
        }
        size_t at = earliest;
        while (at < runs_.size() && runs_[at].shader != shader) ++at;
        if (at == runs_.size()) runs_.push_back({shader, {}, {}, {}});
        Run& r = runs_[at];
        r.vertices.insert(r.vertices.end(), quad, quad + 6);
        r.boxes.push_back(box);
        r.bounds.Add(box);
    }

    std::vector<HudVertex>& pieces_;
    std::vector<Run> runs_;
};

}  // namespace

std::vector<HudRun> CutForShaders(const std::vector<HudVertex>& quads, std::vector<HudVertex>& pieces) {
    pieces.clear();
    Cutter cutter(pieces);
    for (size_t q = 0; q + 6 <= quads.size(); q += 6) cutter.Cut(&quads[q]);
    return cutter.Finish();
}

}  // namespace render
