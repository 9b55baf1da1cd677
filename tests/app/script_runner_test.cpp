/*
 * Plays short scripts through a real GameRun on a headless platform and checks what the slider and
 * until commands do to the world. ScriptedLevel does all the work in its constructor: it builds
 * the run, listens to the world's events and plays the script to its end. A test therefore reads
 * the exit code first, and then the widgets, event names and error text that were left behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/game_run.h"
#include "app/sim/script.h"
#include "engine/core/event.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "game/state/pref_keys.h"

namespace app {
namespace {

/// A headless run of bus level 1-1 driven by `script`, kept to be looked into afterwards.
struct ScriptedLevel {
  // Members are destroyed in reverse order, so run goes before err, which it writes to, and before
  // events, which its subscriber fills. Keep run below them.
  engine::MemoryPrefStore store;
  engine::HeadlessPlatform platform;
  std::ostringstream err;
  std::vector<std::string> events;
  std::unique_ptr<GameRun> run;
  int exitCode = -1;

  explicit ScriptedLevel(const std::string& script, engine::Vec2 screenPx = {1080, 1920})
      : platform(engine::HeadlessPlatformDef{.screenSizePx = screenPx}) {
    SimOptions options;
    options.scene = "Joc";
    options.screenSizePx = screenPx;
    options.map = 1;
    options.level = 1;
    options.sets.emplace_back(game::keys::kTutorial, engine::PrefValue{std::int32_t{1}});
    std::istringstream in(script);
    run = std::make_unique<GameRun>(options, parseScript(in), true, store, platform, nullptr, err);
    // Subscribed before play(), or the events of the first frames would be missed. The handler
    // holds this, so the object must stay where it was built.
    run->session().world().events().subscribe([this](const engine::Event& e) { events.push_back(e.name); });
    exitCode = run->play();
  }
  engine::Slider& slider(const char* name) {
    // The name must belong to a widget of the loaded scene. A widget of another type makes the
    // reference cast throw std::bad_cast.
    return dynamic_cast<engine::Slider&>(*run->session().world().ui().find(name));
  }
};

// A value outside the range is not an error: 200 asked gives 60 reached, and the script still
// exits with 0.
struct SliderCase {
  const char* name;
  float asked;
  float reached;
};

class SliderCommand : public ::testing::TestWithParam<SliderCase> {};

// The aim slider spans -60..60 degrees; its right end lies on the edge of its rectangle.
TEST_P(SliderCommand, ReachesTheValueAskedWithinTheSlidersRange) {
  const SliderCase& c = GetParam();
  // Portrait, taller portrait and landscape: the value reached must not depend on where the layout
  // puts the slider.
  for (engine::Vec2 screen : {engine::Vec2{1080, 1920}, engine::Vec2{1080, 2400}, engine::Vec2{1920, 1080}}) {
    ScriptedLevel level("wait 0.2\nslider direccionCamara " + std::to_string(c.asked) + "\nwait 0.1\n", screen);
    ASSERT_EQ(level.exitCode, 0) << level.err.str();
    EXPECT_NEAR(level.slider("direccionCamara").value(), c.reached, 0.01f) << screen.x << "x" << screen.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Values, SliderCommand,
                         ::testing::Values(SliderCase{"maximum", 60, 60}, SliderCase{"minimum", -60, -60},
                                           SliderCase{"middle", 0, 0}, SliderCase{"inside", 15, 15},
                                           SliderCase{"past_the_maximum", 200, 60},
                                           SliderCase{"past_the_minimum", -200, -60}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(UntilCommand, EndsAtTheFirstOfItsAlternatives) {
  // Thrown hard to the right the virus hits the bus's wall: lost, never landed.
  ScriptedLevel level("wait 0.5\nslider direccionCamara 60\ndrag 0 900\nuntil land|lost 5\n");
  ASSERT_EQ(level.exitCode, 0) << level.err.str();
  EXPECT_THAT(level.events, ::testing::Contains("lost"));
  EXPECT_THAT(level.events, ::testing::Not(::testing::Contains("land")));
  // The run ends with the script, at the loss: the reload a second later has not come.
  EXPECT_EQ(std::count(level.events.begin(), level.events.end(), "scene"), 1);
}

TEST(UntilCommand, TimesOutWhenNoneOfItsAlternativesComes) {
  // Nothing is dragged here, so no virus flies and neither event can come within the one second
  // allowed.
  ScriptedLevel level("wait 0.2\nuntil land|lost 1\n");
  EXPECT_EQ(level.exitCode, 3);
  EXPECT_THAT(level.err.str(), ::testing::HasSubstr("until land|lost timed out"));
}

}  // namespace
}  // namespace app
