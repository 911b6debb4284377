#pragma once
// The screen rectangle a HUD quad or piece covers: what tells whether two of
// them overlap when the HUD's drawing order is rearranged.

#include <algorithm>
#include <cmath>

namespace render {

struct HudBox {
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    void Add(const HudBox& b) {
        minX = std::min(minX, b.minX), minY = std::min(minY, b.minY);
        maxX = std::max(maxX, b.maxX), maxY = std::max(maxY, b.maxY);
    }
    // Boxes that only share an edge do not overlap: each pixel centre on it
    // belongs to one of them.
    bool Overlaps(const HudBox& b) const { return minX < b.maxX && b.minX < maxX && minY < b.maxY && b.minY < maxY; }
};

}  // namespace render
