#include "platform/core/ObjectPool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/AddressSanitizer.h"

namespace tarn::test {
namespace {

struct Block {
  std::byte* at;
  size_t size;
  std::byte fill;
};

// Blocks of every class stay aligned and apart, also when freed ones are handed out again.
TEST(ObjectPoolTest, BlocksAreAlignedAndNeverOverlap) {
  ObjectPool pool;
  std::vector<Block> live;
  auto allocate = [&](size_t size) {
    auto* at = static_cast<std::byte*>(pool.Allocate(size, 16));
    const auto fill = static_cast<std::byte>(live.size() + 1);
    std::memset(at, static_cast<int>(fill), size);
    live.push_back({at, size, fill});
  };
  for (int round = 0; round < 2; ++round) {
    for (size_t size : {1u, 16u, 17u, 48u, 200u, 8000u, 9000u})
      for (int i = 0; i < 40; ++i) allocate(size);
    // Free every other block; the next round takes those blocks again.
    for (size_t i = live.size(); i-- > 0;) {
      if (i % 2 != 0) continue;
      pool.Free(live[i].at, live[i].size);
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (const Block& b : live) {
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b.at) % 16, 0u);
    for (size_t i = 0; i < b.size; ++i)
      ASSERT_EQ(b.at[i], b.fill) << "a block of " << b.size << " bytes was overwritten";
  }
  for (const Block& b : live) pool.Free(b.at, b.size);
}

#if TARN_ASAN
// ASan must see a component used after its block was freed, also once the block's size
// class has handed out storage again.
TEST(ObjectPoolDeathTest, AddressSanitizerReportsUseOfAFreedBlock) {
  for (const bool reallocate : {false, true}) {
    SCOPED_TRACE(reallocate ? "after the class allocated again" : "right after the free");
    EXPECT_DEATH(
        {
          ObjectPool pool;
          auto* block = static_cast<volatile int*>(pool.Allocate(4 * sizeof(int), alignof(int)));
          block[0] = 1;
          pool.Free(const_cast<int*>(block), 4 * sizeof(int));
          if (reallocate) pool.Allocate(4 * sizeof(int), alignof(int));
          block[0] = 2;
        },
        "heap-use-after-free|use-after-poison");
  }
}
#endif

}  // namespace
}  // namespace tarn::test
