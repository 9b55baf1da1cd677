#include "tools/solver/route_search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <map>
#include <sstream>

#include "app/replay/record_file.h"
#include "tools/solver/aim_model.h"
#include "tools/solver/parallel.h"
#include "tools/solver/scene_view.h"

namespace solver {

namespace {

using Clock = std::chrono::steady_clock;

/// From a throw's first touch to its launch: the slider's press and lift, the drag's frames and
/// the physics tick that launches.
constexpr double kLeadSeconds = 0.36;
/// Two looks this far apart tell how fast the walking staff go.
constexpr double kLookApartSeconds = 0.25;
/// How many reached positions are kept to grow later.
constexpr std::size_t kMostOpen = 400;
/// Waits beyond the pace that are tried for moving targets and from a moving perch.
constexpr double kLongerWaits[] = {0.5, 1, 2, 3, 4.5, 6};

/// Where a route has got to: the throws so far and what they did.
struct Position {
  std::vector<Throw> throws;
  std::set<std::string> infected;  ///< PersonId texts
  std::optional<PersonId> perch;
  bool perchWalks = false;
  double seconds = 0;     ///< game time of the last landing; 0 at the start
  int preciseThrows = 0;  ///< throws that land only when aimed better than the tolerance
  std::optional<LevelOutcome> outcome;

  int count() const { return static_cast<int>(infected.size()); }
  bool won() const { return outcome && outcome->kind == "won"; }
  /// Positions with the same key are the same for what follows, but for the time.
  std::string key() const {
    std::string k = perch ? perch->text() : "start";
    for (const std::string& id : infected) k += "|" + id;
    return k;
  }
};

/// What a position looks like a while after it was reached: the scene at the launch of a throw
/// begun `wait` seconds after the landing, and a little later.
struct Look {
  double wait = 0;
  SceneView atLaunch;
  SceneView later;
};

std::vector<Look> lookAround(const LevelSetup& setup, const Position& position, const SearchOptions& options) {
  std::vector<Look> looks;
  looks.emplace_back().wait = options.paceSeconds;
  for (double more : kLongerWaits) looks.emplace_back().wait = options.paceSeconds + more;
  std::vector<std::pair<double, SceneView*>> due;
  for (Look& look : looks) {
    const double launch = position.seconds + look.wait + kLeadSeconds;
    due.emplace_back(launch, &look.atLaunch);
    due.emplace_back(launch + kLookApartSeconds, &look.later);
  }
  std::sort(due.begin(), due.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
  std::size_t next = 0;
  const double extra = due.back().first - position.seconds + 0.1;
  play(setup, position.throws, extra, [&](engine::World& world, double seconds) {
    while (next < due.size() && seconds + 1e-9 >= due[next].first) *due[next++].second = look(world, seconds);
  });
  looks.erase(std::remove_if(looks.begin(), looks.end(), [](const Look& l) { return l.later.seconds == 0; }),
              looks.end());
  return looks;
}

/// What a throw is for, in the order they are tried: someone new to infect, a walker to ride
/// (already infected), a masked passenger to hop from before the mask's countdown ends, an
/// infected passenger to hop from.
enum class Aim { NewInfection, Ride, Mask, SteppingStone };

struct Candidate {
  std::size_t from = 0;  ///< index of the position in the beam
  Throw thrown;
  Aim aim = Aim::NewInfection;
  double wait = 0;
  float miss = 0;
};

/// How many of the model's throws at one target are worth playing.
int proposalsFor(Aim aim, bool firstLook) {
  if (aim == Aim::NewInfection) return firstLook ? 8 : 3;
  return firstLook ? 2 : 1;
}

/// Throws worth playing from `position`, most promising first.
std::vector<Candidate> propose(std::size_t index, const Position& position, const std::vector<Look>& looks,
                               const SearchOptions& options) {
  std::vector<Candidate> found;
  for (const Look& look : looks) {
    const bool firstLook = look.wait == options.paceSeconds;
    for (const Target& target : look.atLaunch.targets) {
      if (position.perch && target.id == *position.perch) continue;
      // Waiting longer changes the most when the target or the perch moves; for the others it
      // lets a fan or a spray come round, so only new infections get it.
      const bool moving = target.walks || position.perchWalks;
      if (!firstLook && !moving && position.infected.contains(target.id.text())) continue;
      const bool infected = position.infected.contains(target.id.text());
      const Aim aim = target.tag == "Mascara" ? Aim::Mask
                      : !infected             ? Aim::NewInfection
                      : target.walks          ? Aim::Ride
                                              : Aim::SteppingStone;
      engine::Vec3 velocity{0, 0, 0};
      if (const Target* later = look.later.find(target.id)) {
        velocity = ((later->head.a + later->head.b) - (target.head.a + target.head.b)) * 0.5f /
                   static_cast<float>(kLookApartSeconds);
      }
      for (const AimProposal& p :
           aimAt(look.atLaunch.virus, target, velocity, look.wait, look.atLaunch.winds, proposalsFor(aim, firstLook))) {
        found.push_back(Candidate{.from = index, .thrown = p.thrown, .aim = aim, .wait = look.wait, .miss = p.miss});
      }
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const Candidate& l, const Candidate& r) {
    if (l.aim != r.aim) return l.aim < r.aim;
    if (l.wait != r.wait) return l.wait < r.wait;
    return l.miss < r.miss;
  });
  if (found.size() > static_cast<std::size_t>(options.proposalsPerPosition)) {
    found.resize(static_cast<std::size_t>(options.proposalsPerPosition));
  }
  return found;
}

/// A throw played after a position: where it got to, if it landed, and what it did.
struct Played {
  std::optional<Position> reached;
  ThrowResult last;
};

Played playCandidate(const LevelSetup& setup, const Position& from, const Throw& thrown) {
  std::vector<Throw> throws = from.throws;
  throws.push_back(thrown);
  const PlayResult result = play(setup, throws);
  if (result.throws.size() != throws.size()) return {};
  Played played{std::nullopt, result.throws.back()};
  const ThrowResult& last = played.last;
  if (last.kind != ThrowResult::Kind::Landed) return played;
  Position next = from;
  next.throws = std::move(throws);
  if (last.counted) next.infected.insert(last.on.text());
  next.perch = last.on;
  next.perchWalks = last.tag == "Azafata";
  next.seconds = last.seconds;
  next.outcome = result.outcome;
  played.reached = std::move(next);
  return played;
}

std::string traceLine(const Position& from, const Candidate& c, const ThrowResult& result) {
  static constexpr const char* kAims[] = {"new", "ride", "mask", "stone"};
  std::ostringstream line;
  line << std::fixed << std::setprecision(2) << "from " << (from.perch ? from.perch->text() : "start") << " ("
       << from.count() << " infected, " << from.seconds << " s) " << kAims[static_cast<int>(c.aim)] << ": wait "
       << c.thrown.waitSeconds << ", aim " << std::setprecision(1) << c.thrown.aimDegrees << ", drag " << c.thrown.dragX
       << " " << c.thrown.dragY << ", modelled miss " << std::setprecision(2) << c.miss << " -> ";
  switch (result.kind) {
    case ThrowResult::Kind::Landed:
      line << "landed on " << result.on.text() << (result.counted ? ", counted" : "");
      break;
    case ThrowResult::Kind::Lost: line << "lost: " << result.lossCause << " " << result.lossObject; break;
    case ThrowResult::Kind::TimedOut: line << "never came down"; break;
  }
  return line.str();
}

/// Whether `thrown`, off by the tolerances either way, still does what it did: infects someone
/// new when it did, else lands on the same person. (A person aiming at a row of heads that hits
/// the next one has still played the throw.)
bool forgiving(const LevelSetup& setup, const Position& from, const Throw& thrown, const Position& reached,
               const SearchOptions& options) {
  std::vector<Throw> nearby;
  for (float off : {-options.aimToleranceDegrees, options.aimToleranceDegrees}) {
    if (off == 0) continue;
    Throw t = thrown;
    t.aimDegrees = std::clamp(std::round((t.aimDegrees + off) * 10.0f) / 10.0f, -kAimRangeDegrees, kAimRangeDegrees);
    nearby.push_back(t);
  }
  for (int off : {-options.dragTolerancePixels, options.dragTolerancePixels}) {
    Throw t = thrown;
    t.dragY += off;
    if (off != 0) nearby.push_back(t);
  }
  const bool infects = reached.count() > from.count();
  for (const Throw& t : nearby) {
    const std::optional<Position> near = playCandidate(setup, from, t).reached;
    if (!near || !near->perch) return false;
    if (infects ? near->count() <= from.count() : !(*near->perch == *reached.perch)) return false;
  }
  return true;
}

/// Better first: wins, then the most infected; then the fewest throws that need a precise aim,
/// then the soonest.
bool better(const Position& l, const Position& r) {
  if (l.won() != r.won()) return l.won();
  if (!l.won() && l.count() != r.count()) return l.count() > r.count();
  if (l.preciseThrows != r.preciseThrows) return l.preciseThrows < r.preciseThrows;
  if (l.won()) return l.outcome->seconds < r.outcome->seconds;
  return l.seconds < r.seconds;
}

}  // namespace

std::int32_t Route::infected() const {
  std::int32_t count = 0;
  for (const ThrowResult& t : result.throws) count += t.counted ? 1 : 0;
  return count;
}

std::string Route::scenario() const {
  std::ostringstream out;
  out << app::kRecordFirstLine << "\n";
  out << "# " << setup.idText() << " on seed " << setup.seed << ": ";
  if (won()) {
    out << "won in " << std::fixed << std::setprecision(2) << result.outcome->seconds << " s with "
        << result.outcome->stars << " stars, " << throws.size() << " throws\n";
  } else {
    out << "not won; " << infected() << " infected in " << throws.size() << " throws\n";
  }
  out << "# sim: " << setup.simOptions() << "\n";
  if (won()) out << "# expect: \"ev\":\"outcome\",\"kind\":\"won\",\"stars\":" << result.outcome->stars << ",\n";
  out << scriptOf(throws);
  return out.str();
}

SearchReport searchRoute(const LevelSetup& setup, const SearchOptions& options) {
  const auto started = Clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };
  SearchReport report;
  // Positions reached and not grown yet; each round grows the best few. When they lead nowhere
  // the next best take their place, so the search backs up instead of stopping.
  std::vector<Position> open{Position{}};
  std::optional<Position> best;
  std::set<std::string> seen;

  while (!open.empty() && elapsed() < options.budgetSeconds) {
    std::stable_sort(open.begin(), open.end(), better);
    const auto take = static_cast<std::ptrdiff_t>(std::min(open.size(), static_cast<std::size_t>(options.beamWidth)));
    std::vector<Position> beam(std::make_move_iterator(open.begin()), std::make_move_iterator(open.begin() + take));
    open.erase(open.begin(), open.begin() + take);
    // Look around every position of the beam, then play every proposed throw, side by side.
    std::vector<std::vector<Look>> looks(beam.size());
    forEachParallel(beam.size(), options.threads,
                    [&](std::size_t i) { looks[i] = lookAround(setup, beam[i], options); });
    report.plays += static_cast<std::int64_t>(beam.size());
    std::vector<std::vector<Candidate>> proposed(beam.size());
    forEachParallel(beam.size(), options.threads,
                    [&](std::size_t i) { proposed[i] = propose(i, beam[i], looks[i], options); });
    std::vector<Candidate> candidates;
    for (const std::vector<Candidate>& more : proposed) candidates.insert(candidates.end(), more.begin(), more.end());
    std::vector<Played> played(candidates.size());
    forEachParallel(candidates.size(), options.threads, [&](std::size_t i) {
      played[i] = playCandidate(setup, beam[candidates[i].from], candidates[i].thrown);
    });
    std::vector<std::optional<Position>> reached(candidates.size());
    for (std::size_t i = 0; i < played.size(); ++i) reached[i] = std::move(played[i].reached);
    report.plays += static_cast<std::int64_t>(candidates.size());
    if (options.trace) {
      for (std::size_t i = 0; i < candidates.size(); ++i)
        options.trace(traceLine(beam[candidates[i].from], candidates[i], played[i].last));
    }

    // The best new positions, each kind once, that a person could also throw to.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < reached.size(); ++i) {
      if (reached[i] && !seen.contains(reached[i]->key())) order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t l, std::size_t r) { return better(*reached[l], *reached[r]); });
    std::vector<std::size_t> shortlist;
    std::set<std::string> keys;
    for (std::size_t i : order) {
      if (shortlist.size() >= static_cast<std::size_t>(options.beamWidth) * 2) break;
      if (keys.insert(reached[i]->key()).second) shortlist.push_back(i);
    }
    std::vector<char> kept(shortlist.size(), 0);
    forEachParallel(shortlist.size(), options.threads, [&](std::size_t k) {
      const Candidate& c = candidates[shortlist[k]];
      kept[k] = forgiving(setup, beam[c.from], c.thrown, *reached[shortlist[k]], options) ? 1 : 0;
    });
    report.plays += static_cast<std::int64_t>(shortlist.size()) * 4;

    // Throws that forgive a person's aim go first; precise ones (and those not tried for it) follow
    // them, counted, so that the difficulty table can show them.
    for (std::size_t k = 0; k < shortlist.size(); ++k) {
      Position& p = *reached[shortlist[k]];
      if (!kept[k]) ++p.preciseThrows;
      seen.insert(p.key());
      if (!best || better(p, *best)) best = p;
    }
    if (best && best->won()) break;  // later rounds only add throws
    // The rest, each kind once, untried for a person's aim.
    for (std::size_t i : order) {
      if (seen.contains(reached[i]->key())) continue;
      Position& p = *reached[i];
      ++p.preciseThrows;
      seen.insert(p.key());
      open.push_back(std::move(p));
    }
    for (std::size_t k = 0; k < shortlist.size(); ++k) open.push_back(std::move(*reached[shortlist[k]]));
    if (open.size() > kMostOpen) {
      std::stable_sort(open.begin(), open.end(), better);
      open.resize(kMostOpen);
    }
    if (options.progress) {
      std::ostringstream line;
      line << setup.idText() << " seed " << setup.seed << ": " << (best ? best->count() : 0) << " infected, "
           << (best ? best->throws.size() : 0) << " throws, " << report.plays << " plays, " << std::fixed
           << std::setprecision(1) << elapsed() << " s";
      options.progress(line.str());
    }
  }
  if (best) report.best = Route{setup, best->throws, play(setup, best->throws)};
  report.wallSeconds = elapsed();
  return report;
}

}  // namespace solver
