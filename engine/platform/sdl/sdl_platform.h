#pragma once
// SDL2 backend. Implements, of the platform seam:
//   - window and GL context: a resizable, high-DPI aware window (portrait 540x960 points by
//     default) with a GL ES 3.0 context, else GL 3.3 core; vsync; multisampled where offered,
//     unless the context rasterises in software (multisampling.h), the choice reported once
//   - events: fingers, else the left mouse button as finger 0 (sdl_event_translator.h); focus
//     and background changes; quit
//   - clock: SDL's performance counter, or a fixed step per frame for a scripted window
//   - screen: the drawable size in pixels
//   - audio: the device the caller hands in (none: the world reports sounds to its event stream)
//   - haptics: rumble on a game controller or haptic device (sdl_rumble.h); none without one
//   - storage: the player's store, a SQLite file where the owner says (its data folder)
//   - present: swaps the window's buffers; waitForRefresh: sleeps until the display's next
//     refresh is due or an event comes; main loop: one frame per refresh, sleeping while the
//     window is in the background
//   - the window uncovered or restored is reported as Exposed (its picture must be drawn again)

#include <SDL.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_event_translator.h"
#include "engine/platform/sdl/sdl_rumble.h"
#include "engine/render/gl_program.h"
#include "engine/render/multisampling.h"

namespace engine {

struct SdlPlatformDef {
  std::string title = "Germ Flick";
  Vec2 windowSizePt{540, 960};
  /// Set: the clock advances this much per frame (a scripted window replays like `sim`).
  std::optional<double> fixedFrameSeconds{};
  /// False: focus changes are not reported (a scripted window keeps running).
  bool pauseInBackground = true;
  int samples = 4;  ///< where multisampling is on
  Multisampling multisampling = Multisampling::Auto;  ///< see multisampling.h
  std::ostream* report = &std::cerr;  ///< where the multisampling choice is said; null: nowhere
  bool vsync = true;
  /// The sound device, owned by the caller; null: the world reports sounds headlessly.
  AudioOutput* audio = nullptr;
  /// Insets in drawable pixels to pretend a notched phone (a desktop screen has none).
  EdgeInsetsPx safeAreaPx{};
  /// The player's store file; empty: none.
  std::filesystem::path playerStorePath{};
};

class SdlPlatform final : public Platform {
 public:
  /// Opens the window and makes its context current; throws std::runtime_error when SDL has
  /// no video or no GL ES 3.0 / GL 3.3 context can be made.
  explicit SdlPlatform(const SdlPlatformDef& def = {});
  ~SdlPlatform() override;

  std::vector<PlatformEvent> pollEvents() override;
  double nowSeconds() override;
  Vec2 screenSizePx() const override;
  EdgeInsetsPx safeAreaPx() const override { return def_.safeAreaPx; }
  AudioOutput* audio() override { return def_.audio; }
  Haptics* haptics() override { return rumble_.get(); }
  std::unique_ptr<PrefStore> openPlayerStore(const PrefReport& report) override;
  void present() override;
  void waitForRefresh() override;
  void runLoop(const FrameCallback& frame) override;

  GlFlavour glFlavour() const { return flavour_; }
  const MultisampleChoice& multisampling() const { return multisampling_; }
  /// Queues a press as the mouse would make it (for scripts): seen on the next poll.
  void injectTouch(TouchEventKind kind, Vec2 positionPx) override;

 private:
  bool tryOpen(bool es, int samples);
  bool open(int samples);
  void close();
  void refreshSizes();

  SdlPlatformDef def_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GlFlavour flavour_ = GlFlavour::Es3;
  MultisampleChoice multisampling_;
  SdlEventTranslator translator_;
  std::unique_ptr<SdlRumble> rumble_;
  double fixedNow_ = 0;
  /// When the screen last showed a frame or was last waited on, on SDL's counter in seconds.
  double lastRefreshSeconds_ = 0;
};

}  // namespace engine
