// The block recycler hands a freed block back to the next request of its size class, the block freed
// last first, however many are parked at once, and never to a request of another class. The parked
// blocks hold the recycler's own links: a block written over from end to end while in use must come
// back intact in the chain all the same.
#include "engine/core/block_recycler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace engine;

namespace {

// 961 to 1024 bytes share one class of 1 KiB blocks, which no engine object of these tests uses.
constexpr std::size_t kFull = 1024, kSameClass = 961, kNextClass = 1025;

TEST(BlockRecycler, FreedBlocksComeBackLastFirstToTheirOwnClassOnly) {
    constexpr int kBlocks = 300;
    std::vector<void*> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        blocks.push_back(block_recycler::allocate(kFull));
        std::memset(blocks.back(), 0xAB, kFull);
    }
    for (void* b : blocks)
        block_recycler::release(b, kFull);

    void* other = block_recycler::allocate(kNextClass);
    for (void* b : blocks)
        EXPECT_NE(other, b) << "a block of the 1 KiB class went to a larger request";
    block_recycler::release(other, kNextClass);

    for (int i = kBlocks - 1; i >= 0; --i) {
        void* again = block_recycler::allocate(kSameClass);
        ASSERT_EQ(again, blocks[size_t(i)]) << "at block " << i;
        std::memset(again, 0xCD, kSameClass);
    }
    // All handed out again: the next request of the class is a fresh block.
    void* fresh = block_recycler::allocate(kFull);
    for (void* b : blocks)
        EXPECT_NE(fresh, b);
    block_recycler::release(fresh, kFull);
    for (void* b : blocks)
        block_recycler::release(b, kFull);
}

} // namespace
