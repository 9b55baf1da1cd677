#include "engine/platform/offscreen/offscreen_platform.h"

#include <cmath>

namespace engine {

OffscreenPlatform::OffscreenPlatform(const OffscreenPlatformDef& def)
    : events_(HeadlessPlatformDef{.screenSizePx = def.sizePx,
                                  .frameSeconds = def.frameSeconds,
                                  .playerStorePath = def.playerStorePath,
                                  .safeAreaPx = def.safeAreaPx}),
      context_(def.flavour) {
  target_ = std::make_unique<GlRenderTarget>(static_cast<int>(std::lround(def.sizePx.x)),
                                             static_cast<int>(std::lround(def.sizePx.y)), def.samples);
  target_->bind();
}

}  // namespace engine
