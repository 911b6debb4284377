#include "engine/physics/height_field.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math.h"

namespace engine {

HeightField::HeightField(float x0, float z0, float cellSize, int columns, int rows, std::vector<float> samples,
                         float base)
    : x0_(x0), z0_(z0), cellSize_(cellSize), base_(base), columns_(columns), rows_(rows), samples_(std::move(samples)) {
    if (columns_ < 1 || rows_ < 1 || !(cellSize_ > 0) ||
        samples_.size() != static_cast<size_t>(columns_) * static_cast<size_t>(rows_)) {
        columns_ = rows_ = 0;
        samples_.clear();
    }
    MakeBlocks();
}

void HeightField::MakeBlocks() {
    blockHighest_.clear();
    blockColumns_ = blockRows_ = 0;
    largest_ = 0;
    if (samples_.empty()) return;
    for (float v : samples_) {
        if (!std::isfinite(v)) return;
        largest_ = std::max(largest_, std::fabs(v));
    }
    blockColumns_ = (columns_ + kBlockSamples - 1) / kBlockSamples;
    blockRows_ = (rows_ + kBlockSamples - 1) / kBlockSamples;
    blockHighest_.assign(static_cast<size_t>(blockColumns_) * static_cast<size_t>(blockRows_), -INFINITY);
    for (int row = 0; row < rows_; ++row)
        for (int col = 0; col < columns_; ++col) {
            float& top = blockHighest_[static_cast<size_t>(row / kBlockSamples) * static_cast<size_t>(blockColumns_) +
                                       static_cast<size_t>(col / kBlockSamples)];
            top = std::max(top, samples_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(col)]);
        }
}

HeightField HeightField::RollingHills(float extent, int resolution, float hillHeight, float hillScale, float base) {
    if (!(extent > 0) || !(hillScale > 0) || hillHeight == 0) return HeightField(0, 0, 1, 1, 1, {0}, base);
    int n = std::max(resolution, 2);
    float cell = 2 * extent / static_cast<float>(n - 1);
    float k = 2 * kPi / hillScale;
    std::vector<float> samples(static_cast<size_t>(n) * static_cast<size_t>(n));
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) {
            float x = -extent + cell * static_cast<float>(col);
            float z = -extent + cell * static_cast<float>(row);
            // Weights add up to 1, so the hills stay within ±hillHeight; the
            // odd phases and slants keep the pattern from lining up in rows.
            float h = 0.5f * std::sin(k * x + 0.4f) * std::cos(0.8f * k * z - 0.7f) +
                      0.3f * std::sin(0.55f * k * (x + z) + 1.3f) + 0.2f * std::sin(k * (1.7f * x - 1.3f * z) + 2.1f);
            samples[static_cast<size_t>(row) * static_cast<size_t>(n) + static_cast<size_t>(col)] = hillHeight * h;
        }
    return HeightField(-extent, -extent, cell, n, n, std::move(samples), base);
}

void HeightField::Place(float v, float origin, int count, int& index, float& t) const {
    float f = (v - origin) / cellSize_;
    float last = static_cast<float>(count - 1);
    // Also sends NaN to the first sample.
    if (!(f > 0)) f = 0;
    if (f > last) f = last;
    index = std::min(static_cast<int>(f), std::max(count - 2, 0));
    t = count > 1 ? f - static_cast<float>(index) : 0;
}

float HeightField::HeightAt(float x, float z) const {
    if (samples_.empty()) return base_;
    int ix, iz;
    float tx, tz;
    Place(x, x0_, columns_, ix, tx);
    Place(z, z0_, rows_, iz, tz);
    // The sample before is always on the grid; the one after is held at the
    // edge of a grid one sample wide.
    const int nextColumn = std::min(ix + 1, columns_ - 1), nextRow = std::min(iz + 1, rows_ - 1);
    const float* row = &samples_[static_cast<size_t>(iz) * static_cast<size_t>(columns_)];
    const float* farRow = &samples_[static_cast<size_t>(nextRow) * static_cast<size_t>(columns_)];
    float near = row[ix] + (row[nextColumn] - row[ix]) * tx;
    float far = farRow[ix] + (farRow[nextColumn] - farRow[ix]) * tx;
    return base_ + near + (far - near) * tz;
}

float HeightField::HighestIn(float xMin, float zMin, float xMax, float zMax) const {
    if (samples_.empty()) return base_;
    if (blockHighest_.empty() || !std::isfinite(xMin) || !std::isfinite(zMin) || !std::isfinite(xMax) ||
        !std::isfinite(zMax) || xMin > xMax || zMin > zMax)
        return INFINITY;
    // Placing grows with the place, so every point of the box blends samples
    // from the first corner's to the one after the last corner's.
    int c0, c1, r0, r1;
    float t;
    Place(xMin, x0_, columns_, c0, t);
    Place(xMax, x0_, columns_, c1, t);
    Place(zMin, z0_, rows_, r0, t);
    Place(zMax, z0_, rows_, r1, t);
    c1 = std::min(c1 + 1, columns_ - 1);
    r1 = std::min(r1 + 1, rows_ - 1);
    float top = -INFINITY;
    for (int br = r0 / kBlockSamples; br <= r1 / kBlockSamples; ++br)
        for (int bc = c0 / kBlockSamples; bc <= c1 / kBlockSamples; ++bc)
            top = std::max(top, blockHighest_[static_cast<size_t>(br) * static_cast<size_t>(blockColumns_) +
                                              static_cast<size_t>(bc)]);
    // A blend of samples stays within them but for its rounding, a few
    // parts in ten million of the sizes involved: this margin is far above it.
    constexpr float kRounding = 1e-5f;
    return base_ + top + kRounding * (largest_ + std::fabs(base_) + 1);
}

}  // namespace engine
