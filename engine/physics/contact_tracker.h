#pragma once
// Turns each step's set of overlapping collider pairs into begin / continue / end events, the
// way sensor contacts are reported: an end is only raised while both colliders still exist and
// are enabled; a pair whose collider was destroyed or disabled just disappears.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/physics/id_pair.h"

namespace engine {

/// One step's contact changes, each list sorted ascending.
struct ContactEvents {
  std::vector<IdPair> begins;     ///< Overlapping now, not last step.
  std::vector<IdPair> continues;  ///< Overlapping now and last step.
  std::vector<IdPair> ends;       ///< Overlapping last step, not now; both colliders active.

  void clear() {
    begins.clear();
    continues.clear();
    ends.clear();
  }
};

class ContactTracker {
 public:
  /// Whether a collider id is still alive and enabled.
  using IsActive = std::function<bool(std::uint32_t id)>;

  /// Advances one step. `overlapping` is this step's overlapping pairs, sorted ascending without
  /// duplicates, each with lo < hi (throws std::invalid_argument otherwise). Pairs with an
  /// inactive collider are dropped from both steps without events. Replaces `out`.
  void step(std::span<const IdPair> overlapping, const IsActive& isActive, ContactEvents& out);

  /// Drops every pair involving `id` without events, e.g. when the collider is destroyed.
  void forget(std::uint32_t id);

  /// Drops all pairs without events.
  void reset() { current_.clear(); }

  /// The pairs overlapping after the last step, sorted ascending.
  const std::vector<IdPair>& current() const { return current_; }

 private:
  std::vector<IdPair> current_;
  std::vector<IdPair> next_;
};

}  // namespace engine
