#pragma once
// How forgiving a route's throws are: for each throw, the share of throws near it (the slider
// or the drag a little off) that still land on the same person, after the same route so far.

#include "tools/solver/route_search.h"

namespace solver {

struct Narrowness {
  double narrowest = 0;  ///< the share of the least forgiving throw, 0 to 1
  double mean = 0;       ///< the share over all the route's throws
};

Narrowness measureNarrowness(const Route& route, int threads);

}  // namespace solver
