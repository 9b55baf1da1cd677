#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_pref_store.h"

namespace engine::testing {

/// A world with the default headless audio and haptics, recording every event it reports.
class MediaWorld : public ::testing::Test {
 protected:
  /// Runs `count` frames of `seconds` real time each.
  void frames(int count, double seconds = 0.125) {
    for (int i = 0; i < count; ++i) world.runFrame(FrameInput{.realSeconds = seconds, .touches = {}});
  }
  /// The recorded events named `name`.
  std::vector<Event> named(std::string_view name) const {
    std::vector<Event> out;
    for (const Event& e : events) {
      if (e.name == name) out.push_back(e);
    }
    return out;
  }

  MemoryPrefStore prefs;
  std::vector<Event> events;
  World world{WorldConfig{.prefs = &prefs}};
  EventStream::ListenerId recorder = world.events().subscribe([this](const Event& e) { events.push_back(e); });
};

}  // namespace engine::testing
