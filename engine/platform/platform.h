#pragma once
// The seam between the game and the machine it runs on. A backend (platform/headless/, later
// platform/sdl/ and platform/web/) gives the window and drawing context, the raw touch and
// focus events, the clock, the audio device, haptics, where saved data lives, and the main
// loop. Nothing above this seam includes a backend's headers.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/touch_input.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/rect_px.h"

namespace engine {

class AudioOutput;
class Haptics;

/// Exposed: the screen lost its picture (uncovered, restored) and the next frame must draw it
/// again even if nothing changed. Back: the player asked to go back (the Escape key, a phone's
/// back button or gesture), once per press.
enum class PlatformEventKind { Touch, FocusLost, FocusGained, Exposed, Quit, Back };

struct PlatformEvent {
  PlatformEventKind kind = PlatformEventKind::Touch;
  TouchEvent touch = {};  ///< for Touch events
};

class Platform {
 public:
  /// Runs one frame; returns false to end the main loop.
  using FrameCallback = std::function<bool()>;

  Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  virtual ~Platform() = default;

  /// The events since the last call, in the order they happened.
  virtual std::vector<PlatformEvent> pollEvents() = 0;
  /// A scripted finger (demos, tests, replays): reported by the next pollEvents() after the
  /// device's own events.
  virtual void injectTouch(TouchEventKind kind, Vec2 positionPx) = 0;
  /// A monotonic clock in seconds; frames measure their real duration with it.
  virtual double nowSeconds() = 0;
  /// The drawable size in pixels.
  virtual Vec2 screenSizePx() const = 0;
  /// How far in from each edge, in pixels, the screen is covered (notches, rounded corners, a
  /// home indicator); none unless the device or its user says so.
  virtual EdgeInsetsPx safeAreaPx() const { return {}; }
  /// The audio device, or null to let the world report sounds headlessly.
  virtual AudioOutput* audio() = 0;
  /// The haptics device, or null to let the world report pulses headlessly.
  virtual Haptics* haptics() = 0;
  /// The player's own saved progress on this device: a file in the user's data folder on a
  /// desktop, the browser's storage on the web. What opening it had to say (a bad file replaced)
  /// goes to `report` once; null, after telling why, when this device keeps no store.
  virtual std::unique_ptr<PrefStore> openPlayerStore(const PrefReport& report) = 0;
  /// Shows the frame just drawn (a no-op without a window).
  virtual void present() = 0;
  /// In place of present() when nothing was drawn because the screen already shows the frame:
  /// waits until the next display refresh is due or an event comes, whichever is first, so a
  /// still screen neither redraws nor spins. Returns at once where nothing is displayed.
  virtual void waitForRefresh() = 0;
  /// Calls `frame` once per display refresh until it returns false. A desktop backend loops
  /// here; a browser backend registers the callback with the page and returns.
  virtual void runLoop(const FrameCallback& frame) = 0;
};

}  // namespace engine
