/*
 * Translates UI widgets, vector pictures and banners into Canvas2D calls, in screen pixels with y
 * pointing up. paintWidgets() filters out hidden widgets, and paintWidget() maps each rect through
 * the ScreenLayout and picks a branch by the widget's type. The branches end in paintNamed(),
 * paintPicture(), paintText() or a plain rect, with tints multiplied in on the way. The painter
 * keeps no state between calls; the one canvas setting it changes, the clip, is put back.
 */
#include "engine/render/widget_painter.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/scene_object.h"
#include "engine/media/video_player.h"
#include "engine/render/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {

WidgetPainter::WidgetPainter(const FontAtlas& font, const PictureLibrary* pictures, const ClipLibrary* clips,
                             UiLooks looks)
    : font_(&font), pictures_(pictures), clips_(clips), looks_(std::move(looks)) {}

void WidgetPainter::paintWidgets(std::span<Widget* const> widgets, const ScreenLayout& layout, Canvas2D& canvas) const {
  for (const Widget* widget : widgets) {
    if (widget->shown()) paintWidget(*widget, layout, canvas);
  }
}

void WidgetPainter::paintText(std::string_view text, const RectPx& rectPx, float fontSizePx, Colour colour,
                              TextAlignment alignment, Canvas2D& canvas) const {
  if (colour.a <= 0) return;
  // The layout is computed afresh on each call and may use a smaller size than fontSizePx so that
  // the text fits.
  const TextLayout layout = layoutText(*font_, text, rectPx, fontSizePx, alignment);
  for (const PlacedGlyph& g : layout.glyphs) canvas.texturedQuad(g.quadPx, g.uvMin, g.uvMax, colour);
}

void WidgetPainter::paintNamed(std::string_view name, const RectPx& rectPx, Colour tint, Canvas2D& canvas) const {
  // An empty name or a null library takes the same plain-rect path as an unknown picture.
  const Picture* picture = (pictures_ && !name.empty()) ? pictures_->find(name) : nullptr;
  if (picture) {
    paintPicture(*picture, rectPx, tint, canvas);
  } else {
    canvas.fillRect(rectPx, tint);
  }
}

void WidgetPainter::paintPicture(const Picture& picture, const RectPx& rectPx, Colour tint, Canvas2D& canvas) const {
  // The size is a divisor just below, so an empty picture must stop here.
  if (picture.size.x <= 0 || picture.size.y <= 0 || tint.a <= 0) return;
  Vec2 scale{rectPx.width / picture.size.x, rectPx.height / picture.size.y};
  Vec2 origin{rectPx.x, rectPx.y};
  if (picture.fit == PictureFit::Contain) {
    // The smaller factor keeps the proportions, and the spare room is split evenly. A 100 by 50
    // picture in a 200 by 200 rect has factors 2 and 4, so it is drawn at 200 by 100, moved up by
    // 50. Any other fit stretches each axis on its own.
    const float s = std::min(scale.x, scale.y);
    origin += 0.5f * (Vec2{rectPx.width, rectPx.height} - picture.size * s);
    scale = {s, s};
  }
  // Corner radii, line widths and font sizes have no axis to follow, so under a stretch they take
  // the smaller factor.
  const float uniform = std::min(scale.x, scale.y);
  auto at = [&](Vec2 p) { return origin + p * scale; };
  auto rectAt = [&](const RectPx& r) {
    return RectPx{origin.x + r.x * scale.x, origin.y + r.y * scale.y, r.width * scale.x, r.height * scale.y};
  };
  for (const PictureShape& shape : picture.shapes) {
    std::visit(
        [&](const auto& s) {
          using T = std::decay_t<decltype(s)>;
          if constexpr (std::is_same_v<T, FilledRect>) {
            canvas.fillRoundedRect(rectAt(s.rect), s.cornerRadius * uniform, tinted(s.colour, tint));
          } else if constexpr (std::is_same_v<T, FilledEllipse>) {
            canvas.fillEllipse(at(s.centre), s.radii * scale, tinted(s.colour, tint), s.startDegrees, s.endDegrees);
          } else if constexpr (std::is_same_v<T, FilledPolygon>) {
            std::vector<Vec2> points;
            points.reserve(s.points.size());
            for (const Vec2 p : s.points) points.push_back(at(p));
            canvas.fillPolygon(points, tinted(s.colour, tint));
          } else if constexpr (std::is_same_v<T, StrokedLine>) {
            std::vector<Vec2> points;
            points.reserve(s.points.size());
            for (const Vec2 p : s.points) points.push_back(at(p));
            canvas.strokeLine(points, s.width * uniform, tinted(s.colour, tint));
          } else {
            // Text is laid out inside its own scaled rect, so it can shrink further there.
            paintText(s.text, rectAt(s.rect), s.fontSize * uniform, tinted(s.colour, tint), s.alignment, canvas);
          }
        },
        shape);
  }
}

void WidgetPainter::paintWidget(const Widget& widget, const ScreenLayout& layout, Canvas2D& canvas) const {
  const RectPx rect = layout.toScreen(widget.placedRect(), widget.resolvedAnchor());
  const float scale = layout.scale();
  if (const auto* text = dynamic_cast<const Text*>(&widget)) {
    paintText(text->text, rect, text->fontSizePx * scale, text->colour, text->alignment, canvas);
  } else if (const auto* image = dynamic_cast<const Image*>(&widget)) {
    const float fill = image->fillAmount();
    if (fill <= 0) return;
    const std::optional<RectPx> previous = canvas.clip();
    // Partial fill cuts the picture with a clip instead of narrowing its rect, which would squash
    // it. The clip found on entry is restored after painting, so later widgets are not cut.
    if (fill < 1) canvas.setClip(RectPx{rect.x, rect.y, rect.width * fill, rect.height});
    // When the same object also has a Button, the press shows here, because the Button branch
    // paints nothing for an object with an Image.
    const auto* button = widget.object().get<Button>();
    const Colour tint = button && button->pressed() ? tinted(image->colour, looks_.pressedTint) : image->colour;
    paintNamed(image->picture, rect, tint, canvas);
    canvas.setClip(previous);
  } else if (const auto* button = dynamic_cast<const Button*>(&widget)) {
    if (widget.object().get<Image>()) return;  // the Image is its look
    const Colour tint = button->pressed() ? tinted(looks_.buttonColour, looks_.pressedTint) : looks_.buttonColour;
    paintNamed(looks_.button, rect, tint, canvas);
  } else if (const auto* slider = dynamic_cast<const Slider*>(&widget)) {
    const float t = std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
    const bool handle = slider->interactable;
    // The bar is thinner when a handle rides on it. In a rect 50 high the track is 15 high with a
    // handle and 30 without, centred either way.
    const float barHeight = rect.height * (handle ? 0.3f : 0.6f);
    const RectPx track{rect.x, rect.y + 0.5f * (rect.height - barHeight), rect.width, barHeight};
    paintNamed(looks_.sliderTrack, track, looks_.trackColour, canvas);
    if (handle) {
      // The middle of the range is the rest position of a centred slider: fill from there.
      const bool centred = slider->minValue() < 0 && slider->maxValue() > 0;
      // This is where the value 0 falls on the track, and it need not be the middle: a range of
      // -10 to 30 gives 10 / 40 = 0.25. With t at 0.75 the fill then covers 0.25 to 0.75, and with
      // t at 0.1 it covers 0.1 to 0.25. Ranges that do not span zero fill from the left end.
      const float rest = centred ? -slider->minValue() / (slider->maxValue() - slider->minValue()) : 0.0f;
      const float a = std::min(rest, t), b = std::max(rest, t);
      if (b > a)
        paintNamed(looks_.sliderFill, RectPx{track.x + a * track.width, track.y, (b - a) * track.width, track.height},
                   looks_.fillColour, canvas);
      // The handle's centre, not its edge, follows t, so at either end half of it reaches past the
      // rect: 20 px for a rect 50 high, where d is 40.
      const float d = rect.height * 0.8f;
      paintNamed(looks_.sliderHandle,
                 RectPx{rect.x + t * rect.width - 0.5f * d, rect.y + 0.5f * (rect.height - d), d, d},
                 slider->dragging() ? tinted(looks_.handleColour, looks_.pressedTint) : looks_.handleColour, canvas);
    } else if (t > 0) {
      paintNamed(looks_.sliderFill, RectPx{track.x, track.y, t * track.width, track.height}, looks_.fillColour, canvas);
    }
  } else if (const auto* raw = dynamic_cast<const RawImage*>(&widget)) {
    if (const VideoPlayer* player = raw->video()) {
      const VideoClip* clip = player->clip();
      // The clip is painted by looking up its name. With no clip, no library or no match, a card
      // stands in, showing the name if there is a clip.
      const ClipPainter* painter = (clip && clips_) ? clips_->find(clip->name) : nullptr;
      if (painter) {
        paintPicture((*painter)(player->timeSeconds(), clip->lengthSeconds), rect, raw->colour, canvas);
      } else {
        canvas.fillRect(rect, tinted(looks_.clipCardColour, raw->colour));
        if (clip) paintText(clip->name, rect, 60 * scale, raw->colour, TextAlignment::Centre, canvas);
      }
    } else if (raw->textureId()) {
      // A texture is shown as a flat rect of the colour. With neither player nor texture, nothing
      // is painted.
      canvas.fillRect(rect, raw->colour);
    }
  }
}

void WidgetPainter::paintBanners(std::span<const BannerInfo> banners, const ScreenLayout& layout,
                                 Canvas2D& canvas) const {
  const float scale = layout.scale();
  const float height = looks_.bannerHeightReferencePx * scale;
  const Vec2 screen = layout.screenSizePx();
  const RectPx& safe = layout.safeRectPx();
  for (const BannerInfo& banner : banners) {
    // Banners in any other state leave no mark. Two loaded ones at the same edge share one strip,
    // the later on top.
    if (banner.state != BannerState::Loaded) continue;
    // The strip sits on the safe area's edge; its colour runs on under the inset to the screen's.
    const bool bottom = banner.position == BannerPosition::Bottom;
    // y is the strip's lower edge. At scale 0.5 the default height is 75, so with safe.y at 40 a
    // bottom strip spans 40 to 115 and its colour fills 0 to 115.
    const float y = bottom ? safe.y : safe.y + safe.height - height;
    const RectPx strip{0, y, screen.x, height};
    canvas.fillRect(bottom ? RectPx{0, 0, screen.x, y + height} : RectPx{0, y, screen.x, screen.y - y},
                    looks_.bannerColour);
    // The thin line marks the edge facing the screen's middle: the top of a bottom strip, the foot
    // of a top one.
    canvas.fillRect(RectPx{0, bottom ? y + height - 2 * scale : y, screen.x, 2 * scale}, looks_.bannerTextColour);
    paintText("Sponsored", RectPx{strip.x, strip.y + 0.35f * height, strip.width, 0.5f * height}, 56 * scale,
              looks_.bannerTextColour, TextAlignment::Centre, canvas);
    // The unit id is centred at 0.23 of the strip's height, below the label centred at 0.6.
    paintText(banner.unitId, RectPx{strip.x, strip.y + 0.08f * height, strip.width, 0.3f * height}, 30 * scale,
              looks_.bannerTextColour, TextAlignment::Centre, canvas);
  }
}

}  // namespace engine
