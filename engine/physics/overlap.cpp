#include "engine/physics/overlap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

namespace {

float Component(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

float Clamp01(float t) { return t < 0 ? 0 : t > 1 ? 1 : t; }

float SqDistancePointSegment(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a;
    float len2 = ab.SqrLength();
    float t = len2 > 0 ? Clamp01(Vec3::Dot(p - a, ab) / len2) : 0;
    return (p - (a + ab * t)).SqrLength();
}

// The closest points of two segments, clamped to both.
float SqDistanceSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
    constexpr float kTiny = 1e-12f;
    Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.SqrLength(), e = d2.SqrLength(), f = Vec3::Dot(d2, r);
    float s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) return r.SqrLength();
    if (a <= kTiny) {
        t = Clamp01(f / e);
    } else {
        float c = Vec3::Dot(d1, r);
        if (e <= kTiny) {
            s = Clamp01(-c / a);
        } else {
            float b = Vec3::Dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel segments: any point of the first will do as a start.
            s = denom > kTiny ? Clamp01((b * f - c * e) / denom) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Clamp01((b - c) / a);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).SqrLength();
}

Vec3 ToBoxFrame(Vec3 p, const WorldShape& box) {
    Vec3 d = p - box.center;
    return {Vec3::Dot(d, box.axes[0]), Vec3::Dot(d, box.axes[1]), Vec3::Dot(d, box.axes[2])};
}

float SqDistancePointBox(Vec3 p, const WorldShape& box) {
    Vec3 local = ToBoxFrame(p, box);
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        float out = std::fabs(Component(local, i)) - Component(box.halfSize, i);
        if (out > 0) sum += out * out;
    }
    return sum;
}

// Along the segment the squared distance to the box is a sum, over the axes,
// of how far the point is beyond a face, squared: one quadratic between the
// places where the segment crosses a face plane. The least of each piece's
// minimum is the answer, exactly.
float SqDistanceSegmentBox(Vec3 a, Vec3 b, const WorldShape& box) {
    Vec3 p = ToBoxFrame(a, box);
    Vec3 d = ToBoxFrame(b, box) - p;
    float cuts[8];
    int n = 0;
    cuts[n++] = 0;
    cuts[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        float di = Component(d, i);
        if (di == 0) continue;
        for (float face : {-Component(box.halfSize, i), Component(box.halfSize, i)}) {
            float t = (face - Component(p, i)) / di;
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    // At most eight: an insertion sort is all it takes.
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    float best = std::numeric_limits<float>::max();
    for (int k = 0; k + 1 < n; ++k) {
        float t0 = cuts[k], t1 = cuts[k + 1];
        float mid = 0.5f * (t0 + t1);
        // f(t) = A t^2 + B t + C over the axes that lie outside on this piece.
        float A = 0, B = 0, C = 0;
        for (int i = 0; i < 3; ++i) {
            float pi = Component(p, i), di = Component(d, i), h = Component(box.halfSize, i);
            float x = pi + di * mid;
            if (x >= -h && x <= h) continue;
            float off = pi - (x > h ? h : -h);
            A += di * di;
            B += 2 * di * off;
            C += off * off;
        }
        float t = A > 0 ? std::clamp(-B / (2 * A), t0, t1) : t0;
        best = std::min(best, std::max(0.0f, (A * t + B) * t + C));
    }
    return best;
}

// Separating axes: the three face normals of each box and the nine crossings
// of their edges.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    // Keeps a near-zero crossing of two almost parallel edges from reading as
    // a separating axis.
    constexpr float kSlack = 1e-6f;
    float ea[3] = {a.halfSize.x, a.halfSize.y, a.halfSize.z};
    float eb[3] = {b.halfSize.x, b.halfSize.y, b.halfSize.z};
    float R[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vec3::Dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::fabs(R[i][j]) + kSlack;
        }
    Vec3 d = b.center - a.center;
    float t[3] = {Vec3::Dot(d, a.axes[0]), Vec3::Dot(d, a.axes[1]), Vec3::Dot(d, a.axes[2])};

    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        float dist = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(dist) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            float dist = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::fabs(dist) > ra + rb) return false;
        }
    }
    return true;
}

// A sphere is a capsule whose segment is a point; both reduce to a core
// segment with a radius.
struct Core {
    Vec3 a, b;
    float radius;
};

Core CoreOf(const WorldShape& s) {
    if (s.kind == ShapeKind::Capsule) return {s.center - s.halfSegment, s.center + s.halfSegment, s.radius};
    return {s.center, s.center, s.radius};
}

bool Within(float sqDistance, float reach) { return reach >= 0 && sqDistance <= reach * reach; }

}  // namespace

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return BoxesOverlap(a, b);
    if (b.kind == ShapeKind::Box) {
        Core c = CoreOf(a);
        float sq = a.kind == ShapeKind::Sphere ? SqDistancePointBox(c.a, b) : SqDistanceSegmentBox(c.a, c.b, b);
        return Within(sq, c.radius);
    }
    if (a.kind == ShapeKind::Box) return ShapesOverlap(b, a);
    Core ca = CoreOf(a), cb = CoreOf(b);
    float sq;
    if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere) sq = (ca.a - cb.a).SqrLength();
    else if (a.kind == ShapeKind::Sphere) sq = SqDistancePointSegment(ca.a, cb.a, cb.b);
    else if (b.kind == ShapeKind::Sphere) sq = SqDistancePointSegment(cb.a, ca.a, ca.b);
    else sq = SqDistanceSegmentSegment(ca.a, ca.b, cb.a, cb.b);
    return Within(sq, ca.radius + cb.radius);
}

}  // namespace engine
