#pragma once
// ObjectPool: storage for components, in chunks by size class, so that components
// created together lie together in memory and per-frame loops over them stay in cache.
// Owned by the engine; freed blocks are reused by the next allocation of their class.
// Built with AddressSanitizer, every block comes from the heap instead (see Allocate).

#include <cstddef>
#include <memory>
#include <vector>

namespace tarn {

class ObjectPool {
 public:
  ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  /// A block of at least `size` bytes aligned to `alignment` (at most 16).
  void* Allocate(size_t size, size_t alignment);
  /// Returns a block that Allocate gave for the same `size`.
  void Free(void* block, size_t size);

 private:
  static constexpr size_t kGranule = 16;
  static constexpr size_t kChunkBytes = 64 * 1024;
  struct FreeBlock {
    FreeBlock* next;
  };
  struct SizeClass {
    FreeBlock* free = nullptr;
    std::byte* cursor = nullptr;
    std::byte* end = nullptr;
  };

  std::vector<SizeClass> classes_;
  std::vector<std::unique_ptr<std::byte[]>> chunks_;
};

}  // namespace tarn
