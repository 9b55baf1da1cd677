#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"

namespace engine::testing {

/// A world on a 1080x1920 screen (the reference size, so screen and reference pixels agree
/// unless a test changes the screen) with one finger to drive it frame by frame.
class UiWorld : public ::testing::Test {
 protected:
  static constexpr double kFrameSeconds = 1.0 / 64.0;

  void frame(std::vector<TouchEvent> touches = {}) {
    world.runFrame(FrameInput{.realSeconds = kFrameSeconds, .touches = std::move(touches)});
  }
  void down(Vec2 at, std::int64_t finger = 1) { frame({{finger, TouchEventKind::Down, at}}); }
  void move(Vec2 at, std::int64_t finger = 1) { frame({{finger, TouchEventKind::Move, at}}); }
  void up(Vec2 at, std::int64_t finger = 1) { frame({{finger, TouchEventKind::Up, at}}); }
  void cancel(Vec2 at, std::int64_t finger = 1) { frame({{finger, TouchEventKind::Cancel, at}}); }
  void tap(Vec2 at) {
    down(at);
    up(at);
  }

  /// A button on a new object (under `parent` when given) that counts its clicks in clicks[name].
  Button& addButton(const std::string& name, RectPx rect, SceneObject* parent = nullptr) {
    SceneObject& object = parent ? parent->createChild(name) : world.createObject(name);
    Button& button = object.add<Button>(rect);
    button.addClickListener([this, name] { ++clicks[name]; });
    return button;
  }

  /// The lines of the "log" events so far.
  std::vector<std::string> logLines() const {
    std::vector<std::string> lines;
    for (const Event& e : events) {
      if (e.name != "log") continue;
      if (const auto* line = std::get_if<std::string>(e.field("line"))) lines.push_back(*line);
    }
    return lines;
  }

  MemoryPrefStore prefs;
  std::map<std::string, int> clicks;
  std::vector<Event> events;
  World world{WorldConfig{.prefs = &prefs}};
  EventStream::ListenerId recorder = world.events().subscribe([this](const Event& e) { events.push_back(e); });
};

}  // namespace engine::testing
