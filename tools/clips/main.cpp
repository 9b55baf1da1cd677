// germflick-clips: makes every sound clip of the game, writes each as a WAVE file into a folder
// and prints one line of figures per clip, so a clip's shape can be checked without listening.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "content/sounds/game_clips.h"
#include "engine/audio/clip_stats.h"
#include "engine/audio/wav_file.h"

namespace {

// The stream also picks the exit code: 0 for help on stdout, 2 for a wrong call on stderr.
int usage(std::FILE* to) {
  std::fputs(
      "usage: germflick-clips [OUT_DIR]\n"
      "Writes every sound clip of the game as OUT_DIR/<name>.wav (default: clips) and prints its\n"
      "figures: length, peak, RMS, the loudest 20 ms, mean, end samples, loop seam, centroid.\n",
      to);
  return to == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path outDir = "clips";
  // One argument at most: it is either a request for help or the folder.
  if (argc > 2) return usage(stderr);
  if (argc == 2) {
    const std::string_view arg = argv[1];
    if (arg == "--help" || arg == "-h") return usage(stdout);
    outDir = arg;
  }
  std::error_code error;
  std::filesystem::create_directories(outDir, error);
  if (error) {
    std::fprintf(stderr, "germflick-clips: cannot make %s: %s\n", outDir.c_str(), error.message().c_str());
    return 1;
  }

  // The column widths repeat those of the row format below, so the two have to be changed
  // together.
  std::printf("%-16s %-7s %7s %6s %6s %7s %8s %8s %8s %8s %9s %8s\n", "clip", "use", "seconds", "peak", "rms",
              "loudest", "mean", "first", "last", "seam", "centroid", "make_ms");
  double totalMs = 0;
  for (const content::GameClip& recipe : content::gameClips()) {
    // Only make() is timed; measuring and writing happen after the clock has been read.
    // steady_clock does not jump when the system time is set.
    const auto start = std::chrono::steady_clock::now();
    const engine::SoundClip clip = recipe.make();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    totalMs += ms;
    const engine::ClipStats s = engine::measureClip(clip);
    const std::filesystem::path file = outDir / (std::string(recipe.name) + ".wav");
    // The first failed write ends the run, and the files written before it stay in the folder.
    if (!engine::writeWav(clip, file)) {
      std::fprintf(stderr, "germflick-clips: cannot write %s\n", file.c_str());
      return 1;
    }
    // %s needs a terminated C string, so the name goes through a std::string, a temporary that
    // lives until printf has returned.
    std::printf("%-16s %-7s %7.3f %6.3f %6.3f %7.3f %8.5f %8.5f %8.5f %8.5f %9.0f %8.1f\n",
                std::string(recipe.name).c_str(), recipe.use == content::ClipUse::Loop ? "loop" : "oneshot",
                s.durationSeconds, s.peak, s.rms, s.loudestRms, s.mean, s.firstSample, s.lastSample, s.seamStep,
                s.spectralCentroidHz, ms);
  }
  // The total is the sum of the make_ms column, without the time spent on measuring and writing.
  std::printf("all clips made in %.1f ms, written to %s\n", totalMs, outDir.c_str());
  return 0;
}
