#pragma once

#include <functional>

#include "engine/core/world.h"
#include "engine/platform/platform.h"

namespace engine {
class AdNetwork;
}

namespace app {

/// The app's side of the frame: takes the platform's events, keeps time, advances the ad
/// network and runs one world frame. Losing focus stops the game (no frames, no time passes)
/// and writes the store; quitting writes it too and ends the loop. The world's screen size
/// follows the platform's (a window may be resized). A frame that draws nothing new is not
/// presented: the platform waits for the next refresh instead, and the world's frames go on.
class FramePump {
 public:
  /// Runs after each world frame: where a windowed or offscreen run draws. Returns whether it
  /// drew a new picture, which is then presented. `mustDraw`: the screen lost its picture
  /// (uncovered, back from the background), so the frame is drawn even if nothing changed.
  using AfterFrame = std::function<bool(bool mustDraw)>;

  FramePump(engine::Platform& platform, engine::World& world, engine::AdNetwork* ads, AfterFrame afterFrame = {});

  /// One display refresh; false once the platform asked to quit.
  bool frame();
  bool focused() const { return focused_; }

 private:
  engine::Platform* platform_;
  engine::World* world_;
  engine::AdNetwork* ads_;
  AfterFrame afterFrame_;
  double lastSeconds_;
  bool focused_ = true;
};

}  // namespace app
