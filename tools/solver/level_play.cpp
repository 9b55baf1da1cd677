/*
 * Runs a list of throws through a headless game and turns the game's events into a PlayResult. The
 * throws become script text, which is parsed back into commands for a GameRun; while it steps
 * frame by frame, a recorder subscribed to the world's events fills in landings, losses and the
 * outcome. The run's exit code then settles what those events don't tell: a throw that timed out
 * or a script that failed.
 */
#include "tools/solver/level_play.h"

#include <sstream>

#include "app/sim/game_run.h"
#include "app/sim/script.h"
#include "engine/core/event.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/memory_pref_store.h"
#include "game/state/controlMemoria.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

namespace solver {

namespace {

// The stored type must match T exactly: an integer field asked for as a bool gives `otherwise`,
// just as a missing field does. Numbers go through numberOr instead.
template <class T>
T fieldOr(const engine::Event& e, std::string_view key, T otherwise) {
  const engine::EventValue* value = e.field(key);
  if (!value) return otherwise;
  if (const T* typed = std::get_if<T>(value)) return *typed;
  return otherwise;
}

// Accepts a number stored as a double or as a 64-bit integer, so a whole value such as 3 isn't
// replaced by the default.
double numberOr(const engine::Event& e, std::string_view key, double otherwise) {
  const engine::EventValue* value = e.field(key);
  if (!value) return otherwise;
  if (const auto* d = std::get_if<double>(value)) return *d;
  if (const auto* i = std::get_if<std::int64_t>(value)) return static_cast<double>(*i);
  return otherwise;
}

/// Turns the events of a play into its results.
class ResultRecorder {
 public:
  explicit ResultRecorder(PlayResult& result) : result_(&result) {}

  void operator()(const engine::Event& e) {
    if (e.name == "land" || e.name == "lost") {
      ThrowResult r;
      r.seconds = e.timeSeconds;
      if (e.name == "land") {
        r.kind = ThrowResult::Kind::Landed;
        r.counted = fieldOr<bool>(e, "counted", false);
        r.tag = fieldOr<std::string>(e, "tag", "");
        r.on = PersonId{fieldOr<std::string>(e, "person", ""), static_cast<std::int32_t>(numberOr(e, "seat", -1))};
      } else {
        r.kind = ThrowResult::Kind::Lost;
        r.lossCause = fieldOr<std::string>(e, "cause", "");
        r.lossObject = fieldOr<std::string>(e, "object", "");
      }
      result_->throws.push_back(std::move(r));
    } else if (e.name == "outcome" && !result_->outcome) {
      // The first outcome stands; later ones are ignored.
      result_->outcome =
          LevelOutcome{fieldOr<std::string>(e, "kind", ""), static_cast<std::int32_t>(numberOr(e, "stars", 0)),
                       numberOr(e, "seconds", 0), static_cast<std::int32_t>(numberOr(e, "infected", 0))};
    }
  }

 private:
  // Not owned: copies of the recorder write to the same result, which must outlive the
  // subscription.
  PlayResult* result_;
};

}  // namespace

// Mirrors the settings play() makes, the tutorial preference included; change both together, or a
// stored route no longer runs as it was played here.
std::string LevelSetup::simOptions() const {
  std::ostringstream out;
  out << "--scene " << game::scenes::kJoc << " --set " << game::keys::kTutorial << "=int:1 --map " << map << " --level "
      << level << " --seed " << seed << " --size " << static_cast<int>(screenPx.x) << "x"
      << static_cast<int>(screenPx.y);
  return out.str();
}

std::string LevelSetup::idText() const {
  return game::levelIdText(map, level);
}

std::string PersonId::text() const {
  return person + "@" + std::to_string(seat);
}

PlayResult play(const LevelSetup& setup, const std::vector<Throw>& throws, double extraSeconds,
                const FrameWatch& watch) {
  // The script goes through its text, so that a stored route plays what was played here.
  std::string text = scriptOf(throws);
  if (extraSeconds > 0) text += "wait " + std::to_string(extraSeconds) + "\n";
  std::istringstream in(text);
  std::vector<app::ScriptCommand> script = app::parseScript(in);

  app::SimOptions options;
  options.scene = game::scenes::kJoc;
  options.seed = setup.seed;
  options.screenSizePx = setup.screenPx;
  options.map = setup.map;
  options.level = setup.level;
  options.sets.emplace_back(game::keys::kTutorial, engine::PrefValue{std::int32_t{1}});
  options.threads = false;  // the advertising stand-in answers on the play's own thread

  engine::MemoryPrefStore store;
  engine::HeadlessPlatform platform(
      engine::HeadlessPlatformDef{.screenSizePx = setup.screenPx, .frameSeconds = 1.0 / options.fps});
  std::ostringstream err;
  PlayResult result;
  app::GameRun run(options, std::move(script), true, store, platform, nullptr, err);
  engine::World& world = run.session().world();
  // Subscribed before start(), so that events sent during the start are recorded too.
  world.events().subscribe(ResultRecorder(result));
  if (!run.start()) {
    result.scriptFailed = true;
    return result;
  }
  while (run.frame()) {
    if (watch) watch(world, world.timeSeconds());
  }
  // With three throws given, two recorded and code 3, a default ThrowResult, whose kind is
  // TimedOut, is added as the third, so callers that compare the sizes still find a match.
  const int code = run.finish();
  // An until that timed out is a throw that never came down; any other failure is ours.
  if (code == 3 && result.throws.size() < throws.size()) result.throws.push_back(ThrowResult{});
  result.scriptFailed = code == 2;
  return result;
}

}  // namespace solver
