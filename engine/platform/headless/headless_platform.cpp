#include "engine/platform/headless/headless_platform.h"

#include <utility>

namespace engine {

HeadlessPlatform::HeadlessPlatform(HeadlessPlatformDef def) : def_(std::move(def)) {}

void HeadlessPlatform::pushTouch(TouchEventKind kind, Vec2 positionPx, std::int64_t fingerId) {
  push(PlatformEvent{.kind = PlatformEventKind::Touch,
                     .touch = TouchEvent{.fingerId = fingerId, .kind = kind, .positionPx = positionPx}});
}

std::vector<PlatformEvent> HeadlessPlatform::pollEvents() {
  return std::exchange(queued_, {});
}

double HeadlessPlatform::nowSeconds() {
  now_ += def_.frameSeconds;
  return now_;
}

void HeadlessPlatform::runLoop(const FrameCallback& frame) {
  while (frame()) {
  }
}

}  // namespace engine
