#pragma once
// Small helpers that put the menu's widgets on objects of their own, named by the controller's
// field names. A button's object also carries its look, an Image with the same rect, which
// is the image the controller re-skins for locked and unlocked maps and levels. Captions are
// extra labels under the widget they explain, named after it with "Texto" (or, for a second
// caption, "Titulo") appended.

#include <string>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace content {

/// Touch targets are at least this tall and wide, reference pixels (48 dp on a 3x screen).
inline constexpr float kMinTouchPx = 150;

/// How far in from each edge of a button its caption keeps, as a share of the button's side: a
/// caption that would be wider shrinks instead of touching the edges.
inline constexpr float kCaptionMargin = 0.12f;

/// Where the caption of a button at `button` is laid out.
engine::RectPx captionRect(engine::RectPx button);
/// A button `name` at `rect` under `parent`, drawn with picture `picture`, with `caption` (if any)
/// across it, inside captionRect(rect).
engine::Handle<engine::Button> addMenuButton(engine::SceneObject& parent, const std::string& name, engine::RectPx rect,
                                             const std::string& picture, const std::string& caption, bool shown = true);
/// A caption `text` at `rect` under `widget`, named after it with `suffix` appended.
engine::Handle<engine::Text> addCaption(engine::SceneObject& widget, engine::RectPx rect, std::string text,
                                        float fontSizePx, const std::string& suffix = "Texto");
/// A text label `name` under `parent`.
engine::Handle<engine::Text> addMenuLabel(engine::SceneObject& parent, const std::string& name, engine::TextDef def,
                                          bool shown = true);
/// An image `name` under `parent`; `blocksTouches` keeps taps off the widgets behind it.
engine::Handle<engine::Image> addMenuImage(engine::SceneObject& parent, const std::string& name, engine::ImageDef def,
                                           bool shown = true, bool blocksTouches = false);

}  // namespace content
