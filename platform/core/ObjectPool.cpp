#include "platform/core/ObjectPool.h"

#include <cassert>
#include <new>

#include "platform/core/AddressSanitizer.h"

namespace tarn {

namespace {

// Under ASan blocks come from the heap: its quarantine sees a use after free even after reuse.
constexpr bool kHeapOnly = TARN_ASAN != 0;

}  // namespace

void* ObjectPool::Allocate(size_t size, size_t alignment) {
  assert(alignment <= kGranule && "over-aligned components are not pooled");
  (void)alignment;
  const size_t index = (size + kGranule - 1) / kGranule;
  const size_t blockSize = index * kGranule;
  // Blocks larger than a chunk's share are rare; they come from the heap.
  if (kHeapOnly || blockSize > kChunkBytes / 8) return ::operator new(blockSize);
  if (classes_.size() <= index) classes_.resize(index + 1);
  SizeClass& c = classes_[index];
  if (c.free != nullptr) {
    FreeBlock* block = c.free;
    c.free = block->next;
    return block;
  }
  if (c.cursor == nullptr || c.cursor + blockSize > c.end) {
    // new[] of std::byte is aligned to __STDCPP_DEFAULT_NEW_ALIGNMENT__ (16).
    chunks_.push_back(std::make_unique<std::byte[]>(kChunkBytes));
    c.cursor = chunks_.back().get();
    c.end = c.cursor + kChunkBytes;
  }
  void* block = c.cursor;
  c.cursor += blockSize;
  return block;
}

void ObjectPool::Free(void* block, size_t size) {
  if (block == nullptr) return;
  const size_t index = (size + kGranule - 1) / kGranule;
  const size_t blockSize = index * kGranule;
  if (kHeapOnly || blockSize > kChunkBytes / 8) {
    // Sized where the compiler has it, so that ASan reports a Free given another size
    // class than Allocate was (clang 14 leaves sized deallocation off by default).
#if defined(__cpp_sized_deallocation)
    ::operator delete(block, blockSize);
#else
    ::operator delete(block);
#endif
    return;
  }
  SizeClass& c = classes_[index];
  auto* freed = new (block) FreeBlock{c.free};
  c.free = freed;
}

}  // namespace tarn
