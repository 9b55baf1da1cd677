/*
 * Runs the solve command from its arguments to its exit code. parseRequest turns the arguments
 * into levels, seeds and search options, throwing app::UsageError before any search starts.
 * runSolveCommand then searches each level on each seed, one pair after another, and sends routes
 * or the difficulty table to the output stream, with progress, trace and failures going to the
 * error stream. The threads serve the worlds inside one search, so the total time grows with
 * levels times seeds times the budget.
 */
#include "tools/solver/solve_command.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/number_text.h"
#include "game/state/controlMemoria.h"
#include "tools/solver/difficulty_table.h"
#include "tools/solver/route_search.h"

namespace solver {

// The defaults quoted here are set elsewhere: budget, pace and aim tolerance in SearchOptions,
// threads and seed in parseRequest. A change there must be repeated in this text. Exit code 2 is
// not returned by runSolveCommand; a bad command line leaves it as app::UsageError.
const char* const kSolveHelp =
    "usage: germflick solve [--level M-N | --all] [OPTIONS]\n"
    "\n"
    "Search, headless, for the fastest winning route through a level that a person could play:\n"
    "throws made with the AIM slider and one drag, each at least --pace after the landing before,\n"
    "each still landing when the slider or the drag is a little off. Prints each route as a\n"
    "simulator script (germflick sim --script FILE plays it) and a line of figures; a progress\n"
    "line goes to standard error.\n"
    "\n"
    "options:\n"
    "  --level M-N            the level to solve (repeatable); --all: every level of the table\n"
    "  --seed N               the draw to solve it on (repeatable; default 1)\n"
    "  --seeds N              seeds 1 to N\n"
    "  --budget SECONDS       wall-clock time for each level and seed (default 60)\n"
    "  --threads N            worlds played side by side (default: the machine's cores)\n"
    "  --pace SECONDS         least time from a landing to the next throw (default 0.75)\n"
    "  --aim-tolerance DEG    how far off the slider may be and still land (default 1)\n"
    "  --out DIR              also write each winning route to DIR/M-N_seedS.txt\n"
    "  --report               print the difficulty table instead of the routes\n"
    "  --trace                every throw played and what it came to, on standard error\n"
    "Exit codes: 0 every level asked was won, 1 one was not, 2 a bad command line.\n";

namespace {

double decimalIn(const std::string& text, const char* option, double low, double high) {
  const std::optional<double> value = engine::parseDecimal(text);
  // The finite check matters for NaN, which compares false against both bounds and would otherwise
  // pass as in range.
  if (!value || !std::isfinite(*value) || *value < low || *value > high) {
    std::ostringstream message;
    message << option << " needs a number from " << low << " to " << high << ", not \"" << text << "\"";
    throw app::UsageError(message.str());
  }
  return *value;
}

long long wholeIn(const std::string& text, const char* option, long long low, long long high) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that does not fit, so "12x" parses as 12 with ptr
  // short of the end and is refused here. Empty text and values too large for long long are caught
  // through ec.
  if (ec != std::errc{} || ptr != end || value < low || value > high) {
    throw app::UsageError(std::string(option) + " needs a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high) + ", not \"" + text + "\"");
  }
  return value;
}

// Splits at the first dash, so "2-11" gives map 2 and level 11. A stray sign cannot slip through:
// "-1-2" leaves an empty map, and "2--1" gives level -1, below the range. The table lookup comes
// last, since a pair may be within both ranges and still not exist.
game::LevelId levelNamed(const std::string& text) {
  const auto dash = text.find('-');
  if (dash == std::string::npos) throw app::UsageError("--level needs M-N, such as 2-11, not \"" + text + "\"");
  const auto map = static_cast<std::int32_t>(wholeIn(text.substr(0, dash), "--level", 0, 3));
  const auto level = static_cast<std::int32_t>(wholeIn(text.substr(dash + 1), "--level", 1, 12));
  if (!game::controlMemoria().nivel(map, level)) throw app::UsageError("the table has no level " + text);
  return {map, level};
}

struct SolveRequest {
  std::vector<game::LevelId> levels;
  std::vector<std::uint64_t> seeds;
  SearchOptions search;
  std::optional<std::filesystem::path> outDir;
  bool report = false;
  bool trace = false;
};

SolveRequest parseRequest(app::ArgReader& args) {
  SolveRequest r;
  // hardware_concurrency may return 0 when the core count is unknown, and the search needs at
  // least one thread.
  r.search.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  bool all = false;
  while (!args.done()) {
    if (auto v = args.acceptOption("--level")) {
      r.levels.push_back(levelNamed(*v));
    } else if (args.accept("--all")) {
      all = true;
    } else if (auto v2 = args.acceptOption("--seed")) {
      // The bound is 2 to the 53rd, up to which a double holds every whole number exactly.
      r.seeds.push_back(static_cast<std::uint64_t>(wholeIn(*v2, "--seed", 0, 1LL << 53)));
    } else if (auto v3 = args.acceptOption("--seeds")) {
      // Seeds add up across options and are not deduplicated: "--seed 7 --seeds 3" searches 7, 1,
      // 2 and 3.
      for (long long s = 1, n = wholeIn(*v3, "--seeds", 1, 100); s <= n; ++s)
        r.seeds.push_back(static_cast<std::uint64_t>(s));
    } else if (auto v4 = args.acceptOption("--budget")) {
      r.search.budgetSeconds = decimalIn(*v4, "--budget", 0.1, 86400);
    } else if (auto v5 = args.acceptOption("--threads")) {
      r.search.threads = static_cast<int>(wholeIn(*v5, "--threads", 1, 1024));
    } else if (auto v6 = args.acceptOption("--pace")) {
      r.search.paceSeconds = decimalIn(*v6, "--pace", 0, 10);
    } else if (auto v7 = args.acceptOption("--aim-tolerance")) {
      r.search.aimToleranceDegrees = static_cast<float>(decimalIn(*v7, "--aim-tolerance", 0, 10));
    } else if (auto v8 = args.acceptOption("--out")) {
      if (v8->empty()) throw app::UsageError("--out needs a folder");
      r.outDir = *v8;
    } else if (args.accept("--report")) {
      r.report = true;
    } else if (args.accept("--trace")) {
      r.trace = true;
    } else {
      throw app::UsageError("unknown solve option \"" + std::string(args.peek()) + "\"");
    }
  }
  // Decided after the loop so that the order of options does not matter. --all replaces any levels
  // named with --level, while --report falls back to the whole table only when none were named.
  if (all || (r.report && r.levels.empty())) r.levels = game::controlMemoria().tableOrder();
  if (r.levels.empty()) throw app::UsageError("solve needs --level M-N or --all");
  if (r.seeds.empty()) r.seeds.push_back(1);
  return r;
}

std::string summaryLine(const Route& route, const SearchReport& report) {
  // The lookup is dereferenced unchecked, so the route's level must be in the table. levelNamed
  // has already refused typed levels that are not.
  const game::controlNivel level = *game::controlMemoria().nivel(route.setup.map, route.setup.level);
  std::ostringstream line;
  line << std::fixed << std::setprecision(2) << "# " << route.setup.idText() << " seed " << route.setup.seed << ": ";
  if (route.won()) {
    line << "won in " << route.result.outcome->seconds << " s, " << route.result.outcome->stars << " stars";
  } else {
    line << "not won, " << route.infected() << "/" << level.getsetInfectado3() << " infected";
  }
  line << " (target " << level.getsetInfectado3() << ", three stars within " << level.getsetTiempo3() << " s), "
       << route.throws.size() << " throws, " << report.plays << " plays in " << std::setprecision(1)
       << report.wallSeconds << " s\n";
  return line.str();
}

}  // namespace

int runSolveCommand(app::ArgReader& args, std::ostream& out, std::ostream& err) {
  SolveRequest request = parseRequest(args);
  // The carriage return and erase sequence redraw one terminal line in place. No newline follows,
  // so the flush is what makes the text appear at once.
  request.search.progress = [&err](const std::string& line) { err << "\r\x1b[K" << line << std::flush; };
  // The trace callback is installed here rather than in parseRequest because it needs the error
  // stream. Both callbacks hold that stream by reference and are used only during this call.
  if (request.trace) request.search.trace = [&err](const std::string& line) { err << line << "\n"; };
  // Made before the first search, so a folder that cannot be created throws before any budget is
  // spent.
  if (request.outDir) std::filesystem::create_directories(*request.outDir);

  const auto started = std::chrono::steady_clock::now();
  std::vector<SolvedLevel> solved;
  bool allWon = true;
  for (const game::LevelId& id : request.levels) {
    for (std::uint64_t seed : request.seeds) {
      const LevelSetup setup{.map = id.mapa, .level = id.nivel, .seed = seed};
      const SearchReport report = searchRoute(setup, request.search);
      // Wipes the last progress text so that whatever is printed next starts on a clean line.
      err << "\r\x1b[K";
      // With no route there is nothing to print or tabulate, so this pair counts against the exit
      // code and stays out of the difficulty table.
      if (!report.best) {
        allWon = false;
        err << setup.idText() << " seed " << seed << ": no throw landed\n";
        continue;
      }
      const Route& route = *report.best;
      // One lost pair makes the exit code 1 for the whole run, yet the remaining pairs are still
      // searched.
      allWon = allWon && route.won();
      if (!request.report) out << route.scenario() << summaryLine(route, report) << std::flush;
      // Files are written for wins only, with or without --report. Level and seed are both in the
      // name, so different pairs do not overwrite each other.
      if (request.outDir && route.won()) {
        const auto path = *request.outDir / (setup.idText() + "_seed" + std::to_string(seed) + ".txt");
        std::ofstream file(path);
        file << route.scenario();
        if (!file) err << "germflick: cannot write " << path.string() << "\n";
      }
      // Routes that did not win are kept too, so the closing count is of pairs where some route
      // was found.
      solved.push_back(SolvedLevel{route, report});
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (request.report) printDifficultyTable(solved, request.search.threads, out);
  err << "solved " << solved.size() << " of " << request.levels.size() * request.seeds.size() << " in " << std::fixed
      << std::setprecision(1) << seconds << " s\n";
  return allWon ? 0 : 1;
}

}  // namespace solver
