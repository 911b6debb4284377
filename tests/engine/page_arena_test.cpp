/*
 * Takes chunks from the arena, fills them with a byte pattern, checks alignment, contents and
 * spacing, and gives them back. The parameterized test does this for several sizes, the last one
 * byte above the largest chunk cut from a stretch. The second test follows one address through
 * Take, Give and Take to see which request gets it next.
 */
#include "engine/page_arena.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct ChunkShape {
    std::size_t bytes, align;
    int count;
};

class PageArenaShapes : public ::testing::TestWithParam<ChunkShape> {};

// Enough chunks to fill several stretches, each written to the last byte and
// read back: a chunk cut across a stretch's end, or over another chunk, shows.
TEST_P(PageArenaShapes, HandsOutAlignedChunksThatNeverOverlap) {
    const ChunkShape shape = GetParam();
    std::vector<std::pair<unsigned char*, int>> chunks;
    for (int i = 0; i < shape.count; ++i) {
        auto* p = static_cast<unsigned char*>(PageArena::Take(shape.bytes, shape.align));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % shape.align, 0u) << "chunk " << i;
        std::memset(p, i & 0xff, shape.bytes);
        chunks.emplace_back(p, i);
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
        if (shape.bytes <= PageArena::kLargestChunk) {
            // Compares the stretch of the first byte with that of the last. The minus one lets a
            // chunk end exactly on a stretch's border.
            auto at = reinterpret_cast<std::uintptr_t>(p);
            EXPECT_EQ(at / PageArena::kStretch, (at + shape.bytes - 1) / PageArena::kStretch) << "chunk " << i;
        }
#endif
    }
    for (auto [p, i] : chunks)
        for (std::size_t b = 0; b < shape.bytes; ++b) ASSERT_EQ(p[b], i & 0xff) << "chunk " << i << " byte " << b;
    // The byte pattern repeats after 256 chunks (0 and 256 both write 0), so the addresses are
    // compared too: once sorted, neighbours must be at least one chunk size apart.
    std::sort(chunks.begin(), chunks.end());
    for (std::size_t i = 1; i < chunks.size(); ++i) EXPECT_GE(chunks[i].first - chunks[i - 1].first, static_cast<std::ptrdiff_t>(shape.bytes));
    for (auto [p, i] : chunks) PageArena::Give(p, shape.bytes, shape.align);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PageArenaShapes,
                         ::testing::Values(ChunkShape{4112, 16, 1100},  // more than two stretches
                                           ChunkShape{PageArena::kLargestChunk, 64, 10},
                                           ChunkShape{PageArena::kLargestChunk - 48, 64, 12},
                                           // Too large to cut from a stretch: from the heap.
                                           ChunkShape{PageArena::kLargestChunk + 1, 16, 3}));

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// 1000 rounded up to the alignment of 16 is 1008, yet the request for 1008 must not get the chunk
// given back as 1000.
TEST(PageArena, AGivenBackChunkServesTheNextOfItsSizeOnly) {
    void* a = PageArena::Take(1000, 16);
    PageArena::Give(a, 1000, 16);
    void* other = PageArena::Take(1008, 16);
    EXPECT_NE(other, a);
    void* again = PageArena::Take(1000, 16);
    EXPECT_EQ(again, a);
    PageArena::Give(other, 1008, 16);
    PageArena::Give(again, 1000, 16);
}
#endif

}  // namespace
}  // namespace engine
