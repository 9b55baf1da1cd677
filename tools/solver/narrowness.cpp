/*
 * Measures how much error a route's throws forgive. Each throw gets twelve altered copies, each
 * played in a separate game after the unaltered throws before it; the games run in parallel, and
 * the shares that land on the same person are then gathered per throw.
 */
#include "tools/solver/narrowness.h"

#include <algorithm>
#include <vector>

#include "tools/solver/aim_model.h"
#include "tools/solver/parallel.h"

namespace solver {

namespace {

/// The throws near `thrown`: the slider off by up to two degrees, the drag by up to four steps.
std::vector<Throw> nearbyThrows(const Throw& thrown) {
  std::vector<Throw> nearby;
  for (float off : {-2.0f, -1.0f, -0.5f, 0.5f, 1.0f, 2.0f}) {
    Throw t = thrown;
    // Near the limit, copies can coincide: from 59.5, both +1 and +2 give 60, and both count.
    t.aimDegrees = std::clamp(thrown.aimDegrees + off, -kAimRangeDegrees, kAimRangeDegrees);
    nearby.push_back(t);
  }
  for (int off : {-40, -20, -10, 10, 20, 40}) {
    Throw t = thrown;
    t.dragY = std::max(0, thrown.dragY + off);
    nearby.push_back(t);
  }
  return nearby;
}

}  // namespace

Narrowness measureNarrowness(const Route& route, int threads) {
  struct Trial {
    std::size_t throwIndex;
    Throw thrown;
  };
  std::vector<Trial> trials;
  for (std::size_t i = 0; i < route.throws.size(); ++i) {
    for (const Throw& t : nearbyThrows(route.throws[i])) trials.push_back({i, t});
  }
  // One char per trial rather than vector<bool>, whose packed bits threads could not write side by
  // side without a race.
  std::vector<char> same(trials.size(), 0);
  forEachParallel(trials.size(), threads, [&](std::size_t k) {
    const Trial& trial = trials[k];
    std::vector<Throw> throws(route.throws.begin(),
                              route.throws.begin() + static_cast<std::ptrdiff_t>(trial.throwIndex));
    throws.push_back(trial.thrown);
    const PlayResult result = play(route.setup, throws);
    // Leaving early keeps the trial's 0, so it counts as a miss.
    if (result.throws.size() != throws.size() || trial.throwIndex >= route.result.throws.size()) return;
    const ThrowResult& got = result.throws.back();
    const ThrowResult& wanted = route.result.throws[trial.throwIndex];
    same[k] = got.kind == ThrowResult::Kind::Landed && got.on == wanted.on ? 1 : 0;
  });
  Narrowness n;
  if (route.throws.empty()) return n;
  n.narrowest = 1;
  std::size_t k = 0;
  double total = 0;
  for (std::size_t i = 0; i < route.throws.size(); ++i) {
    std::size_t landed = 0, tried = 0;
    // Trials lie in throw order, so k runs on from one throw to the next; 9 landings in 12 give
    // 0.75.
    for (; k < trials.size() && trials[k].throwIndex == i; ++k, ++tried) landed += same[k] ? 1 : 0;
    const double share = tried ? static_cast<double>(landed) / static_cast<double>(tried) : 1.0;
    n.narrowest = std::min(n.narrowest, share);
    total += share;
  }
  n.mean = total / static_cast<double>(route.throws.size());
  return n;
}

}  // namespace solver
