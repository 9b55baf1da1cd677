#pragma once

#include <algorithm>
#include <string>
#include <utility>

#include "engine/ui/colour.h"
#include "engine/ui/widget.h"

namespace engine {

struct ImageDef {
  RectPx rect{};
  std::string picture{};  ///< a picture name the renderer resolves
  Colour colour{};        ///< tints the picture
  float fillAmount = 1;   ///< 0..1
};

/// A named picture drawn in its rect, tinted, and filled from the left up to fillAmount (a gauge).
/// Takes no presses.
class Image : public Widget {
 public:
  explicit Image(ImageDef def = {})
      : Widget(def.rect), picture(std::move(def.picture)), colour(def.colour), fillAmount_(clampFill(def.fillAmount)) {}

  std::string picture;
  Colour colour;

  float fillAmount() const { return fillAmount_; }
  /// Clamped to 0..1 (NaN reads as 0).
  void setFillAmount(float amount) { fillAmount_ = clampFill(amount); }

 private:
  static float clampFill(float amount) { return amount > 0.0f ? std::min(amount, 1.0f) : 0.0f; }
  float fillAmount_;
};

}  // namespace engine
