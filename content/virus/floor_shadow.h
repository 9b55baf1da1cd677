#pragma once
// The virus's contact shadow: a soft dark blob kept on the vehicle's floor straight below the
// object it hangs from, fainter and wider the higher that object flies, so that a player reads
// the virus's height and where it will come down. Look only: no collider, nothing counted.

#include <cstdint>
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/render/shape_mesh.h"

namespace content {

/// How the blob changes with height above the floor (world units).
struct FloorShadowDef {
  float floorGap = 0.12f;           ///< how far above the floor's top the blob lies
  float diameter = 3.2f;            ///< at the floor
  float widening = 0.04f;           ///< extra diameter per unit of height
  float darkness = 0.6f;            ///< alpha at the floor
  float fadeHeight = 70;            ///< height at which the blob is faintest
  float faintest = 0.2f;            ///< alpha from fadeHeight up
  const char* floorName = "suelo";  ///< the object whose box top is the floor
};

/// Sits on the blob's own object (a child of what casts it); finds the floor once it exists.
class FloorShadow final : public engine::Behaviour {
 public:
  explicit FloorShadow(const FloorShadowDef& def = {}) : def_(def) {}

  /// The floor's top found so far, if any (world y).
  std::optional<float> floorTop() const { return floorTop_; }

 protected:
  void onFrame() override;

 private:
  void findFloor();

  FloorShadowDef def_;
  std::optional<float> floorTop_;
  std::optional<std::uint64_t> placedFor_;  ///< the caster's transform version the blob was last placed for
};

/// Adds the blob as a new last child of `caster`.
engine::SceneObject& addFloorShadow(engine::SceneObject& caster, const FloorShadowDef& def = {});

}  // namespace content
