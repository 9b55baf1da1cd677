#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/platform.h"

namespace engine {
class AdNetwork;
}

namespace app {

/// The app's side of the frame: takes the platform's events, keeps time, advances the ad
/// network and runs one world frame. Losing focus stops the game (no frames, no time passes)
/// and writes the store; quitting writes it too and ends the loop. The world's screen size
/// follows the platform's (a window may be resized) unless a replay sets it. A frame that draws
/// nothing new is not presented: the platform waits for the next refresh instead, and the
/// world's frames go on. The player's Back press is a tap on the screen's own way back (see
/// setBackButtons()).
class FramePump {
 public:
  /// The finger of the tap a Back press makes; no device uses it.
  static constexpr std::int64_t kBackFingerId = -1;

  /// Runs after each world frame: where a windowed or offscreen run draws. Returns whether it
  /// drew a new picture, which is then presented. `mustDraw`: the screen lost its picture
  /// (uncovered, back from the background), so the frame is drawn even if nothing changed.
  using AfterFrame = std::function<bool(bool mustDraw)>;
  /// Shown each world frame just before it runs, with the world's screen already set: its input
  /// and its real time in whole microseconds (what `input.realSeconds` was made from).
  using FrameObserver = std::function<void(const engine::FrameInput& input, std::int64_t realMicroseconds)>;

  FramePump(engine::Platform& platform, engine::World& world, engine::AdNetwork* ads, AfterFrame afterFrame = {});

  /// One display refresh; false once the platform asked to quit.
  bool frame();
  /// One frame of a recording: it is handed `realMicroseconds` of real time and the queued
  /// touches only (the device's own are dropped), and runs even without focus. False once the
  /// platform asked to quit.
  bool replayFrame(std::int64_t realMicroseconds);
  bool focused() const { return focused_; }

  /// From the next frame on, each world frame is handed its real time in whole microseconds and
  /// shown to `observer`, so that a recording of it gives it back exactly; empty: stops both.
  void recordFrames(FrameObserver observer) { observer_ = std::move(observer); }
  /// Adds a touch to the next frame that runs, after the platform's own.
  void queueTouch(const engine::TouchEvent& touch) { queued_.push_back(touch); }
  /// From the next frame on the world gets this screen size, or safe area, whatever the
  /// platform's (a replay's recorded screen).
  void setScreenSizePx(engine::Vec2 sizePx) { screenSizePx_ = sizePx; }
  void setSafeAreaPx(engine::EdgeInsetsPx insets) { safeAreaPx_ = insets; }
  /// The widget names a Back press stands for, first first: the first one shown and on top at its
  /// centre is tapped there as a finger would (down in that frame, up in the next). A Back press
  /// while a finger holds a widget, while such a tap is under way, or with none of them on top
  /// does nothing. None by default.
  void setBackButtons(std::vector<std::string> names) { backButtons_ = std::move(names); }
  /// The screen size the next frame gives the world.
  engine::Vec2 screenSizePx() const { return screenSizePx_ ? *screenSizePx_ : platform_->screenSizePx(); }

 private:
  /// A frame measured on the platform's clock, or handed `givenMicroseconds` of a recording.
  bool pump(std::optional<std::int64_t> givenMicroseconds);
  /// The touch of a Back press's tap for this frame, if any: its release when one is under way,
  /// else (when `pressed`) its press on the first of the back buttons on top.
  std::optional<engine::TouchEvent> backTap(bool pressed);

  engine::Platform* platform_;
  engine::World* world_;
  engine::AdNetwork* ads_;
  AfterFrame afterFrame_;
  FrameObserver observer_;
  std::vector<engine::TouchEvent> queued_;
  std::optional<engine::Vec2> screenSizePx_;
  std::optional<engine::EdgeInsetsPx> safeAreaPx_;
  std::vector<std::string> backButtons_;
  std::optional<engine::Vec2> backTapUpPx_;  ///< where the tap under way is lifted
  double lastSeconds_;
  bool focused_ = true;
};

}  // namespace app
