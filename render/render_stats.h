#pragma once
// What one frame cost the GPU: draw calls and triangles.

#include <cstdint>

namespace render {

struct RenderStats {
    int drawCalls = 0;
    uint64_t triangles = 0;

    void Count(uint64_t trianglesDrawn) {
        ++drawCalls;
        triangles += trianglesDrawn;
    }
};

}  // namespace render
