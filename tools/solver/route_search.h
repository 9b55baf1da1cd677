#pragma once
// The search for a winning route through one level on one draw: a beam of the most promising
// positions (most people infected, soonest), each grown by the throws the flight model proposes
// at the heads in reach, every throw then played for real in a world of its own. Throws that only
// land when aimed to the tenth of a degree are refused: each must still land on the same person
// when the slider or the drag is off by the aim tolerance.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/solver/level_play.h"
#include "tools/solver/throw_plan.h"

namespace solver {

struct SearchOptions {
  double budgetSeconds = 60;  ///< wall-clock time for this level and draw
  int threads = 1;
  double paceSeconds = 0.75;         ///< the least time from a landing to the next throw's first touch
  float aimToleranceDegrees = 1.0f;  ///< how far off the slider may be and still land
  int dragTolerancePixels = 10;      ///< how far off the drag may be and still land
  int beamWidth = 6;
  int proposalsPerPosition = 64;
  /// Told now and then how the search stands: a line for a progress display.
  std::function<void(const std::string&)> progress;
  /// When set, told of every throw played and what it came to, one line each.
  std::function<void(const std::string&)> trace;
};

struct Route {
  LevelSetup setup;
  std::vector<Throw> throws;
  PlayResult result;  ///< the route played once more from the start

  bool won() const { return result.outcome && result.outcome->kind == "won"; }
  std::int32_t infected() const;
  /// The route as a simulator script that checks its own outcome (a scenario of the tests).
  std::string scenario() const;
};

struct SearchReport {
  std::optional<Route> best;  ///< the fastest win found, else the route that infected the most
  std::int64_t plays = 0;     ///< worlds played
  double wallSeconds = 0;
};

SearchReport searchRoute(const LevelSetup& setup, const SearchOptions& options);

}  // namespace solver
