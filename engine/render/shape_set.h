#pragma once
// A model's look-only pieces as plain records on one object: each a shape placed in the object's
// frame, drawn exactly as a child object at that place carrying a ShapeMesh of that shape would
// be (the same instance, bit for bit), and in the same place of the scene's order. A piece costs
// no object, transform or component of its own, so a model of dozens of pieces is one object
// with one set. A piece that moves on its own, carries children or other components, or must be
// found as an object needs an object of its own instead.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/shape_mesh.h"

namespace engine {

class SceneObject;
class Transform;

/// One piece of a set (its name is kept by the set).
struct ShapePart {
  ShapeMeshDef shape;         ///< its look; the shape's centre offset is in the piece's frame
  Vec3 position{0, 0, 0};     ///< in the object's frame
  Quat rotation{1, 0, 0, 0};  ///< in the object's frame, unit length
  /// How many children the object had when the piece was added: it is drawn after them and
  /// before the children made later, where a child made in its place would have been.
  std::uint32_t childrenBefore = 0;
  std::uint32_t nameStart = 0;  ///< where its name lies in the set's names
  std::uint32_t nameLength = 0;
};

/// A world placement: what a Transform derives for an object.
struct WorldPlacement {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};
};

/// Where a piece at `part`'s place lies under an object placed at `owner`: the placement a child
/// object at that place would have, bit for bit.
WorldPlacement partPlacement(const WorldPlacement& owner, const ShapePart& part);
/// partPlacement() under the object whose transform is `owner`.
WorldPlacement partPlacement(const Transform& owner, const ShapePart& part);

class ShapeSet final : public Component {
 public:
  static constexpr char kFamilyTag = 0;
  /// Every ShapeSet's family: a scan of components finds sets without a cast.
  static constexpr const void* kFamily = &kFamilyTag;

  ShapeSet() : data_(inline_.parts), names_(inlineNames_) { setFamily(kFamily); }
  ShapeSet(const ShapeSet&) = delete;
  ShapeSet& operator=(const ShapeSet&) = delete;
  ~ShapeSet() override;

  /// `object`'s first set, or nullptr (a scan of its components, no casts).
  static ShapeSet* of(const SceneObject& object);

  /// Appends a piece named `name` at `position`, turned by `rotation` (normalised here, as an
  /// object's local rotation is). On a live object it is drawn from the next frame on.
  void add(std::string_view name, const ShapeMeshDef& shape, Vec3 position, Quat rotation = Quat{1, 0, 0, 0}) {
    if (size_ == capacity_) grow();
    SceneObject* owner = attached() ? &object() : nullptr;
    new (data_ + size_) ShapePart{.shape = shape,
                                  .position = position,
                                  .rotation = isUnturned(rotation) ? rotation : normalised(rotation),
                                  .childrenBefore = owner ? static_cast<std::uint32_t>(owner->childCount()) : 0u,
                                  .nameStart = namesSize_,
                                  .nameLength = static_cast<std::uint32_t>(name.size())};
    ++size_;
    if (names_ == inlineNames_ && namesSize_ + name.size() <= kInlineNameBytes) {
      std::memcpy(inlineNames_ + namesSize_, name.data(), name.size());
      namesSize_ += static_cast<std::uint32_t>(name.size());
    } else {
      appendSpilledName(name);
    }
    // What is drawn is found again: the pieces' records may have moved.
    if (owner) owner->world().noteComponentsChange();
  }

  std::size_t size() const { return size_; }
  /// The pieces in the order they were added; valid until the next add().
  std::span<const ShapePart> parts() const { return {data_, size_}; }
  const ShapePart& part(std::size_t index) const { return parts()[checked(index)]; }
  std::string_view name(std::size_t index) const;
  /// The look of piece `index`, to change (colour, rim, size): the next frame shows it. Its place
  /// is fixed.
  ShapeMeshDef& shape(std::size_t index) { return data_[checked(index)].shape; }
  /// Index of the first piece named `name`, or size() when there is none.
  std::size_t indexOf(std::string_view name) const;

  /// Gives every piece a rim light of strength `rim` (0 to 1).
  void setRim(float rim);

  /// Where piece `index` lies in the world now (the set must be attached).
  WorldPlacement worldPlacement(std::size_t index) const;

 private:
  /// Most models hang a few pieces on each of their objects: that many live in the set itself.
  static constexpr std::size_t kInlineParts = 3;
  /// Exactly the rotation an object has until it is turned, signs of zeros included: normalising
  /// it would give it back unchanged.
  static bool isUnturned(Quat rotation) { return std::memcmp(&rotation, &kUnturned, sizeof rotation) == 0; }
  static constexpr Quat kUnturned{1, 0, 0, 0};
  /// `rotation` normalised, as an object's local rotation is.
  static Quat normalised(Quat rotation);
  /// Room for more pieces: they move from the set into a block of their own, or to a larger one.
  void grow();
  void appendSpilledName(std::string_view name);
  /// `index`, or throws std::out_of_range past the last piece.
  std::size_t checked(std::size_t index) const;

  ShapePart* data_;  ///< inline_.parts, or the block the pieces outgrew them into
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = kInlineParts;
  union Inline {
    Inline() {}  // pieces come to life as they are added
    ShapePart parts[kInlineParts];
  } inline_;
  /// Every piece's name, one after another: in the set while they fit, then in spilledNames_.
  static constexpr std::size_t kInlineNameBytes = 136;
  const char* names_;
  std::uint32_t namesSize_ = 0;
  char inlineNames_[kInlineNameBytes];
  std::string spilledNames_;
};

}  // namespace engine
