#pragma once

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace engine {

struct CameraDef {
  float fieldOfViewDegrees = 60.0f;  ///< vertical
  float nearPlane = 0.3f;
  float farPlane = 2000.0f;
};

/// A view into the scene from its object, looking along the object's own +z with its +y up.
class Camera final : public Component {
 public:
  explicit Camera(const CameraDef& def = {}) : def_(def) {}
  const CameraDef& def() const { return def_; }

 protected:
  /// A camera added to a live object may become the view (see drawable_index.h).

 private:
  CameraDef def_;
};

}  // namespace engine
