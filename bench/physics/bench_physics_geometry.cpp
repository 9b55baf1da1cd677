// Cost of one collision step in a cabin-sized scene: 300 static boxes and capsules spread over
// x -600..540, y -40..40, z -60..60, and one moving body made of two colliders. A step updates
// the body's two proxies, finds the candidate pairs, exact-tests them and tracks contacts.

#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/aabb.h"
#include "engine/physics/aabb_tree.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/overlap.h"

namespace engine {
namespace {

constexpr std::uint32_t kBodyGroup = 1;

struct CabinDef {
  int staticCount = 300;
  glm::vec3 min{-600.0f, -40.0f, -60.0f};
  glm::vec3 max{540.0f, 40.0f, 60.0f};
  unsigned seed = 42;
};

class Cabin {
 public:
  explicit Cabin(const CabinDef& def) : def_(def), random_(def.seed) {
    for (int i = 0; i < def.staticCount; ++i) {
      const glm::vec3 centre{uniform(def.min.x, def.max.x), uniform(def.min.y, def.max.y),
                             uniform(def.min.z, def.max.z)};
      if (i % 2 == 0) {
        shapes_.push_back(Box{.center = centre,
                              .halfExtents = {uniform(1, 15), uniform(1, 10), uniform(1, 15)},
                              .rotation = glm::angleAxis(uniform(0, 6.283f), glm::vec3(0, 1, 0))});
      } else {
        const glm::vec3 half = glm::normalize(glm::vec3(uniform(-1, 1), uniform(-0.3f, 0.3f), uniform(-1, 1))) *
                               uniform(2, 20);
        shapes_.push_back(Capsule{.a = centre - half, .b = centre + half, .radius = uniform(0.5f, 4)});
      }
      broadPhase_.add({.id = static_cast<std::uint32_t>(i), .bounds = boundsOf(shapes_.back())});
    }
    bodyFirst_ = static_cast<std::uint32_t>(shapes_.size());
    shapes_.push_back(Sphere{.radius = 3});
    shapes_.push_back(Capsule{.radius = 1.5f});
    placeBody(0.0f);
    for (std::uint32_t id = bodyFirst_; id < bodyFirst_ + 2; ++id) {
      broadPhase_.add({.id = id, .bounds = boundsOf(shapes_[id]), .moving = true, .group = kBodyGroup});
    }
  }

  /// The body at `t` along a looping path through the whole cabin, 0.7 units per step.
  void placeBody(float t) {
    const glm::vec3 mid = 0.5f * (def_.min + def_.max);
    const glm::vec3 half = 0.5f * (def_.max - def_.min);
    const glm::vec3 centre{def_.min.x + std::fmod(0.7f * t, 2.0f * half.x),
                           mid.y + 0.8f * half.y * std::sin(0.005f * t),
                           mid.z + 0.8f * half.z * std::sin(0.0031f * t)};
    std::get<Sphere>(shapes_[bodyFirst_]).center = centre;
    auto& tail = std::get<Capsule>(shapes_[bodyFirst_ + 1]);
    tail.a = centre - glm::vec3(1, 0, 0);
    tail.b = centre - glm::vec3(8, 0, 0);
  }

  /// Runs one collision step; returns the number of contacts found.
  std::size_t step(float t, bool track) {
    placeBody(t);
    for (std::uint32_t id = bodyFirst_; id < bodyFirst_ + 2; ++id) {
      broadPhase_.update(id, boundsOf(shapes_[id]));
    }
    broadPhase_.findPairs(candidates_);
    contacts_.clear();
    for (const IdPair& pair : candidates_) {
      if (overlaps(shapes_[pair.lo], shapes_[pair.hi])) contacts_.push_back(pair);
    }
    if (track) tracker_.step(contacts_, [](std::uint32_t) { return true; }, events_);
    candidateTotal_ += candidates_.size();
    return contacts_.size();
  }

  std::size_t candidateTotal() const { return candidateTotal_; }
  const std::vector<Shape>& shapes() const { return shapes_; }

 private:
  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

  CabinDef def_;
  std::mt19937 random_;
  std::vector<Shape> shapes_;
  std::uint32_t bodyFirst_ = 0;
  BroadPhase broadPhase_;
  ContactTracker tracker_;
  ContactEvents events_;
  std::vector<IdPair> candidates_;
  std::vector<IdPair> contacts_;
  std::size_t candidateTotal_ = 0;
};

void runCabin(benchmark::State& state, const CabinDef& def, bool track) {
  Cabin cabin(def);
  float t = 0.0f;
  std::size_t contacts = 0;
  cabin.step(t, track);
  for (auto _ : state) {
    t += 1.0f;
    contacts += cabin.step(t, track);
  }
  const auto steps = static_cast<double>(state.iterations());
  state.counters["candidates/step"] = static_cast<double>(cabin.candidateTotal()) / (steps + 1);
  state.counters["contacts/step"] = static_cast<double>(contacts) / steps;
}

void BM_CabinStep(benchmark::State& state) { runCabin(state, CabinDef{}, false); }
void BM_CabinStepWithContactTracking(benchmark::State& state) { runCabin(state, CabinDef{}, true); }
/// The same 300 colliders packed into a 60-unit stretch, so the body always meets several.
void BM_CabinStepCrowded(benchmark::State& state) {
  runCabin(state, CabinDef{.min = {-30, -15, -15}, .max = {30, 15, 15}}, true);
}

BENCHMARK(BM_CabinStep);
BENCHMARK(BM_CabinStepWithContactTracking);
BENCHMARK(BM_CabinStepCrowded);

/// Exact tests alone, over random close pairs of one kind of shape each.
template <class A, class B>
void runPairs(benchmark::State& state) {
  const Cabin cabin(CabinDef{.staticCount = 2000, .min = {-12, -12, -12}, .max = {12, 12, 12}});
  std::vector<A> as;
  std::vector<B> bs;
  for (const Shape& shape : cabin.shapes()) {
    if (const auto* a = std::get_if<A>(&shape)) as.push_back(*a);
    if (const auto* b = std::get_if<B>(&shape)) bs.push_back(*b);
  }
  std::size_t i = 0;
  std::size_t hits = 0;
  for (auto _ : state) {
    hits += overlaps(as[i % as.size()], bs[(i * 7 + 3) % bs.size()]) ? 1 : 0;
    ++i;
  }
  benchmark::DoNotOptimize(hits);
  state.counters["overlapping"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

BENCHMARK(runPairs<Box, Box>)->Name("BM_OverlapBoxBox");
BENCHMARK(runPairs<Box, Capsule>)->Name("BM_OverlapBoxCapsule");
BENCHMARK(runPairs<Capsule, Capsule>)->Name("BM_OverlapCapsuleCapsule");

std::vector<Aabb> cabinStaticBounds() {
  const Cabin cabin(CabinDef{});
  std::vector<Aabb> bounds;
  for (std::size_t i = 0; i < 300; ++i) bounds.push_back(boundsOf(cabin.shapes()[i]));
  return bounds;
}

/// Building the static tree from scratch over the cabin's 300 colliders.
void BM_StaticTreeBuild(benchmark::State& state) {
  const std::vector<Aabb> bounds = cabinStaticBounds();
  AabbTree tree;
  for (auto _ : state) {
    tree.build(bounds);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StaticTreeBuild);

/// A static collider switched off and on again every step (pickups, toggled triggers), with
/// one moving proxy querying: the tree is rebuilt only once enough changes pile up.
void BM_StaticToggleEachStep(benchmark::State& state) {
  const std::vector<Aabb> bounds = cabinStaticBounds();
  BroadPhase broadPhase;
  for (std::uint32_t id = 0; id < bounds.size(); ++id) broadPhase.add({.id = id, .bounds = bounds[id]});
  broadPhase.add({.id = 1000, .bounds = {.min = glm::vec3(-2), .max = glm::vec3(2)}, .moving = true});
  std::vector<IdPair> pairs;
  std::uint32_t id = 0;
  for (auto _ : state) {
    broadPhase.remove(id);
    broadPhase.add({.id = id, .bounds = bounds[id]});
    broadPhase.findPairs(pairs);
    id = (id + 7) % static_cast<std::uint32_t>(bounds.size());
  }
  benchmark::DoNotOptimize(pairs.data());
}
BENCHMARK(BM_StaticToggleEachStep);

/// The plane's cabin as the broad phase sees it when the level is left alone: about 730 statics,
/// a body of two proxies at rest, and `state.range(0)` statics that move every step (walking
/// staff have no body: their head and body triggers are statics on the move).
void BM_BroadPhaseBodyAtRestAmong730(benchmark::State& state) {
  const Cabin cabin(CabinDef{.staticCount = 730, .min = {-250, -30, -40}, .max = {250, 30, 40}});
  BroadPhase broadPhase;
  std::vector<Aabb> bounds;
  for (std::uint32_t id = 0; id < 730; ++id) {
    bounds.push_back(boundsOf(cabin.shapes()[id]));
    broadPhase.add({.id = id, .bounds = bounds.back()});
  }
  const Aabb body{.min = glm::vec3(-3), .max = glm::vec3(3)};
  broadPhase.add({.id = 1000, .bounds = body, .moving = true, .group = kBodyGroup});
  broadPhase.add({.id = 1001, .bounds = body, .moving = true, .group = kBodyGroup});
  const auto walkers = static_cast<std::uint32_t>(state.range(0));
  std::vector<IdPair> pairs;
  broadPhase.findPairs(pairs);
  float t = 0;
  std::size_t found = 0;
  for (auto _ : state) {
    t += 1;
    for (std::uint32_t w = 0; w < walkers; ++w) {
      const glm::vec3 offset{std::fmod(0.4f * t + 150.0f * static_cast<float>(w), 500.0f) - 250.0f, 0, 0};
      const Aabb& home = bounds[w * 100];
      broadPhase.update(w * 100, Aabb{.min = glm::vec3(offset.x - 4, home.min.y, home.min.z),
                                      .max = glm::vec3(offset.x + 4, home.max.y, home.max.z)});
    }
    broadPhase.findPairs(pairs);
    found += pairs.size();
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_BroadPhaseBodyAtRestAmong730)->Arg(0)->Arg(3);

/// The same cabin with the body flying through it.
void BM_BroadPhaseBodyFlyingAmong730(benchmark::State& state) {
  runCabin(state, CabinDef{.staticCount = 730, .min = {-250, -30, -40}, .max = {250, 30, 40}}, true);
}
BENCHMARK(BM_BroadPhaseBodyFlyingAmong730);

}  // namespace
}  // namespace engine
