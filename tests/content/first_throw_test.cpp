// Every level of the table opens with a throw that reaches someone: from the virus's start, a
// throw of an aiming grid (slider turn x force x sideways value) comes down on a passenger, or
// on a walker caught at some moment of its patrol, before it touches the vehicle's body or
// leaves its bounds. Each level is the game scene as a player gets it (the real builder and
// templates); the throws are flown by the controller's rule, and the one found is then played
// through the scene, slider and drag, to a landing, which keeps that rule honest.
//
// The grid is aimed rather than swept: for each person, nearest first, the turns within a few
// degrees of the bearing to them (for a walker, to points along the patrol), every force the
// drag can give and a few sideways values; for a walker also the moment of the launch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "content/people/people.h"
#include "content/scenes/joc_scene.h"
#include "content/virus/virus_rig.h"
#include "engine/core/event_stream.h"
#include "engine/physics/aabb.h"
#include "engine/physics/aabb_tree.h"
#include "engine/physics/overlap.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "game/actors/controlMover.h"
#include "game/state/controlMemoria.h"
#include "game/state/pref_keys.h"
#include "game/state/tags.h"
#include "tests/content/content_test_support.h"
#include "tests/support/world_fixture.h"

namespace content::testing {
namespace {

using engine::SceneObject;
using engine::Vec3;

// The controller's flight: per physics step the upward speed drops by kFallPerStep (and a wind
// zone pushes sideways by kWindPerStep), then the rig moves by its speeds times the step, along
// its own axes.
constexpr float kStepSeconds = 0.02f;
constexpr float kSpeedPerForce = 7.5f;
constexpr float kSidewaysPerUnit = 3.3f;
constexpr float kFallPerStep = 2.85f;
constexpr float kWindPerStep = 16;
constexpr int kMaxSteps = 300;
constexpr float kSliderRangeDegrees = 60;
/// Walkers shuttle at this speed between their two ends, turning on the spot at each.
constexpr float kWalkUnitsPerSecond = 30;
/// Pixels of drag per unit of force (upward) and of sideways value (leftward).
constexpr float kPixelsPerUnit = 100;

constexpr int kYawSpread = 3;
constexpr float kSides[] = {0, -3, 3, -6, 6, -10, 10};
constexpr float kPatrolSampleUnits = 8;
constexpr double kLaunchSampleSeconds = 0.1;

struct Throw {
  float yawDegrees = 0;
  float force = 0;
  float side = 0;
  double launchSeconds = 0;  ///< game time of the launch; matters only when a walker is met
};

std::string describe(const Throw& t) {
  return "turn " + std::to_string(t.yawDegrees) + ", force " + std::to_string(t.force) + ", sideways " +
         std::to_string(t.side) + ", at " + std::to_string(t.launchSeconds) + " s";
}

/// One collider of the level, in world space, and the person it belongs to.
struct Part {
  engine::Shape shape;
  std::string tag;
  const SceneObject* person = nullptr;  ///< root of the passenger or walker
};

struct Walker {
  const SceneObject* root = nullptr;
  float startX = 0;
  float endX = 0;
  std::vector<Part> parts;  ///< where they are at the start

  double legSeconds() const { return std::fabs(endX - startX) / kWalkUnitsPerSecond; }
  /// Out to the end, a turn, back, a turn, and again.
  float xAt(double seconds) const {
    const double leg = legSeconds();
    const double t = std::fmod(seconds, 2 * leg + 2 * kTurnSeconds);
    const auto along = [this](double share) { return static_cast<float>(startX + (endX - startX) * share); };
    if (t < leg) return along(t / leg);
    if (t < leg + kTurnSeconds) return endX;
    if (t < 2 * leg + kTurnSeconds) return along(1 - (t - leg - kTurnSeconds) / leg);
    return startX;
  }
};

engine::Shape shiftedAlongX(engine::Shape shape, float dx) {
  std::visit(
      [dx](auto& s) {
        if constexpr (std::is_same_v<std::decay_t<decltype(s)>, engine::Capsule>) {
          s.a.x += dx;
          s.b.x += dx;
        } else {
          s.center.x += dx;
        }
      },
      shape);
  return shape;
}

/// A wind flag as the virus's two colliders set and clear it: each collider's contact begin
/// sets it, each one's end clears it, ends before begins within a step. So it stays on from the
/// outer trigger's entry until the inner body leaves the zone.
struct Wind {
  struct Touch {
    bool trigger = false;
    bool solid = false;
    void add(bool solidToo) {
      trigger = true;
      solid = solid || solidToo;
    }
  };
  Touch last;
  bool blowing = false;

  void step(const Touch& now) {
    if ((last.trigger && !now.trigger) || (last.solid && !now.solid)) blowing = false;
    if ((!last.trigger && now.trigger) || (!last.solid && now.solid)) blowing = true;
    last = now;
  }
};

bool isPersonTag(std::string_view tag) {
  return tag == game::tags::kPargela || tag == game::tags::kMascara || tag == game::tags::kAzafata;
}

/// A level of the table as the game scene builds it.
class Level {
 public:
  Level(std::int32_t map, std::int32_t level) {
    prefs_.setInt(game::keys::kMapa, map);
    prefs_.setInt(game::keys::kLevel, level);
    prefs_.setInt(game::keys::kTutorial, 1);
    // The builder hands each walker its turning point just before copying it.
    prefs_.setWriteObserver([this](std::string_view key, engine::PrefValue value) {
      if (key == game::keys::kCheckPoint1) patrolEnds_.push_back(std::get<float>(value));
    });
    registerGameScenes(world_);
    started_ = world_.startScene(game::scenes::kJoc);
    prefs_.setWriteObserver({});
    if (!started_) return;
    rig_ = world_.findByName("virusICamara");
    start_ = rig_->transform().position();
    std::size_t walkerCount = 0;
    for (const auto& root : world_.roots()) {
      if (root.get() == rig_) continue;
      std::vector<Part> parts;
      for (ColliderShape& c : collidersIn(*root)) {
        if (c.tag == game::tags::kLimite) {
          limit_ = std::get<engine::Box>(c.shape);
          continue;
        }
        parts.push_back(Part{.shape = c.shape, .tag = c.tag, .person = isPersonTag(c.tag) ? root.get() : nullptr});
      }
      if (root->get<game::controlMover>() && walkerCount < patrolEnds_.size()) {
        const float x = root->transform().position().x;
        walkers_.push_back(
            Walker{.root = root.get(), .startX = x, .endX = patrolEnds_[walkerCount++], .parts = std::move(parts)});
      } else {
        for (Part& p : parts) statics_.push_back(std::move(p));
      }
    }
    std::vector<engine::Aabb> boxes;
    for (const Part& p : statics_) boxes.push_back(engine::boundsOf(p.shape));
    tree_.build(boxes);
  }

  bool started() const { return started_; }
  engine::World& world() { return world_; }
  Vec3 start() const { return start_; }
  std::size_t walkerCount() const { return walkers_.size(); }

  /// The first throw of the aimed grid that reaches someone.
  std::optional<Throw> firstThrow() const {
    for (const Vec3& target : targets()) {
      const float bearing = std::atan2(-(target.z - start_.z), target.x - start_.x) * 180 / std::numbers::pi_v<float>;
      for (int spread = 0; spread <= 2 * kYawSpread; ++spread) {
        const float yaw = std::round(bearing) + static_cast<float>(spread % 2 == 0 ? spread / 2 : -(spread + 1) / 2);
        if (std::fabs(yaw) > kSliderRangeDegrees) continue;
        for (float side : kSides) {
          for (int tenths = 10; tenths <= 100; ++tenths) {
            const Throw t{.yawDegrees = yaw, .force = static_cast<float>(tenths) / 10, .side = side};
            if (std::optional<Throw> found = reaches(t)) return found;
          }
        }
      }
    }
    return std::nullopt;
  }

 private:
  /// Where the people are (for walkers, points along the patrol), nearest first.
  std::vector<Vec3> targets() const {
    std::vector<Vec3> out;
    for (const Part& p : statics_) {
      if (p.person && p.tag != game::tags::kMapa) out.push_back(p.person->child(1)->transform().position());
    }
    for (const Walker& w : walkers_) {
      const Vec3 anchor = w.root->child(1)->transform().position();
      const float length = std::fabs(w.endX - w.startX);
      for (float along = 0; along <= length; along += kPatrolSampleUnits) {
        out.push_back(anchor + Vec3{(w.endX < w.startX ? -along : along), 0, 0});
      }
    }
    auto distance = [this](const Vec3& p) { return glm::length(Vec3{p.x - start_.x, 0, p.z - start_.z}); };
    std::sort(out.begin(), out.end(), [&](const Vec3& a, const Vec3& b) { return distance(a) < distance(b); });
    return out;
  }

  /// What the flight past the vehicle and the passengers meets: `person` when it comes down
  /// on someone, `lost` when it touches the body or leaves the bounds first; `path` holds every
  /// step's position until then.
  struct StaticFlight {
    std::vector<Vec3> path;
    const SceneObject* person = nullptr;
    bool lost = false;
  };

  StaticFlight flyPastStatics(const Throw& t) const {
    const engine::Quat turn = engine::eulerDegrees(0, t.yawDegrees, 0);
    const Vec3 forward = turn * Vec3{1, 0, 0};
    const Vec3 sideways = turn * Vec3{0, 0, 1};
    const float x = t.force * kSpeedPerForce;
    float y = x;
    float z = t.side * kSidewaysPerUnit;
    Vec3 at = start_;
    Wind right;
    Wind left;
    StaticFlight flight;
    for (int step = 1; step <= kMaxSteps; ++step) {
      y -= kFallPerStep;
      if (right.blowing) z += kWindPerStep;
      if (left.blowing) z -= kWindPerStep;
      at += (x * forward + Vec3{0, y, 0} + z * sideways) * kStepSeconds;
      flight.path.push_back(at);
      if (!engine::overlaps(engine::Shape{engine::Sphere{at, kVirusSolidRadius}}, engine::Shape{limit_})) {
        flight.lost = true;
        return flight;
      }
      const engine::Shape virus{engine::Sphere{at, kVirusTriggerRadius}};
      const engine::Shape solid{engine::Sphere{at, kVirusSolidRadius}};
      std::size_t first = statics_.size();
      Wind::Touch rightNow;
      Wind::Touch leftNow;
      tree_.query(engine::boundsOf(virus), [&](std::uint32_t i) {
        const Part& p = statics_[i];
        if (!engine::overlaps(virus, p.shape)) return;
        if (p.tag == game::tags::kMapa) flight.lost = true;
        if (p.tag == game::tags::kVientoDerecha) rightNow.add(engine::overlaps(solid, p.shape));
        if (p.tag == game::tags::kVientoIzquierda) leftNow.add(engine::overlaps(solid, p.shape));
        // Of two people touched in one step, the contact of the one made first comes first.
        if (p.person) first = std::min<std::size_t>(first, i);
      });
      right.step(rightNow);
      left.step(leftNow);
      if (flight.lost) return flight;
      if (first < statics_.size()) {
        flight.person = statics_[first].person;
        return flight;
      }
    }
    flight.lost = true;
    return flight;
  }

  /// Whom the flight meets first with the walkers where they are for a launch at `launch`.
  const SceneObject* withWalkers(const StaticFlight& flight, double launch) const {
    for (std::size_t step = 0; step < flight.path.size(); ++step) {
      const engine::Shape virus{engine::Sphere{flight.path[step], kVirusTriggerRadius}};
      const double seconds = launch + static_cast<double>(step + 1) * kStepSeconds;
      for (const Walker& w : walkers_) {
        const float dx = w.xAt(seconds) - w.startX;
        bool body = false;
        bool head = false;
        for (const Part& p : w.parts) {
          if (!engine::overlaps(virus, shiftedAlongX(p.shape, dx))) continue;
          (p.tag == game::tags::kMapa ? body : head) = true;
        }
        if (body) return nullptr;
        if (head) return w.root;
      }
    }
    return flight.lost ? nullptr : flight.person;
  }

  bool passesWalkers(const StaticFlight& flight) const {
    for (const Walker& w : walkers_) {
      const float low = std::min(w.startX, w.endX) - 15;
      const float high = std::max(w.startX, w.endX) + 15;
      const float z = w.root->transform().position().z;
      for (const Vec3& p : flight.path) {
        if (p.x > low && p.x < high && std::fabs(p.z - z) < 15) return true;
      }
    }
    return false;
  }

  /// `t` with a launch time at which it reaches someone, if there is one. A walker met on the
  /// way is caught in the middle of three launch times that all meet them, so that a launch a
  /// frame early or late still does.
  std::optional<Throw> reaches(Throw t) const {
    const StaticFlight flight = flyPastStatics(t);
    if (!passesWalkers(flight)) {
      if (flight.person) return t;
      return std::nullopt;
    }
    double cycle = 0;
    for (const Walker& w : walkers_) cycle = std::max(cycle, 2 * w.legSeconds() + 2 * kTurnSeconds);
    int run = 0;
    const SceneObject* last = nullptr;
    for (double launch = 1; launch < 1 + cycle; launch += kLaunchSampleSeconds) {
      const SceneObject* met = withWalkers(flight, launch);
      run = met && met == last ? run + 1 : met ? 1 : 0;
      last = met;
      if (run >= 3) {
        t.launchSeconds = launch - kLaunchSampleSeconds;
        return t;
      }
    }
    return std::nullopt;
  }

  engine::MemoryPrefStore prefs_;
  engine::World world_{engine::WorldConfig{.prefs = &prefs_, .seed = 1}};
  bool started_ = false;
  std::vector<float> patrolEnds_;
  SceneObject* rig_ = nullptr;
  Vec3 start_{0, 0, 0};
  engine::Box limit_{};
  std::vector<Part> statics_;
  engine::AabbTree tree_;
  std::vector<Walker> walkers_;
};

/// Plays `t` through the level's scene: the slider, a wait until the launch is due, and a drag
/// of the throw's lengths. Returns the tag of the first landing, or "" when none comes.
std::string play(Level& level, const Throw& t) {
  constexpr double kFrame = 1.0 / 60.0;
  engine::World& world = level.world();
  engine::testing::EventSpy spy{world.events()};
  auto frame = [&world](std::vector<engine::TouchEvent> touches = {}) {
    world.runFrame(engine::FrameInput{.realSeconds = kFrame, .touches = std::move(touches)});
  };
  auto* slider = world.ui().find<engine::Slider>("direccionCamara");
  if (!slider) return "";
  slider->setValue(t.yawDegrees);
  // The launch comes on the frame after the finger is lifted, which is two frames after it went down.
  const int downFrame = std::max(0, static_cast<int>(std::lround(t.launchSeconds / kFrame)) - 3);
  for (int i = 0; i < downFrame; ++i) frame();
  const engine::Vec2 drag{-t.side * kPixelsPerUnit, t.force * kPixelsPerUnit};
  const engine::Vec2 from = world.screenSizePx() * 0.5f - drag * 0.5f;
  using Kind = engine::TouchEventKind;
  frame({{.kind = Kind::Down, .positionPx = from}});
  frame({{.kind = Kind::Move, .positionPx = from + drag * 0.5f}});
  frame({{.kind = Kind::Up, .positionPx = from + drag}});
  for (int i = 0; i < 300 && spy.named("land").empty() && spy.named("lost").empty(); ++i) frame();
  if (spy.named("launch").size() != 1 || spy.named("land").empty()) return "";
  return std::get<std::string>(*spy.named("land").front().field("tag"));
}

TEST(FirstThrowTest, EveryLevelOpensWithAThrowThatReachesSomeone) {
  for (const game::LevelId& id : game::controlMemoria().tableOrder()) {
    const std::string name = game::levelIdText(id.mapa, id.nivel);
    SCOPED_TRACE("level " + name);
    Level level(id.mapa, id.nivel);
    ASSERT_TRUE(level.started());
    const std::optional<Throw> found = level.firstThrow();
    if (!found) {
      ADD_FAILURE() << "no throw from " << text(level.start()) << " reaches anyone";
      continue;
    }
    EXPECT_FALSE(play(level, *found).empty()) << "the throw (" << describe(*found) << ") does not land in the game";
  }
}

}  // namespace
}  // namespace content::testing
