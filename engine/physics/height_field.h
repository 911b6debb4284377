#pragma once
// Ground heights sampled on a regular grid over x and z, read between the
// samples by bilinear blending. Outside the grid the nearest edge sample holds,
// so the ground goes on flat beyond the mapped land.

#include <vector>

namespace engine {

class HeightField {
public:
    // Flat at height 0 everywhere.
    HeightField() = default;
    // `samples` holds columns × rows heights, row by row with x varying
    // fastest; the first sits at (x0, z0). `base` is added to every sample.
    HeightField(float x0, float z0, float cellSize, int columns, int rows, std::vector<float> samples, float base);
    // Gently rolling hills from a few crossed sine waves: heights within
    // ±hillHeight of `base`, the broadest waves `hillScale` units long,
    // `resolution` samples along each side of a square from -extent to +extent.
    static HeightField RollingHills(float extent, int resolution, float hillHeight, float hillScale, float base);

    float HeightAt(float x, float z) const;
    int columns() const { return columns_; }
    int rows() const { return rows_; }

private:
    float x0_ = 0, z0_ = 0, cellSize_ = 1, base_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<float> samples_;
};

}  // namespace engine
