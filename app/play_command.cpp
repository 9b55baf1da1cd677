/*
 * Sets up and runs the game in a window. The options and the script are read first, then the
 * store, the sound, the window and the renderer are opened, and a GameRun ties them together and
 * plays. The objects hold references to one another, so their order of declaration is also the
 * order of their lifetimes: each is destroyed before what it uses. A run without a script or a
 * time limit is also recorded, and the recording is written once play ends.
 */
#include "app/play_command.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "app/game_view.h"
#include "app/platform_with_audio.h"
#include "app/play_sound.h"
#include "app/replay/session_recorder.h"
#include "app/sim/game_run.h"
#include "app/sim/script_loading.h"
#include "app/sim/session_inputs.h"
#include "app/store_opening.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/program_binary_folder.h"

namespace app {

const char* const kPlayHelp =
    "usage: germflick [OPTIONS]\n"
    "\n"
    "Play in a window: drag up to throw the virus, the slider at the bottom turns the aim.\n"
    "The mouse works as a finger. Every session without a script is recorded to the data\n"
    "folder's replays/ (the last 5 are kept): see germflick replay --help.\n"
    "\n"
    "options:\n"
    "  --size WxH             the window in points (default 540x960); it can be resized\n"
    "  --script FILE          play a script in the window (for demos and tests); with a script\n"
    "                         or --seconds the window runs at the fixed frame step of --fps\n"
    "                         and closes at the end\n"
    "  --events               print the event stream, one JSON object a line, as sim does\n"
    "  and every option of sim: --scene, --seed, --fps, --seconds, --prefs, --fresh, --all-keys,\n"
    "  --map M --level N, --set KEY=VALUE, --ad-fill, --ad-delay (see germflick sim --help)\n";

int runPlayCommand(ArgReader& args, std::istream& in, std::ostream& out, std::ostream& err) {
  SimOptions options;
  // Set before the options are parsed, so it is only a default that --size can replace.
  options.screenSizePx = {540, 960};
  bool printEvents = false;
  while (!args.done()) {
    if (args.accept("--events")) {
      printEvents = true;
    } else if (!acceptSimOption(args, options)) {
      throw UsageError("unknown option \"" + std::string(args.peek()) + "\"");
    }
  }
  checkSimOptions(options);
  readSimSettings(options);

  std::vector<ScriptCommand> script;
  try {
    // Loaded before any thread or window is started, so a bad script ends the run with code 2 and
    // nothing to undo.
    script = loadScript(options, in);
  } catch (const ScriptError& e) {
    err << "germflick: " << e.what() << "\n";
    return 2;
  }
  // A script or --seconds makes a replayable run: fixed frame steps, no pause on focus loss.
  const bool scripted = options.scriptPath.has_value() || options.seconds.has_value();
  // At --fps 50 a step is 0.02 s; the window uses it only for a scripted run, otherwise real time
  // counts.
  const double frameSeconds = 1.0 / options.fps;

  // What the first frame does not need opens on threads of its own while the window opens: the
  // store, the sound device and the sound's clips. Each is joined where it is first needed.
  StoreOpening storeOpening(options, playerStorePath());
  PlaySound sound(PlaySound::ClipMaking::OnAThread,
                  [&err](std::string_view line) { err << "germflick: " << line << "\n"; });
  engine::SdlPlatform window(
      engine::SdlPlatformDef{.windowSizePt = options.screenSizePx,
                             .fixedFrameSeconds = scripted ? std::optional<double>(frameSeconds) : std::nullopt,
                             .pauseInBackground = !scripted,
                             .safeAreaPx = options.safeAreaPx,
                             .playerStorePath = playerStorePath()});
  engine::ProgramBinaryFolder programs(programCacheFolder());
  // The view needs the window's GL context for its whole life, and keeps using programs. Both are
  // declared above it and so outlive it.
  GameView view(window.glFlavour(), &programs);
  // Asked on the first call of audio(), which waits there if the sound device is still opening.
  PlatformWithAudio platform(window, [&sound] { return sound.output(); });
  // Joins the opening of the store, which the run needs from its construction on.
  SessionStore store = storeOpening.take(err);
  // The callback below needs the run that is being constructed with it, so it goes through this
  // pointer. It is null until the constructor has returned, and the callback must not be called
  // before then.
  GameRun* running = nullptr;
  GameRun run(options, std::move(script), scripted, *store.store, platform, printEvents ? &out : nullptr, err,
              [&view, &platform, &running, &sound](bool mustDraw) {
                const bool drew = view.drawIfChanged(running->session().world(), platform.screenSizePx(), mustDraw);
                // Called even when nothing was drawn: clips still have to be handed over and the
                // listener has to follow the camera.
                sound.afterFrame(running->session().world());
                return drew;
              });
  running = &run;
  // The notice waits until here because there is no world to log it to before the run exists.
  if (!store.notice.empty()) run.session().world().log(store.notice);
  std::optional<SessionRecorder> recorder;
  if (!scripted) {
    // The replays lie beside the player's own store, whatever --prefs says. An empty store path
    // has an empty parent, which means no recording but still a game.
    const std::filesystem::path dataFolder = playerStorePath().parent_path();
    if (dataFolder.empty()) {
      err << "germflick: no data folder (neither XDG_DATA_HOME nor HOME is set): the session is not recorded\n";
    } else {
      recorder.emplace(run.session(), ReplayFolder(dataFolder / "replays"), err);
    }
  }
  const int code = run.play();
  // Written after play() has returned normally; an exception from it skips this line.
  if (recorder) recorder->write();
  return code;
}

}  // namespace app
