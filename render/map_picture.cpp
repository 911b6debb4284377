/*
 * Paints the ground, the scattered copies and the strips into one square RGBA image, in that
 * order, so later paint covers earlier. The ground is sampled once per pixel, while copies and
 * strip points are world positions that Painter turns into pixels. Both directions use the same
 * bounds, which keeps the marks lined up with the ground under them.
 */
#include "render/map_picture.h"

#include <algorithm>
#include <cmath>

#include "render/terrain_mesh.h"

namespace render {
namespace {

using engine::Color;
using engine::Vec3;

// Holds a reference to the picture, which must outlive it and have its size and pixels set before
// Dot is called.
struct Painter {
    MapPicture& picture;
    GroundBounds bounds;

    bool ToPixel(Vec3 p, int& px, int& py) const {
        float fx = (p.x - bounds.minX) / (bounds.maxX - bounds.minX);
        // Rows count down from maxZ, so z is flipped. With z from -100 to 100 and 200 pixels, z =
        // 50 lands on row 50.
        float fy = (bounds.maxZ - p.z) / (bounds.maxZ - bounds.minZ);
        px = static_cast<int>(fx * static_cast<float>(picture.size));
        py = static_cast<int>(fy * static_cast<float>(picture.size));
        return px >= 0 && py >= 0 && px < picture.size && py < picture.size;
    }
    // Paints a filled disc, clipped to the picture: radius 0 is a single pixel, radius 1 a plus of
    // five. The colour's alpha is ignored, so the 255 set at the start stays.
    void Dot(int px, int py, int radius, Color c) {
        for (int y = py - radius; y <= py + radius; ++y)
            for (int x = px - radius; x <= px + radius; ++x) {
                if (x < 0 || y < 0 || x >= picture.size || y >= picture.size) continue;
                if ((x - px) * (x - px) + (y - py) * (y - py) > radius * radius) continue;
                uint8_t* p = &picture.pixels[static_cast<size_t>((y * picture.size + x) * 4)];
                p[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
                p[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
                p[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            }
    }
};

}  // namespace

MapPicture MakeMapPicture(const engine::GroundHeightField& ground, const SceneBatches& batches, int size) {
    MapPicture picture;
    // At least one pixel, since the size is divided by below.
    picture.size = std::max(size, 1);
    picture.pixels.assign(static_cast<size_t>(picture.size * picture.size * 4), 255);
    Painter paint{picture, BoundsOf(ground)};
    const GroundBounds& b = paint.bounds;
    HeightRange range = HeightsOver(ground, b, 64);
    const float step = (b.maxX - b.minX) / static_cast<float>(picture.size);
    for (int y = 0; y < picture.size; ++y)
        for (int x = 0; x < picture.size; ++x) {
            // The half moves the sample to the middle of the pixel.
            float wx = b.minX + (static_cast<float>(x) + 0.5f) * step;
            float wz = b.maxZ - (static_cast<float>(y) + 0.5f) * (b.maxZ - b.minZ) / static_cast<float>(picture.size);
            float h = ground.HeightAt(wx, wz);
            // The height difference between neighbours one pixel to either side, so the slope is
            // this over two steps.
            float hx = ground.HeightAt(wx + step, wz) - ground.HeightAt(wx - step, wz);
            float hz = ground.HeightAt(wx, wz + step) - ground.HeightAt(wx, wz - step);
            // Flat ground gives (0, 1, 0), so the steepness 1 - n.y passed on is 0; a 45 degree
            // slope gives about 0.29.
            Vec3 n = Vec3{-hx / (2 * step), 1, -hz / (2 * step)}.Normalized();
            Color c = GroundColor(h, 1 - n.y, range);
            // Lit from the top left, so the hills show their shape.
            float shade = std::clamp(0.95f + 1.2f * (n.z - n.x), 0.75f, 1.15f);
            paint.Dot(x, y, 0, {c.r * shade, c.g * shade, c.b * shade, 1});
        }
    // Copies of looks: the first unit shape of each is enough to mark a tree or a rock.
    for (const auto& bucket : batches.shapes)
        for (const Instance& i : bucket) {
            int px = 0, py = 0;
            // The fourth column of the model matrix is the copy's position.
            Vec3 at{i.model.at(0, 3), i.model.at(1, 3), i.model.at(2, 3)};
            if (paint.ToPixel(at, px, py))
                paint.Dot(px, py, 1, {i.color.r * 0.6f, i.color.g * 0.6f, i.color.b * 0.6f, 1});
        }
    for (const StripDraw& s : batches.strips) {
        float widthPixels = s.width / step;
        int radius = std::max(1, static_cast<int>(std::lround(widthPixels * 0.5f)));
        // Written as k + 1 so that a strip with no points can't wrap the unsigned size.
        for (size_t k = 0; k + 1 < s.points.size(); ++k) {
            float length = Vec3::Distance(s.points[k], s.points[k + 1]);
            // Dots sit about half a pixel apart so the line has no gaps: length 10 at step 1 takes
            // 20 steps. Two points in the same place still get one step, which avoids dividing by
            // zero.
            int steps = std::max(1, static_cast<int>(length / (step * 0.5f)));
            for (int t = 0; t <= steps; ++t) {
                int px = 0, py = 0;
                if (paint.ToPixel(Vec3::Lerp(s.points[k], s.points[k + 1], static_cast<float>(t) / static_cast<float>(steps)), px, py))
                    paint.Dot(px, py, radius, s.color);
            }
        }
    }
    return picture;
}

}  // namespace render
