#pragma once
// The game scene's skin display: copies the skin chosen in the menu ("Bicho") under its own
// object when the scene starts.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene_template.h"

namespace game {

class controlBicho : public engine::Behaviour {
 public:
  std::vector<engine::SceneTemplate> bicho;  ///< one template per skin, in the menu's order

 protected:
  void onCreate() override;
};

}  // namespace game
