// germflick-clip-frames: draws frames of the tutorial and tip clips as PNG pictures, each the
// size of the surface the game shows it on, so a clip can be looked at moment by moment without
// playing the game to it. Needs an EGL context (as `germflick shot`).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/clips/clip_cards.h"
#include "content/fonts/ui_font.h"
#include "content/menu/tip_clips.h"
#include "content/pictures/game_pictures.h"
#include "content/scenes/joc_scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/video_player.h"
#include "engine/platform/offscreen/offscreen_platform.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/pixel_image.h"
#include "engine/ui/raw_image.h"

namespace {

// The step in which frameAt moves a clip forward.
constexpr double kFrameSeconds = 1.0 / 60.0;

// Prints the help and returns the exit code that goes with the stream: 0 when help was asked for
// on stdout, 2 after a wrong call on stderr.
int usage(std::FILE* to) {
  std::fputs(
      "usage: germflick-clip-frames OUT_DIR [--clip NAME] [--frames N] [--scale S]\n"
      "Writes N frames (default 8) of every tutorial and tip clip, or of clip NAME, evenly spread\n"
      "over its length, as OUT_DIR/<clip>_<milliseconds>.png. Each picture has the proportions of\n"
      "the surface the clip plays on (a tutorial clip: 1080x1080, a tip clip: 960x540), times S\n"
      "(default 0.5).\n",
      to);
  return to == stdout ? 0 : 2;
}

// A clip with the full size of its surface in pixels, before --scale is applied.
struct ClipOnSurface {
  engine::VideoClip clip;
  engine::Vec2 surfacePx;
};

std::vector<ClipOnSurface> everyClip() {
  std::vector<ClipOnSurface> all;
  for (const engine::VideoClip& c : content::tutorialClips()) all.push_back({c, content::kTutorialClipSize});
  for (const engine::VideoClip& c : content::tipClips()) all.push_back({c, content::kTipClipSize});
  return all;
}

/// Plays `clip` from its start on a full-screen surface and draws it after `seconds`.
engine::PixelImage frameAt(const engine::VideoClip& clip, double seconds, engine::OffscreenPlatform& platform,
                           engine::GlRenderer& renderer) {
  // Each picture gets its own store and world, so nothing carries over from the picture before.
  // The price is that each one replays the clip from its start.
  engine::MemoryPrefStore prefs;
  engine::World world{engine::WorldConfig{.prefs = &prefs, .screenSizePx = platform.screenSizePx()}};
  engine::SceneObject& object = world.createObject("clip");
  auto& player = object.add<engine::VideoPlayer>();
  auto& surface = object.add<engine::RawImage>(engine::RectPx{0, 0, 1080, 1920}, engine::Colour{1, 1, 1, 1});
  surface.anchor = engine::Anchor::Fill;
  surface.setSource(&player);
  player.setClip(&clip);
  // Rounded to the nearest whole step: 0.51 s is 30.6 steps and becomes 31, so a picture is at
  // most half a step, 1/120 s, away from the time asked for.
  const auto steps = static_cast<long>(seconds / kFrameSeconds + 0.5);
  for (long i = 0; i < steps; ++i) world.runFrame(engine::FrameInput{.realSeconds = kFrameSeconds});
  // The platform is shared by all frames of a clip, so the picture has to be read back before the
  // next call draws over it.
  platform.target().bind();
  renderer.draw(world, platform.screenSizePx());
  return platform.read();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return usage(stderr);
  if (args[0] == "--help" || args[0] == "-h") return usage(stdout);
  const std::filesystem::path outDir{std::string(args[0])};
  std::string only;
  int frames = 8;
  float scale = 0.5f;
  // Options come as name and value pairs after the folder, so i moves by two and a name without a
  // value ends in the usage text.
  for (std::size_t i = 1; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return usage(stderr);
    const std::string value{args[i + 1]};
    if (args[i] == "--clip") {
      only = value;
    } else if (args[i] == "--frames") {
      // Text that is not a number gives 0 here, which the range check below turns away.
      frames = std::atoi(value.c_str());
    } else if (args[i] == "--scale") {
      scale = std::strtof(value.c_str(), nullptr);
    } else {
      return usage(stderr);
    }
  }
  // The scale test is written as a negated range so that NaN, which strtof accepts, fails it too.
  if (frames < 1 || frames > 200 || !(scale > 0.05f && scale <= 4)) return usage(stderr);

  // A folder that is already there is not an error, so a second run writes into the same place.
  std::error_code error;
  std::filesystem::create_directories(outDir, error);
  if (error) {
    std::fprintf(stderr, "germflick-clip-frames: cannot make %s: %s\n", outDir.c_str(), error.message().c_str());
    return 1;
  }
  // Made once and declared outside the loop, since each clip's renderer is built on the font and
  // given pointers to the two libraries.
  const engine::FontAtlas font = content::uiFont();
  const engine::PictureLibrary pictures = content::gamePictures();
  const engine::ClipLibrary clips = content::clipCards();
  int written = 0;
  for (const ClipOnSurface& entry : everyClip()) {
    if (!only.empty() && entry.clip.name != only) continue;
    // One platform for each clip, because the size depends on its surface: 1080x1080 at scale 0.5
    // makes a target of 540x540.
    engine::OffscreenPlatform platform(engine::OffscreenPlatformDef{
        .sizePx = entry.surfacePx * scale, .multisampling = engine::Multisampling::On, .report = nullptr});
    // The background is opaque magenta, so places the clip leaves uncovered stand out in the
    // picture.
    engine::GlRenderer renderer(font, engine::GlRendererDef{.flavour = platform.glFlavour(),
                                                            .pictures = &pictures,
                                                            .clips = &clips,
                                                            .looks = content::uiLooks(),
                                                            .clearColour = {1, 0, 1, 1}});
    for (int f = 0; f < frames; ++f) {
      // The middle of each of `frames` equal slices, so neither the very start nor the very end is
      // drawn. Eight frames of a 4 s clip fall at 0.25, 0.75 and so on up to 3.75 s.
      const double seconds = entry.clip.lengthSeconds * (f + 0.5) / frames;
      char name[64];
      // Padded to five digits so that the files of a clip sort by time: 0.25 s gives _00250.png.
      std::snprintf(name, sizeof name, "_%05d.png", static_cast<int>(seconds * 1000 + 0.5));
      const std::filesystem::path file = outDir / (entry.clip.name + name);
      if (!engine::writePng(file, frameAt(entry.clip, seconds, platform, renderer))) {
        std::fprintf(stderr, "germflick-clip-frames: cannot write %s\n", file.c_str());
        return 1;
      }
      ++written;
    }
  }
  // At least one frame is asked for and a failed write has already returned, so zero means that no
  // clip passed the name filter.
  if (written == 0) {
    std::fprintf(stderr, "germflick-clip-frames: no clip called %s\n", only.c_str());
    return 2;
  }
  std::printf("%d frames written to %s\n", written, outDir.c_str());
  return 0;
}
