/*
 * Turns raw finger events into one phase per finger per frame. Fingers kept from the last frame
 * first take the phase their leftovers call for, then the new events are applied on top, and
 * finally the public touch list is rebuilt. A frame shows a single phase per finger, so an event
 * that would hide a press or a lift is put off through the pending flags or waiting_.
 */
#include "engine/input/touch_input.h"

#include <algorithm>
#include <utility>

namespace engine {

const char* toString(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
  }
  return "?";
}

void TouchInput::beginFrame(const std::vector<TouchEvent>& events) {
  // These ends were shown last frame. Dropping them first lets the same id begin afresh below.
  std::erase_if(fingers_, [](const Finger& f) {
    return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Cancelled;
  });
  for (Finger& f : fingers_) {
    f.touch.positionPx = f.latestPx;
    // A lift outranks a move; the moved position is not lost, as latestPx was just copied.
    if (f.liftPending) {
      f.touch.phase = f.pendingEnd;
    } else if (f.movePending) {
      f.touch.phase = TouchPhase::Moved;
    } else {
      f.touch.phase = TouchPhase::Stationary;
    }
    f.liftPending = false;
    f.movePending = false;
  }

  // What waited from the last frame comes before what arrived since.
  std::vector<TouchEvent> joined;
  if (!waiting_.empty()) {
    // Emptying waiting_ here lets the loop refill it from joined without reading from itself.
    joined = std::exchange(waiting_, {});
    joined.insert(joined.end(), events.begin(), events.end());
  }
  const std::vector<TouchEvent>& queued = joined.empty() ? events : joined;
  for (std::size_t i = 0; i < queued.size(); ++i) {
    const TouchEvent& e = queued[i];
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [&e](const Finger& f) { return f.touch.fingerId == e.fingerId; });
    const bool over = it != fingers_.end() &&
                      (it->liftPending || it->touch.phase == TouchPhase::Ended ||
                       it->touch.phase == TouchPhase::Cancelled);
    if (e.kind == TouchEventKind::Down) {
      if (it != fingers_.end() && !over) continue;  // a repeated down of a finger already down
      // Down, up, down of one finger in a single frame reads began now, ended on the next frame
      // and began on the third, because on the second the waiting press still meets the ended
      // finger.
      if (over) {
        // The finger's last lift has not been seen yet: this press, and all after it, wait.
        waiting_.assign(queued.begin() + static_cast<std::ptrdiff_t>(i), queued.end());
        break;
      }
      fingers_.push_back(Finger{.touch = Touch{.fingerId = e.fingerId,
                                               .phase = TouchPhase::Began,
                                               .positionPx = e.positionPx,
                                               .startPx = e.positionPx},
                                .latestPx = e.positionPx});
      continue;
    }
    if (it == fingers_.end() || over) continue;  // unknown finger, or one already lifted
    Finger& f = *it;
    f.latestPx = e.positionPx;
    const bool beganThisFrame = f.touch.phase == TouchPhase::Began;
    if (e.kind == TouchEventKind::Move) {
      // Began must stay visible this frame, so the move leaves just a flag and latestPx.
      if (beganThisFrame) {
        f.movePending = true;
      } else {
        f.touch.positionPx = e.positionPx;
        f.touch.phase = TouchPhase::Moved;
      }
      continue;
    }
    const TouchPhase end = e.kind == TouchEventKind::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
    if (beganThisFrame) {
      f.liftPending = true;
      f.pendingEnd = end;
    } else {
      f.touch.positionPx = e.positionPx;
      f.touch.phase = end;
    }
  }

  touches_.clear();
  for (const Finger& f : fingers_) touches_.push_back(f.touch);
}

}  // namespace engine
