/*
 * Stores a model's pieces in one array and their names in one run of characters, each starting
 * inside the set and moving to the heap once it outgrows that room. add() calls grow() before it
 * writes a piece and appendSpilledName() once the names stop fitting, while data_ and names_ point
 * at whichever storage is in use. Lookups check the index and read through those pointers, and
 * placements combine a piece with its owner's transform.
 */
#include "engine/render/shape_set.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>

#include "engine/core/block_pool.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

static_assert(std::is_trivially_copyable_v<ShapePart>, "pieces move as bytes");
static_assert(sizeof(ShapeSet) <= BlockPool::kLargestBlock, "a set lives in its world's pool, not the heap");

namespace {

/// Room for a larger model's pieces once they outgrow the set, so that building it seldom moves them.
constexpr std::size_t kFirstSpill = 16;
constexpr std::size_t kFirstSpilledNameBytes = 160;

}  // namespace

WorldPlacement partPlacement(const WorldPlacement& owner, const ShapePart& part) {
  // A piece has no scale of its own, so the owner's passes through unchanged.
  return WorldPlacement{.position = owner.position + childWorldOffset(owner.rotation, owner.scale, part.position),
                        .rotation = childWorldRotation(owner.rotation, part.rotation),
                        .scale = owner.scale};
}

WorldPlacement partPlacement(const Transform& owner, const ShapePart& part) {
  return partPlacement(
      WorldPlacement{.position = owner.position(), .rotation = owner.rotation(), .scale = owner.lossyScale()}, part);
}

ShapeSet* ShapeSet::of(const SceneObject& object) {
  for (const auto& component : object.components()) {
    // The constructor sets kFamily, the address of a ShapeSet static, so a match stands as proof
    // of the type for the static_cast.
    if (component->family() == kFamily) return static_cast<ShapeSet*>(component.get());
  }
  return nullptr;
}

ShapeSet::~ShapeSet() {
  // Only the block is released: trivially copyable pieces need no destructor calls.
  if (data_ != inline_.parts) ::operator delete(data_);
}

Quat ShapeSet::normalised(Quat rotation) {
  return glm::normalize(rotation);
}

// Capacity goes 3, 16, 32, 64 and so on. The old block is freed only after the copy, and
// references to pieces taken earlier dangle afterwards.
void ShapeSet::grow() {
  const std::size_t capacity = std::max<std::size_t>(kFirstSpill, 2 * std::size_t{capacity_});
  auto* grown = static_cast<ShapePart*>(::operator new(capacity * sizeof(ShapePart)));
  std::memcpy(static_cast<void*>(grown), data_, size_ * sizeof(ShapePart));
  if (data_ != inline_.parts) ::operator delete(data_);
  data_ = grown;
  capacity_ = static_cast<std::uint32_t>(capacity);
}

void ShapeSet::appendSpilledName(std::string_view name) {
  if (names_ == inlineNames_) {
    spilledNames_.reserve(kFirstSpilledNameBytes);
    spilledNames_.assign(inlineNames_, namesSize_);
  }
  spilledNames_.append(name);
  // Read again after each append, since the string may have reallocated. Pieces hold offsets, not
  // pointers, so their names survive the move.
  names_ = spilledNames_.data();
  namesSize_ += static_cast<std::uint32_t>(name.size());
}

std::size_t ShapeSet::checked(std::size_t index) const {
  if (index >= size_) throw std::out_of_range("no piece of a shape set at that index");
  return index;
}

std::string_view ShapeSet::name(std::size_t index) const {
  const ShapePart& p = part(index);
  return {names_ + p.nameStart, p.nameLength};
}

std::size_t ShapeSet::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < size_; ++i) {
    if (this->name(i) == name) return i;
  }
  return size_;
}

// Pieces added later keep the rim of their own shape.
void ShapeSet::setRim(float rim) {
  for (std::size_t i = 0; i < size_; ++i) data_[i].shape.rim = rim;
}

WorldPlacement ShapeSet::worldPlacement(std::size_t index) const {
  return partPlacement(object().transform(), part(index));
}

}  // namespace engine
