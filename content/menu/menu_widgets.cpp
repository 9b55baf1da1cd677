/*
 * Builds menu widgets as child objects and returns handles to their components. A button is
 * assembled from the other helpers: its Button and Image share one rect, captionRect shrinks that
 * rect for the text, and addCaption passes the result to addMenuLabel, which hangs the label under
 * the button.
 */
#include "content/menu/menu_widgets.h"

#include <algorithm>

#include "content/palette.h"

namespace content {

engine::Handle<engine::Button> addMenuButton(engine::SceneObject& parent, const std::string& name, engine::RectPx rect,
                                             const std::string& picture, const std::string& caption, bool shown) {
  engine::SceneObject& object = parent.createChild(name);
  auto& button = object.add<engine::Button>(rect);
  object.add<engine::Image>(engine::ImageDef{.rect = rect, .picture = picture});
  // The text takes 40% of the button's height, up to 90 px: a 150 px button gets 60, and from 225
  // px on it stays at 90. An empty caption creates no label.
  if (!caption.empty()) addCaption(object, captionRect(rect), caption, std::min(rect.height * 0.4f, 90.0f));
  object.setActive(shown);
  return object.handleTo(button);
}

engine::RectPx captionRect(engine::RectPx button) {
  // Side margins never go below 16 px: a 300 px button loses 36 on each side, a 100 px one loses
  // 16 instead of 12. A button must be wider than 32 px to leave any width.
  const float marginX = std::max(button.width * kCaptionMargin, 16.0f);
  const float marginY = button.height * kCaptionMargin;
  return {button.x + marginX, button.y + marginY, button.width - 2 * marginX, button.height - 2 * marginY};
}

engine::Handle<engine::Text> addCaption(engine::SceneObject& widget, engine::RectPx rect, std::string text,
                                        float fontSizePx, const std::string& suffix) {
  return addMenuLabel(widget, widget.name() + suffix,
                      {.rect = rect, .text = std::move(text), .fontSizePx = fontSizePx, .colour = palette::kWhite});
}

engine::Handle<engine::Text> addMenuLabel(engine::SceneObject& parent, const std::string& name, engine::TextDef def,
                                          bool shown) {
  engine::SceneObject& object = parent.createChild(name);
  auto& text = object.add<engine::Text>(std::move(def));
  object.setActive(shown);
  return object.handleTo(text);
}

engine::Handle<engine::Image> addMenuImage(engine::SceneObject& parent, const std::string& name, engine::ImageDef def,
                                           bool shown, bool blocksTouches) {
  engine::SceneObject& object = parent.createChild(name);
  auto& image = object.add<engine::Image>(std::move(def));
  image.raycastTarget = blocksTouches;
  object.setActive(shown);
  return object.handleTo(image);
}

}  // namespace content
