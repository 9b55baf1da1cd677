/*
 * Joins an event queue and stepped clock with a real GL context and a framebuffer. Construction
 * order matters: the multisampling choice reads the context's renderer name, and the render target
 * is made last, with the context already current and the sample count known.
 */
#include "engine/platform/offscreen/offscreen_platform.h"

#include <cmath>
#include <cstdlib>

namespace engine {

OffscreenPlatform::OffscreenPlatform(const OffscreenPlatformDef& def)
    : events_(HeadlessPlatformDef{.screenSizePx = def.sizePx,
                                  .frameSeconds = def.frameSeconds,
                                  .playerStorePath = def.playerStorePath,
                                  .safeAreaPx = def.safeAreaPx}),
      context_(def.flavour),
      multisampling_(chooseMultisampling(multisamplingSetting(def.multisampling, std::getenv("GF_MULTISAMPLE")),
                                         def.samples, context_.rendererName())) {
  if (def.report) *def.report << multisampling_.reason << "\n";
  target_ = std::make_unique<GlRenderTarget>(static_cast<int>(std::lround(def.sizePx.x)),
                                             static_cast<int>(std::lround(def.sizePx.y)), multisampling_.samples);
  target_->bind();
}

}  // namespace engine
