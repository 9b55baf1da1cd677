#include "app/sim/script_runner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/event.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"

namespace app {

namespace {

int framesFor(double seconds, double frameSeconds) {
  return std::max(0, static_cast<int>(std::lround(seconds / frameSeconds)));
}

}  // namespace

ScriptRunner::ScriptRunner(GameSession& session, InjectTouch inject, double frameSeconds)
    : session_(&session), inject_(std::move(inject)), frameSeconds_(frameSeconds) {}

int ScriptRunner::run(const std::vector<ScriptCommand>& script, std::ostream& err) {
  try {
    for (const ScriptCommand& command : script) execute(command);
    if (session_->options().seconds) {
      for (;;) frame();
    }
  } catch (const Stop&) {
  } catch (const UntilTimedOut& e) {
    err << "germflick: " << e.what() << "\n";
    return 3;
  } catch (const ScriptError& e) {
    err << "germflick: " << e.what() << "\n";
    return 2;
  }
  return 0;
}

void ScriptRunner::frame() {
  const auto& seconds = session_->options().seconds;
  if (seconds && elapsedSeconds_ + 1e-9 >= *seconds) throw Stop{};
  if (!session_->pump().frame()) throw Stop{};
  elapsedSeconds_ += frameSeconds_;
}

void ScriptRunner::frames(int count) {
  for (int i = 0; i < count; ++i) frame();
}

void ScriptRunner::execute(const ScriptCommand& c) {
  const engine::Vec2 centre = session_->platform().screenSizePx() * 0.5f;
  switch (c.op) {
    case ScriptOp::Drag: {
      const int steps = std::max(1, framesFor(c.seconds, frameSeconds_));
      // In layout pixels, so that a script throws the same on every screen.
      const engine::Vec2 delta = engine::Vec2{c.dx, c.dy} * session_->world().ui().layout().scale();
      inject_(engine::TouchEventKind::Down, centre);
      frame();
      for (int i = 1; i < steps; ++i) {
        inject_(engine::TouchEventKind::Move, centre + delta * (static_cast<float>(i) / static_cast<float>(steps)));
        frame();
      }
      inject_(engine::TouchEventKind::Up, centre + delta);
      frame();
      break;
    }
    case ScriptOp::Touch: {
      const engine::Vec2 at{c.x, c.y};
      switch (c.phase) {
        case engine::TouchPhase::Began: inject_(engine::TouchEventKind::Down, at); break;
        case engine::TouchPhase::Moved: inject_(engine::TouchEventKind::Move, at); break;
        case engine::TouchPhase::Ended: inject_(engine::TouchEventKind::Up, at); break;
        case engine::TouchPhase::Cancelled: inject_(engine::TouchEventKind::Cancel, at); break;
        case engine::TouchPhase::Stationary: break;
      }
      frame();
      break;
    }
    case ScriptOp::Tap:
    case ScriptOp::Slider: {
      const engine::Vec2 at = widgetPoint(c);
      inject_(engine::TouchEventKind::Down, at);
      frame();
      inject_(engine::TouchEventKind::Up, at);
      frame();
      break;
    }
    case ScriptOp::Wait: frames(framesFor(c.seconds, frameSeconds_)); break;
    case ScriptOp::Until: runUntil(c); break;
  }
}

engine::Vec2 ScriptRunner::widgetPoint(const ScriptCommand& c) {
  engine::UiSystem& ui = session_->world().ui();
  engine::Widget* widget = ui.find(c.name);
  if (!widget) throw ScriptError(c.line, "there is no widget named \"" + c.name + "\"");
  if (!widget->shown()) throw ScriptError(c.line, "widget \"" + c.name + "\" is hidden");
  if (c.op == ScriptOp::Tap) return ui.centreOnScreen(*widget);

  auto* slider = dynamic_cast<engine::Slider*>(widget);
  if (!slider) throw ScriptError(c.line, "widget \"" + c.name + "\" is not a slider");
  const float span = slider->maxValue() - slider->minValue();
  const float along = span > 0 ? std::clamp((c.value - slider->minValue()) / span, 0.0f, 1.0f) : 0.0f;
  const engine::RectPx rect = slider->placedRect();
  return ui.pointOnScreen(*slider, {rect.x + along * rect.width, rect.y + rect.height * 0.5f});
}

void ScriptRunner::runUntil(const ScriptCommand& c) {
  engine::EventStream& events = session_->world().events();
  bool seen = false;
  const auto id = events.subscribe([&seen, &c](const engine::Event& e) { seen = seen || e.name == c.name; });
  struct Unsubscribe {
    engine::EventStream& events;
    engine::EventStream::ListenerId id;
    ~Unsubscribe() { events.unsubscribe(id); }
  } unsubscribe{events, id};
  const int limit = framesFor(c.seconds, frameSeconds_);
  for (int i = 0; i < limit && !seen; ++i) frame();
  if (!seen) {
    throw UntilTimedOut(c.line, "until " + c.name + " timed out after " + std::to_string(c.seconds) + " s");
  }
}

}  // namespace app
