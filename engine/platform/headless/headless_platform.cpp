/*
 * Keeps a run free of real time and devices: callers queue touches, a poll hands over the whole
 * queue, and the clock moves only when it is read.
 */
#include "engine/platform/headless/headless_platform.h"

#include <utility>

#include "engine/prefs/sqlite_player_store.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(HeadlessPlatformDef def) : def_(std::move(def)) {}

void HeadlessPlatform::pushTouch(TouchEventKind kind, Vec2 positionPx, std::int64_t fingerId) {
  push(PlatformEvent{.kind = PlatformEventKind::Touch,
                     .touch = TouchEvent{.fingerId = fingerId, .kind = kind, .positionPx = positionPx}});
}

std::vector<PlatformEvent> HeadlessPlatform::pollEvents() {
  // Leaves the queue empty, so an event is delivered once.
  return std::exchange(queued_, {});
}

std::unique_ptr<PrefStore> HeadlessPlatform::openPlayerStore(const PrefReport& report) {
  if (def_.playerStorePath.empty()) {
    if (report) report("this run has no store of its own");
    return nullptr;
  }
  return openSqlitePlayerStore(def_.playerStorePath, report);
}

double HeadlessPlatform::nowSeconds() {
  // Reading advances time: with a 0.5 s step the first call returns 0.5, the second 1.0.
  now_ += def_.frameSeconds;
  return now_;
}

void HeadlessPlatform::runLoop(const FrameCallback& frame) {
  while (frame()) {
  }
}

}  // namespace engine
