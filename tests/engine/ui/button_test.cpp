/*
 * Tests how buttons turn raw touch events into clicks, using a world that is stepped frame by
 * frame and a count of clicks kept per button name. Tables of cases cover gestures, ways of
 * blocking a button and overlapping widgets. The remaining tests cover listeners that hide,
 * destroy or replace what was clicked, and show that the game still receives the same touches. The
 * order of calls within a test matters, because a change made between two frames can end
 * differently from one that a frame has seen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_world.h"

namespace engine::testing {
namespace {

// Covers x from 100 to 500 and y from 100 to 300. The left and bottom edges belong to the button
// and the right edge does not, as two gesture cases below check, so (100, 100) clicks and (500,
// 200) misses.
constexpr RectPx kRect{100, 100, 400, 200};
constexpr Vec2 kInside{300, 200};
constexpr Vec2 kOutside{800, 800};

// The finger defaults to 1, so only the cases with two fingers need to name one.
TouchEvent at(TouchEventKind kind, Vec2 position, std::int64_t finger = 1) {
  return {finger, kind, position};
}
constexpr auto kDown = TouchEventKind::Down;
constexpr auto kMove = TouchEventKind::Move;
constexpr auto kUp = TouchEventKind::Up;
constexpr auto kCancel = TouchEventKind::Cancel;

struct GestureCase {
  const char* name;
  std::vector<std::vector<TouchEvent>> frames;  ///< raw events, one list per frame
  int clicks;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in a
// failure, not the raw bytes of the struct.
void PrintTo(const GestureCase& c, std::ostream* os) {
  *os << c.name;
}

class ButtonGesture : public UiWorld, public ::testing::WithParamInterface<GestureCase> {};

// Plays the case one list per frame. The empty frame at the end gives a late click the chance to
// show up in the count, and no press may be left over after it.
TEST_P(ButtonGesture, ClicksOnlyWhenPressAndReleaseAreBothInside) {
  addButton("Play", kRect);
  for (const auto& touches : GetParam().frames) frame(touches);
  frame();
  EXPECT_EQ(clicks["Play"], GetParam().clicks);
  EXPECT_EQ(world.ui().pressedWidget(), nullptr);
}

// The press belongs to the widget under the first finger when it goes down, and the place of
// release decides the click. DraggedOutAndBackIn therefore clicks, while
// PressedOutsideReleasedInside does not. In SecondFingerIsIgnored, finger 1 rests on empty space
// and still keeps finger 2 from pressing. Empty lists stand for frames in which the finger stays
// still.
INSTANTIATE_TEST_SUITE_P(
    Gestures, ButtonGesture,
    ::testing::Values(
        GestureCase{"TapInside", {{at(kDown, kInside)}, {at(kUp, kInside)}}, 1},
        GestureCase{"DownAndUpInOneFrame", {{at(kDown, kInside), at(kUp, kInside)}}, 1},
        GestureCase{"HeldThenReleasedInside", {{at(kDown, kInside)}, {}, {}, {at(kUp, kInside)}}, 1},
        GestureCase{"ReleasedOutside", {{at(kDown, kInside)}, {at(kMove, kOutside)}, {at(kUp, kOutside)}}, 0},
        GestureCase{"LiftedAfterMovingOutInOneFrame", {{at(kDown, kInside)}, {at(kUp, kOutside)}}, 0},
        GestureCase{"DraggedOutAndBackIn",
                    {{at(kDown, kInside)}, {at(kMove, kOutside)}, {at(kMove, kInside)}, {at(kUp, kInside)}},
                    1},
        GestureCase{
            "PressedOutsideReleasedInside", {{at(kDown, kOutside)}, {at(kMove, kInside)}, {at(kUp, kInside)}}, 0},
        GestureCase{"Cancelled", {{at(kDown, kInside)}, {at(kCancel, kInside)}}, 0},
        GestureCase{"BottomLeftCornerIsInside", {{at(kDown, {100, 100})}, {at(kUp, {100, 100})}}, 1},
        GestureCase{"RightEdgeIsOutside", {{at(kDown, {500, 200})}, {at(kUp, {500, 200})}}, 0},
        GestureCase{
            "SecondFingerIsIgnored", {{at(kDown, kOutside, 1)}, {at(kDown, kInside, 2)}, {at(kUp, kInside, 2)}}, 0},
        GestureCase{"FirstFingerClicksWhileASecondIsDown",
                    {{at(kDown, kInside, 1)}, {at(kDown, kOutside, 2)}, {at(kUp, kInside, 1)}},
                    1},
        GestureCase{"RepressAfterReleaseOutside",
                    {{at(kDown, kInside)}, {at(kUp, kOutside)}, {at(kDown, kInside)}, {at(kUp, kInside)}},
                    1}),
    [](const auto& test) { return std::string(test.param.name); });

class ButtonTest : public UiWorld {};

// Two states are kept apart here: pressed() is true only while the held finger is over the button,
// whereas pressedWidget() keeps naming the button after the finger slides off. That is what lets a
// finger slide back in and still click.
TEST_F(ButtonTest, PressedFollowsTheFingerInAndOut) {
  Button& button = addButton("Play", kRect);
  EXPECT_FALSE(button.pressed());
  down(kInside);
  EXPECT_TRUE(button.pressed());
  EXPECT_EQ(world.ui().pressedWidget(), &button);
  move(kOutside);
  EXPECT_FALSE(button.pressed());
  EXPECT_EQ(world.ui().pressedWidget(), &button) << "still tracking the finger";
  move(kInside);
  EXPECT_TRUE(button.pressed());
  up(kInside);
  EXPECT_FALSE(button.pressed());
  EXPECT_EQ(clicks["Play"], 1);
}

TEST_F(ButtonTest, RemovedListenerIsNotCalled) {
  Button& button = addButton("Play", kRect);
  int extra = 0;
  const ListenerId id = button.addClickListener([&extra] { ++extra; });
  EXPECT_TRUE(button.removeClickListener(id));
  // The id is used up by the first removal, so a second one reports false and changes nothing.
  EXPECT_FALSE(button.removeClickListener(id));
  tap(kInside);
  EXPECT_EQ(extra, 0);
  EXPECT_EQ(clicks["Play"], 1);
}

// --- hidden and non-interactable buttons ------------------------------------------------

struct BlockCase {
  const char* name;
  // Applied to a live button, either before a tap or in the middle of a press.
  std::function<void(Button&)> block;
  std::function<void(Button&)> unblock;  ///< empty when the block cannot be undone
  // True when the blocked button is still listed in shownWidgetNames(), even though it can no
  // longer be hit.
  bool staysShown;
};

void PrintTo(const BlockCase& c, std::ostream* os) {
  *os << c.name;
}

class BlockedButton : public UiWorld, public ::testing::WithParamInterface<BlockCase> {
 protected:
  // The button sits under a panel so that the ParentInactive case can hide it without touching the
  // button's own object.
  Button& addPanelButton() {
    SceneObject& panel = world.createObject("Panel");
    return addButton("Play", kRect, &panel);
  }
};

// The first three cases hide the button, the fourth leaves it visible but deaf to touches, and the
// last removes it for good, which is why it has no way back.
std::vector<BlockCase> blockCases() {
  return {
      {"ObjectInactive", [](Button& b) { b.object().setActive(false); }, [](Button& b) { b.object().setActive(true); },
       false},
      {"ParentInactive", [](Button& b) { b.object().parent()->setActive(false); },
       [](Button& b) { b.object().parent()->setActive(true); }, false},
      {"ComponentDisabled", [](Button& b) { b.setEnabled(false); }, [](Button& b) { b.setEnabled(true); }, false},
      {"NotInteractable", [](Button& b) { b.interactable = false; }, [](Button& b) { b.interactable = true; }, true},
      {"Destroyed", [](Button& b) { b.world().destroy(b.object()); }, {}, false},
  };
}

// A frame passes between the block and the tap, so the tap meets a world that has already seen the
// change. The hit test must find nothing in each case, including NotInteractable, where the widget
// is still shown.
TEST_P(BlockedButton, TakesNoTap) {
  Button& button = addPanelButton();
  GetParam().block(button);
  frame();
  tap(kInside);
  frame();
  EXPECT_EQ(clicks["Play"], 0);
  EXPECT_EQ(world.ui().hitTest(kInside), nullptr);
  const auto names = world.ui().shownWidgetNames();
  EXPECT_EQ(names.size(), GetParam().staysShown ? 1u : 0u);
}

TEST_P(BlockedButton, LosesAPressHeldWhenBlocked) {
  Button& button = addPanelButton();
  down(kInside);
  ASSERT_TRUE(button.pressed());
  GetParam().block(button);
  if (GetParam().unblock) {
    // This frame runs while the button is blocked and the finger is down, which is when the press
    // is lost. Without it the NotInteractable case would keep its press and click on release, as
    // UndoableBlock shows.
    move(kInside);
    GetParam().unblock(button);
  }
  up(kInside);
  frame();
  EXPECT_EQ(clicks["Play"], 0);
  EXPECT_EQ(world.ui().pressedWidget(), nullptr);
  // A destroyed button ends here, since its reference must not be read again.
  if (!GetParam().unblock) return;
  EXPECT_FALSE(button.pressed());
  tap(kInside);
  EXPECT_EQ(clicks["Play"], 1) << "a fresh tap after unblocking clicks";
}

// A suite of its own, so that its test can run on the shorter list of cases while sharing
// addPanelButton().
class UndoableBlock : public BlockedButton {};

// No frame runs between block and unblock. The three cases that hide the button lose the press on
// the spot and give 0 clicks; turning interactable off and on again goes unnoticed and gives 1.
TEST_P(UndoableBlock, LosesAPressWhenBlockedAndUnblockedBetweenFrames) {
  Button& button = addPanelButton();
  down(kInside);
  GetParam().block(button);
  GetParam().unblock(button);
  up(kInside);
  const bool hidden = !GetParam().staysShown;
  EXPECT_EQ(clicks["Play"], hidden ? 0 : 1) << "hiding drops the press; a flag toggled back does not";
}

std::vector<BlockCase> undoableBlockCases() {
  std::vector<BlockCase> cases = blockCases();
  // Calling an empty std::function throws std::bad_function_call, so cases without an unblock must
  // not reach UndoableBlock.
  std::erase_if(cases, [](const BlockCase& c) { return !c.unblock; });
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockedButton, ::testing::ValuesIn(blockCases()),
                         [](const auto& test) { return std::string(test.param.name); });
INSTANTIATE_TEST_SUITE_P(Blocks, UndoableBlock, ::testing::ValuesIn(undoableBlockCases()),
                         [](const auto& test) { return std::string(test.param.name); });

// --- overlapping widgets ------------------------------------------------------------------

struct OverlapCase {
  const char* name;
  // Runs after both buttons exist and before the tap, so objects it creates come later than either
  // button.
  std::function<void(World&, Button& back, Button& front)> arrange;
  const char* clicked;  ///< "" when neither button clicks
};

void PrintTo(const OverlapCase& c, std::ostream* os) {
  *os << c.name;
}

class OverlappingButtons : public UiWorld, public ::testing::WithParamInterface<OverlapCase> {};

// Back covers x 100 to 500 and y 100 to 300, Front covers x 200 to 600 and y 150 to 350. The tap
// at (300, 200) lies in both, so only the stacking order and the ability to catch touches decide
// who clicks.
TEST_P(OverlappingButtons, TopmostCatcherWins) {
  Button& back = addButton("Back", kRect);
  Button& front = addButton("Front", RectPx{200, 150, 400, 200});
  GetParam().arrange(world, back, front);
  tap(kInside);
  const std::string clicked = GetParam().clicked;
  EXPECT_EQ(clicks["Back"], clicked == "Back" ? 1 : 0);
  EXPECT_EQ(clicks["Front"], clicked == "Front" ? 1 : 0);
}

// Later objects lie above earlier ones and children above their parent. In the last case Back
// moves under a panel created after Front, which lifts it above Front. Widgets that do not catch
// touches are skipped, and the search goes on below them.
INSTANTIATE_TEST_SUITE_P(
    Overlaps, OverlappingButtons,
    ::testing::Values(
        OverlapCase{"LaterObjectWins", [](World&, Button&, Button&) {}, "Front"},
        OverlapCase{"NonInteractableFrontLetsTapThrough", [](World&, Button&, Button& f) { f.interactable = false; },
                    "Back"},
        OverlapCase{"HiddenFrontLetsTapThrough", [](World&, Button&, Button& f) { f.object().setActive(false); },
                    "Back"},
        OverlapCase{"PlainImageOnTopDoesNotBlock",
                    [](World& w, Button&, Button&) {
                      // It covers the whole canvas, but raycastTarget keeps its default, so the
                      // touch passes through to Front.
                      w.createObject("Glow").add<Image>(ImageDef{.rect = {0, 0, 1080, 1920}});
                    },
                    "Front"},
        OverlapCase{
            "TextOnTopDoesNotBlock",
            [](World& w, Button&, Button&) { w.createObject("Label").add<Text>(TextDef{.rect = kRect, .text = "hi"}); },
            "Front"},
        OverlapCase{"RaycastImageOnTopBlocks",
                    [](World& w, Button&, Button&) {
                      // With raycastTarget set, the image takes the touch although it has no click
                      // of its own, so neither button clicks.
                      w.createObject("Backdrop").add<Image>(ImageDef{.rect = {0, 0, 1080, 1920}}).raycastTarget = true;
                    },
                    ""},
        OverlapCase{"ChildOfBackIsAboveIt",
                    [](World&, Button& b, Button& f) { f.object().setParent(&b.object(), false); }, "Front"},
        OverlapCase{"BackMovedUnderALaterPanelIsOnTop",
                    [](World& w, Button& b, Button&) { b.object().setParent(&w.createObject("Overlay")); }, "Back"}),
    [](const auto& test) { return std::string(test.param.name); });

// --- listeners that change the scene -----------------------------------------------------

class ClickCallbacks : public UiWorld {};

// Hiding the panel from inside a click must not cut short the listeners still waiting. The second
// tap finds nothing shown, so the count stays at 1.
TEST_F(ClickCallbacks, ListenerHidingItsOwnPanelLetsTheOthersRunAndEndsThePress) {
  SceneObject& panel = world.createObject("Dialog");
  Button& ok = addButton("Ok", kRect, &panel);
  int later = 0;
  ok.addClickListener([&panel] { panel.setActive(false); });
  ok.addClickListener([&later] { ++later; });
  tap(kInside);
  EXPECT_EQ(clicks["Ok"], 1);
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(world.ui().shownWidgetNames().empty());
  tap(kInside);
  EXPECT_EQ(clicks["Ok"], 1);
}

// Both buttons share one rectangle and Top is the later one. Its listener destroys it in the
// middle of the click, yet the next listener still runs, and the second tap falls through to
// Below.
TEST_F(ClickCallbacks, ListenerDestroyingItsButtonLeavesTheButtonBelowReachable) {
  addButton("Below", kRect);
  Button& top = addButton("Top", kRect);
  int after = 0;
  top.addClickListener([&top] { top.world().destroy(top.object()); });
  top.addClickListener([&after] { ++after; });
  tap(kInside);
  EXPECT_EQ(clicks["Top"], 1);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(world.ui().find("Top"), nullptr);
  tap(kInside);
  EXPECT_EQ(clicks["Below"], 1);
}

// The press must not hold on to the destroyed button: moving out, back in and releasing over its
// old place gives no click.
TEST_F(ClickCallbacks, ButtonDestroyedWhileHeldIsForgotten) {
  Button& doomed = addButton("Doomed", kRect);
  down(kInside);
  world.destroy(doomed.object());
  move(kOutside);
  move(kInside);
  up(kInside);
  EXPECT_EQ(clicks["Doomed"], 0);
  EXPECT_EQ(world.ui().pressedWidget(), nullptr);
}

// startScene() builds the menu before it returns, so Start can be found at once. The listener then
// asks for another scene during its own click. Both buttons use the same rectangle, so the second
// tap at the same point shows that Pause has taken over and Start is gone.
TEST_F(ClickCallbacks, ListenerLoadingASceneReplacesTheButtons) {
  world.registerScene("menu", [this](World&) { addButton("Start", kRect); });
  world.registerScene("level", [this](World&) { addButton("Pause", kRect); });
  ASSERT_TRUE(world.startScene("menu"));
  world.ui().find<Button>("Start")->addClickListener([this] { world.loadScene("level"); });
  tap(kInside);
  EXPECT_EQ(world.sceneName(), "level");
  EXPECT_EQ(world.ui().shownWidgetNames(), std::vector<std::string>{"Pause"});
  tap(kInside);
  EXPECT_EQ(clicks["Start"], 1);
  EXPECT_EQ(clicks["Pause"], 1);
}

// An exception from one listener stops neither the frame nor the listeners after it. It leaves
// exactly one log line, holding both the button's name and the exception's text.
TEST_F(ClickCallbacks, ThrowingListenerIsLoggedAndTheRestStillRun) {
  Button& button = addButton("Shop", kRect);
  int second = 0;
  button.addClickListener([] { throw std::runtime_error("no stock"); });
  button.addClickListener([&second] { ++second; });
  tap(kInside);
  EXPECT_EQ(clicks["Shop"], 1);
  EXPECT_EQ(second, 1);
  const auto lines = logLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Shop"), std::string::npos);
  EXPECT_NE(lines[0].find("no stock"), std::string::npos);
}

TEST_F(ClickCallbacks, ListenerRemovingItselfRunsOnce) {
  Button& button = addButton("Once", kRect);
  int calls = 0;
  // Declared before the listener and captured by reference, because the id is known only after
  // addClickListener() returns; the listener reads it later, at the click.
  ListenerId id = 0;
  id = button.addClickListener([&] {
    ++calls;
    button.removeClickListener(id);
  });
  tap(kInside);
  tap(kInside);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(clicks["Once"], 2);
}

// --- the game still sees the touch ---------------------------------------------------------

class TouchRecorder : public Behaviour {
 public:
  // One entry for each frame with a touch, so a press and a release on separate frames give two.
  std::vector<Touch> seen;

 protected:
  void onFrame() override {
    const TouchInput& input = world().input();
    if (input.touchCount() > 0) seen.push_back(input.touch(0));
  }
};

// A button does not use up the touch: the game sees Began on the press frame and Ended on the
// release frame.
TEST_F(ButtonTest, TouchOnAButtonIsStillATouchForTheGame) {
  Button& button = addButton("Play", kRect);
  TouchRecorder& game = world.createObject("Game").add<TouchRecorder>();
  std::vector<TouchPhase> phaseInListener;
  // The click runs while the releasing touch is still in the input, so the listener reads phase
  // Ended. A failed ASSERT inside it leaves only the lambda, not the test.
  button.addClickListener([this, &phaseInListener] {
    ASSERT_EQ(world.input().touchCount(), 1u);
    phaseInListener.push_back(world.input().touch(0).phase);
  });
  down(kInside);
  ASSERT_EQ(game.seen.size(), 1u);
  EXPECT_EQ(game.seen[0].phase, TouchPhase::Began);
  EXPECT_EQ(game.seen[0].positionPx, kInside);
  up(kInside);
  ASSERT_EQ(game.seen.size(), 2u);
  EXPECT_EQ(game.seen[1].phase, TouchPhase::Ended);
  EXPECT_EQ(phaseInListener, std::vector<TouchPhase>{TouchPhase::Ended});
}

}  // namespace
}  // namespace engine::testing
