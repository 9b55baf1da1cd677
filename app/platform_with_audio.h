#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/platform.h"

namespace app {

/// A platform whose audio output was opened apart from it (on a thread of its own while the
/// window opened): everything of `window`, but audio() is what `openedAudio` returns, asked on
/// the first call. Both outlive it.
class PlatformWithAudio final : public engine::Platform {
 public:
  /// `openedAudio` returns the output, or null when no sound device could be opened.
  PlatformWithAudio(engine::Platform& window, std::function<engine::AudioOutput*()> openedAudio);

  std::vector<engine::PlatformEvent> pollEvents() override { return window_->pollEvents(); }
  void injectTouch(engine::TouchEventKind kind, engine::Vec2 positionPx) override {
    window_->injectTouch(kind, positionPx);
  }
  double nowSeconds() override { return window_->nowSeconds(); }
  engine::Vec2 screenSizePx() const override { return window_->screenSizePx(); }
  engine::EdgeInsetsPx safeAreaPx() const override { return window_->safeAreaPx(); }
  engine::AudioOutput* audio() override;
  engine::Haptics* haptics() override { return window_->haptics(); }
  std::unique_ptr<engine::PrefStore> openPlayerStore(const engine::PrefReport& report) override {
    return window_->openPlayerStore(report);
  }
  void present() override { window_->present(); }
  void waitForRefresh() override { window_->waitForRefresh(); }
  void runLoop(const FrameCallback& frame) override { window_->runLoop(frame); }

 private:
  engine::Platform* window_;
  std::function<engine::AudioOutput*()> openedAudio_;
  std::optional<engine::AudioOutput*> audio_;
};

}  // namespace app
