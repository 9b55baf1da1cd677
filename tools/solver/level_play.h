#pragma once
// Plays a route in a world of its own, headless, exactly as `germflick sim` would play its
// script, and tells what each throw came to. Worlds share nothing, so plays run side by side
// on as many threads as there are.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "tools/solver/throw_plan.h"

namespace engine {
class World;
}

namespace solver {

/// A level and the draw it is played on.
struct LevelSetup {
  std::int32_t map = 1;
  std::int32_t level = 1;
  std::uint64_t seed = 1;
  engine::Vec2 screenPx{1080, 1920};

  /// The options of `germflick sim` that play a route of this setup.
  std::string simOptions() const;
  std::string idText() const;
};

/// Who a landing was on: the person's template and its seat (-1 for people on no seat).
struct PersonId {
  std::string person;
  std::int32_t seat = -1;
  bool operator==(const PersonId&) const = default;
  std::string text() const;
};

struct ThrowResult {
  enum class Kind { Landed, Lost, TimedOut };
  Kind kind = Kind::TimedOut;
  bool counted = false;  ///< the landing raised the infected count
  std::string tag;       ///< what was landed on: "Pargela", "Mascara" or "Azafata"
  PersonId on;
  std::string lossCause;  ///< of a loss: the cause and the object touched
  std::string lossObject;
  double seconds = 0;  ///< game time at the landing or loss
};

struct LevelOutcome {
  std::string kind;  ///< "won", "passed", "failed" or "offer"
  std::int32_t stars = 0;
  double seconds = 0;  ///< the time taken, as the level counts it
  std::int32_t infected = 0;
};

struct PlayResult {
  std::vector<ThrowResult> throws;  ///< one per throw that was made, in order
  std::optional<LevelOutcome> outcome;
  bool scriptFailed = false;  ///< a line could not be carried out (a bug of the solver's)
};

/// Called after every frame of a play with the world and the game seconds since the run began.
using FrameWatch = std::function<void(engine::World& world, double seconds)>;

/// Plays `throws` on `setup`; `extraSeconds` more of game time after the last throw's end
/// (for looking on with `watch`).
PlayResult play(const LevelSetup& setup, const std::vector<Throw>& throws, double extraSeconds = 0,
                const FrameWatch& watch = {});

}  // namespace solver
