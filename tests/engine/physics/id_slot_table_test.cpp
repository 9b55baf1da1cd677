/*
 * Compares IdSlotTable with a std::map under long random runs of inserts and erases, then pins
 * down the empty table and duplicate inserts. Each operation's return value is checked at once and
 * the whole set of ids after each round, so an entry lost through another id's erasure shows up
 * too. The table must keep the first slot given for an id and return kNone for an absent one.
 */
#include <map>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/id_slot_table.h"

namespace engine {
namespace {

/// Checks every id the test has used, present or not, against the reference map.
void expectSameAs(const IdSlotTable& table, const std::map<std::uint32_t, std::uint32_t>& reference,
                  const std::vector<std::uint32_t>& used) {
  // A failed ASSERT leaves only this helper; the calling test carries on.
  ASSERT_EQ(table.size(), reference.size());
  for (const std::uint32_t id : used) {
    const auto it = reference.find(id);
    ASSERT_EQ(table.find(id), it == reference.end() ? IdSlotTable::kNone : it->second) << "id " << id;
  }
}

TEST(IdSlotTable, AgreesWithAMapThroughInsertsErasesAndGrowth) {
  // Dense ids (as the physics world hands them out), strided ones, and ids that share their
  // low bits, so probe runs grow long, wrap round the array's end and are cut by erasures.
  const std::vector<std::vector<std::uint32_t>> idSets = {
      [] { std::vector<std::uint32_t> v; for (std::uint32_t i = 1; i <= 3000; ++i) v.push_back(i); return v; }(),
      [] { std::vector<std::uint32_t> v; for (std::uint32_t i = 0; i < 2000; ++i) v.push_back(i * 3 + 1); return v; }(),
      [] { std::vector<std::uint32_t> v; for (std::uint32_t i = 0; i < 1500; ++i) v.push_back(i << 20); return v; }(),
      {0u, UINT32_MAX - 1, 7u, 0x80000000u, 0x7fffffffu},
  };
  for (std::size_t set = 0; set < idSets.size(); ++set) {
    SCOPED_TRACE(set);
    const std::vector<std::uint32_t>& ids = idSets[set];
    std::mt19937 random(static_cast<unsigned>(set) + 5u);
    IdSlotTable table;
    std::map<std::uint32_t, std::uint32_t> reference;
    for (int round = 0; round < 6; ++round) {
      for (int k = 0; k < 2 * static_cast<int>(ids.size()); ++k) {
        const std::uint32_t id = ids[std::uniform_int_distribution<std::size_t>(0, ids.size() - 1)(random)];
        const auto slot = static_cast<std::uint32_t>(k);
        // Even rounds insert 70 per cent of the time and odd ones 30, so the table fills and thins
        // out by turns.
        if (std::bernoulli_distribution(round % 2 == 0 ? 0.7 : 0.3)(random)) {
          // emplace keeps an existing value, so a repeated insert must return false and leave the
          // old slot in place.
          EXPECT_EQ(table.insert(id, slot), reference.emplace(id, slot).second);
        } else {
          const auto it = reference.find(id);
          EXPECT_EQ(table.erase(id), it == reference.end() ? IdSlotTable::kNone : it->second);
          if (it != reference.end()) reference.erase(it);
        }
      }
      expectSameAs(table, reference, ids);
    }
    table.clear();
    reference.clear();
    expectSameAs(table, reference, ids);
    EXPECT_TRUE(table.insert(ids.front(), 9));
    EXPECT_EQ(table.find(ids.front()), 9u);
  }
}

TEST(IdSlotTable, EmptyTableFindsAndErasesNothing) {
  IdSlotTable table;
  EXPECT_EQ(table.find(1), IdSlotTable::kNone);
  EXPECT_EQ(table.erase(1), IdSlotTable::kNone);
  EXPECT_FALSE(table.contains(0));
  EXPECT_TRUE(table.insert(0, 0));
  // The refused duplicate must not replace slot 0 with 4.
  EXPECT_FALSE(table.insert(0, 4));
  EXPECT_EQ(table.find(0), 0u);
}

}  // namespace
}  // namespace engine
