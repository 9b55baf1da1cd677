/*
 * Checks how raw finger events become at most one phase per touch in each frame. A case is a list
 * of frames run through a single TouchInput, because events that do not fit into one frame are
 * held back and show in later ones. For each frame the test feeds in the events, then compares the
 * number of touches and the state of the first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/touch_input.h"

namespace engine {
namespace {

using Kind = TouchEventKind;

struct Step {
  // May be empty: the frame is still begun, since that is when held-back events come out and an
  // ended touch disappears.
  std::vector<TouchEvent> events;
  // With 0 here, the phase and position below are fillers that are not compared.
  std::size_t count;
  TouchPhase phase;  ///< of the first touch, when count > 0
  Vec2 position;
};

struct TouchCase {
  const char* name;
  std::vector<Step> frames;
};

class TouchPhases : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchPhases, FoldRawEventsIntoOnePhaseAFrame) {
  TouchInput input;
  const TouchCase& c = GetParam();
  for (std::size_t i = 0; i < c.frames.size(); ++i) {
    const Step& step = c.frames[i];
    input.beginFrame(step.events);
    // Stops the test on a wrong count, because touch(0) is read next and may not exist.
    ASSERT_EQ(input.touchCount(), step.count) << c.name << " frame " << i;
    if (step.count == 0) continue;
    EXPECT_EQ(input.touch(0).phase, step.phase) << c.name << " frame " << i;
    EXPECT_EQ(input.touch(0).positionPx, step.position) << c.name << " frame " << i;
  }
}

// With the finger left out, all events of a case belong to finger 1, so a second Down is a new
// press of the same finger.
TouchEvent ev(Kind kind, float x, float y, std::int64_t finger = 1) {
  return TouchEvent{.fingerId = finger, .kind = kind, .positionPx = {x, y}};
}

// A touch still counts in the frame that shows its end, and is gone in the next. Moves fold into
// the last one: in "drag", moves to y 50 and 90 give one Moved at 90. In the case of a press after
// a lift, frame 1 shows Ended at (6, 6) and holds back the press at (50, 50) and its move to y 80.
// Frame 2 shows Began at the press position though a move to 90 has arrived, and frame 3 shows
// Moved at (50, 90). In the last case finger 8 becomes the first touch once finger 7 is gone.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TouchPhases,
    ::testing::Values(
        TouchCase{"drag",
                  {{{ev(Kind::Down, 10, 10)}, 1, TouchPhase::Began, {10, 10}},
                   {{}, 1, TouchPhase::Stationary, {10, 10}},
                   {{ev(Kind::Move, 10, 50), ev(Kind::Move, 10, 90)}, 1, TouchPhase::Moved, {10, 90}},
                   {{ev(Kind::Up, 10, 95)}, 1, TouchPhase::Ended, {10, 95}},
                   {{}, 0, TouchPhase::Ended, {}}}},
        TouchCase{"tap_within_one_frame_ends_on_the_next",
                  {{{ev(Kind::Down, 5, 5), ev(Kind::Up, 6, 6)}, 1, TouchPhase::Began, {5, 5}},
                   {{}, 1, TouchPhase::Ended, {6, 6}},
                   {{}, 0, TouchPhase::Ended, {}}}},
        TouchCase{"move_in_the_frame_it_began_shows_next_frame",
                  {{{ev(Kind::Down, 0, 0), ev(Kind::Move, 0, 40)}, 1, TouchPhase::Began, {0, 0}},
                   {{}, 1, TouchPhase::Moved, {0, 40}},
                   {{}, 1, TouchPhase::Stationary, {0, 40}}}},
        TouchCase{"cancelled",
                  {{{ev(Kind::Down, 1, 1)}, 1, TouchPhase::Began, {1, 1}},
                   {{ev(Kind::Cancel, 2, 2)}, 1, TouchPhase::Cancelled, {2, 2}},
                   {{}, 0, TouchPhase::Ended, {}}}},
        TouchCase{"events_for_unknown_fingers_are_ignored",
                  {{{ev(Kind::Move, 1, 1), ev(Kind::Up, 1, 1)}, 0, TouchPhase::Ended, {}}}},
        // A second press of the same finger before its first lift was seen: nothing is lost.
        TouchCase{"two_taps_in_one_frame_are_both_seen_in_turn",
                  {{{ev(Kind::Down, 5, 5), ev(Kind::Up, 5, 5), ev(Kind::Down, 50, 50), ev(Kind::Up, 50, 50)},
                    1, TouchPhase::Began, {5, 5}},
                   {{}, 1, TouchPhase::Ended, {5, 5}},
                   {{}, 1, TouchPhase::Began, {50, 50}},
                   {{}, 1, TouchPhase::Ended, {50, 50}},
                   {{}, 0, TouchPhase::Ended, {}}}},
        TouchCase{"a_tap_in_the_frame_that_shows_a_lift_waits_for_it",
                  {{{ev(Kind::Down, 5, 5), ev(Kind::Up, 5, 5)}, 1, TouchPhase::Began, {5, 5}},
                   {{ev(Kind::Down, 50, 50), ev(Kind::Up, 50, 50)}, 1, TouchPhase::Ended, {5, 5}},
                   {{}, 1, TouchPhase::Began, {50, 50}},
                   {{}, 1, TouchPhase::Ended, {50, 50}}}},
        TouchCase{"a_press_after_a_lift_in_the_same_frame_waits_with_what_follows",
                  {{{ev(Kind::Down, 5, 5)}, 1, TouchPhase::Began, {5, 5}},
                   {{ev(Kind::Up, 6, 6), ev(Kind::Down, 50, 50), ev(Kind::Move, 50, 80)}, 1, TouchPhase::Ended, {6, 6}},
                   {{ev(Kind::Move, 50, 90)}, 1, TouchPhase::Began, {50, 50}},
                   {{}, 1, TouchPhase::Moved, {50, 90}}}},
        TouchCase{"second_finger_keeps_the_first_first",
                  {{{ev(Kind::Down, 1, 1, 7)}, 1, TouchPhase::Began, {1, 1}},
                   {{ev(Kind::Down, 9, 9, 8)}, 2, TouchPhase::Stationary, {1, 1}},
                   {{ev(Kind::Up, 1, 1, 7)}, 2, TouchPhase::Ended, {1, 1}},
                   {{}, 1, TouchPhase::Stationary, {9, 9}}}}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace engine
