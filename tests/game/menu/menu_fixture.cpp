/*
 * Runs the menu scene in a test world and turns what it emits into a list of strings that tests
 * compare. start() hooks the world's events and the store's writes to note(), loads "Menu" and
 * then empties the timeline, so recording begins with the first input. tap() and runFor() advance
 * time through frame(), and whatever happens in those frames reaches note() through the two hooks.
 * The query helpers read the live widgets, so they show the state after the last frame.
 */
#include "tests/game/menu/menu_fixture.h"

#include <cstdio>

#include "content/menu/menu_scene.h"
#include "engine/core/scene_object.h"
#include "engine/media/animator.h"
#include "engine/prefs/pref_value.h"
#include "engine/ui/ui_system.h"

namespace game::testing {

namespace {

// "%g" drops trailing zeros, so 1.0 reads "1" and 0.5 reads "0.5", as the expected timelines spell
// them.
std::string volumeText(double volume) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%g", volume);
  return buffer;
}

}  // namespace

// Both hooks capture `this`, so they are removed while the members still exist. `recording_`
// covers a test that never called start() and has no listener to remove.
MenuSceneTest::~MenuSceneTest() {
  prefs.setWriteObserver({});
  if (recording_) world.events().unsubscribe(listener_);
}

void MenuSceneTest::start() {
  start([](controlMenu&) {});
}

void MenuSceneTest::start(const std::function<void(controlMenu&)>& adjust) {
  // `adjust` is captured by copy because the world keeps this builder and runs it again when
  // "Menu" is reloaded, long after the caller's argument may be gone.
  world.registerScene("Menu", [adjust](engine::World& w) {
    content::buildMenuScene(w);
    adjust(*w.findByName("controlMenu")->get<controlMenu>());
  });
  world.registerScene("Joc", [](engine::World& w) { w.createObject("stub game scene"); });
  listener_ = world.events().subscribe([this](const engine::Event& e) {
    auto field = [&e](std::string_view key) { return std::get<std::string>(*e.field(key)); };
    if (e.name == "haptic") note(field("kind"));
    if (e.name == "sound") note("sound " + field("clip") + " " + volumeText(std::get<double>(*e.field("volume"))));
    if (e.name == "log") note("log " + field("line"));
    if (e.name == "scene") note("scene " + field("name"));
  });
  recording_ = true;
  ASSERT_TRUE(world.startScene("Menu"));
  // Installed after the scene has started, so the controller's own writes at startup are not
  // recorded.
  prefs.setWriteObserver([this](std::string_view key, engine::PrefValue value) {
    note(std::string(key) + "=" + engine::formatPrefValue(value));
  });
  timeline.clear();
}

// Looked up on each call, since reloading the scene makes a new controller; do not keep the
// reference across a load.
controlMenu& MenuSceneTest::menu() {
  return *world.findByName("controlMenu")->get<controlMenu>();
}

void MenuSceneTest::note(const std::string& entry) {
  if (!stamp_) {
    timeline.add(entry);
    return;
  }
  char time[32];
  std::snprintf(time, sizeof time, "%.2f ", world.timeSeconds());
  timeline.add(time + entry);
}

void MenuSceneTest::frame(std::vector<engine::TouchEvent> touches) {
  ads.advance(kFrame);
  world.runFrame(engine::FrameInput{.realSeconds = kFrame, .touches = std::move(touches)});
}

void MenuSceneTest::frames(int count) {
  for (int i = 0; i < count; ++i) frame();
}

void MenuSceneTest::tap(std::string_view name) {
  auto* button = world.ui().find<engine::Button>(name);
  ASSERT_NE(button, nullptr) << name;
  ASSERT_TRUE(button->shown()) << name << " is hidden";
  const engine::Vec2 at = world.ui().centreOnScreen(*button);
  // Proves that a finger at this point would reach the button and not something drawn over it.
  ASSERT_EQ(world.ui().hitTest(at), button) << name << " is covered";
  frame({{.kind = engine::TouchEventKind::Down, .positionPx = at}});
  frame({{.kind = engine::TouchEventKind::Up, .positionPx = at}});
}

bool MenuSceneTest::shown(std::string_view name) {
  engine::Widget* w = world.ui().find(name);
  return w != nullptr && w->shown();
}

std::string MenuSceneTest::text(std::string_view name) {
  auto* t = world.ui().find<engine::Text>(name);
  return t ? t->text : "<none>";
}

std::string MenuSceneTest::picture(std::string_view name) {
  auto* i = world.ui().find<engine::Image>(name);
  return i ? i->picture : "<none>";
}

std::vector<std::string> MenuSceneTest::screen() {
  auto endsWith = [](const std::string& name, std::string_view end) {
    return name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
  };
  std::vector<std::string> names;
  for (std::string& name : world.ui().shownWidgetNames()) {
    if (endsWith(name, "Texto") || endsWith(name, "Titulo")) continue;
    if (name == "btnSettings" || name.starts_with("lockedHint")) continue;
    // Drops only neighbouring repeats, which is how a button and its look appear.
    if (names.empty() || names.back() != name) names.push_back(std::move(name));
  }
  return names;
}

ShownSkin shownSkin(const controlMenu& menu) {
  ShownSkin out;
  out.copy = menu.bicho().get();
  if (!out.copy) return out;
  out.lockShown = out.copy->child(0) && out.copy->child(0)->activeSelf();
  out.burstShown = out.copy->child(1) && out.copy->child(1)->activeSelf();
  if (auto* animator = out.copy->get<engine::Animator>()) out.state = std::string(animator->currentState());
  return out;
}

}  // namespace game::testing
