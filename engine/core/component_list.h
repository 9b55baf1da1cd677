#pragma once
// An object's components in the order they were added. Most objects hold one or two, which sit
// inside the list itself; more spill into a block of the world's pool.

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "engine/core/block_pool.h"
#include "engine/core/component.h"

namespace engine {

/// Owned by its object, which hands in the pool for every change. Main thread only.
class ComponentList {
 public:
  ComponentList() {}
  ComponentList(const ComponentList&) = delete;
  ComponentList& operator=(const ComponentList&) = delete;
  /// clear() must have run.
  ~ComponentList() {}

  const OwnedComponent* begin() const { return data(); }
  const OwnedComponent* end() const { return data() + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const OwnedComponent& operator[](std::size_t index) const { return data()[index]; }

  void push_back(BlockPool& pool, OwnedComponent component) {
    if (size_ == capacity_) grow(pool);
    new (data() + size_) OwnedComponent(std::move(component));
    ++size_;
  }

  /// Frees the components first to last, then the spilled block.
  void clear(BlockPool& pool) {
    OwnedComponent* items = data();
    for (std::uint32_t i = 0; i < size_; ++i) items[i].~OwnedComponent();
    size_ = 0;
    if (capacity_ > kInline) pool.release(spilled_, capacity_ * sizeof(OwnedComponent));
    capacity_ = kInline;
  }

 private:
  static constexpr std::uint32_t kInline = 2;

  OwnedComponent* data() { return capacity_ > kInline ? spilled_ : inline_; }
  const OwnedComponent* data() const { return capacity_ > kInline ? spilled_ : inline_; }

  void grow(BlockPool& pool) {
    const std::uint32_t capacity = capacity_ * 2;
    auto* items = static_cast<OwnedComponent*>(pool.allocate(capacity * sizeof(OwnedComponent)));
    OwnedComponent* old = data();
    for (std::uint32_t i = 0; i < size_; ++i) {
      new (items + i) OwnedComponent(std::move(old[i]));
      old[i].~OwnedComponent();
    }
    if (capacity_ > kInline) pool.release(spilled_, capacity_ * sizeof(OwnedComponent));
    spilled_ = items;
    capacity_ = capacity;
  }

  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = kInline;
  union {
    OwnedComponent inline_[kInline];
    OwnedComponent* spilled_;
  };
};

}  // namespace engine
