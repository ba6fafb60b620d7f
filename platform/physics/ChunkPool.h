#pragma once
// ChunkPool: objects of one type made in chunks of side-by-side slots, so that what a
// physics step walks through lies close together instead of among the scene's other
// allocations. A freed slot is reused by the next object made.

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace tarn {

template <class T, size_t kPerChunk = 64>
class ChunkPool {
 public:
  /// Returns an object to its pool; an empty pointer has no pool.
  struct Deleter {
    ChunkPool* pool = nullptr;
    void operator()(T* object) const { pool->Destroy(object); }
  };
  using Ptr = std::unique_ptr<T, Deleter>;

  ChunkPool() = default;
  ChunkPool(const ChunkPool&) = delete;
  ChunkPool& operator=(const ChunkPool&) = delete;

  template <class... Args>
  Ptr Make(Args&&... args) {
    if (free_.empty()) Grow();
    void* slot = free_.back();
    T* object = ::new (slot) T(std::forward<Args>(args)...);
    free_.pop_back();
    return Ptr(object, Deleter{this});
  }

 private:
  struct alignas(alignof(T)) Slot {
    std::byte bytes[sizeof(T)];
  };
  struct Chunk {
    Slot slots[kPerChunk];
  };

  void Grow() {
    chunks_.push_back(std::make_unique<Chunk>());
    Chunk& chunk = *chunks_.back();
    // Handed out from the chunk's start.
    for (size_t i = kPerChunk; i-- > 0;) free_.push_back(chunk.slots[i].bytes);
  }
  void Destroy(T* object) {
    object->~T();
    free_.push_back(object);
  }

  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::vector<void*> free_;
};

}  // namespace tarn
