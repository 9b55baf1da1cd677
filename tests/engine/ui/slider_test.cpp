/*
 * Drives a slider with simulated touches, one frame per event, and checks its value, its drag
 * state and what its listeners hear. Tests get their slider from addSlider(), which lays it on a
 * fixed 800-wide track and records notifications in `heard`. The expected value is min + (max -
 * min) * (x - 100) / 800, clamped to the range and rounded when whole numbers are on.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "tests/engine/ui/ui_test_world.h"

namespace engine::testing {
namespace {

// The track runs from x = 100 to x = 900 at y 500..600.
constexpr RectPx kTrack{100, 500, 800, 100};
constexpr float kY = 550;

class SliderTest : public UiWorld {
 protected:
  Slider& addSlider(SliderDef def) {
    def.rect = kTrack;
    Slider& slider = world.createObject("Volume").add<Slider>(def);
    // Added after the slider exists, so `heard` holds later changes and not the starting value. It
    // is registered before the listeners some tests add to hide or destroy the slider.
    slider.addValueChangedListener([this](float v) { heard.push_back(v); });
    return slider;
  }
  std::vector<float> heard;
};

struct PressCase {
  const char* name;
  SliderDef def;
  float pressX;
  float expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// in place of raw bytes.
void PrintTo(const PressCase& c, std::ostream* os) {
  *os << c.name;
}

class SliderPress : public SliderTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(SliderPress, PressSetsTheValueFromX) {
  Slider& slider = addSlider(GetParam().def);
  down({GetParam().pressX, kY});
  EXPECT_FLOAT_EQ(slider.value(), GetParam().expected);
  EXPECT_TRUE(slider.dragging());
}

// With a range of 0 to 10, x 300 is a quarter of the way: (300 - 100) / 800 = 0.25, so 2.5. The
// inverted range gives 10 + (0 - 10) * 0.25 = 7.5. x 308 and 292 map to 2.6 and 2.4, either side
// of the rounding point, so they become 3 and 2.
INSTANTIATE_TEST_SUITE_P(
    Mapping, SliderPress,
    ::testing::Values(PressCase{"LeftEdgeIsMin", {.minValue = 2, .maxValue = 10, .value = 6}, 100, 2},
                      PressCase{"Middle", {.minValue = 0, .maxValue = 10, .value = 0}, 500, 5},
                      PressCase{"Quarter", {.minValue = 0, .maxValue = 10, .value = 0}, 300, 2.5f},
                      PressCase{"NegativeRange", {.minValue = -1, .maxValue = 1, .value = 0}, 700, 0.5f},
                      PressCase{"InvertedRange", {.minValue = 10, .maxValue = 0, .value = 0}, 300, 7.5f},
                      PressCase{"WholeNumbersRoundUp", {.minValue = 0, .maxValue = 10, .wholeNumbers = true}, 308, 3},
                      PressCase{
                          "WholeNumbersRoundDown", {.minValue = 0, .maxValue = 10, .wholeNumbers = true}, 292, 2}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SliderTest, DragFollowsTheFingerOutsideTheTrackAndClampsAtTheEnds) {
  Slider& slider = addSlider({.minValue = 0, .maxValue = 10, .value = 0});
  down({500, kY});
  EXPECT_FLOAT_EQ(slider.value(), 5);
  move({700, 1500});  // far above the track: still following
  EXPECT_FLOAT_EQ(slider.value(), 7.5f);
  move({2000, kY});
  EXPECT_FLOAT_EQ(slider.value(), 10) << "past the right edge is the max";
  move({-300, 0});
  EXPECT_FLOAT_EQ(slider.value(), 0) << "past the left edge is the min";
  move({900, kY});
  EXPECT_FLOAT_EQ(slider.value(), 10) << "the right edge itself is the max";
  up({300, 20});
  EXPECT_FLOAT_EQ(slider.value(), 2.5f) << "the lift point counts";
  EXPECT_FALSE(slider.dragging());
  frame({{2, TouchEventKind::Down, {800, 20}}});
  move({500, kY}, 2);
  EXPECT_FLOAT_EQ(slider.value(), 2.5f) << "a finger that went down elsewhere does not drag it";
  EXPECT_EQ(heard, (std::vector<float>{5, 7.5f, 10, 0, 10, 2.5f}));
}

TEST_F(SliderTest, ListenersHearEachChangeOnce) {
  Slider& slider = addSlider({.minValue = 0, .maxValue = 10, .value = 3, .wholeNumbers = true});
  down({308, kY});  // 2.6 -> 3: no change
  move({330, kY});  // 2.875 -> 3
  move({350, kY});  // 3.125 -> 3
  frame();          // held still
  move({400, kY});  // 3.75 -> 4
  move({405, kY});  // 3.8125 -> 4
  up({405, kY});
  // Six touch frames and an idle one give a single notification, because it follows the rounded
  // value, not the raw position.
  EXPECT_EQ(heard, std::vector<float>{4});
  EXPECT_FLOAT_EQ(slider.value(), 4);
}

TEST_F(SliderTest, SetValueClampsRoundsAndNotifiesOnChangeOnly) {
  struct Step {
    float set;
    float expected;
    bool heard;
  };
  Slider& slider = addSlider({.minValue = 0, .maxValue = 10, .value = 5});
  // The steps share one slider, so each starts from the value before it: 10 after 20 is no change,
  // and NaN leaves 7.25 in place.
  const std::vector<Step> steps{
      {20, 10, true},
      {10, 10, false},
      {-5, 0, true},
      {7.25f, 7.25f, true},
      {std::numeric_limits<float>::quiet_NaN(), 7.25f, false},
  };
  for (const Step& step : steps) {
    const std::size_t before = heard.size();
    slider.setValue(step.set);
    EXPECT_FLOAT_EQ(slider.value(), step.expected) << "set " << step.set;
    EXPECT_EQ(heard.size(), before + (step.heard ? 1 : 0)) << "set " << step.set;
  }
  // Changing the rules reapplies them to the current value and notifies: 7.25 rounds to 7, then
  // the range 0..5 clamps 7 to 5.
  slider.setWholeNumbers(true);
  EXPECT_FLOAT_EQ(slider.value(), 7);
  slider.setRange(0, 5);
  EXPECT_FLOAT_EQ(slider.value(), 5);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 1);
  const std::size_t before = heard.size();
  slider.setValueWithoutNotify(2);
  EXPECT_FLOAT_EQ(slider.value(), 2);
  EXPECT_EQ(heard.size(), before);
  EXPECT_EQ(heard, (std::vector<float>{10, 0, 7.25f, 7, 5}));
}

TEST_F(SliderTest, StartingValueIsClamped) {
  Slider& slider = addSlider({.minValue = 0, .maxValue = 1, .value = 3});
  EXPECT_FLOAT_EQ(slider.value(), 1);
  EXPECT_TRUE(heard.empty());
}

TEST_F(SliderTest, PressOutsideTheTrackDoesNotGrabIt) {
  Slider& slider = addSlider({.minValue = 0, .maxValue = 10, .value = 1});
  down({500, 700});
  move({500, kY});
  up({500, kY});
  EXPECT_FLOAT_EQ(slider.value(), 1);
  EXPECT_TRUE(heard.empty());
}

TEST_F(SliderTest, HidingTheSliderFromItsListenerEndsTheDrag) {
  Slider& slider = addSlider({.minValue = 0, .maxValue = 10, .value = 0});
  slider.addValueChangedListener([&slider](float v) {
    // The press gives 2.5 and passes; the move gives 8.75 and hides the slider during its own
    // notification.
    if (v >= 8) slider.object().setActive(false);
  });
  down({300, kY});
  move({800, kY});
  EXPECT_FLOAT_EQ(slider.value(), 8.75f);
  EXPECT_FALSE(slider.dragging());
  slider.object().setActive(true);
  // x 200 would give 1.25 if the old drag came back with the object.
  move({200, kY});
  up({200, kY});
  EXPECT_FLOAT_EQ(slider.value(), 8.75f) << "the drag ended when it was hidden";
  EXPECT_EQ(heard, (std::vector<float>{2.5f, 8.75f}));
}

TEST_F(SliderTest, DestroyedWhileDraggedIsForgotten) {
  Slider& slider = addSlider({.minValue = 0, .maxValue = 10, .value = 0});
  // Destroys the slider during the notification of the press, so `slider` must not be used after
  // down(). The move and the lift check that nothing more is heard.
  slider.addValueChangedListener([&slider](float) { slider.world().destroy(slider.object()); });
  down({300, kY});
  move({800, kY});
  up({800, kY});
  EXPECT_EQ(heard, std::vector<float>{2.5f});
  EXPECT_EQ(world.ui().find("Volume"), nullptr);
}

}  // namespace
}  // namespace engine::testing
