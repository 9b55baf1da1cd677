// The game in a phone's browser. The page hands over the words of its address as the command
// line (the window's options: --fresh, --scene, --map/--level, --set, --script, --events, …),
// and the run is then owned by the page's animation frame: main() starts it and returns into
// the browser's loop, which never comes back, so everything the run needs lives on the heap for
// the life of the page.

#include <emscripten.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/arg_reader.h"
#include "app/game_view.h"
#include "app/play_sound.h"
#include "app/sim/game_run.h"
#include "app/sim/script_loading.h"
#include "engine/platform/web/web_platform.h"
#include "engine/prefs/memory_pref_store.h"

namespace app {
namespace {

// clang-format off
EM_JS(void, gf_first_frame_drawn, (), {
  if (typeof window !== 'undefined' && window.gfFirstFrame) window.gfFirstFrame();
});

EM_JS(void, gf_cannot_start, (const char* why), {
  if (typeof window !== 'undefined' && window.gfCannotStart) window.gfCannotStart(UTF8ToString(why));
});

/// Says on the stream and on the page why the run did not start; returns `code`.
int refuse(const std::string& why, int code) {
  std::cerr << "germflick: " << why << "\n";
  gf_cannot_start(why.c_str());
  return code;
}
// clang-format on

/// Everything of one page's run.
struct WebRun {
  SimOptions options;
  std::unique_ptr<engine::PrefStore> store;
  std::string notice;
  std::unique_ptr<PlaySound> sound;
  std::unique_ptr<engine::WebPlatform> platform;
  std::unique_ptr<GameView> view;
  std::unique_ptr<GameRun> run;
  bool drewFirstFrame = false;
};

/// The player's own progress in the browser's storage, or a store that keeps nothing when the
/// browser refuses storage (a private window), said once.
void openStore(WebRun& web) {
  if (web.options.fresh) {
    web.store = std::make_unique<engine::MemoryPrefStore>();
    return;
  }
  auto say = [&web](std::string_view line) {
    std::cerr << "germflick: " << line << "\n";
    web.notice += web.notice.empty() ? std::string(line) : "; " + std::string(line);
  };
  web.store = web.platform->openPlayerStore(say);
  if (!web.store) {
    say("this browser keeps no saved progress here; progress lasts until the page is closed");
    web.store = std::make_unique<engine::MemoryPrefStore>();
  }
}

int start(const std::vector<std::string>& words) {
  auto* web = new WebRun;  // lives as long as the page
  bool printEvents = false;
  ArgReader args(words);
  while (!args.done()) {
    if (args.accept("--events")) {
      printEvents = true;
    } else if (!acceptSimOption(args, web->options)) {
      throw UsageError("unknown option \"" + std::string(args.peek()) + "\"");
    }
  }
  web->options.threads = false;
  checkSimOptions(web->options);
  std::istringstream noInput;
  std::vector<ScriptCommand> script = loadScript(web->options, noInput);
  const bool scripted = web->options.scriptPath.has_value() || web->options.seconds.has_value();

  web->sound = std::make_unique<PlaySound>(PlaySound::ClipMaking::OneAFrame);
  web->platform = std::make_unique<engine::WebPlatform>(engine::WebPlatformDef{
      .fixedFrameSeconds = scripted ? std::optional<double>(1.0 / web->options.fps) : std::nullopt,
      .audio = web->sound->output(),
      .extraSafeAreaPx = web->options.safeAreaPx,
      .storePrefix = "germflick/",
      .storeAsidePrefix = "germflick-corrupt/",
      .onPageHidden = [web] {
        if (web->store) web->store->flush();
      }});
  openStore(*web);
  web->view = std::make_unique<GameView>(engine::GlFlavour::Es3);
  web->run = std::make_unique<GameRun>(web->options, std::move(script), scripted, *web->store, *web->platform,
                                       printEvents ? &std::cout : nullptr, std::cerr, [web](bool mustDraw) {
                                         // A frame that draws nothing leaves the canvas's picture on the page.
                                         const bool drew = web->view->drawIfChanged(
                                             web->run->session().world(), web->platform->screenSizePx(), mustDraw);
                                         web->sound->afterFrame(web->run->session().world());
                                         if (drew && !web->drewFirstFrame) {
                                           web->drewFirstFrame = true;
                                           gf_first_frame_drawn();
                                         }
                                         return drew;
                                       });
  if (!web->notice.empty()) web->run->session().world().log(web->notice);
  return web->run->play();
}

}  // namespace
}  // namespace app

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  try {
    const int code = app::start(words);
    // A run that ends before its first frame (no scene) has nothing on the screen to show.
    return code == 0 ? 0 : app::refuse("the run ended at once (exit code " + std::to_string(code) + ")", code);
  } catch (const app::UsageError& e) {
    return app::refuse(e.what(), 2);
  } catch (const app::ScriptError& e) {
    return app::refuse(e.what(), 2);
  } catch (const std::exception& e) {
    return app::refuse(e.what(), 1);
  }
}
