#include "engine/render/shape_set.h"

#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>

#include "engine/core/block_pool.h"
#include "engine/core/same_bits.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

static_assert(std::is_trivially_copyable_v<ShapePart>, "pieces move as bytes");
static_assert(sizeof(ShapeSet) <= BlockPool::kLargestBlock, "a set lives in its world's pool, not the heap");

namespace {

/// Room for a larger model's pieces once they outgrow the set, so that building it seldom moves them.
constexpr std::size_t kFirstSpill = 16;

/// Exactly the rotation an object has until it is turned, signs of zeros included: normalising
/// it gives it back unchanged.
bool isUnturned(Quat rotation) {
  using Bits = std::array<std::uint32_t, 4>;
  return sameBits<Bits>(rotation) == sameBits<Bits>(Quat{1, 0, 0, 0});
}

}  // namespace

WorldPlacement partPlacement(const WorldPlacement& owner, const ShapePart& part) {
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
    if (component->family() == kFamily) return static_cast<ShapeSet*>(component.get());
  }
  return nullptr;
}

void ShapeSet::add(std::string_view name, const ShapeMeshDef& shape, Vec3 position, Quat rotation) {
  SceneObject* owner = attached() ? &object() : nullptr;
  ShapePart* slot = nullptr;
  if (size_ < kInlineParts) {
    slot = &inline_.parts[size_];
  } else {
    if (spilled_.empty()) {
      spilled_.reserve(kFirstSpill);
      spilled_.assign(inline_.parts, inline_.parts + size_);
    }
    slot = &spilled_.emplace_back();
    data_ = spilled_.data();
  }
  new (slot) ShapePart{.shape = shape,
                       .position = position,
                       .rotation = isUnturned(rotation) ? rotation : glm::normalize(rotation),
                       .childrenBefore = owner ? static_cast<std::uint32_t>(owner->childCount()) : 0u,
                       .nameStart = namesSize_,
                       .nameLength = static_cast<std::uint32_t>(name.size())};
  ++size_;
  appendName(name);
  // What is drawn is found again: the pieces' records may have moved.
  if (owner) owner->world().noteComponentsChange();
}

void ShapeSet::appendName(std::string_view name) {
  if (names_ == inlineNames_ && namesSize_ + name.size() <= kInlineNameBytes) {
    std::memcpy(inlineNames_ + namesSize_, name.data(), name.size());
  } else {
    if (names_ == inlineNames_) spilledNames_.assign(inlineNames_, namesSize_);
    spilledNames_.append(name);
    names_ = spilledNames_.data();
  }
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

void ShapeSet::setRim(float rim) {
  for (std::size_t i = 0; i < size_; ++i) data_[i].shape.rim = rim;
}

WorldPlacement ShapeSet::worldPlacement(std::size_t index) const {
  return partPlacement(object().transform(), part(index));
}

}  // namespace engine
