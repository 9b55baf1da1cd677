#pragma once
// The designer's view of the table: for every level and draw solved, the best the solver did
// and how narrow its throws were.

#include <ostream>
#include <vector>

#include "tools/solver/route_search.h"

namespace solver {

struct SolvedLevel {
  Route route;
  SearchReport search;
};

/// One row a level and seed, aligned for a terminal (and readable as Markdown).
void printDifficultyTable(const std::vector<SolvedLevel>& solved, int threads, std::ostream& out);

}  // namespace solver
