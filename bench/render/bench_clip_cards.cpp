// What a playing tutorial or tip clip costs a frame on the CPU: drawing the card of the clip's
// moment and painting it into the 2D layer, as the renderer does for a RawImage showing a video.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/clips/clip_cards.h"
#include "content/fonts/ui_font.h"
#include "engine/render/canvas_2d.h"
#include "engine/render/widget_painter.h"

namespace {

struct ClipOnScreen {
  const char* name;
  double lengthSeconds;
  engine::RectPx surfacePx;  ///< where a 1080x1920 screen shows it
};

const ClipOnScreen kClips[] = {
    {"tutorialArrastrar", 4, {0, 600, 1080, 1080}},
    {"tutorialDireccion", 4, {0, 600, 1080, 1080}},
    {"tipsViento", 8, {60, 880, 960, 540}},
    {"tipsAzafata", 10, {60, 880, 960, 540}},
};

void BM_PaintClipFrame(benchmark::State& state) {
  const ClipOnScreen& clip = kClips[state.range(0)];
  const engine::FontAtlas font = content::uiFont();
  const engine::ClipLibrary clips = content::clipCards();
  const engine::WidgetPainter painter(font, nullptr, &clips);
  const engine::ClipPainter& card = *clips.find(clip.name);
  engine::Canvas2D canvas;
  double t = 0;
  for (auto _ : state) {
    canvas.clear();
    painter.paintPicture(card(t, clip.lengthSeconds), clip.surfacePx, {1, 1, 1, 1}, canvas);
    benchmark::DoNotOptimize(canvas.vertices().data());
    t += 1.0 / 60;
    if (t > clip.lengthSeconds) t = 0;
  }
  state.SetLabel(clip.name);
  state.counters["vertices"] = static_cast<double>(canvas.vertices().size());
}
BENCHMARK(BM_PaintClipFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
