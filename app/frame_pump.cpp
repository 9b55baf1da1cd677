/*
 * Turns the platform's events and clock into one FrameInput and runs the world on it. frame() and
 * replayFrame() share pump(), which differs only in where time and touches come from. Within a
 * frame the order is fixed: events, clock, ads, screen size, the Back tap, the observer, the
 * world, then drawing and presenting. The observer therefore sees the complete input that the
 * world is about to get.
 */
#include "app/frame_pump.h"

#include <cmath>
#include <utility>

#include "engine/ads/ad_network.h"
#include "engine/media/audio_output.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget.h"

namespace app {

namespace {

std::int64_t wholeMicroseconds(double seconds) {
  return std::llround(seconds * 1e6);
}

}  // namespace

FramePump::FramePump(engine::Platform& platform, engine::World& world, engine::AdNetwork* ads, AfterFrame afterFrame)
    : platform_(&platform),
      world_(&world),
      ads_(ads),
      afterFrame_(std::move(afterFrame)),
      lastSeconds_(platform.nowSeconds()) {}

bool FramePump::frame() {
  return pump(std::nullopt);
}

bool FramePump::replayFrame(std::int64_t realMicroseconds) {
  return pump(realMicroseconds);
}

bool FramePump::pump(std::optional<std::int64_t> givenMicroseconds) {
  const bool replayed = givenMicroseconds.has_value();
  engine::FrameInput input;
  bool quit = false;
  bool regained = false;
  bool exposed = false;
  bool back = false;
  for (const engine::PlatformEvent& event : platform_->pollEvents()) {
    switch (event.kind) {
      case engine::PlatformEventKind::Touch:
        if (!replayed) input.touches.push_back(event.touch);
        break;
      case engine::PlatformEventKind::FocusLost:
        focused_ = false;
        // Sound and store are dealt with at the event itself, because the frames that follow may
        // return early or not come at all.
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
      // Several presses in one poll count as one, and a replay ignores the device's Back as it
      // does its touches.
      case engine::PlatformEventKind::Back: back = back || !replayed; break;
    }
  }
  const double now = platform_->nowSeconds();
  // Moved on before the early returns, so time from frames skipped in the background is dropped
  // instead of piling up for the next one.
  const double last = std::exchange(lastSeconds_, now);
  if (quit) {
    world_->prefs().flush();
    return false;
  }
  if (!focused_ && !replayed) return true;  // time does not pass in the background
  // Reached only by a frame that runs: touches queued while the game is in the background wait for
  // the first frame after it.
  input.touches.insert(input.touches.end(), queued_.begin(), queued_.end());
  queued_.clear();
  // The time spent in the background never reaches the game, even where the platform calls
  // no frames meanwhile (a browser's hidden page).
  std::int64_t micros = 0;
  if (replayed) {
    micros = *givenMicroseconds;
  } else if (observer_ && !regained) {
    // A recording keeps whole microseconds, so a recorded frame is handed exactly what it
    // records. Rounding the clock's readings, not their differences, carries each frame's
    // remainder to the next: the game's time never drifts from the clock's.
    micros = wholeMicroseconds(now) - wholeMicroseconds(last);
  }
  // Recorded readings of 1.0000004 s and 1.0000008 s round to 1000000 and 1000001, so that frame
  // lasts 1 microsecond. A live frame that regains focus lasts 0, recorded or not.
  input.realSeconds = replayed || observer_ ? static_cast<double>(micros) / 1e6 : (regained ? 0.0 : now - last);
  if (ads_) ads_->advance(input.realSeconds);
  world_->setScreenSizePx(screenSizePx());
  world_->setSafeAreaPx(safeAreaPx_ ? *safeAreaPx_ : platform_->safeAreaPx());
  // Added before the observer runs, so a recording holds the tap as ordinary touches.
  if (const std::optional<engine::TouchEvent> tap = backTap(back)) input.touches.push_back(*tap);
  if (observer_) observer_(input, micros);
  world_->runFrame(input);
  // Without a callback the frame counts as drawn and is presented.
  const bool drew = afterFrame_ ? afterFrame_(exposed || regained) : true;
  if (drew) {
    platform_->present();
  } else {
    platform_->waitForRefresh();
  }
  return true;
}

std::optional<engine::TouchEvent> FramePump::backTap(bool pressed) {
  // The release comes first and uses the stored point, so it lands where the press did even if the
  // widget has moved or gone. A Back press arriving in this frame is dropped.
  if (backTapUpPx_) {
    const engine::Vec2 at = *backTapUpPx_;
    backTapUpPx_.reset();
    return engine::TouchEvent{.fingerId = kBackFingerId, .kind = engine::TouchEventKind::Up, .positionPx = at};
  }
  const engine::UiSystem& ui = world_->ui();
  if (!pressed || ui.pressedWidget() != nullptr) return std::nullopt;
  for (const std::string& name : backButtons_) {
    const engine::Widget* widget = ui.find(name);
    if (widget == nullptr || !widget->shown()) continue;
    const engine::Vec2 centre = ui.centreOnScreen(*widget);
    // A widget covered at its centre, by a dialog for instance, could not be tapped there by a
    // finger either, so the next name is tried.
    if (ui.hitTest(centre) != widget) continue;
    backTapUpPx_ = centre;
    return engine::TouchEvent{.fingerId = kBackFingerId, .kind = engine::TouchEventKind::Down, .positionPx = centre};
  }
  return std::nullopt;
}

}  // namespace app
