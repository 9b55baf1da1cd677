#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace game {

/// On the root of a person the level builder placed: which entry of the vehicle's seat list
/// it stands on. Only reported (where the virus landed); no rule reads it.
class SeatCode : public engine::Component {
 public:
  explicit SeatCode(std::int32_t code) : code_(code) {}
  std::int32_t code() const { return code_; }

 private:
  std::int32_t code_;
};

}  // namespace game
