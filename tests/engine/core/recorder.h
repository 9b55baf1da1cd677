/*
 * Turns the calls a behaviour receives into lines of text, so that a test can compare the order of
 * events across several objects. The label comes last in each line: one labelled "victim" writes
 * "disable victim", and on meeting an object named "wall" it writes "begin wall victim".
 */
#pragma once
// A behaviour that writes what happens to it into a shared timeline.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "tests/support/world_fixture.h"

namespace engine::testing {

class Recorder : public Behaviour {
 public:
  Recorder(Timeline& timeline, std::string label) : timeline_(&timeline), label_(std::move(label)) {}

  // Read at each call, so a test can silence the repeating physics and frame lines midway.
  bool recordTicks = true;
  bool recordContinues = true;

 protected:
  void onCreate() override { add("create"); }
  void onStart() override { add("start"); }
  void onEnable() override { add("enable"); }
  void onDisable() override { add("disable"); }
  void onPhysics() override {
    if (recordTicks) add("physics");
  }
  void onFrame() override {
    if (recordTicks) add("frame");
  }
  void onTriggerBegin(SceneObject& other) override { add("begin " + other.name()); }
  void onTriggerContinue(SceneObject& other) override {
    if (recordContinues) add("continue " + other.name());
  }
  void onTriggerEnd(SceneObject& other) override { add("end " + other.name()); }
  void onSolidBegin(SceneObject& other) override { add("solid " + other.name()); }

  void add(const std::string& what) { timeline_->add(what + " " + label_); }

 private:
  // Not owned: the timeline must outlive this behaviour.
  Timeline* timeline_;
  std::string label_;
};

}  // namespace engine::testing
