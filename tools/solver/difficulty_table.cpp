/*
 * Prints one Markdown table row per solved route, joining the level's own targets, the route's
 * recorded play and a fresh narrowness measurement that replays its throws with small errors.
 */
#include "tools/solver/difficulty_table.h"

#include <iomanip>

#include "game/state/controlMemoria.h"
#include "tools/solver/narrowness.h"

namespace solver {

void printDifficultyTable(const std::vector<SolvedLevel>& solved, int threads, std::ostream& out) {
  out << "| level | seed | target | 3-star s | infected | seconds | stars | throws | narrowest | mean | plays |\n"
      << "|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (const SolvedLevel& s : solved) {
    const Route& r = s.route;
    const game::controlNivel level = *game::controlMemoria().nivel(r.setup.map, r.setup.level);
    // Plays twelve more games per throw of the route, so a row takes time of its own; these games
    // are not in the plays column.
    const Narrowness n = measureNarrowness(r, threads);
    out << std::fixed << "| " << r.setup.idText() << " | " << r.setup.seed << " | " << level.getsetInfectado3() << " | "
        << level.getsetTiempo3() << " | " << r.infected() << " | ";
    if (r.won()) {
      out << std::setprecision(2) << r.result.outcome->seconds << " | " << r.result.outcome->stars;
    } else {
      out << "- | 0";
    }
    // Shares print as whole percents: 7 of 12 gives 58 %.
    out << " | " << r.throws.size() << " | " << std::setprecision(0) << n.narrowest * 100 << " % | " << n.mean * 100
        << " % | " << s.search.plays << " |\n";
  }
}

}  // namespace solver
