#pragma once
// Headless backend. Implements, of the platform seam:
//   - events: touches queued by the caller (a script runner, a test), delivered on the next poll
//   - clock: a fixed step per frame (no real time), so runs replay exactly; the caller may
//     change the step (uneven frames, as a window's)
//   - screen: a virtual size the caller may change, no window, present() and waitForRefresh()
//     do nothing
//   - audio and haptics: none (the world reports them to its event stream)
//   - storage: the SQLite file the caller names as the player's store, else none
//   - main loop: calls the frame callback until it returns false

#include <filesystem>
#include <vector>

#include "engine/platform/platform.h"

namespace engine {

struct HeadlessPlatformDef {
  Vec2 screenSizePx{1080, 1920};
  double frameSeconds = 1.0 / 60.0;
  std::filesystem::path playerStorePath = {};  ///< the player's store file; empty: none
  EdgeInsetsPx safeAreaPx = {};                ///< a pretended notched phone
};

class HeadlessPlatform final : public Platform {
 public:
  explicit HeadlessPlatform(HeadlessPlatformDef def);

  /// Queues an event for the next poll.
  void push(const PlatformEvent& event) { queued_.push_back(event); }
  void pushTouch(TouchEventKind kind, Vec2 positionPx, std::int64_t fingerId = 1);
  void injectTouch(TouchEventKind kind, Vec2 positionPx) override { pushTouch(kind, positionPx); }

  std::vector<PlatformEvent> pollEvents() override;
  /// Advances by one fixed frame step per call.
  double nowSeconds() override;
  Vec2 screenSizePx() const override { return def_.screenSizePx; }
  EdgeInsetsPx safeAreaPx() const override { return def_.safeAreaPx; }
  AudioOutput* audio() override { return nullptr; }
  Haptics* haptics() override { return nullptr; }
  std::unique_ptr<PrefStore> openPlayerStore(const PrefReport& report) override;
  void present() override {}
  void waitForRefresh() override {}
  void runLoop(const FrameCallback& frame) override;

  double frameSeconds() const { return def_.frameSeconds; }
  /// The clock's step from the next reading on.
  void setFrameSeconds(double seconds) { def_.frameSeconds = seconds; }
  void setScreenSizePx(Vec2 sizePx) { def_.screenSizePx = sizePx; }
  void setSafeAreaPx(EdgeInsetsPx insets) { def_.safeAreaPx = insets; }

 private:
  HeadlessPlatformDef def_;
  std::vector<PlatformEvent> queued_;
  double now_ = 0;
};

}  // namespace engine
