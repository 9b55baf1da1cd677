#pragma once
// Paints widgets, pictures, text and the advertising stand-in's banners into the 2D layer.
// Widgets are laid out in reference pixels and placed on the screen by the UI's ScreenLayout.
// What each widget looks like:
//   Text      its text in its rect (see text_layout.h), at fontSizePx times the mapping's scale
//   Image     its picture tinted by its colour, cut at fillAmount from the left; an unknown
//             picture is a plain rect of the colour
//   Button    the `button` look, darker while pressed — unless its object has an Image, which
//             is then its look
//   Slider    a track, the fill up to the value, and a round handle when it is interactable
//   RawImage  the clip of its video player at the player's time (ClipLibrary), or a plain rect

#include <span>
#include <string>
#include <string_view>

#include "engine/ads/banner.h"
#include "engine/render/canvas_2d.h"
#include "engine/render/font_atlas.h"
#include "engine/render/picture_library.h"
#include "engine/ui/screen_layout.h"
#include "engine/ui/text.h"

namespace engine {

class Widget;

/// Picture names and colours for widgets that have no picture of their own.
struct UiLooks {
  std::string button = "button";
  std::string sliderTrack = "sliderTrack";
  std::string sliderFill = "sliderFill";
  std::string sliderHandle = "sliderHandle";
  Colour buttonColour{0.22f, 0.5f, 0.9f, 1};  ///< tints the button picture (or fills a plain button)
  Colour pressedTint{0.7f, 0.7f, 0.75f, 1};   ///< multiplies a pressed button's look
  Colour trackColour{0.1f, 0.1f, 0.14f, 0.75f};
  Colour fillColour{0.98f, 0.75f, 0.15f, 1};
  Colour handleColour{1, 1, 1, 1};
  Colour clipCardColour{0.07f, 0.08f, 0.12f, 1};
  Colour bannerColour{0.93f, 0.93f, 0.9f, 1};
  Colour bannerTextColour{0.2f, 0.2f, 0.22f, 1};
  float bannerHeightReferencePx = 150;
};

class WidgetPainter {
 public:
  /// The font, pictures and clips must outlive the painter; the libraries may be null.
  WidgetPainter(const FontAtlas& font, const PictureLibrary* pictures, const ClipLibrary* clips, UiLooks looks = {});

  /// Paints the shown widgets among `widgets`, in order (later on top).
  void paintWidgets(std::span<Widget* const> widgets, const ScreenLayout& layout, Canvas2D& canvas) const;
  /// Paints a loaded banner as a "Sponsored" strip across the screen's bottom (or top) edge,
  /// inside the safe area.
  void paintBanners(std::span<const BannerInfo> banners, const ScreenLayout& layout, Canvas2D& canvas) const;
  /// Paints `picture` into `rectPx` (screen pixels) with every colour multiplied by `tint`.
  void paintPicture(const Picture& picture, const RectPx& rectPx, Colour tint, Canvas2D& canvas) const;
  /// Paints `picture` called `name`, or a plain rect of `tint` when the library lacks it.
  void paintNamed(std::string_view name, const RectPx& rectPx, Colour tint, Canvas2D& canvas) const;
  void paintText(std::string_view text, const RectPx& rectPx, float fontSizePx, Colour colour, TextAlignment alignment,
                 Canvas2D& canvas) const;

  const UiLooks& looks() const { return looks_; }

 private:
  void paintWidget(const Widget& widget, const ScreenLayout& layout, Canvas2D& canvas) const;

  const FontAtlas* font_;
  const PictureLibrary* pictures_;
  const ClipLibrary* clips_;
  UiLooks looks_;
};

/// `a` times `b`, channel by channel.
inline Colour tinted(Colour a, Colour b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace engine
