/*
 * Carries the sim command from its words to an exit code. runSimCommand() reads the options, the
 * environment and the script, then hands them to runHeadless(), which sets up the platform, the
 * store and the run in that order, each built on the ones before.
 */
#include "app/sim/sim_command.h"

#include "app/sim/game_run.h"
#include "app/sim/script_loading.h"
#include "app/sim/session_inputs.h"
#include "app/store_opening.h"
#include "engine/platform/headless/headless_platform.h"

namespace app {

int runSimCommand(ArgReader& args, std::istream& in, std::ostream& out, std::ostream& err) {
  SimOptions options = parseSimOptions(args);
  readSimSettings(options);

  std::vector<ScriptCommand> script;
  try {
    // The whole script is parsed before any store is opened, so a bad line ends the command
    // without touching the player's progress.
    script = loadScript(options, in);
  } catch (const ScriptError& e) {
    err << "germflick: " << e.what() << "\n";
    return 2;
  }
  return runHeadless(options, std::move(script), out, err);
}

int runHeadless(const SimOptions& options, std::vector<ScriptCommand> script, std::ostream& out, std::ostream& err) {
  // The parsed --fps is at least 1, so the division holds; 50 gives frames of 0.02 s.
  engine::HeadlessPlatform platform(engine::HeadlessPlatformDef{.screenSizePx = options.screenSizePx,
                                                                .frameSeconds = 1.0 / options.fps,
                                                                .playerStorePath = playerStorePath(),
                                                                .safeAreaPx = options.safeAreaPx});
  SessionStore store = openSessionStore(options, platform, err);
  // The run is given the store and platform by reference, so both are declared before it and
  // destroyed after it.
  GameRun run(options, std::move(script), true, *store.store, platform, &out, err);
  if (!store.notice.empty()) run.session().world().log(store.notice);
  return run.play();
}

}  // namespace app
