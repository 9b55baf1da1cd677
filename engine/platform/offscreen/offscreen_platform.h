#pragma once
// Offscreen backend. Implements, of the platform seam:
//   - window and GL context: none on screen; an EGL GL ES 3.0 (or 3.3 core) context and a
//     framebuffer of a fixed size (GlRenderTarget) that frames draw into, multisampled unless
//     the context rasterises in software (multisampling.h); the choice is reported once
//   - events: touches queued by the caller (a script runner, a test), delivered on the next poll
//   - clock: a fixed step per frame, so runs replay exactly (as the headless backend)
//   - screen: the framebuffer's size; present() and waitForRefresh() do nothing, read() fetches
//     the picture
//   - audio and haptics: none (the world reports them to its event stream)
//   - storage: the SQLite file the caller names as the player's store, else none
//   - main loop: calls the frame callback until it returns false

#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/offscreen/egl_context.h"
#include "engine/platform/platform.h"
#include "engine/render/gl_render_target.h"
#include "engine/render/multisampling.h"

namespace engine {

struct OffscreenPlatformDef {
  Vec2 sizePx{540, 960};
  double frameSeconds = 1.0 / 60.0;
  std::filesystem::path playerStorePath{};  ///< the player's store file; empty: none
  int samples = 4;                          ///< multisampling of the framebuffer where it is on
  Multisampling multisampling = Multisampling::Auto;  ///< see multisampling.h
  std::ostream* report = &std::cerr;  ///< where the multisampling choice is said; null: nowhere
  GlFlavour flavour = GlFlavour::Es3;
  EdgeInsetsPx safeAreaPx{};  ///< a pretended notched phone
};

class OffscreenPlatform final : public Platform {
 public:
  /// Makes the context current on this thread; throws std::runtime_error without EGL.
  explicit OffscreenPlatform(const OffscreenPlatformDef& def);

  void injectTouch(TouchEventKind kind, Vec2 positionPx) override { events_.pushTouch(kind, positionPx); }
  void pushTouch(TouchEventKind kind, Vec2 positionPx, std::int64_t fingerId = 1) {
    events_.pushTouch(kind, positionPx, fingerId);
  }

  std::vector<PlatformEvent> pollEvents() override { return events_.pollEvents(); }
  double nowSeconds() override { return events_.nowSeconds(); }
  Vec2 screenSizePx() const override { return target_->sizePx(); }
  EdgeInsetsPx safeAreaPx() const override { return events_.safeAreaPx(); }
  AudioOutput* audio() override { return nullptr; }
  Haptics* haptics() override { return nullptr; }
  std::unique_ptr<PrefStore> openPlayerStore(const PrefReport& report) override {
    return events_.openPlayerStore(report);
  }
  void present() override {}
  void waitForRefresh() override {}
  void runLoop(const FrameCallback& frame) override { events_.runLoop(frame); }

  GlFlavour glFlavour() const { return context_.flavour(); }
  const EglContext& context() const { return context_; }
  const MultisampleChoice& multisampling() const { return multisampling_; }
  /// The framebuffer frames draw into; bound from construction on.
  GlRenderTarget& target() { return *target_; }
  /// The picture drawn last.
  PixelImage read() const { return target_->read(); }

 private:
  HeadlessPlatform events_;
  EglContext context_;
  MultisampleChoice multisampling_;
  std::unique_ptr<GlRenderTarget> target_;
};

}  // namespace engine
