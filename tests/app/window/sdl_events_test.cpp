// SDL's events as the platform seam's: one touch per press whatever made it, drawable pixels
// with y up, and focus reported once per change. SDL events are made by hand: no window needed.

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/sdl/sdl_event_translator.h"

namespace engine {
namespace {

// Positions are in window points with y down, as SDL reports them. A which of 0 stands for a real
// mouse; SDL_TOUCH_MOUSEID marks the mouse events SDL makes up from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives a finger's place as a fraction of the window from 0 to 1, not in points, so the same
// spot has different numbers here and in mouseButton.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class SdlEventsTest : public ::testing::Test {
 protected:
  // A high-DPI window: 540x960 points, 1080x1920 drawable pixels.
  SdlEventsTest() { translator.setSizes({540, 960}, {1080, 1920}); }

  // Each call returns only its own events, but the calls of one test share the translator, so a
  // held button or a lost focus carries over to the next feed.
  std::vector<PlatformEvent> feed(std::initializer_list<SDL_Event> events) {
    std::vector<PlatformEvent> out;
    for (const SDL_Event& e : events) translator.translate(e, out);
    return out;
  }

  SdlEventTranslator translator;
};

TEST_F(SdlEventsTest, TheLeftButtonIsFingerZeroInPixelsWithYUp) {
  const auto out = feed({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), mouseMotion(110, 180), mouseButton(SDL_MOUSEBUTTONUP, 120, 160),
                         mouseMotion(300, 300)});
  ASSERT_EQ(out.size(), 3u) << "no moves once the button is up";
  const TouchEventKind kinds[] = {TouchEventKind::Down, TouchEventKind::Move, TouchEventKind::Up};
  // Points double to pixels and y is flipped against the drawable height: (100, 200) becomes (200,
  // 1920 - 400) = (200, 1520).
  const Vec2 at[] = {{200, 1920 - 400}, {220, 1920 - 360}, {240, 1920 - 320}};
  for (std::size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].kind, PlatformEventKind::Touch);
    EXPECT_EQ(out[i].touch.fingerId, 0);
    EXPECT_EQ(out[i].touch.kind, kinds[i]);
    EXPECT_EQ(out[i].touch.positionPx, at[i]);
  }
  EXPECT_EQ(translator.toPoints(at[0]), (Vec2{100, 200}));
}

TEST_F(SdlEventsTest, AFingerPressIsOneTouchAndItsMadeUpMouseEventsAreDropped) {
  // Each finger event is followed by a mouse event for the same spot: 0.25 * 540 = 135 and 0.75 *
  // 960 = 720. Letting both through would give six touches.
  const auto out = feed({finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f), mouseButton(SDL_MOUSEBUTTONDOWN, 135, 720, SDL_TOUCH_MOUSEID),
                         finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), mouseMotion(270, 480, SDL_TOUCH_MOUSEID),
                         finger(SDL_FINGERUP, 7, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(out.size(), 3u);
  for (const PlatformEvent& e : out) EXPECT_EQ(e.touch.fingerId, touchFingerId(7));
  EXPECT_EQ(out[0].touch.kind, TouchEventKind::Down);
  // 0.25 * 1080 = 270 across; 0.75 * 1920 = 1440 down from the top, which is 1920 - 1440 = 480 up
  // from the bottom.
  EXPECT_EQ(out[0].touch.positionPx, (Vec2{270, 480}));
  EXPECT_EQ(out[2].touch.kind, TouchEventKind::Up);
  EXPECT_NE(touchFingerId(0), 0) << "a finger never shares the mouse's id";
}

TEST_F(SdlEventsTest, OtherButtonsAndRepeatsAreIgnored) {
  // A right press holds nothing, so the motion after it has no drag to belong to. That leaves the
  // translator idle for the next line, where a second press without a release adds nothing.
  EXPECT_TRUE(feed({mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT), mouseMotion(5, 5)}).empty());
  EXPECT_EQ(feed({mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1)}).size(), 1u);
}

// The window counts as in the background while it lacks focus or is minimised. The first cause
// reports FocusLost, the second adds nothing, and FocusGained waits until both have ended.
TEST_F(SdlEventsTest, FocusIsReportedOncePerChangeAndAHeldPressIsCancelled) {
  feed({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)});
  // The Cancel has to come before FocusLost, so the held press is closed before the focus change
  // is seen.
  const auto lost = feed({window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED)});
  ASSERT_EQ(lost.size(), 2u);
  EXPECT_EQ(lost[0].touch.kind, TouchEventKind::Cancel);
  EXPECT_EQ(lost[1].kind, PlatformEventKind::FocusLost);
  EXPECT_TRUE(translator.background());
  EXPECT_TRUE(feed({window(SDL_WINDOWEVENT_FOCUS_GAINED)}).empty()) << "still minimised";
  const auto back = feed({window(SDL_WINDOWEVENT_RESTORED)});
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].kind, PlatformEventKind::FocusGained);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  const auto q = feed({quit});
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].kind, PlatformEventKind::Quit);
}

TEST_F(SdlEventsTest, AnUncoveredWindowIsExposedAndChangesNoFocus) {
  const auto exposed = feed({window(SDL_WINDOWEVENT_EXPOSED)});
  ASSERT_EQ(exposed.size(), 1u);
  EXPECT_EQ(exposed[0].kind, PlatformEventKind::Exposed);
  EXPECT_FALSE(translator.background());
  // Minimising alone is enough to go to the background. Its own events are dropped here; the
  // restore then has to give FocusGained ahead of the Exposed that follows.
  feed({window(SDL_WINDOWEVENT_MINIMIZED)});
  const auto back = feed({window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_EXPOSED)});
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].kind, PlatformEventKind::FocusGained);
  EXPECT_EQ(back[1].kind, PlatformEventKind::Exposed);
}

SDL_Event key(SDL_Keycode sym, bool repeat = false, Uint32 type = SDL_KEYDOWN) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

TEST_F(SdlEventsTest, EscapeAndThePhonesBackKeyAreOneBackPerPress) {
  const struct {
    const char* what;
    SDL_Event event;
    bool back;
  } cases[] = {
      {"Escape pressed", key(SDLK_ESCAPE), true},
      {"the back key of a phone", key(SDLK_AC_BACK), true},
      {"Escape held (a repeat)", key(SDLK_ESCAPE, true), false},
      {"Escape released", key(SDLK_ESCAPE, false, SDL_KEYUP), false},
      {"another key", key(SDLK_SPACE), false},
  };
  // The cases share one translator and no release comes between the first two presses, so each
  // fresh key-down has to count by itself.
  for (const auto& c : cases) {
    const auto out = feed({c.event});
    EXPECT_EQ(out.size(), c.back ? 1u : 0u) << c.what;
    if (c.back && !out.empty()) {
      EXPECT_EQ(out[0].kind, PlatformEventKind::Back) << c.what;
    }
  }
}

TEST(SdlEventsScriptedTest, AScriptedWindowIgnoresFocusAndKeepsItsDrag) {
  // No sizes are set here, so only the kinds of touch are checked, not their positions.
  SdlEventTranslator translator(SdlEventTranslatorDef{.reportFocus = false});
  std::vector<PlatformEvent> out;
  translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), out);
  ASSERT_EQ(out.size(), 1u);
  // translate appends, so the list is emptied to count only what the focus loss adds.
  out.clear();
  // Another window opened in the middle of the script's drag takes the focus.
  translator.translate(window(SDL_WINDOWEVENT_FOCUS_LOST), out);
  EXPECT_TRUE(out.empty()) << "no focus event and no cancelled touch";
  translator.translate(mouseMotion(20, 30), out);
  translator.translate(mouseButton(SDL_MOUSEBUTTONUP, 20, 30), out);
  ASSERT_EQ(out.size(), 2u) << "the drag goes on to its release";
  EXPECT_EQ(out[0].touch.kind, TouchEventKind::Move);
  EXPECT_EQ(out[1].touch.kind, TouchEventKind::Up);
}

}  // namespace
}  // namespace engine
