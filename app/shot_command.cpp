/*
 * Plays the game without a window and turns the state it ends in into a PNG. The command's words
 * are parsed and checked first, then the script is loaded, and last the platform, the store and
 * the run are set up. One draw and one read of the pixels follow the run. Wrong usage leaves as an
 * exception for the caller, while a bad script, a platform that cannot be made and a picture that
 * cannot be written each give a line on `err` and code 2.
 */
#include "app/shot_command.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/game_view.h"
#include "app/sim/game_run.h"
#include "app/sim/script_loading.h"
#include "app/sim/session_inputs.h"
#include "app/store_opening.h"
#include "engine/platform/offscreen/offscreen_platform.h"
#include "engine/render/program_binary_folder.h"

namespace app {

const char* const kShotHelp =
    "usage: germflick shot --out FILE [OPTIONS]\n"
    "\n"
    "Run the game offscreen (no window needed), after an optional script, and write its last\n"
    "frame as a PNG picture.\n"
    "\n"
    "options:\n"
    "  --out FILE             the PNG file to write (required)\n"
    "  --size WxH             the picture in pixels (default 540x960)\n"
    "  --events               print the event stream, one JSON object a line, as sim does\n"
    "  and every option of sim: --scene, --script, --seed, --fps, --seconds, --prefs, --fresh,\n"
    "  --all-keys, --map M --level N, --set KEY=VALUE, --ad-fill, --ad-delay\n"
    "\n"
    "example: germflick shot --fresh --scene Joc --map 1 --level 1 --out bus.png\n";

int runShotCommand(ArgReader& args, std::istream& in, std::ostream& out, std::ostream& err) {
  SimOptions options;
  // Set before the parsing, so that --size can replace it.
  options.screenSizePx = {540, 960};
  std::optional<std::filesystem::path> outPath;
  bool printEvents = false;
  while (!args.done()) {
    if (auto value = args.acceptOption("--out")) {
      if (value->empty()) throw UsageError("--out needs a file path");
      outPath = *value;
    } else if (args.accept("--events")) {
      printEvents = true;
    } else if (!acceptSimOption(args, options)) {
      throw UsageError("unknown shot option \"" + std::string(args.peek()) + "\"");
    }
  }
  // The checks wait for the last word, since options may come in any order.
  checkSimOptions(options);
  readSimSettings(options);
  if (!outPath) throw UsageError("shot needs --out FILE");

  std::vector<ScriptCommand> script;
  try {
    script = loadScript(options, in);
  } catch (const ScriptError& e) {
    err << "germflick: " << e.what() << "\n";
    return 2;
  }
  return runShot(options, std::move(script), *outPath, printEvents ? &out : nullptr, err);
}

int runShot(const SimOptions& options, std::vector<ScriptCommand> script, const std::filesystem::path& outPath,
            std::ostream* events, std::ostream& err) {
  const double frameSeconds = 1.0 / options.fps;
  // A picture to look at, drawn once: worth its samples even where the GPU is a CPU.
  std::optional<engine::OffscreenPlatform> offscreen;
  try {
    // Built inside the try but kept in an optional, so that it outlives the block: the store, the
    // view and the run below need it.
    offscreen.emplace(engine::OffscreenPlatformDef{.sizePx = options.screenSizePx,
                                                   .frameSeconds = frameSeconds,
                                                   .playerStorePath = playerStorePath(),
                                                   .multisampling = engine::Multisampling::On,
                                                   .safeAreaPx = options.safeAreaPx});
  } catch (const std::runtime_error& e) {  // no GL context, or no framebuffer of that size
    err << "germflick: cannot draw offscreen: " << e.what() << "\n";
    return 2;
  }
  engine::OffscreenPlatform& platform = *offscreen;
  // The order of these locals matters: the run, made last, is destroyed first, while the platform
  // and the store it uses still stand.
  SessionStore store = openSessionStore(options, platform, err);
  engine::ProgramBinaryFolder programs(programCacheFolder());
  GameView view(platform.glFlavour(), &programs);
  // Frames during the script are not drawn: only the picture at the end is wanted.
  GameRun run(options, std::move(script), true, *store.store, platform, events, err);
  if (!store.notice.empty()) run.session().world().log(store.notice);
  const int code = run.play();
  // Without a first scene there is nothing to draw. A script that fails after the start still gets
  // its picture, and its code is returned below.
  if (!run.started()) return code;

  // Bound first, so that the draw lands in the offscreen target.
  platform.target().bind();
  view.draw(run.session().world(), platform.screenSizePx());
  if (!engine::writePng(outPath, platform.read())) {
    err << "germflick: cannot write " << outPath.string() << "\n";
    return 2;
  }
  return code;
}

}  // namespace app
