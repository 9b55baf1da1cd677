/*
 * Compares the items an AabbTree reports for a query box with those found by testing every stored
 * box in turn. An item's number is its index in bounds_, so that vector has to change together
 * with the tree.
 */
#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/aabb_tree.h"

namespace engine {
namespace {

class AabbTreeQueries : public ::testing::Test {
 protected:
  Aabb randomBox(float spread, float maxHalf) {
    std::uniform_real_distribution<float> place(-spread, spread);
    std::uniform_real_distribution<float> size(0.0f, maxHalf);
    const glm::vec3 centre{place(random_), place(random_), place(random_)};
    const glm::vec3 half{size(random_), size(random_), size(random_)};
    return Aabb{.min = centre - half, .max = centre + half};
  }

  // The order in which the tree visits items is not part of the check, so they are sorted to match
  // the ascending brute-force list. An item reported twice would still make the lists differ.
  std::vector<std::uint32_t> found(const Aabb& query) const {
    std::vector<std::uint32_t> items;
    tree_.query(query, [&](std::uint32_t item) { items.push_back(item); });
    std::sort(items.begin(), items.end());
    return items;
  }

  std::vector<std::uint32_t> bruteForce(const Aabb& query) const {
    std::vector<std::uint32_t> items;
    for (std::uint32_t i = 0; i < bounds_.size(); ++i) {
      if (overlaps(bounds_[i], query)) items.push_back(i);
    }
    return items;
  }

  void expectQueriesMatch() {
    for (int q = 0; q < 200; ++q) {
      const Aabb query = randomBox(60, 15);
      const std::vector<std::uint32_t> items = found(query);
      EXPECT_EQ(items, bruteForce(query));
    }
  }

  // The fixed seed makes a failing sequence repeat on the next run.
  std::mt19937 random_{77u};
  std::vector<Aabb> bounds_;
  AabbTree tree_;
};

TEST_F(AabbTreeQueries, EmptyAndSingleItem) {
  tree_.build(bounds_);
  EXPECT_EQ(tree_.itemCount(), 0u);
  EXPECT_TRUE(found(randomBox(10, 100)).empty());

  bounds_ = {Aabb{.min = {0, 0, 0}, .max = {1, 1, 1}}};
  tree_.build(bounds_);
  // The query meets the item only at the corner (1, 1, 1), and touching counts as overlapping.
  EXPECT_EQ(found(Aabb{.min = {1, 1, 1}, .max = {2, 2, 2}}), (std::vector<std::uint32_t>{0}));
  EXPECT_TRUE(found(Aabb{.min = {1.1f, 0, 0}, .max = {2, 1, 1}}).empty());
}

TEST_F(AabbTreeQueries, MatchesBruteForceBeforeAndAfterRefits) {
  for (int i = 0; i < 500; ++i) bounds_.push_back(randomBox(50, 6));
  // Coincident items leave nothing to split on.
  for (int i = 0; i < 20; ++i) bounds_.push_back(Aabb{.min = {3, 3, 3}, .max = {4, 4, 4}});
  tree_.build(bounds_);
  EXPECT_EQ(tree_.itemCount(), bounds_.size());
  expectQueriesMatch();

  for (int i = 0; i < 150; ++i) {
    // There are 500 random and 20 coincident items, so 0 to 519 covers them all and coincident
    // ones get moved too.
    const auto item = std::uniform_int_distribution<std::uint32_t>(0, 519)(random_);
    bounds_[item] = randomBox(70, 10);
    tree_.refit(item, bounds_[item]);
  }
  expectQueriesMatch();
}

}  // namespace
}  // namespace engine
