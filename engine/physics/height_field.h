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
    // A height HeightAt reaches nowhere in the box from (xMin, zMin) to
    // (xMax, zMax): at least the highest it gives there, from the highest
    // samples under the box, so a question about a whole stretch of ground
    // is answered from a few numbers. Infinite when it cannot tell (a box
    // that is not finite, samples that are not).
    float HighestIn(float xMin, float zMin, float xMax, float zMax) const;
    int columns() const { return columns_; }
    int rows() const { return rows_; }

private:
    // Where v falls along one axis: the sample before it and the share of
    // the way to the next. Both HeightAt and HighestIn place by this, so a
    // box's corners bound the samples any point inside it blends.
    void Place(float v, float origin, int count, int& index, float& t) const;
    void MakeBlocks();

    float x0_ = 0, z0_ = 0, cellSize_ = 1, base_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<float> samples_;
    // The highest sample of each square block of kBlockSamples × kBlockSamples
    // samples, row by row; empty when a sample is not finite.
    static constexpr int kBlockSamples = 4;
    std::vector<float> blockHighest_;
    int blockColumns_ = 0, blockRows_ = 0;
    // The samples' largest size, for the margin the blending's rounding needs.
    float largest_ = 0;
};

}  // namespace engine
