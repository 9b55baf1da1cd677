/*
 * Plays a script in a real window, with drawing and sound wrapped around the run. The window,
 * view, sound and store are made first and the run last, because the run works through them and
 * must be destroyed before them. Each pass of the loop sleeps until the script's time, then lets
 * the run take one frame; when frame returns false the loop ends, and finish gives the exit code.
 */
#include "app/replay/replay_window.h"

#include <chrono>
#include <thread>

#include "app/game_view.h"
#include "app/platform_with_audio.h"
#include "app/play_sound.h"
#include "app/sim/game_run.h"
#include "app/sim/session_inputs.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/program_binary_folder.h"

namespace app {

int playInWindow(const SimOptions& options, std::vector<ScriptCommand> script, std::ostream* events,
                 std::ostream& err) {
  PlaySound sound(PlaySound::ClipMaking::OnAThread,
                  [&err](std::string_view line) { err << "germflick: " << line << "\n"; });
  // No vsync: the recording's times pace the frames.
  engine::SdlPlatform window(engine::SdlPlatformDef{.title = "Germ Flick replay",
                                                    .windowSizePt = options.screenSizePx,
                                                    .fixedFrameSeconds = 1.0 / options.fps,
                                                    .pauseInBackground = false,
                                                    .vsync = false,
                                                    .safeAreaPx = options.safeAreaPx});
  engine::ProgramBinaryFolder programs(programCacheFolder());
  GameView view(window.glFlavour(), &programs);
  PlatformWithAudio platform(window, [&sound] { return sound.output(); });
  SessionStore store = openSessionStore(options, platform, err);
  GameRun* running = nullptr;
  // The callback needs the run it is passed to, so it goes through running, which is null until
  // the constructor has returned; nothing may draw before that.
  GameRun run(options, std::move(script), true, *store.store, platform, events, err,
              [&view, &window, &running, &sound](bool mustDraw) {
                const bool drew = view.drawIfChanged(running->session().world(), window.screenSizePx(), mustDraw);
                sound.afterFrame(running->session().world());
                return drew;
              });
  running = &run;
  if (!run.start()) return 2;
  const auto begun = std::chrono::steady_clock::now();
  platform.runLoop([&run, begun] {
    const std::chrono::duration<double> due(run.scriptSeconds());
    // Measured from begun and not from the last frame, so delays do not add up: a due time already
    // past returns at once, and playback catches up.
    std::this_thread::sleep_until(begun + std::chrono::duration_cast<std::chrono::steady_clock::duration>(due));
    if (run.frame()) return true;
    run.finish();
    return false;
  });
  return run.finish();
}

}  // namespace app
