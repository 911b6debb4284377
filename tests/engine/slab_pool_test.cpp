#include "engine/slab_pool.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct PoolShape {
    std::size_t size, align;
    int count;
};

class SlabPoolShapes : public ::testing::TestWithParam<PoolShape> {};

// Enough blocks to run through several chunks (up to the largest size), each filled to the last byte:
// a block running over its neighbour or its chunk's end shows here, and
// under the address sanitizer as a write outside what was handed out.
TEST_P(SlabPoolShapes, HandsOutDistinctAlignedBlocksAcrossChunks) {
    const PoolShape shape = GetParam();
    SlabPool pool(shape.size, shape.align);
    ASSERT_GE(pool.blockSize(), shape.size);
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < shape.count; ++i) {
        auto* p = static_cast<unsigned char*>(pool.Take());
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % shape.align, 0u) << "block " << i;
        std::memset(p, i & 0xff, shape.size);
        blocks.push_back(p);
    }
    for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t b = 0; b < shape.size; ++b) ASSERT_EQ(blocks[i][b], i & 0xff) << "block " << i << " byte " << b;
    EXPECT_EQ(std::set<unsigned char*>(blocks.begin(), blocks.end()).size(), blocks.size());
    // Made one after another within a chunk, blocks follow one another.
    if (pool.blockSize() * SlabPool::kFirstBlocks <= SlabPool::kLargestChunk) {
        EXPECT_EQ(blocks[1] - blocks[0], static_cast<std::ptrdiff_t>(pool.blockSize()));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SlabPoolShapes,
                         ::testing::Values(PoolShape{1, 16, 600}, PoolShape{48, 16, 600}, PoolShape{200, 16, 600},
                                           PoolShape{256, 64, 600}, PoolShape{3000, 16, 600},
                                           // Larger than a whole chunk: one block a chunk.
                                           PoolShape{SlabPool::kLargestChunk + 16, 16, 3}));

TEST(SlabPool, AFreedBlockIsTheNextHandedOut) {
    SlabPool pool(48);
    void* a = pool.Take();
    void* b = pool.Take();
    pool.Give(a);
    EXPECT_EQ(pool.Take(), a);
    void* c = pool.Take();
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    pool.Give(b);
    pool.Give(c);
    pool.Give(a);
}

struct Pooled {
    virtual ~Pooled() = default;
    std::uint64_t value = 7;
    static void* operator new(std::size_t n) { return PooledNew<Pooled>(n); }
    static void operator delete(void* p, std::size_t n) { PooledDelete<Pooled>(p, n); }
};

// Larger than the class whose pool it would inherit: it must not be put in
// one of that pool's blocks.
struct LargerThanItsPool : Pooled {
    char more[200] = {};
};

TEST(SlabPool, AClassLargerThanItsInheritedPoolGoesToTheHeap) {
    std::vector<std::unique_ptr<Pooled>> made;
    for (int i = 0; i < 20; ++i) {
        made.push_back(std::make_unique<Pooled>());
        auto larger = std::make_unique<LargerThanItsPool>();
        std::memset(larger->more, 0xab, sizeof(larger->more));
        made.push_back(std::move(larger));
    }
    for (const auto& p : made) EXPECT_EQ(p->value, 7u);
    made.clear();
    // The freed pooled blocks are handed out again.
    auto again = std::make_unique<Pooled>();
    EXPECT_EQ(again->value, 7u);
}

}  // namespace
}  // namespace engine
