/*
 * Checks that BroadPhase reports exactly the pairs whose bounds overlap, where at least one proxy
 * moves and the two do not share a group. The random tests apply the same changes to the broad
 * phase and to a plain list, then compare its pairs with a brute-force pass over that list. The
 * remaining tests use small scenes with known answers for walking statics, groups, removal and
 * refused ids. Several of them query between changes, because a pair remembered from an earlier
 * query must not survive a change that ends it.
 */
#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/broad_phase.h"

namespace engine {
namespace {

// The second argument is half the side, so two cubes overlap when their centres are no further
// apart on any axis than the sum of their halves.
Aabb cube(glm::vec3 centre, float half) {
  return Aabb{.min = centre - glm::vec3(half), .max = centre + glm::vec3(half)};
}

// Each call starts from an empty vector, so the result holds this query's pairs and nothing from
// an earlier one.
std::vector<IdPair> pairsOf(BroadPhase& broadPhase) {
  std::vector<IdPair> pairs;
  broadPhase.findPairs(pairs);
  return pairs;
}

/// A random scene mirrored in plain proxies, so every query can be checked by brute force.
class BroadPhaseRandomScene : public ::testing::Test {
 protected:
  Aabb randomBounds() {
    // The scene is long in x and narrow in y and z, which crowds the boxes together so that many
    // of them overlap.
    std::uniform_real_distribution<float> along(-60.0f, 60.0f);
    std::uniform_real_distribution<float> across(-8.0f, 8.0f);
    std::uniform_real_distribution<float> size(0.2f, 6.0f);
    const glm::vec3 centre{along(random_), across(random_), across(random_)};
    const glm::vec3 half{size(random_), size(random_), size(random_)};
    return Aabb{.min = centre - half, .max = centre + half};
  }

  void addRandom(std::uint32_t id) {
    // About one proxy in four moves, and groups are drawn from five values so that many
    // overlapping pairs share one. The same definition goes to both sides, which is what keeps the
    // mirror true.
    const ProxyDef def{.id = id,
                       .bounds = randomBounds(),
                       .moving = std::bernoulli_distribution(0.25)(random_),
                       .group = std::uniform_int_distribution<std::uint32_t>(0, 4)(random_)};
    broadPhase_.add(def);
    mirror_.push_back(def);
  }

  std::vector<IdPair> bruteForce() const {
    std::vector<IdPair> pairs;
    for (std::size_t i = 0; i < mirror_.size(); ++i) {
      for (std::size_t j = i + 1; j < mirror_.size(); ++j) {
        const ProxyDef& a = mirror_[i];
        const ProxyDef& b = mirror_[j];
        // These two tests and the overlap below are the whole pairing rule. A pair needs a mover,
        // and an equal group excludes it unless that group is kNoGroup.
        if (!a.moving && !b.moving) continue;
        if (a.group != kNoGroup && a.group == b.group) continue;
        if (overlaps(a.bounds, b.bounds)) pairs.push_back(makeIdPair(a.id, b.id));
      }
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }

  void expectMatchesBruteForce() {
    const std::vector<IdPair> pairs = pairsOf(broadPhase_);
    // Equality alone would not show which promise was broken, so order, uniqueness and lo < hi are
    // checked on their own first.
    EXPECT_TRUE(std::is_sorted(pairs.begin(), pairs.end()));
    EXPECT_EQ(std::adjacent_find(pairs.begin(), pairs.end()), pairs.end());
    for (const IdPair& pair : pairs) EXPECT_LT(pair.lo, pair.hi);
    EXPECT_EQ(pairs, bruteForce());
    // An empty result on both sides would pass the comparison without testing anything.
    EXPECT_FALSE(pairs.empty());
  }

  std::size_t randomIndex() {
    return std::uniform_int_distribution<std::size_t>(0, mirror_.size() - 1)(random_);
  }

  /// Moves, flips, removes and re-adds `count` random proxies each.
  void churn(int count) {
    // Proxies are picked with repetition, so one may be moved or flipped twice. The number of
    // proxies stays the same: a count of 10 makes 10 moves, 3 flips, 5 removals and 5 additions.
    for (int k = 0; k < count; ++k) {
      ProxyDef& def = mirror_[randomIndex()];
      def.bounds = randomBounds();
      broadPhase_.update(def.id, def.bounds);
    }
    for (int k = 0; k < count / 3; ++k) {
      ProxyDef& def = mirror_[randomIndex()];
      def.moving = !def.moving;
      broadPhase_.setMoving(def.id, def.moving);
    }
    for (int k = 0; k < count / 2; ++k) {
      const std::size_t index = randomIndex();
      // The id is read from the mirror before its entry is erased, since the index then names
      // another proxy.
      EXPECT_TRUE(broadPhase_.remove(mirror_[index].id));
      mirror_.erase(mirror_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    for (int k = 0; k < count / 2; ++k) addRandom(nextId_++);
  }

  std::mt19937 random_{12345u};
  BroadPhase broadPhase_;
  std::vector<ProxyDef> mirror_;
  // New ids start above those the tests hand out themselves, the largest of which is 249 * 3 + 1 =
  // 748, because adding an id already in use throws.
  std::uint32_t nextId_ = 1000;
};

TEST_F(BroadPhaseRandomScene, MatchesBruteForceThroughUpdatesAndChanges) {
  // Ids are spaced by three, so they never equal the proxy's index in the mirror and a mix-up of
  // the two would show.
  for (std::uint32_t id = 0; id < 250; ++id) addRandom(id * 3 + 1);
  expectMatchesBruteForce();
  // Small changes keep the tree and patch it; large ones pile up enough to rebuild it.
  for (const int count : {1, 4, 10, 2, 40, 3, 90, 6, 1, 0, 25, 150, 5}) {
    SCOPED_TRACE(count);
    // Each size runs twice with a query between, so a batch also meets whatever state the same
    // size of batch left behind. A count of 0 repeats the query on an unchanged scene.
    churn(count);
    expectMatchesBruteForce();
    churn(count);
    expectMatchesBruteForce();
  }
  EXPECT_EQ(broadPhase_.size(), mirror_.size());
}

TEST_F(BroadPhaseRandomScene, MatchesBruteForceWithAQueryAfterEverySingleChange) {
  // Movers at rest keep their pairs until something changes within their box, and statics that
  // move every query live out of the tree: one change at a time finds any stale pair.
  for (std::uint32_t id = 0; id < 200; ++id) addRandom(id * 3 + 1);
  expectMatchesBruteForce();
  std::vector<std::size_t> walkers;
  for (int w = 0; w < 5; ++w) walkers.push_back(randomIndex());
  for (int query = 0; query < 400; ++query) {
    SCOPED_TRACE(query);
    // A few "walkers" shuffle along every query for a while, then stop.
    if (query < 250) {
      for (const std::size_t w : walkers) {
        // Walkers are indices, not ids. Removals can shrink the mirror, so the index is wrapped,
        // and a walker may carry on with a different proxy after an erase.
        ProxyDef& def = mirror_[w % mirror_.size()];
        def.bounds.min.x += 0.7f;
        def.bounds.max.x += 0.7f;
        broadPhase_.update(def.id, def.bounds);
      }
    }
    // This reference must not be used after case 3 erases from the mirror or case 4 appends to it,
    // as both can invalidate it.
    ProxyDef& def = mirror_[randomIndex()];
    switch (std::uniform_int_distribution<int>(0, 5)(random_)) {
      case 0:
        def.bounds = randomBounds();
        broadPhase_.update(def.id, def.bounds);
        break;
      case 1: broadPhase_.update(def.id, def.bounds); break;  // the same bounds again
      case 2:
        def.moving = !def.moving;
        broadPhase_.setMoving(def.id, def.moving);
        break;
      case 3: {
        const std::size_t index = randomIndex();
        EXPECT_TRUE(broadPhase_.remove(mirror_[index].id));
        mirror_.erase(mirror_.begin() + static_cast<std::ptrdiff_t>(index));
        break;
      }
      case 4: addRandom(nextId_++); break;
      default: break;  // nothing: a query of an unchanged scene
    }
    const std::vector<IdPair> pairs = pairsOf(broadPhase_);
    // Stopping at the first mismatch keeps the trace on the change that caused it.
    ASSERT_EQ(pairs, bruteForce());
  }
  EXPECT_EQ(broadPhase_.size(), mirror_.size());
}

TEST(BroadPhase, AStaticThatKeepsMovingIsFoundWhereverItGoes) {
  BroadPhase broadPhase;
  // Enough statics that the tree is built, one of them then walking past a resting mover.
  for (std::uint32_t id = 0; id < 100; ++id) broadPhase.add({.id = id, .bounds = cube({200.0f + static_cast<float>(id), 0, 0}, 0.5f)});
  broadPhase.add({.id = 500, .bounds = cube({0, 0, 0}, 1), .moving = true});
  EXPECT_TRUE(pairsOf(broadPhase).empty());
  std::vector<float> touching;
  for (int step = 0; step < 40; ++step) {
    const float x = -10.0f + 0.5f * static_cast<float>(step);
    // Proxy 7 is one of the hundred statics and stays static while it walks, so only updates tell
    // the broad phase that it moved.
    broadPhase.update(7, cube({x, 0, 0}, 0.5f));
    if (!pairsOf(broadPhase).empty()) touching.push_back(x);
  }
  // The halves add up to 1.5, so contact lasts from x = -1.5 to 1.5 with both ends included. Steps
  // of 0.5 are exact in binary, so the floats can be compared for equality.
  EXPECT_EQ(touching, (std::vector<float>{-1.5f, -1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 1.5f}));
  broadPhase.update(7, cube({200, 0, 0}, 0.5f));  // back home, and still
  for (int step = 0; step < 3; ++step) EXPECT_TRUE(pairsOf(broadPhase).empty());
  broadPhase.update(3, cube({0.5f, 0, 0}, 0.5f));  // another one steps in
  EXPECT_EQ(pairsOf(broadPhase), (std::vector<IdPair>{{3, 500}}));
}

TEST(BroadPhase, StaticPairsAreNeverReported) {
  BroadPhase broadPhase;
  broadPhase.add({.id = 1, .bounds = cube({0, 0, 0}, 1)});
  broadPhase.add({.id = 2, .bounds = cube({0.5f, 0, 0}, 1)});
  broadPhase.add({.id = 3, .bounds = cube({50, 0, 0}, 1), .moving = true});
  EXPECT_TRUE(pairsOf(broadPhase).empty());

  // Only the flag changes here, not the bounds, and the overlap that was there all along has to
  // appear, then vanish again below.
  broadPhase.setMoving(2, true);
  EXPECT_EQ(pairsOf(broadPhase), (std::vector<IdPair>{{1, 2}}));
  broadPhase.setMoving(2, false);
  EXPECT_TRUE(pairsOf(broadPhase).empty());
}

TEST(BroadPhase, SameGroupNeverPairsButNoGroupPairsWithAll) {
  BroadPhase broadPhase;
  // One body's two colliders (group 7), overlapping each other and everything else.
  broadPhase.add({.id = 10, .bounds = cube({0, 0, 0}, 2), .moving = true, .group = 7});
  broadPhase.add({.id = 11, .bounds = cube({1, 0, 0}, 2), .moving = true, .group = 7});
  broadPhase.add({.id = 12, .bounds = cube({0, 1, 0}, 2), .moving = false, .group = 7});
  broadPhase.add({.id = 20, .bounds = cube({0, 0, 1}, 2), .moving = true, .group = kNoGroup});
  broadPhase.add({.id = 21, .bounds = cube({1, 1, 0}, 2), .moving = true, .group = kNoGroup});
  broadPhase.add({.id = 30, .bounds = cube({-1, 0, 0}, 2), .moving = false, .group = 8});
  // All six boxes overlap one another, which would make 15 pairs. The three within group 7 drop
  // out, and so does {12, 30}, where both are static, leaving 11. {20, 21} stays because kNoGroup
  // does not count as a shared group.
  EXPECT_EQ(pairsOf(broadPhase), (std::vector<IdPair>{{10, 20},
                                                      {10, 21},
                                                      {10, 30},
                                                      {11, 20},
                                                      {11, 21},
                                                      {11, 30},
                                                      {12, 20},
                                                      {12, 21},
                                                      {20, 21},
                                                      {20, 30},
                                                      {21, 30}}));
}

TEST(BroadPhase, UpdatingMovesAProxy) {
  BroadPhase broadPhase;
  // Enough far-away statics that the first query puts them all in the tree.
  for (std::uint32_t id = 100; id < 200; ++id) {
    broadPhase.add({.id = id, .bounds = cube({1000.0f + 10.0f * static_cast<float>(id), 0, 0}, 1)});
  }
  broadPhase.add({.id = 1, .bounds = cube({0, 0, 0}, 1)});
  broadPhase.add({.id = 2, .bounds = cube({10, 0, 0}, 1)});
  broadPhase.add({.id = 5, .bounds = cube({0, 1.5f, 0}, 1), .moving = true});
  EXPECT_EQ(pairsOf(broadPhase), (std::vector<IdPair>{{1, 5}}));

  // The mover leaves proxy 1 and reaches proxy 2, whose centre is 1.9 away in z, just within the 2
  // that the halves allow.
  broadPhase.update(5, cube({10, 0, 1.9f}, 1));
  EXPECT_EQ(pairsOf(broadPhase), (std::vector<IdPair>{{2, 5}}));
  EXPECT_EQ(broadPhase.bounds(5).min.z, 0.9f);

  // A static proxy moved into the mover after the tree was built.
  broadPhase.update(1, cube({9, 0, 1}, 1));
  // Proxies 1 and 2 now overlap as well, but both are static, so {1, 2} is not expected.
  EXPECT_EQ(pairsOf(broadPhase), (std::vector<IdPair>{{1, 5}, {2, 5}}));
  broadPhase.update(2, cube({-30, 0, 0}, 1));
  EXPECT_EQ(pairsOf(broadPhase), (std::vector<IdPair>{{1, 5}}));
}

TEST(BroadPhase, RemovedProxiesStopPairing) {
  BroadPhase broadPhase;
  broadPhase.add({.id = 1, .bounds = cube({0, 0, 0}, 1), .moving = true});
  broadPhase.add({.id = 2, .bounds = cube({1, 0, 0}, 1)});
  broadPhase.add({.id = 3, .bounds = cube({-1, 0, 0}, 1), .moving = true});
  // Proxies 2 and 3 have centres exactly 2 apart and only touch, which still makes a pair.
  EXPECT_EQ(pairsOf(broadPhase), (std::vector<IdPair>{{1, 2}, {1, 3}, {2, 3}}));
  EXPECT_TRUE(broadPhase.remove(1));
  EXPECT_FALSE(broadPhase.remove(1));
  EXPECT_FALSE(broadPhase.contains(1));
  EXPECT_EQ(pairsOf(broadPhase), (std::vector<IdPair>{{2, 3}}));
  // The id is taken up again at a new place, so its pairs must come from the new bounds: it
  // coincides with 2 and touches 3.
  broadPhase.add({.id = 1, .bounds = cube({1, 0, 0}, 1), .moving = true});
  EXPECT_EQ(pairsOf(broadPhase), (std::vector<IdPair>{{1, 2}, {1, 3}, {2, 3}}));
}

TEST_F(BroadPhaseRandomScene, ClearForgetsEveryProxyAndTakesTheSameIdsAgain) {
  for (std::uint32_t id = 0; id < 150; ++id) addRandom(id * 3 + 1);
  expectMatchesBruteForce();
  // Changes made after the last query are still pending when the scene is cleared, so clear() has
  // to drop those too.
  churn(20);
  const std::vector<ProxyDef> before = mirror_;
  broadPhase_.clear();
  EXPECT_EQ(broadPhase_.size(), 0u);
  EXPECT_TRUE(pairsOf(broadPhase_).empty());
  for (const ProxyDef& def : before) {
    EXPECT_FALSE(broadPhase_.contains(def.id));
    EXPECT_THROW(broadPhase_.update(def.id, def.bounds), std::out_of_range);
  }
  // The same ids come back (a scene built again) among new ones; the movers' remembered pairs
  // with the old statics must be gone.
  mirror_.clear();
  // Only every other proxy returns, so a remembered pair with one of those left out would show as
  // an extra pair.
  for (std::size_t i = 0; i < before.size(); i += 2) {
    broadPhase_.add(before[i]);
    mirror_.push_back(before[i]);
  }
  for (int k = 0; k < 40; ++k) addRandom(nextId_++);
  expectMatchesBruteForce();
  churn(30);
  expectMatchesBruteForce();
}

TEST(BroadPhase, RejectsDuplicateAndUnknownIds) {
  BroadPhase broadPhase;
  broadPhase.add({.id = 4, .bounds = cube({0, 0, 0}, 1)});
  // The refused calls must leave the broad phase as it was, which the final size of 1 checks for
  // this add.
  EXPECT_THROW(broadPhase.add({.id = 4, .bounds = cube({5, 0, 0}, 1)}), std::invalid_argument);
  EXPECT_THROW(broadPhase.update(9, cube({0, 0, 0}, 1)), std::out_of_range);
  EXPECT_THROW(broadPhase.setMoving(9, true), std::out_of_range);
  EXPECT_THROW(static_cast<void>(broadPhase.bounds(9)), std::out_of_range);
  EXPECT_EQ(broadPhase.size(), 1u);
}

}  // namespace
}  // namespace engine
