/*
 * Tests BlockPool from outside: one test fills many live blocks with known bytes and looks for
 * damage after heavy reuse, the other compares addresses to see which released block is handed out
 * again. The pool is told the size on release, so callers must remember it.
 */
#include "engine/core/block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Taken {
  std::byte* at;
  std::size_t bytes;
  unsigned char fill;
};

TEST(BlockPoolTest, BlocksOfEverySizeAreAlignedAndNeverOverlap) {
  BlockPool pool;
  std::vector<Taken> taken;
  unsigned char fill = 1;
  // Enough of each size to span several slabs, with releases in between so blocks are reused.
  for (int round = 0; round < 3; ++round) {
    for (std::size_t bytes : {1u, 8u, 15u, 16u, 17u, 100u, 272u, 511u, 512u, 513u, 4096u}) {
      for (int i = 0; i < 120; ++i) {
        auto* at = static_cast<std::byte*>(pool.allocate(bytes));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % BlockPool::kAlignment, 0u) << bytes << " bytes";
        std::memset(at, fill, bytes);
        taken.push_back({at, bytes, fill});
        // Runs from 1 to 250 and wraps back to 1, so blocks taken near each other carry different
        // bytes and an overlap shows up.
        fill = static_cast<unsigned char>(fill % 250 + 1);
      }
    }
    std::vector<Taken> kept;
    for (std::size_t i = 0; i < taken.size(); ++i) {
      // Frees every other block; the rest stay live into the next round, where new blocks filled
      // over them would be caught by the final comparison.
      if (i % 2 == 0) {
        pool.release(taken[i].at, taken[i].bytes);
      } else {
        kept.push_back(taken[i]);
      }
    }
    taken = std::move(kept);
  }
  for (const Taken& t : taken) {
    std::vector<std::byte> expected(t.bytes, static_cast<std::byte>(t.fill));
    EXPECT_EQ(std::memcmp(t.at, expected.data(), t.bytes), 0) << t.bytes << "-byte block was written over";
  }
  for (const Taken& t : taken) pool.release(t.at, t.bytes);
}

TEST(BlockPoolTest, AReleasedBlockServesTheNextRequestOfItsSizeOnly) {
  BlockPool pool;
  void* small = pool.allocate(40);
  void* medium = pool.allocate(100);
  pool.release(small, 40);
  pool.release(medium, 100);

  void* another = pool.allocate(110);
  EXPECT_NE(another, small) << "a 40-byte block is too small for 110 bytes";
  EXPECT_EQ(another, medium) << "100 and 110 bytes share a block size";
  // 40 and 48 bytes share a block size too, so the block released as 40 comes back for 48.
  EXPECT_EQ(pool.allocate(48), small);
  pool.release(another, 110);
  pool.release(small, 48);
}

}  // namespace
}  // namespace engine
