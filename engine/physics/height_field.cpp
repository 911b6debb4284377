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

float HeightField::HeightAt(float x, float z) const {
    if (samples_.empty()) return base_;
    auto place = [this](float v, float origin, int count, int& index, float& t) {
        float f = (v - origin) / cellSize_;
        float last = static_cast<float>(count - 1);
        // Also sends NaN to the first sample.
        if (!(f > 0)) f = 0;
        if (f > last) f = last;
        index = std::min(static_cast<int>(f), std::max(count - 2, 0));
        t = count > 1 ? f - static_cast<float>(index) : 0;
    };
    int ix, iz;
    float tx, tz;
    place(x, x0_, columns_, ix, tx);
    place(z, z0_, rows_, iz, tz);
    auto at = [this](int col, int row) {
        col = std::min(col, columns_ - 1);
        row = std::min(row, rows_ - 1);
        return samples_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(col)];
    };
    float near = at(ix, iz) + (at(ix + 1, iz) - at(ix, iz)) * tx;
    float far = at(ix, iz + 1) + (at(ix + 1, iz + 1) - at(ix, iz + 1)) * tx;
    return base_ + near + (far - near) * tz;
}

}  // namespace engine
