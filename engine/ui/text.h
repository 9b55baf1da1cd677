#pragma once

#include <string>
#include <utility>

#include "engine/ui/colour.h"
#include "engine/ui/widget.h"

namespace engine {

enum class TextAlignment { Left, Centre, Right };

struct TextDef {
  RectPx rect{};
  std::string text{};
  float fontSizePx = 48;  ///< in reference pixels
  Colour colour{};
  TextAlignment alignment = TextAlignment::Centre;
};

/// A line of text drawn in its rect; takes no presses.
class Text : public Widget {
 public:
  explicit Text(TextDef def = {})
      : Widget(def.rect),
        text(std::move(def.text)),
        fontSizePx(def.fontSizePx),
        colour(def.colour),
        alignment(def.alignment) {}

  std::string text;
  float fontSizePx;  ///< in reference pixels
  Colour colour;
  TextAlignment alignment;
};

}  // namespace engine
