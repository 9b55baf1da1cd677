/*
 * Loads the UI font's atlas from its table and pixel bytes, anew on every call.
 */
#include "content/fonts/ui_font.h"

namespace content {

engine::FontAtlas uiFont() {
  return engine::FontAtlas::load(uiFontTableBytes(), uiFontPixelBytes());
}

}  // namespace content
