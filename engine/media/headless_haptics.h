#pragma once

#include "engine/core/event_stream.h"
#include "engine/media/haptics.h"

namespace engine {

/// Haptics that vibrate nothing: each request that reaches the motor (haptics switched on) is
/// reported as event "haptic" with field `kind` = "pulse" or "refusal".
class HeadlessHaptics final : public Haptics {
 public:
  /// `events` outlives these haptics.
  explicit HeadlessHaptics(EventStream& events) : events_(events) {}

 protected:
  void vibratePulse() override;
  void vibrateRefusal() override;

 private:
  EventStream& events_;
};

}  // namespace engine
