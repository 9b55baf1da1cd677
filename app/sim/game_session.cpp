#include "app/sim/game_session.h"

#include "content/menu/menu_scene.h"
#include "content/scenes/joc_scene.h"
#include "engine/core/event.h"
#include "engine/ui/ui_system.h"
#include "game/menu/back_buttons.h"
#include "game/menu/settings.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

namespace app {

namespace {

engine::EventValue toEventValue(const engine::PrefValue& value) {
  // Events carry the wider types: an int32 becomes an int64 and so stays whole, a float becomes a
  // double.
  if (const auto* i = std::get_if<std::int32_t>(&value)) return std::int64_t{*i};
  return static_cast<double>(std::get<float>(value));
}

}  // namespace

GameSession::GameSession(const SimOptions& options, engine::PrefStore& store, engine::Platform& platform,
                         std::ostream* events, FramePump::AfterFrame afterFrame)
    : options_(options), store_(&store), platform_(&platform) {
  engine::AdSettings ads{.fill = options.adFill,
                         .seed = options.seed,
                         .appId = options.adIdentifiers.appId,
                         .bannerUnitId = options.adIdentifiers.bannerUnitId,
                         .rewardedUnitId = options.adIdentifiers.rewardedUnitId,
                         .closeOnOwnThread = options.threads};
  if (options.adDelaySeconds) ads.loadDelaySeconds = *options.adDelaySeconds;
  ads_ = std::make_unique<engine::AdNetwork>(ads);
  const bool fixedScreen = options.screenFromOptions;
  world_ = std::make_unique<engine::World>(
      engine::WorldConfig{.prefs = store_,
                          .seed = options.seed,
                          .screenSizePx = fixedScreen ? options.screenSizePx : platform.screenSizePx(),
                          .audio = platform.audio(),
                          .haptics = platform.haptics(),
                          .ads = ads_.get()});
  world_->setSafeAreaPx(fixedScreen ? options.safeAreaPx : platform.safeAreaPx());
  if (events)
    world_->events().subscribe([events](const engine::Event& e) { *events << engine::toJsonLine(e) << '\n'; });

  engine::EventStream* stream = &world_->events();
  const bool allKeys = options.allKeys;
  // Captures the stream's address and a copy of the flag, since the constructor's `options` may be
  // gone when a write comes.
  store_->setWriteObserver([stream, allKeys](std::string_view key, engine::PrefValue value) {
    if (allKeys || game::keys::isSavedProgress(key)) {
      stream->emit("key", {{"key", std::string(key)}, {"value", toEventValue(value)}});
    }
  });
  content::registerMenuScene(*world_);
  content::registerGameScenes(*world_);
  // After a level's outcome the store's backup is brought up to date, once the frame that wrote
  // the outcome's progress has ended: a restore from it then loses at most the level being played.
  world_->events().subscribe([this](const engine::Event& e) {
    if (e.name != "outcome") return;
    const engine::EventValue* kind = e.field("kind");
    // An outcome without a text `kind` is passed over, and an offer does not make a backup due.
    const auto* text = kind ? std::get_if<std::string>(kind) : nullptr;
    if (text && *text != "offer") backupDue_ = true;
  });
  pump_ =
      std::make_unique<FramePump>(platform, *world_, ads_.get(), [this, draw = std::move(afterFrame)](bool mustDraw) {
        overlay_.sync(*world_);
        if (backupDue_) {
          backupDue_ = false;
          store_->refreshBackup();
        }
        return draw ? draw(mustDraw) : true;
      });
  pump_->setBackButtons(game::backButtons());
  if (fixedScreen) {
    pump_->setScreenSizePx(options.screenSizePx);
    pump_->setSafeAreaPx(options.safeAreaPx);
  }
}

GameSession::~GameSession() {
  // The observer is cleared before the world goes, since it emits into the world's stream and the
  // store lives on. The pump goes before the world it drives.
  store_->setWriteObserver({});
  pump_.reset();
  world_.reset();
}

bool GameSession::start(std::ostream& err) {
  for (const auto& [key, value] : options_.sets) store_->set(key, value);
  // Comes after the --set keys, so --map and --level win over a --set of the same key. `level` is
  // read without a test of its own: it must be present whenever `map` is.
  if (options_.map) {
    store_->setInt(game::keys::kMapa, *options_.map);
    store_->setInt(game::keys::kLevel, *options_.level);
  }
  const std::string scene = options_.scene.empty() ? game::scenes::kMenu : options_.scene;
  // The writes above stay made even when the scene turns out not to exist.
  if (!world_->hasScene(scene)) {
    err << "germflick: no scene named \"" << scene << "\"\n";
    return false;
  }
  // Applied after the writes above, so that --set can change a stored setting, and before the
  // scene starts.
  game::applyStoredSettings(*world_);
  world_->startScene(scene);
  return true;
}

void GameSession::emitSummary() {
  engine::UiSystem& ui = world_->ui();
  world_->events().emit("summary", {{"scene", world_->sceneName()},
                                    {"timeScale", static_cast<double>(world_->timeScale())},
                                    {"visible", ui.shownWidgetNames()},
                                    {"texts", ui.texts()}});
}

}  // namespace app
