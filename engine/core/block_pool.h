#pragma once
// Memory for the many small things a scene is made of (its objects, their components and their
// lists), in blocks of a few sizes carved from large slabs. A released block goes back to the
// free list of its size and is handed out again, so a scene built after another asks the
// system for almost nothing. Requests above the largest block go to the system.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

/// Owned by a world, which outlives everything made from it. Main thread only.
class BlockPool {
 public:
  static constexpr std::size_t kAlignment = 16;
  static constexpr std::size_t kLargestBlock = 512;

  BlockPool() = default;
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  /// At least `bytes` bytes aligned to kAlignment; throws std::bad_alloc when none are left.
  void* allocate(std::size_t bytes);
  /// Gives back a block from allocate() with the same `bytes`.
  void release(void* block, std::size_t bytes) noexcept;

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  static constexpr std::size_t kSlabBytes = 64 * 1024;
  static std::size_t sizeClass(std::size_t bytes) { return (bytes + kAlignment - 1) / kAlignment; }

  std::array<FreeBlock*, kLargestBlock / kAlignment + 1> free_{};
  std::vector<std::unique_ptr<std::byte[]>> slabs_;
  std::byte* cursor_ = nullptr;  ///< the unused rest of the newest slab
  std::byte* end_ = nullptr;
};

/// A standard allocator drawing from a BlockPool, for containers of a scene's objects.
template <class T>
class PoolAllocator {
 public:
  using value_type = T;

  explicit PoolAllocator(BlockPool& pool) : pool_(&pool) {}
  template <class U>
  PoolAllocator(const PoolAllocator<U>& other) : pool_(other.pool()) {}

  T* allocate(std::size_t n) { return static_cast<T*>(pool_->allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { pool_->release(p, n * sizeof(T)); }
  BlockPool* pool() const { return pool_; }

  template <class U>
  bool operator==(const PoolAllocator<U>& other) const {
    return pool_ == other.pool();
  }

 private:
  static_assert(alignof(T) <= BlockPool::kAlignment);
  BlockPool* pool_;
};

}  // namespace engine
