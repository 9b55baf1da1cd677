/*
 * Checks the repair of a stored star total. Each case writes a total and some level records to a
 * memory store, runs repairNegativeStarTotal and compares the stored total and the returned
 * message with what is expected. Only a negative total is replaced, by the sum of the records.
 */
#include "game/state/star_total.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/prefs/memory_pref_store.h"
#include "game/state/pref_keys.h"

namespace game {
namespace {

struct StarCase {
  const char* name;
  std::int32_t total;
  std::vector<std::pair<std::pair<int, int>, std::int32_t>> records;  ///< (map, level) → stars
  // Each record is held to 0 to 3 before it is added: 9, -4 and 1 give 3 + 0 + 1 = 4. Records of
  // levels outside the table add nothing.
  std::optional<std::int32_t> rebuilt;                                ///< nothing: left as it was
};

class StarTotal : public ::testing::TestWithParam<StarCase> {};

TEST_P(StarTotal, ABelowZeroTotalIsRebuiltFromTheLevelRecordsAndOnlyThen) {
  const StarCase& c = GetParam();
  engine::MemoryPrefStore prefs;
  prefs.setInt(keys::kTotalEstrellas, c.total);
  for (const auto& [level, stars] : c.records)
    prefs.setInt(keys::controlLevelEstrella(level.first, level.second), stars);
  const auto said = repairNegativeStarTotal(prefs);
  EXPECT_EQ(said.has_value(), c.rebuilt.has_value());
  // Without an expected rebuild the store must still hold the total it started with.
  EXPECT_EQ(prefs.getInt(keys::kTotalEstrellas), c.rebuilt.value_or(c.total));
  if (said) {
    EXPECT_THAT(*said, ::testing::HasSubstr("read " + std::to_string(c.total)));
    // The rebuilt total is zero or more, so a second call has nothing to repair.
    EXPECT_FALSE(repairNegativeStarTotal(prefs)) << "once rebuilt there is nothing more to say";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Totals, StarTotal,
    ::testing::Values(
        StarCase{"negative_with_records", -5, {{{1, 1}, 3}, {{2, 4}, 2}, {{0, 1}, 3}}, 8},
        StarCase{"negative_without_records", -1, {}, 0},
        StarCase{"records_out_of_range_count_within_it", -2147483647 - 1, {{{1, 2}, 9}, {{3, 12}, -4}, {{1, 3}, 1}}, 4},
        StarCase{"records_off_the_table_do_not_count", -3, {{{1, 13}, 3}, {{4, 1}, 3}}, 0},
        StarCase{"zero_is_left", 0, {{{1, 1}, 3}}, std::nullopt},
        StarCase{"a_total_above_the_records_is_left", 40, {{{1, 1}, 3}}, std::nullopt}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace game
