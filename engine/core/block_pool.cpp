/*
 * Serves a request from the free list of its size class, and failing that from the unused end of
 * the newest slab. release() works the class out again from the byte count it is given, so a
 * different count would file the block under the wrong size.
 */
#include "engine/core/block_pool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define GF_POISON(block, bytes) ASAN_POISON_MEMORY_REGION(block, bytes)
#define GF_UNPOISON(block, bytes) ASAN_UNPOISON_MEMORY_REGION(block, bytes)
#else
#define GF_POISON(block, bytes) static_cast<void>(0)
#define GF_UNPOISON(block, bytes) static_cast<void>(0)
#endif

namespace engine {

void* BlockPool::allocate(std::size_t bytes) {
  if (bytes > kLargestBlock) return ::operator new(bytes);
  // 17 bytes give (17 + 15) / 16 = class 2, a 32-byte block; 0 bytes count as 1.
  const std::size_t size = sizeClass(bytes == 0 ? 1 : bytes);
  if (FreeBlock* block = free_[size]) {
    // The link lies inside the poisoned block, so it can be read only after this.
    GF_UNPOISON(block, size * kAlignment);
    free_[size] = block->next;
    return block;
  }
  const std::size_t blockBytes = size * kAlignment;
  // What is left of the old slab is abandoned. Before the first slab both pointers are null and
  // the difference is 0.
  if (static_cast<std::size_t>(end_ - cursor_) < blockBytes) {
    // Left uninitialised, as make_unique_for_overwrite would (the browser's library lacks it).
    slabs_.push_back(std::unique_ptr<std::byte[]>(new std::byte[kSlabBytes]));
    cursor_ = slabs_.back().get();
    end_ = cursor_ + kSlabBytes;
  }
  void* block = cursor_;
  cursor_ += blockBytes;
  return block;
}

void BlockPool::release(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (bytes > kLargestBlock) {
    ::operator delete(block);
    return;
  }
  const std::size_t size = sizeClass(bytes == 0 ? 1 : bytes);
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = free_[size];
  free_[size] = freed;
  // A released block reads as freed memory to the address sanitizer until handed out again.
  GF_POISON(block, size * kAlignment);
}

}  // namespace engine
