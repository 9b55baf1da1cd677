#pragma once
// Browser backend, on Emscripten's html5.h. Implements, of the platform seam:
//   - drawing: a WebGL 2 context on the page's canvas (the GL ES 3.0 renderer as it is), the
//     canvas kept at its CSS size times the device's pixel ratio
//   - events: touches on the canvas in every phase, cancel included, with the page's default
//     scrolling and zooming prevented; the mouse as one finger on a desktop browser; the page
//     hidden (visibilitychange) as focus loss and shown again as focus gain; leaving the page
//     (beforeunload) as focus loss too; both call the owner's onPageHidden at once; the Escape
//     key as Back, once per press
//   - clock: the page's performance clock, or a fixed step per frame for a scripted run
//   - screen: the canvas's drawing-buffer size; safe areas from the page's env(safe-area-inset-*)
//     (read through CSS custom properties the page defines on :root)
//   - audio: the device the caller hands in; the first touch or click unlocks the page's sound
//   - haptics: the Vibration API where the browser has it, nothing elsewhere
//   - storage: the player's store in the page's localStorage, kept persistent where allowed
//   - main loop: the page's animation frame; runLoop() hands the frame over and never returns
// The page owns the canvas (id "canvas").

#include <emscripten/html5.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/haptics.h"
#include "engine/platform/platform.h"
#include "engine/prefs/key_value_storage.h"

namespace engine {

struct WebPlatformDef {
  /// Set: the clock advances this much per frame (a scripted run replays like `sim`).
  std::optional<double> fixedFrameSeconds{};
  /// The sound device, owned by the caller; null: the world reports sounds headlessly.
  AudioOutput* audio = nullptr;
  /// Added to the page's own insets, to pretend a notched phone.
  EdgeInsetsPx extraSafeAreaPx{};
  /// Where the store keeps its items in the browser's storage, and where it sets aside those it
  /// cannot read.
  std::string storePrefix = "store/";
  std::string storeAsidePrefix = "store-corrupt/";
  /// Called at once when the page is hidden or left, before the browser stops its frames
  /// (write the store there); the focus loss also reaches the next poll.
  std::function<void()> onPageHidden{};
};

class WebPlatform final : public Platform {
 public:
  /// Makes a WebGL 2 context on the canvas current; throws std::runtime_error without one.
  explicit WebPlatform(const WebPlatformDef& def = {});
  ~WebPlatform() override;

  std::vector<PlatformEvent> pollEvents() override;
  void injectTouch(TouchEventKind kind, Vec2 positionPx) override;
  double nowSeconds() override;
  Vec2 screenSizePx() const override { return sizePx_; }
  EdgeInsetsPx safeAreaPx() const override { return safeAreaPx_; }
  AudioOutput* audio() override { return def_.audio; }
  Haptics* haptics() override { return haptics_.get(); }
  std::unique_ptr<PrefStore> openPlayerStore(const PrefReport& report) override;
  void present() override {}
  /// The page's animation frame paces the loop; a frame that draws nothing leaves the canvas's
  /// picture on the page.
  void waitForRefresh() override {}
  void runLoop(const FrameCallback& frame) override;

 private:
  static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static const char* onBeforeUnload(int type, const void* reserved, void* self);
  static void onAnimationFrame(void* self);

  /// Follows the canvas's CSS size and the pixel ratio; reads the safe areas when they change.
  void refreshSizes();
  Vec2 toScreenPx(double cssX, double cssY) const;
  void unlockSound();

  WebPlatformDef def_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  std::unique_ptr<Haptics> haptics_;
  std::unique_ptr<KeyValueStorage> storage_;
  std::vector<PlatformEvent> queued_;
  std::vector<PlatformEvent> injected_;
  Vec2 cssSize_{0, 0};
  double pixelRatio_ = 1;
  Vec2 sizePx_{1, 1};
  EdgeInsetsPx safeAreaPx_{};
  bool mouseDown_ = false;
  bool soundUnlocked_ = false;
  bool hidden_ = false;
  double fixedNow_ = 0;
  FrameCallback frame_;
};

}  // namespace engine
