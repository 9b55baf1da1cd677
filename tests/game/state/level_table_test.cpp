/*
 * Pins the level table to an independent copy of its data. The rows of kLevels hold the nine
 * numbers of a level in full but only fingerprints of its two arrays, and the tests look levels up
 * by map and level number and compare. Further tests cover the listing order, ids outside the
 * table, the independence of looked-up records, the odd values that must stay, and the range of
 * the seat codes. A deliberate change to a level needs its row here changed too, and sometimes the
 * quirk or range checks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "game/state/controlMemoria.h"

namespace game {
namespace {

using ::testing::ElementsAre;

/// One level as the design writes it: the nine numbers in field order, the number of entries
/// (-1: no arrays) and fingerprints of the two arrays.
struct LevelCase {
  // Together with nivel this is the lookup key; id repeats the pair as text, so that levelIdText
  // can be checked against it and failures can name the level.
  std::int32_t mapa;
  std::int32_t nivel;
  const char* id;
  // Three groups of infected bound, time and star value, in the order numbersOf returns them.
  // "1-1" reads 2, 60, 1, then 2, 40, 2, then 3, 30, 3.
  std::array<std::int32_t, 9> numbers;
  int entries;
  // A sum notices a changed code but not two codes that swapped places; firstCode and lastCode at
  // least fix the two ends.
  int codeSum;         ///< sum of the seat codes
  int maskedCount;     ///< number of mask flags equal to 1
  // Positions count from 0. With maskedCount it notices a flag that moved: "2-1" has one masked
  // entry and a sum of 7, so the flag sits at index 7.
  int maskedIndexSum;  ///< sum of the positions of the masked entries
  std::int32_t firstCode;
  std::int32_t lastCode;
};

// Row order matters, because the table order test compares this list with tableOrder() index by
// index. There is one row for map 0 and twelve for each of maps 1 to 3, 37 in all.
constexpr LevelCase kLevels[] = {
    {0, 1, "0-1", {1, 60, 3, 1, 60, 3, 1, 60, 3}, -1, 0, 0, 0, 0, 0},
    {1, 1, "1-1", {2, 60, 1, 2, 40, 2, 3, 30, 3}, 5, 62, 0, 0, 4, 13},
    {1, 2, "1-2", {2, 60, 1, 2, 40, 2, 3, 30, 3}, 5, 44, 0, 0, 1, 15},
    {1, 3, "1-3", {2, 60, 1, 2, 30, 2, 3, 20, 3}, 8, 116, 0, 0, 3, 32},
    {1, 4, "1-4", {3, 60, 1, 3, 40, 2, 4, 30, 3}, 12, 189, 0, 0, 7, 24},
    {1, 5, "1-5", {3, 60, 1, 3, 30, 2, 3, 20, 3}, 14, 300, 3, 9, 4, 16},
    {1, 6, "1-6", {4, 60, 1, 4, 30, 2, 5, 40, 3}, 18, 360, 5, 31, 3, 29},
    {1, 7, "1-7", {2, 60, 1, 3, 30, 2, 3, 15, 3}, 8, 178, 0, 0, 36, 13},
    {1, 8, "1-8", {2, 60, 1, 3, 30, 2, 3, 15, 3}, 7, 151, 0, 0, 37, 30},
    {1, 9, "1-9", {3, 60, 1, 4, 30, 2, 5, 30, 3}, 16, 372, 0, 0, 3, 43},
    {1, 10, "1-10", {3, 60, 1, 4, 40, 2, 5, 30, 3}, 18, 300, 7, 47, 3, 23},
    {1, 11, "1-11", {3, 60, 1, 3, 40, 2, 3, 30, 3}, 20, 482, 6, 39, 3, 43},
    {1, 12, "1-12", {4, 60, 1, 4, 40, 2, 4, 30, 3}, 18, 451, 5, 34, 3, 43},
    {2, 1, "2-1", {6, 60, 1, 7, 40, 2, 8, 30, 3}, 15, 366, 1, 7, 3, 9},
    {2, 2, "2-2", {2, 60, 1, 3, 40, 2, 4, 30, 3}, 30, 867, 16, 170, 1, 69},
    {2, 3, "2-3", {3, 60, 1, 6, 40, 2, 9, 30, 3}, 30, 885, 0, 0, 1, 58},
    {2, 4, "2-4", {4, 60, 1, 5, 40, 2, 6, 40, 3}, 21, 724, 9, 36, 3, 217},
    {2, 5, "2-5", {6, 60, 1, 7, 40, 2, 8, 30, 3}, 11, 737, 0, 0, 9, 218},
    {2, 6, "2-6", {1, 60, 1, 2, 45, 3, 3, 40, 3}, 18, 1881, 15, 120, 2, 200},
    {2, 7, "2-7", {4, 60, 1, 5, 40, 2, 6, 30, 3}, 24, 1378, 7, 70, 219, 71},
    {2, 8, "2-8", {5, 60, 1, 8, 40, 2, 9, 30, 3}, 22, 1718, 4, 39, 7, 90},
    {2, 9, "2-9", {7, 120, 1, 8, 60, 2, 10, 45, 3}, 24, 1976, 4, 12, 3, 106},
    {2, 10, "2-10", {11, 150, 1, 13, 100, 2, 15, 50, 3}, 43, 5750, 15, 300, 7, 213},
    {2, 11, "2-11", {13, 150, 1, 16, 100, 2, 20, 50, 3}, 65, 7182, 12, 327, 0, 195},
    {2, 12, "2-12", {13, 150, 1, 13, 150, 2, 13, 150, 3}, 37, 4459, 10, 221, 19, 9},
    {3, 1, "3-1", {6, 60, 1, 6, 40, 2, 6, 30, 3}, 6, 118, 0, 0, 1, 33},
    {3, 2, "3-2", {6, 60, 1, 7, 40, 2, 7, 30, 3}, 8, 147, 0, 0, 0, 32},
    {3, 3, "3-3", {1, 60, 1, 1, 50, 2, 1, 40, 3}, 7, 192, 5, 10, 2, 87},
    {3, 4, "3-4", {5, 120, 1, 6, 85, 2, 3, 70, 3}, 17, 523, 6, 32, 4, 45},
    {3, 5, "3-5", {7, 120, 1, 9, 100, 2, 11, 90, 3}, 12, 437, 0, 0, 6, 88},
    {3, 6, "3-6", {7, 150, 1, 9, 100, 2, 7, 100, 3}, 15, 665, 0, 0, 5, 88},
    {3, 7, "3-7", {8, 60, 110, 9, 100, 2, 9, 90, 3}, 25, 1056, 0, 0, 1, 89},
    {3, 8, "3-8", {5, 130, 1, 6, 110, 2, 7, 100, 3}, 17, 788, 7, 39, 0, 89},
    {3, 9, "3-9", {9, 135, 1, 11, 130, 2, 14, 120, 3}, 16, 734, 1, 5, 1, 88},
    {3, 10, "3-10", {5, 110, 1, 5, 100, 2, 6, 80, 3}, 12, 492, 4, 18, 9, 48},
    {3, 11, "3-11", {16, 250, 1, 17, 250, 2, 18, 250, 3}, 30, 1540, 0, 0, 6, 90},
    {3, 12, "3-12", {1, 60, 1, 1, 60, 2, 1, 60, 3}, 1, 10, 0, 0, 10, 10},
};

// The getset methods read when called without an argument and write when given one, so this only
// reads. The order must match LevelCase::numbers, or every row would fail.
std::array<std::int32_t, 9> numbersOf(const controlNivel& level) {
  return {level.getsetInfectado1(), level.getsetTiempo1(), level.getsetEstrella1(),
          level.getsetInfectado2(), level.getsetTiempo2(), level.getsetEstrella2(),
          level.getsetInfectado3(), level.getsetTiempo3(), level.getsetEstrella3()};
}

TEST(LevelTable, EveryLevelHoldsItsNumbersAndArrays) {
  const controlMemoria table;
  for (const LevelCase& c : kLevels) {
    SCOPED_TRACE(c.id);
    const std::optional<controlNivel> level = table.nivel(c.mapa, c.nivel);
    // ASSERT leaves the whole test, so the optional is never dereferenced empty, but the rows
    // after a missing level are not checked in that run.
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(numbersOf(*level), c.numbers);
    // A negative count means both arrays must be absent, which differs from present but empty. The
    // continue keeps the code below from dereferencing them.
    if (c.entries < 0) {
      EXPECT_FALSE(level->getsetPargela().has_value());
      EXPECT_FALSE(level->getsetMascara().has_value());
      continue;
    }
    ASSERT_TRUE(level->getsetPargela().has_value());
    ASSERT_TRUE(level->getsetMascara().has_value());
    const std::vector<std::int32_t>& codes = *level->getsetPargela();
    const std::vector<std::int32_t>& masks = *level->getsetMascara();
    ASSERT_EQ(codes.size(), static_cast<std::size_t>(c.entries));
    // Both arrays are indexed by the same position, entry i of one belonging to entry i of the
    // other, so their lengths must agree.
    ASSERT_EQ(masks.size(), codes.size());
    EXPECT_EQ(std::accumulate(codes.begin(), codes.end(), 0), c.codeSum);
    EXPECT_EQ(codes.front(), c.firstCode);
    EXPECT_EQ(codes.back(), c.lastCode);
    int maskedCount = 0;
    int maskedIndexSum = 0;
    for (std::size_t i = 0; i < masks.size(); ++i) {
      // Checked apart from the count, since a flag of 2 would simply not be counted below and
      // could go unnoticed when maskedCount is 0.
      EXPECT_TRUE(masks[i] == 0 || masks[i] == 1) << "flag " << i << " is " << masks[i];
      if (masks[i] == 1) {
        ++maskedCount;
        maskedIndexSum += static_cast<int>(i);
      }
    }
    EXPECT_EQ(maskedCount, c.maskedCount);
    EXPECT_EQ(maskedIndexSum, c.maskedIndexSum);
  }
}

TEST(LevelTable, TableOrderListsEveryLevelOnceFromTheTutorialToTheLastMetroLevel) {
  const controlMemoria table;
  const std::vector<LevelId> order = table.tableOrder();
  // Stops here on a length mismatch, as the loop indexes kLevels by the positions of order. Equal
  // lengths and equal rows, which are all distinct, also rule out a repeated or left-out level.
  ASSERT_EQ(order.size(), std::size(kLevels));
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(order[i].mapa, kLevels[i].mapa) << i;
    EXPECT_EQ(order[i].nivel, kLevels[i].nivel) << i;
    EXPECT_EQ(levelIdText(order[i].mapa, order[i].nivel), kLevels[i].id);
  }
}

TEST(LevelTable, IdsOutsideTheTableYieldNothing) {
  const controlMemoria table;
  // The pairs lie just past the ends of the maps, such as 1-0 and 1-13 around 1 to 12, or use a
  // map number that does not exist.
  struct Missing {
    std::int32_t mapa;
    std::int32_t nivel;
  };
  // 11-2 would read "112" if the dash were dropped; 1-12 exists.
  for (const Missing m : {Missing{0, 2}, Missing{4, 1}, Missing{1, 13}, Missing{1, 0}, Missing{0, 0}, Missing{-1, 1},
                          Missing{1, -1}, Missing{11, 2}, Missing{2, 13}, Missing{3, 0}}) {
    EXPECT_FALSE(table.nivel(m.mapa, m.nivel).has_value()) << m.mapa << "-" << m.nivel;
  }
  // Shows that the lookup does find the level whose digits 11-2 could be confused with, so the
  // empty results above are not due to a table that finds nothing.
  EXPECT_TRUE(table.nivel(1, 12).has_value());
}

TEST(LevelTable, IdTextIsDecimalWithADash) {
  EXPECT_EQ(levelIdText(1, 12), "1-12");
  EXPECT_EQ(levelIdText(0, 1), "0-1");
  // The minus sign of the map is kept in front of the separating dash, so a negative map cannot
  // yield the text of a real level.
  EXPECT_EQ(levelIdText(-1, 3), "-1-3");
}

TEST(LevelTable, EachLookupBuildsItsOwnRecordAndArrays) {
  const controlMemoria table;
  // Not const, because its fields are overwritten below to see whether the change reaches later
  // lookups.
  std::optional<controlNivel> first = table.nivel(2, 7);
  const std::optional<controlNivel> second = table.nivel(2, 7);
  ASSERT_TRUE(first && second);
  // Both records are alive at this point, so different addresses mean separate storage and not one
  // buffer that was freed and used again.
  EXPECT_NE(first->getsetPargela()->data(), second->getsetPargela()->data());
  EXPECT_NE(first->getsetMascara()->data(), second->getsetMascara()->data());

  // Changes a number, replaces one array and removes the other; the third lookup must still show
  // the values of "2-7", which are 6 infected and 24 entries.
  first->getsetInfectado3(99);
  first->getsetPargela(std::vector<std::int32_t>{1});
  first->getsetMascara(std::nullopt);
  const std::optional<controlNivel> third = table.nivel(2, 7);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->getsetInfectado3(), 6);
  EXPECT_EQ(third->getsetPargela()->size(), 24u);
  EXPECT_EQ(third->getsetMascara()->size(), 24u);
  // Compared by value: the storage differs between lookups, the contents do not.
  EXPECT_EQ(*second->getsetPargela(), *third->getsetPargela());
}

TEST(LevelTable, DocumentedQuirksAreKept) {
  const controlMemoria table;

  const auto single = table.nivel(3, 12);
  ASSERT_TRUE(single);
  EXPECT_THAT(*single->getsetPargela(), ElementsAre(10));
  EXPECT_THAT(*single->getsetMascara(), ElementsAre(0));

  const auto twice = table.nivel(2, 7);
  ASSERT_TRUE(twice);
  const std::vector<std::int32_t>& codes = *twice->getsetPargela();
  // Seat code 70 occurs twice in "2-7", at index 10 with its mask set and at index 22 without.
  // Code that treats seat codes as unique keys would lose one of the two.
  std::vector<std::size_t> at70;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == 70) at70.push_back(i);
  }
  EXPECT_THAT(at70, ElementsAre(10u, 22u));
  EXPECT_EQ(twice->getsetMascara()->at(10), 1);
  EXPECT_EQ(twice->getsetMascara()->at(22), 0);

  const auto lowTarget = table.nivel(3, 4);
  ASSERT_TRUE(lowTarget);
  // The bounds of "3-4" run 5, 6, 3, so the third group asks for the fewest; nothing may assume
  // that they rise.
  EXPECT_EQ(lowTarget->getsetInfectado3(), 3);
  EXPECT_LT(lowTarget->getsetInfectado3(), lowTarget->getsetInfectado1());
  EXPECT_LT(lowTarget->getsetInfectado1(), lowTarget->getsetInfectado2());

  const auto equalTarget = table.nivel(3, 6);
  ASSERT_TRUE(equalTarget);
  // The bounds of "3-6" run 7, 9, 7: up, then back to the first.
  EXPECT_EQ(equalTarget->getsetInfectado3(), equalTarget->getsetInfectado1());
  EXPECT_EQ(equalTarget->getsetInfectado2(), 9);

  const auto shortCountdown = table.nivel(3, 7);
  ASSERT_TRUE(shortCountdown);
  // In "3-7" the first group has the shortest time, 60 against 100 and 90, and its star field
  // holds 110.
  EXPECT_EQ(shortCountdown->getsetTiempo1(), 60);
  EXPECT_EQ(shortCountdown->getsetTiempo2(), 100);
  EXPECT_EQ(shortCountdown->getsetTiempo3(), 90);
  EXPECT_EQ(shortCountdown->getsetEstrella1(), 110);

  const auto slowThree = table.nivel(1, 6);
  ASSERT_TRUE(slowThree);
  // Times usually fall or stay level from the second group to the third; in "1-6" they go from 30
  // up to 40.
  EXPECT_GT(slowThree->getsetTiempo3(), slowThree->getsetTiempo2());

  const auto threeForTwo = table.nivel(2, 6);
  ASSERT_TRUE(threeForTwo);
  // The second group of "2-6" already carries star value 3, the same as its third.
  EXPECT_EQ(threeForTwo->getsetEstrella2(), 3);

  // One countdown for every star in "2-12", "3-11" and "3-12"; one infected bound in "2-12" and
  // "3-12" only, as "3-11" asks for 16, 17 and 18.
  struct Flat {
    LevelId id;
    bool oneInfectedBound;
  };
  for (const Flat flat : {Flat{{2, 12}, true}, Flat{{3, 11}, false}, Flat{{3, 12}, true}}) {
    SCOPED_TRACE(levelIdText(flat.id.mapa, flat.id.nivel));
    const auto level = table.nivel(flat.id.mapa, flat.id.nivel);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->getsetTiempo1(), level->getsetTiempo2());
    EXPECT_EQ(level->getsetTiempo2(), level->getsetTiempo3());
    // Compares two truth values, so it also fails when "3-11" gains equal bounds, not only when
    // the other two lose theirs.
    EXPECT_EQ(level->getsetInfectado1() == level->getsetInfectado3(), flat.oneInfectedBound);
    EXPECT_EQ(level->getsetInfectado2() == level->getsetInfectado3(), flat.oneInfectedBound);
  }
}

TEST(LevelTable, SeatCodesLieWithinTheirVehicleAndMasksPairWithThem) {
  const controlMemoria table;
  struct Range {
    std::int32_t lowest;
    std::int32_t highest;
  };
  // Indexed by map number. Entry 0 is only a filler that keeps the others in place, as the loop
  // skips map 0.
  const Range byMap[] = {{0, 0}, {1, 43}, {0, 232}, {0, 90}};
  for (const LevelId id : table.tableOrder()) {
    // Level "0-1" has no arrays and would fail the assertion below.
    if (id.mapa == 0) continue;
    SCOPED_TRACE(levelIdText(id.mapa, id.nivel));
    const auto level = table.nivel(id.mapa, id.nivel);
    ASSERT_TRUE(level && level->getsetPargela() && level->getsetMascara());
    EXPECT_EQ(level->getsetMascara()->size(), level->getsetPargela()->size());
    const Range range = byMap[id.mapa];
    for (std::int32_t code : *level->getsetPargela()) {
      // Both ends are inclusive and in use: "2-11" starts with code 0, and "3-11" ends with 90.
      EXPECT_GE(code, range.lowest);
      EXPECT_LE(code, range.highest);
    }
  }
}

}  // namespace
}  // namespace game
