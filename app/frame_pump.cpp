#include "app/frame_pump.h"

#include <utility>

#include "engine/ads/ad_network.h"
#include "engine/media/audio_output.h"
#include "engine/prefs/pref_store.h"

namespace app {

FramePump::FramePump(engine::Platform& platform, engine::World& world, engine::AdNetwork* ads, AfterFrame afterFrame)
    : platform_(&platform),
      world_(&world),
      ads_(ads),
      afterFrame_(std::move(afterFrame)),
      lastSeconds_(platform.nowSeconds()) {}

bool FramePump::frame() {
  engine::FrameInput input;
  bool quit = false;
  bool regained = false;
  bool exposed = false;
  for (const engine::PlatformEvent& event : platform_->pollEvents()) {
    switch (event.kind) {
      case engine::PlatformEventKind::Touch: input.touches.push_back(event.touch); break;
      case engine::PlatformEventKind::FocusLost:
        focused_ = false;
        world_->audio().setPaused(true);
        world_->prefs().flush();
        break;
      case engine::PlatformEventKind::FocusGained:
        focused_ = true;
        regained = true;
        world_->audio().setPaused(false);
        break;
      case engine::PlatformEventKind::Exposed: exposed = true; break;
      case engine::PlatformEventKind::Quit: quit = true; break;
    }
  }
  const double now = platform_->nowSeconds();
  // The time spent in the background never reaches the game, even where the platform calls
  // no frames meanwhile (a browser's hidden page).
  const double real = regained ? 0.0 : now - lastSeconds_;
  lastSeconds_ = now;
  if (quit) {
    world_->prefs().flush();
    return false;
  }
  if (!focused_) return true;  // time does not pass in the background
  input.realSeconds = real;
  if (ads_) ads_->advance(real);
  world_->setScreenSizePx(platform_->screenSizePx());
  world_->setSafeAreaPx(platform_->safeAreaPx());
  world_->runFrame(input);
  const bool drew = afterFrame_ ? afterFrame_(exposed || regained) : true;
  if (drew) {
    platform_->present();
  } else {
    platform_->waitForRefresh();
  }
  return true;
}

}  // namespace app
