#include "app/sim/simulation.h"

#include <algorithm>
#include <cmath>

#include "content/scenes/joc_scene.h"
#include "engine/core/event.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "game/state/pref_keys.h"

namespace app {

namespace {

engine::EventValue toEventValue(const engine::PrefValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return std::int64_t{*i};
  return static_cast<double>(std::get<float>(value));
}

int framesFor(double seconds, double frameSeconds) {
  return std::max(0, static_cast<int>(std::lround(seconds / frameSeconds)));
}

}  // namespace

Simulation::Simulation(const SimOptions& options, engine::PrefStore& store, std::ostream& out)
    : options_(options), store_(&store), frameSeconds_(1.0 / options.fps) {
  engine::AdSettings ads{.fill = options.adFill, .seed = options.seed};
  if (options.adDelaySeconds) ads.loadDelaySeconds = *options.adDelaySeconds;
  ads_ = std::make_unique<engine::AdNetwork>(ads);
  platform_ = std::make_unique<engine::HeadlessPlatform>(
      engine::HeadlessPlatformDef{.screenSizePx = options.screenSizePx, .frameSeconds = frameSeconds_});
  world_ = std::make_unique<engine::World>(engine::WorldConfig{
      .prefs = store_, .seed = options.seed, .screenSizePx = options.screenSizePx, .ads = ads_.get()});
  world_->events().subscribe([&out](const engine::Event& e) { out << engine::toJsonLine(e) << '\n'; });

  engine::EventStream* events = &world_->events();
  const bool allKeys = options.allKeys;
  store_->setWriteObserver([events, allKeys](std::string_view key, engine::PrefValue value) {
    if (allKeys || game::keys::isSavedProgress(key)) {
      events->emit("key", {{"key", std::string(key)}, {"value", toEventValue(value)}});
    }
  });
  content::registerGameScenes(*world_);
  pump_ = std::make_unique<FramePump>(*platform_, *world_, ads_.get());
}

Simulation::~Simulation() {
  store_->setWriteObserver({});
  pump_.reset();
  world_.reset();
}

int Simulation::run(const std::vector<ScriptCommand>& script, std::ostream& err) {
  for (const auto& [key, value] : options_.sets) store_->set(key, value);
  if (options_.map) {
    store_->setInt(game::keys::kMapa, *options_.map);
    store_->setInt(game::keys::kLevel, *options_.level);
  }
  const std::string scene = options_.scene.empty() ? kFirstScene : options_.scene;
  if (!world_->hasScene(scene)) {
    err << "germflick: no scene named \"" << scene << "\"\n";
    return 2;
  }
  world_->startScene(scene);

  int code = 0;
  try {
    for (const ScriptCommand& command : script) execute(command);
    if (options_.seconds) {
      for (;;) frame();
    }
  } catch (const Stop&) {
  } catch (const UntilTimedOut& e) {
    err << "germflick: " << e.what() << "\n";
    code = 3;
  } catch (const ScriptError& e) {
    err << "germflick: " << e.what() << "\n";
    code = 2;
  }
  emitSummary();
  store_->flush();
  return code;
}

void Simulation::frame() {
  if (options_.seconds && elapsedSeconds_ + 1e-9 >= *options_.seconds) throw Stop{};
  pump_->frame();
  elapsedSeconds_ += frameSeconds_;
}

void Simulation::frames(int count) {
  for (int i = 0; i < count; ++i) frame();
}

void Simulation::touch(engine::TouchEventKind kind, engine::Vec2 positionPx) {
  platform_->pushTouch(kind, positionPx);
}

void Simulation::execute(const ScriptCommand& c) {
  const engine::Vec2 centre = options_.screenSizePx * 0.5f;
  switch (c.op) {
    case ScriptOp::Drag: {
      const int steps = std::max(1, framesFor(c.seconds, frameSeconds_));
      const engine::Vec2 delta{c.dx, c.dy};
      touch(engine::TouchEventKind::Down, centre);
      frame();
      for (int i = 1; i < steps; ++i) {
        touch(engine::TouchEventKind::Move, centre + delta * (static_cast<float>(i) / static_cast<float>(steps)));
        frame();
      }
      touch(engine::TouchEventKind::Up, centre + delta);
      frame();
      break;
    }
    case ScriptOp::Touch: {
      const engine::Vec2 at{c.x, c.y};
      switch (c.phase) {
        case engine::TouchPhase::Began: touch(engine::TouchEventKind::Down, at); break;
        case engine::TouchPhase::Moved: touch(engine::TouchEventKind::Move, at); break;
        case engine::TouchPhase::Ended: touch(engine::TouchEventKind::Up, at); break;
        case engine::TouchPhase::Cancelled: touch(engine::TouchEventKind::Cancel, at); break;
        case engine::TouchPhase::Stationary: break;
      }
      frame();
      break;
    }
    case ScriptOp::Tap:
    case ScriptOp::Slider: {
      const engine::Vec2 at = widgetPoint(c);
      touch(engine::TouchEventKind::Down, at);
      frame();
      touch(engine::TouchEventKind::Up, at);
      frame();
      break;
    }
    case ScriptOp::Wait: frames(framesFor(c.seconds, frameSeconds_)); break;
    case ScriptOp::Until: runUntil(c); break;
  }
}

engine::Vec2 Simulation::widgetPoint(const ScriptCommand& c) {
  engine::UiSystem& ui = world_->ui();
  engine::Widget* widget = ui.find(c.name);
  if (!widget) throw ScriptError(c.line, "there is no widget named \"" + c.name + "\"");
  if (!widget->shown()) throw ScriptError(c.line, "widget \"" + c.name + "\" is hidden");
  if (c.op == ScriptOp::Tap) return ui.centreOnScreen(*widget);

  auto* slider = dynamic_cast<engine::Slider*>(widget);
  if (!slider) throw ScriptError(c.line, "widget \"" + c.name + "\" is not a slider");
  const float span = slider->maxValue() - slider->minValue();
  const float along = span > 0 ? std::clamp((c.value - slider->minValue()) / span, 0.0f, 1.0f) : 0.0f;
  const engine::RectPx rect = slider->placedRect();
  return ui.referenceToScreen({rect.x + along * rect.width, rect.y + rect.height * 0.5f});
}

void Simulation::runUntil(const ScriptCommand& c) {
  bool seen = false;
  const auto id = world_->events().subscribe([&seen, &c](const engine::Event& e) { seen = seen || e.name == c.name; });
  struct Unsubscribe {
    engine::EventStream& events;
    engine::EventStream::ListenerId id;
    ~Unsubscribe() { events.unsubscribe(id); }
  } unsubscribe{world_->events(), id};
  const int limit = framesFor(c.seconds, frameSeconds_);
  for (int i = 0; i < limit && !seen; ++i) frame();
  if (!seen) {
    throw UntilTimedOut(c.line, "until " + c.name + " timed out after " + std::to_string(c.seconds) + " s");
  }
}

void Simulation::emitSummary() {
  engine::UiSystem& ui = world_->ui();
  world_->events().emit("summary", {{"scene", world_->sceneName()},
                                    {"timeScale", static_cast<double>(world_->timeScale())},
                                    {"visible", ui.shownWidgetNames()},
                                    {"texts", ui.texts()}});
}

}  // namespace app
