// A recording's frames read back, through the script parser, as exactly the frames recorded:
// every finger with its id and position to the last bit, every time, every change of screen;
// and a minute of play stays small.

#include "app/replay/frame_recording.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/sim/script.h"

namespace app {
namespace {

struct Frame {
  std::vector<engine::TouchEvent> touches;
  std::int64_t micros = 0;
  engine::Vec2 screen{1080, 1920};
  engine::EdgeInsetsPx safe;
};

/// The frames a script of `finger`, `frames`, `screen` and `safe-area` lines gives, as the
/// script runner would hand them to the frame pump.
std::vector<Frame> framesOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<Frame> frames;
  Frame next;
  for (const ScriptCommand& c : parseScript(in)) {
    switch (c.op) {
      case ScriptOp::Finger: next.touches.push_back(c.finger); break;
      case ScriptOp::Screen: next.screen = c.screenSizePx; break;
      case ScriptOp::SafeArea: next.safe = c.safeAreaPx; break;
      case ScriptOp::Frames:
        for (const std::int64_t micros : c.frameMicroseconds) {
          next.micros = micros;
          frames.push_back(next);
          next.touches.clear();
        }
        break;
      default: ADD_FAILURE() << "a recording holds no other command (line " << c.line << ")";
    }
  }
  return frames;
}

TEST(FrameRecordingTest, ReadsBackAsTheFramesRecorded) {
  const engine::EdgeInsetsPx notched{.top = 132.5f, .bottom = 0.1f, .left = 0, .right = 0};
  std::vector<Frame> recorded;
  for (int i = 0; i < 40; ++i) {
    Frame f;
    f.micros = 16000 + (i * 977) % 1500;
    if (i == 3) f.touches.push_back({.fingerId = 0, .kind = engine::TouchEventKind::Down, .positionPx = {540, 960}});
    if (i == 4) {
      // Two fingers in one frame, at positions no short decimal holds.
      f.touches.push_back({.fingerId = 0, .kind = engine::TouchEventKind::Move, .positionPx = {540.1f, 1e-7f}});
      f.touches.push_back(
          {.fingerId = 1234567890123, .kind = engine::TouchEventKind::Down, .positionPx = {1.0f / 3, 16777215}});
    }
    if (i == 5) f.touches.push_back({.fingerId = 0, .kind = engine::TouchEventKind::Up, .positionPx = {-3.5f, 2000}});
    if (i == 6) f.touches.push_back({.fingerId = 1234567890123, .kind = engine::TouchEventKind::Cancel});
    if (i >= 20) f.screen = {1080, 2400};
    if (i >= 30) f.safe = notched;
    if (i == 35) f.micros = 0;  // back from the background
    recorded.push_back(f);
  }
  FrameRecording recording("# header\n", {1080, 1920}, {});
  for (const Frame& f : recorded) {
    if (&f == &recorded[10]) recording.note("attempt 2");
    recording.addFrame(f.touches, f.micros, f.screen, f.safe);
  }
  ASSERT_THAT(recording.text(), ::testing::StartsWith("# header\n"));
  EXPECT_THAT(recording.text(), ::testing::HasSubstr("\n# attempt 2\nframes "));

  const std::vector<Frame> replayed = framesOf(recording.text());
  ASSERT_EQ(replayed.size(), recorded.size());
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    const Frame &a = recorded[i], &b = replayed[i];
    EXPECT_EQ(b.micros, a.micros) << "frame " << i;
    EXPECT_EQ(b.screen.y, a.screen.y) << "frame " << i;
    EXPECT_EQ(b.safe.top, a.safe.top) << "frame " << i;
    EXPECT_EQ(b.safe.bottom, a.safe.bottom) << "frame " << i;
    ASSERT_EQ(b.touches.size(), a.touches.size()) << "frame " << i;
    for (std::size_t t = 0; t < a.touches.size(); ++t) {
      EXPECT_EQ(b.touches[t].fingerId, a.touches[t].fingerId) << "frame " << i;
      EXPECT_EQ(b.touches[t].kind, a.touches[t].kind) << "frame " << i;
      EXPECT_EQ(b.touches[t].positionPx.x, a.touches[t].positionPx.x) << "frame " << i;
      EXPECT_EQ(b.touches[t].positionPx.y, a.touches[t].positionPx.y) << "frame " << i;
    }
  }
  EXPECT_EQ(recording.frameCount(), 40u);
}

TEST(FrameRecordingTest, AMinuteOfPlayIsTensOfKilobytesAtMost) {
  FrameRecording recording("", {1080, 1920}, {});
  // Sixty seconds of a 60 Hz window with its jitter, a throw every three seconds: a finger
  // down, a move on each of 15 frames, up.
  for (int frame = 0; frame < 3600; ++frame) {
    std::vector<engine::TouchEvent> touches;
    const int inThrow = frame % 180;
    const auto along = static_cast<float>(inThrow);
    if (inThrow <= 16) {
      const auto kind = inThrow == 0 ? engine::TouchEventKind::Down
                                     : (inThrow == 16 ? engine::TouchEventKind::Up : engine::TouchEventKind::Move);
      touches.push_back({.fingerId = 0, .kind = kind, .positionPx = {540.5f + along, 960.25f + 43.33f * along}});
    }
    recording.addFrame(touches, 16600 + (frame * 37) % 140, {1080, 1920}, {});
  }
  EXPECT_NEAR(recording.seconds(), 60.0, 0.1);
  EXPECT_LT(recording.text().size(), 40'000u) << recording.text().substr(0, 400);
}

}  // namespace
}  // namespace app
