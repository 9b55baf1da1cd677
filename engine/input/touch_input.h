#pragma once
// Touches as the game sees them. The platform reports raw finger events as they happen; at
// the start of each frame they are folded into one state per finger with a phase:
//   began      the finger went down since the last frame (even if it also went up: the end is
//              then seen on the next frame; it shows where it went down),
//   moved      it moved since the last frame,
//   stationary it stayed down and still,
//   ended      it was lifted, cancelled: the system took it away; either is seen once.
// A finger that goes down again before its lift has been seen (two taps within a slow frame)
// waits, with every event after it, for the frame after the lift: no press is lost.
// Positions are pixels with y growing upward, origin bottom-left.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

enum class TouchEventKind { Down, Move, Up, Cancel };

/// A raw finger event from the platform.
struct TouchEvent {
  std::int64_t fingerId = 0;
  TouchEventKind kind = TouchEventKind::Down;
  Vec2 positionPx{0, 0};
};

struct Touch {
  std::int64_t fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 positionPx{0, 0};
  Vec2 startPx{0, 0};  ///< where the finger went down
};

const char* toString(TouchPhase phase);

class TouchInput {
 public:
  /// Folds this frame's raw events into the touch list (see the note above).
  void beginFrame(const std::vector<TouchEvent>& events);

  /// The touches of this frame, in the order their fingers went down.
  const std::vector<Touch>& touches() const { return touches_; }
  std::size_t touchCount() const { return touches_.size(); }
  /// The first touch; only valid while touchCount() > 0.
  const Touch& touch(std::size_t index) const { return touches_.at(index); }

 private:
  // A finger that went down this frame shows its down position while it reads began; what it
  // did after that within the frame (moves, the lift) shows on the next frame.
  struct Finger {
    Touch touch;
    Vec2 latestPx{0, 0};
    bool movePending = false;
    bool liftPending = false;
    TouchPhase pendingEnd = TouchPhase::Ended;
  };
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  std::vector<TouchEvent> waiting_;  ///< events held back for the next frame
};

}  // namespace engine
