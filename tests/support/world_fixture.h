#pragma once
// A small world to drive in tests: a memory store, a world that runs fixed frames, and a spy
// on its event stream.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event_stream.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_pref_store.h"

namespace engine::testing {

/// What happened, in order, as short texts.
struct Timeline {
  std::vector<std::string> entries;
  void add(std::string entry) { entries.push_back(std::move(entry)); }
  void clear() { entries.clear(); }
  /// The contact entries ("begin", "continue", "end", "solid"), leaving out creation, start and
  /// enable notices.
  std::vector<std::string> contacts() const {
    std::vector<std::string> out;
    for (const auto& e : entries) {
      if (e.starts_with("begin ") || e.starts_with("continue ") || e.starts_with("end ") || e.starts_with("solid ")) {
        out.push_back(e);
      }
    }
    return out;
  }
};

/// Collects the names (and optionally whole events) reported by a world.
class EventSpy {
 public:
  explicit EventSpy(EventStream& stream)
      : stream_(&stream), id_(stream.subscribe([this](const Event& e) { events_.push_back(e); })) {}
  EventSpy(const EventSpy&) = delete;
  EventSpy& operator=(const EventSpy&) = delete;
  ~EventSpy() { stream_->unsubscribe(id_); }

  const std::vector<Event>& events() const { return events_; }
  std::vector<Event> named(std::string_view name) const {
    std::vector<Event> out;
    for (const Event& e : events_) {
      if (e.name == name) out.push_back(e);
    }
    return out;
  }
  std::vector<std::string> logLines() const {
    std::vector<std::string> out;
    for (const Event& e : named("log")) out.push_back(std::get<std::string>(*e.field("line")));
    return out;
  }
  void clear() { events_.clear(); }

 private:
  EventStream* stream_;
  EventStream::ListenerId id_;
  std::vector<Event> events_;
};

class WorldFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  Timeline timeline;  // declared before the world, which may still write to it as it ends
  MemoryPrefStore prefs;
  World world{WorldConfig{.prefs = &prefs, .seed = 7}};
  EventSpy spy{world.events()};

  void frame(double realSeconds = kFrame, std::vector<TouchEvent> touches = {}) {
    world.runFrame(FrameInput{.realSeconds = realSeconds, .touches = std::move(touches)});
  }
  void frames(int count, double realSeconds = kFrame) {
    for (int i = 0; i < count; ++i) frame(realSeconds);
  }
  /// Runs whole frames until `seconds` of real time have passed.
  void runFor(double seconds, double realSeconds = kFrame) {
    const int count = static_cast<int>(seconds / realSeconds + 0.5);
    frames(count, realSeconds);
  }
  /// Registers a scene made by `build` and starts it.
  void startScene(std::string name, SceneBuilder build) {
    world.registerScene(name, std::move(build));
    ASSERT_TRUE(world.startScene(name));
  }
  /// The first object of the scene with that name; throws std::logic_error when there is none.
  SceneObject& objectNamed(std::string_view name) {
    if (SceneObject* found = world.findByName(name)) return *found;
    throw std::logic_error("the scene has no object named " + std::string(name));
  }
};

}  // namespace engine::testing
