#include "app/game_view.h"

#include "content/clips/clip_cards.h"
#include "content/fonts/ui_font.h"
#include "content/pictures/game_pictures.h"
#include "engine/prefs/default_prefs_path.h"

namespace app {

std::filesystem::path programCacheFolder() {
  const auto absolute = [](std::string_view name) -> std::optional<std::filesystem::path> {
    const std::optional<std::string> value = engine::processEnv(name);
    if (!value || !std::filesystem::path(*value).is_absolute()) return std::nullopt;
    return std::filesystem::path(*value);
  };
  if (const auto cacheHome = absolute("XDG_CACHE_HOME")) return *cacheHome / "germflick" / "programs";
  if (const auto home = absolute("HOME")) return *home / ".cache" / "germflick" / "programs";
  return {};
}

GameView::GameView(engine::GlFlavour flavour, engine::ProgramBinaryCache* programs)
    : font_(content::uiFont()), pictures_(content::gamePictures()), clips_(content::clipCards()) {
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
  if (mustDraw) renderer_->forgetShownFrame();
  return renderer_->drawIfChanged(world, targetSizePx);
}

}  // namespace app
