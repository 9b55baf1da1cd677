/*
 * Turns a list of script commands into touches and frames, one frame per step(). step() hands the
 * command at next_ to advance(), which either runs a frame or finishes without one, and then the
 * loop goes straight on to the next command. frameOfCommand_ is the position inside the current
 * command. Endings travel as exceptions out of frame() and advance() to step(), which turns them
 * into an exit code through finish(). An until command keeps an event subscription between steps,
 * so every ending has to drop it while the session is still alive.
 */
#include "app/sim/script_runner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/event.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"

namespace app {

namespace {

// Rounds to the nearest frame instead of cutting off, because a quotient such as 0.3 / 0.1 comes
// out just below 3. Half a second at 60 frames per second gives 30; a negative time gives 0.
int framesFor(double seconds, double frameSeconds) {
  return std::max(0, static_cast<int>(std::lround(seconds / frameSeconds)));
}

}  // namespace

ScriptRunner::ScriptRunner(GameSession& session, InjectTouch inject, double frameSeconds,
                           std::vector<ScriptCommand> script, std::ostream& err)
    : session_(&session),
      inject_(std::move(inject)),
      frameSeconds_(frameSeconds),
      script_(std::move(script)),
      err_(&err) {}

// The until listener captures this, so it must leave the event stream before the runner goes. The
// session therefore has to outlive the runner.
ScriptRunner::~ScriptRunner() {
  unsubscribe();
}

int ScriptRunner::run() {
  while (step()) {
  }
  return exitCode_;
}

bool ScriptRunner::step() {
  if (over_) return false;
  try {
    // Commands that need no frame are carried out back to back until one runs a frame, so a screen
    // change or queued finger already holds for that frame.
    for (;;) {
      if (next_ >= script_.size()) {
        // With --seconds the run goes on past the last command, without new input, until frame()
        // throws Stop.
        if (!session_->options().seconds) return finish(0);
        frame();
        return true;
      }
      if (advance(script_[next_])) return true;
    }
  } catch (const Stop&) {
    return finish(0);
  } catch (const UntilTimedOut& e) {
    *err_ << "germflick: " << e.what() << "\n";
    return finish(3);
  } catch (const ScriptError& e) {
    *err_ << "germflick: " << e.what() << "\n";
    return finish(2);
  }
}

bool ScriptRunner::finish(int code) {
  unsubscribe();
  over_ = true;
  exitCode_ = code;
  return false;
}

void ScriptRunner::nextCommand() {
  ++next_;
  frameOfCommand_ = 0;
}

void ScriptRunner::frame(std::optional<std::int64_t> realMicroseconds) {
  const auto& seconds = session_->options().seconds;
  // Checked before the frame runs. The small margin absorbs the rounding error of adding up frame
  // lengths: sixty times 1/60 may land just under 1 and would otherwise cost one frame too many.
  if (seconds && elapsedSeconds_ + 1e-9 >= *seconds) throw Stop{};
  FramePump& pump = session_->pump();
  if (!(realMicroseconds ? pump.replayFrame(*realMicroseconds) : pump.frame())) throw Stop{};
  // Reached only when the pump ran the frame, so the one on which the player quits is not counted.
  elapsedSeconds_ += realMicroseconds ? static_cast<double>(*realMicroseconds) / 1e6 : frameSeconds_;
}

bool ScriptRunner::advance(const ScriptCommand& c) {
  const engine::Vec2 centre = session_->pump().screenSizePx() * 0.5f;
  const int at = frameOfCommand_;
  switch (c.op) {
    case ScriptOp::Drag: {
      // Down, moves over the drag's frames, then up: steps + 1 frames.
      const int steps = std::max(1, framesFor(c.seconds, frameSeconds_));
      // In layout pixels, so that a script throws the same on every screen.
      const engine::Vec2 delta = engine::Vec2{c.dx, c.dy} * session_->world().ui().layout().scale();
      // A drag of 0.1 s at 60 frames per second has 6 steps: down on frame 0, moves to 1/6 up to
      // 5/6 of the way on frames 1 to 5, up at the full distance on frame 6. A drag of 0 s still
      // gets one step, so down and up fall on separate frames.
      if (at == 0) {
        inject_(engine::TouchEventKind::Down, centre);
      } else if (at < steps) {
        inject_(engine::TouchEventKind::Move, centre + delta * (static_cast<float>(at) / static_cast<float>(steps)));
      } else {
        inject_(engine::TouchEventKind::Up, centre + delta);
      }
      frame();
      // The up goes out on frame number steps, so the counter has to pass that number, not just
      // reach it.
      if (++frameOfCommand_ > steps) nextCommand();
      return true;
    }
    case ScriptOp::Touch: {
      const engine::Vec2 point{c.x, c.y};
      switch (c.phase) {
        case engine::TouchPhase::Began: inject_(engine::TouchEventKind::Down, point); break;
        case engine::TouchPhase::Moved: inject_(engine::TouchEventKind::Move, point); break;
        case engine::TouchPhase::Ended: inject_(engine::TouchEventKind::Up, point); break;
        case engine::TouchPhase::Cancelled: inject_(engine::TouchEventKind::Cancel, point); break;
        // Sends no event, yet the command still takes its frame below.
        case engine::TouchPhase::Stationary: break;
      }
      frame();
      nextCommand();
      return true;
    }
    case ScriptOp::Tap:
    case ScriptOp::Slider:
      // The widget is looked up only for the down. The release point is kept from then, so the up
      // does not depend on what the press did to the widget.
      if (at == 0) {
        const WidgetPress press = widgetPress(c);
        releasePoint_ = press.release;
        inject_(engine::TouchEventKind::Down, press.down);
        frame();
        frameOfCommand_ = 1;
      } else {
        inject_(engine::TouchEventKind::Up, releasePoint_);
        frame();
        nextCommand();
      }
      return true;
    case ScriptOp::Wait: {
      const int frames = framesFor(c.seconds, frameSeconds_);
      // Only a wait that rounds to no frames ends here; a longer one moves on together with its
      // last frame.
      if (at >= frames) {
        nextCommand();
        return false;
      }
      frame();
      if (++frameOfCommand_ >= frames) nextCommand();
      return true;
    }
    case ScriptOp::Until: {
      // Subscribes on the first visit only, so an event sent before the command began does not
      // count. The listener owns a copy of the names, and a match stays set whatever events follow
      // it.
      if (at == 0 && !until_) {
        untilSeen_ = false;
        until_ = session_->world().events().subscribe([this, names = c.names](const engine::Event& e) {
          untilSeen_ = untilSeen_ || std::find(names.begin(), names.end(), e.name) != names.end();
        });
      }
      // Tested before the timeout, so an event in the last allowed frame still counts. With 1 s at
      // 60 frames per second, 60 frames run and the next visit either passes or throws. A timeout
      // of 0 throws without running a frame.
      if (untilSeen_) {
        unsubscribe();
        nextCommand();
        return false;
      }
      if (at >= framesFor(c.seconds, frameSeconds_)) {
        throw UntilTimedOut(c.line, "until " + c.name + " timed out after " + std::to_string(c.seconds) + " s");
      }
      frame();
      ++frameOfCommand_;
      return true;
    }
    case ScriptOp::Finger:
      session_->pump().queueTouch(c.finger);
      nextCommand();
      return false;
    case ScriptOp::Frames: {
      const auto index = static_cast<std::size_t>(at);
      // Only an empty list gets here, as the command otherwise ends together with its last frame.
      if (index >= c.frameMicroseconds.size()) {
        nextCommand();
        return false;
      }
      frame(c.frameMicroseconds[index]);
      if (index + 1 >= c.frameMicroseconds.size()) {
        nextCommand();
      } else {
        ++frameOfCommand_;
      }
      return true;
    }
    case ScriptOp::Screen:
      session_->pump().setScreenSizePx(c.screenSizePx);
      nextCommand();
      return false;
    case ScriptOp::SafeArea:
      session_->pump().setSafeAreaPx(c.safeAreaPx);
      nextCommand();
      return false;
  }
  return false;
}

// Does nothing without a subscription, so finish() and the destructor can both call it.
void ScriptRunner::unsubscribe() {
  if (!until_) return;
  session_->world().events().unsubscribe(*until_);
  until_.reset();
}

// Finds the widget as it is now and throws a ScriptError with the command's line when it cannot be
// used, which ends the run with code 2.
ScriptRunner::WidgetPress ScriptRunner::widgetPress(const ScriptCommand& c) {
  engine::UiSystem& ui = session_->world().ui();
  engine::Widget* widget = ui.find(c.name);
  if (!widget) throw ScriptError(c.line, "there is no widget named \"" + c.name + "\"");
  if (!widget->shown()) throw ScriptError(c.line, "widget \"" + c.name + "\" is hidden");
  if (c.op == ScriptOp::Tap) {
    const engine::Vec2 centre = ui.centreOnScreen(*widget);
    return {centre, centre};
  }

  auto* slider = dynamic_cast<engine::Slider*>(widget);
  if (!slider) throw ScriptError(c.line, "widget \"" + c.name + "\" is not a slider");
  const float span = slider->maxValue() - slider->minValue();
  // The share of the track to the left of the value: 2.5 on a range of 0 to 10 gives 0.25. Values
  // out of range go to the nearer end, and a range without width uses the left end instead of
  // dividing by zero.
  const float along = span > 0 ? std::clamp((c.value - slider->minValue()) / span, 0.0f, 1.0f) : 0.0f;
  const engine::RectPx rect = slider->placedRect();
  const float y = rect.y + rect.height * 0.5f;
  const float x = rect.x + along * rect.width;
  // The track's right end is just outside its rectangle: the finger goes down on the last
  // point inside and is lifted on the end, so the maximum is reached as a real drag reaches it.
  const float inside = std::min(x, rect.x + rect.width - std::min(0.5f, rect.width * 0.5f));
  // On a track 200 wide that starts at x 100, the maximum goes down at 299.5 and lifts at 300. On
  // a track narrower than one pixel the step back is half its width, so the point stays inside.
  return {ui.pointOnScreen(*slider, {inside, y}), ui.pointOnScreen(*slider, {x, y})};
}

}  // namespace app
