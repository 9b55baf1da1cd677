#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/math.h"
#include "engine/render/font_atlas.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/picture_library.h"
#include "engine/render/program_binary_cache.h"

namespace engine {
class World;
}

namespace app {

/// Where a desktop run keeps its programs' binaries: `$XDG_CACHE_HOME/germflick/programs` when
/// XDG_CACHE_HOME is an absolute path, else `$HOME/.cache/germflick/programs`; empty (nothing
/// kept) when HOME is not absolute either.
std::filesystem::path programCacheFolder();

/// What a windowed or offscreen run draws with: the game's font, pictures and clip cards and the
/// GL renderer over them. A GL context must be current for its whole life.
class GameView {
 public:
  /// With `programs`, the renderer's programs come from it when they can and go into it when
  /// they are compiled (see GlRendererDef::programCache).
  explicit GameView(engine::GlFlavour flavour, engine::ProgramBinaryCache* programs = nullptr);

  /// Draws the frame into the bound framebuffer.
  void draw(engine::World& world, engine::Vec2 targetSizePx);
  /// After each world frame of a run on a screen: draws the frame unless it is the picture drawn
  /// last (then the framebuffer is left alone); `mustDraw` draws it anyway. Whether it drew.
  bool drawIfChanged(engine::World& world, engine::Vec2 targetSizePx, bool mustDraw);
  engine::GlRenderer& renderer() { return *renderer_; }

 private:
  engine::FontAtlas font_;
  engine::PictureLibrary pictures_;
  engine::ClipLibrary clips_;
  std::unique_ptr<engine::GlRenderer> renderer_;
};

}  // namespace app
