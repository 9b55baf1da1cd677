/*
 * Joins the game's font, pictures and clip cards to the GL renderer that draws a world with them.
 * The renderer is built on the view's own members, which are declared before it, so they exist
 * first and are destroyed after it.
 */
#include "app/game_view.h"

#include "content/clips/clip_cards.h"
#include "content/fonts/ui_font.h"
#include "content/pictures/game_pictures.h"
#include "engine/prefs/default_prefs_path.h"

namespace app {

std::filesystem::path programCacheFolder() {
  const std::filesystem::path cacheHome = engine::userFolder("XDG_CACHE_HOME", ".cache", engine::processEnv);
  // An empty folder stays empty; appending to it would give the relative path germflick/programs
  // under the working folder.
  return cacheHome.empty() ? cacheHome : cacheHome / "germflick" / "programs";
}

GameView::GameView(engine::GlFlavour flavour, engine::ProgramBinaryCache* programs)
    : font_(content::uiFont()), pictures_(content::gamePictures()), clips_(content::clipCards()) {
  // The renderer gets the addresses of pictures_ and clips_, so a GameView has to stay where it
  // was constructed.
  renderer_ = std::make_unique<engine::GlRenderer>(font_, engine::GlRendererDef{.flavour = flavour,
                                                                                .pictures = &pictures_,
                                                                                .clips = &clips_,
                                                                                .looks = content::uiLooks(),
                                                                                .clearColour = content::kSkyColour,
                                                                                .programCache = programs});
}

void GameView::draw(engine::World& world, engine::Vec2 targetSizePx) {
  renderer_->draw(world, targetSizePx);
}

bool GameView::drawIfChanged(engine::World& world, engine::Vec2 targetSizePx, bool mustDraw) {
  // Makes the renderer forget the last picture, so an unchanged frame is drawn again.
  if (mustDraw) renderer_->forgetShownFrame();
  return renderer_->drawIfChanged(world, targetSizePx);
}

}  // namespace app
