#pragma once
// The ground as a grid of triangles, coloured by height and slope: lush in the
// hollows, drier on the tops, bare earth where it is steep.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/ground.h"
#include "render/mesh_data.h"

namespace render {

struct GroundBounds {
    float minX = -250, minZ = -250, maxX = 250, maxZ = 250;
};

// The mapped land of a ground: the listed samples, or the generated hills.
GroundBounds BoundsOf(const engine::GroundHeightField& ground);

// Heights seen over the bounds, for colouring by height.
struct HeightRange {
    float low = 0, high = 1;
};
HeightRange HeightsOver(const engine::GroundHeightField& ground, const GroundBounds& bounds, int samples);

// The colour of the ground at a height and a slope (1 - the normal's y).
engine::Color GroundColor(float height, float slope, HeightRange range);

// The ground is cut into square pieces, each made at several levels of
// detail: the finest has kTerrainPieceCells cells a side, and each next one
// half as many, for pieces far from the camera where a cell is a few pixels.
constexpr size_t kTerrainLevels = 4;
constexpr int kTerrainPieceCells = 8;
// Sides of a piece, in the order its skirts are kept.
enum class PieceSide { West, East, South, North };

// A run of the mesh's indices.
struct IndexRun {
    uint32_t first = 0, count = 0;
};

struct TerrainPiece {
    // Its grid place, and its box over every level and its skirts.
    int column = 0, row = 0;
    engine::Vec3 min, max;
    // Per level: the surface, and a skirt hanging from each side. Where a
    // neighbour is drawn at another level the two edges do not meet, and
    // the skirt fills the gap between them; elsewhere it is left out.
    std::array<IndexRun, kTerrainLevels> surface;
    std::array<std::array<IndexRun, 4>, kTerrainLevels> skirts;
    // Per level: the most its surface strays up or down from the finest
    // one's anywhere on the piece, in metres (0 for the finest).
    std::array<float, kTerrainLevels> error{};
    // The lowest and highest ground of each finest cell, row after row: every
    // level's triangles over the cell stay between them.
    std::array<float, kTerrainPieceCells * kTerrainPieceCells> cellLow{}, cellHigh{};
};

struct TerrainMesh {
    MeshData mesh;
    int piecesPerSide = 0;
    // Row after row; piece (column, row) is pieces[row * piecesPerSide + column].
    std::vector<TerrainPiece> pieces;
    // How far each skirt hangs below its edge: more than any two levels'
    // edges ever stand apart.
    float skirtDepth = 0;
};

// `piecesPerSide` × `piecesPerSide` pieces over the bounds, widened by
// `margin` on every side (beyond the land the ground goes on flat, and the
// camera at the edge must not look over a cliff into the sky).
TerrainMesh MakeTerrainMesh(const engine::GroundHeightField& ground, int piecesPerSide, float margin);

}  // namespace render
