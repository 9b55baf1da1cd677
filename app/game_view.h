#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/font_atlas.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/picture_library.h"

namespace engine {
class World;
}

namespace app {

/// What a windowed or offscreen run draws with: the game's font, pictures and clip cards and the
/// GL renderer over them. A GL context must be current for its whole life.
class GameView {
 public:
  explicit GameView(engine::GlFlavour flavour);

  /// After each world frame: draws the frame into the bound framebuffer.
  void draw(engine::World& world, engine::Vec2 targetSizePx);
  engine::GlRenderer& renderer() { return *renderer_; }

 private:
  engine::FontAtlas font_;
  engine::PictureLibrary pictures_;
  engine::ClipLibrary clips_;
  std::unique_ptr<engine::GlRenderer> renderer_;
};

}  // namespace app
