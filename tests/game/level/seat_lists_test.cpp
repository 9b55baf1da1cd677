/*
 * Checks the lists of positions and rotations that the bus, plane and metro classes return.
 * kProviders wraps each class in a call that builds a new vehicle object, so the first three tests
 * run the same code over all of them. The later tests take one vehicle each: expectPlace compares
 * picked entries with literal values, and loops then check layout rules over whole ranges of
 * indices. The tests tie index ranges to kinds of place, so reordering a table breaks them even
 * when its values stay the same.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "game/level/controlAvion.h"
#include "game/level/controlBus.h"
#include "game/level/controlMetro.h"

namespace game {
namespace {

/// A place as the seat tables write it.
struct Place {
  std::size_t index;
  float px, py, pz, rx, ry, rz;
};

// ASSERT_LT returns from this helper alone: an index past the end records a failure without
// reading the list, and the caller's loop goes on to its next place.
void expectPlace(const std::vector<controlPosicion>& list, const Place& want) {
  ASSERT_LT(want.index, list.size());
  const controlPosicion& got = list[want.index];
  SCOPED_TRACE("index " + std::to_string(want.index));
  EXPECT_FLOAT_EQ(got.getsetPX(), want.px);
  EXPECT_FLOAT_EQ(got.getsetPY(), want.py);
  EXPECT_FLOAT_EQ(got.getsetPZ(), want.pz);
  EXPECT_FLOAT_EQ(got.getsetRX(), want.rx);
  EXPECT_FLOAT_EQ(got.getsetRY(), want.ry);
  EXPECT_FLOAT_EQ(got.getsetRZ(), want.rz);
}

struct Provider {
  // More than a label for messages: the tilt test compares it with "metro" to choose its
  // expectations.
  const char* name;
  // Returns by value, so the list outlives the temporary vehicle that the lambda builds.
  std::function<std::vector<controlPosicion>()> list;
  std::size_t size;
};

// The sizes add up from the ranges used below: bus 36 low + 8 high = 44, plane 216 seats + 1 end
// place + 16 aisle places = 233, metro 84 seats + 3 standing apart + 4 ceiling spots = 91.
const Provider kProviders[] = {
    {"bus", [] { return controlBus().posicionBus(); }, 44},
    {"plane", [] { return controlAvion().posicionAvion(); }, 233},
    {"metro", [] { return controlMetro().posicionMetro(); }, 91},
};

TEST(SeatLists, EachVehicleHasItsNumberOfPlaces) {
  for (const Provider& p : kProviders) EXPECT_EQ(p.list().size(), p.size) << p.name;
}

TEST(SeatLists, OnlyTheMetroCeilingSpotsAreTiltedAndRolled) {
  for (const Provider& p : kProviders) {
    const std::vector<controlPosicion> list = p.list();
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Metro indices 87 to 90 are the ceiling spots; all other places of the three vehicles must
      // have no tilt or roll.
      const bool ceiling = std::string(p.name) == "metro" && i >= 87;
      EXPECT_FLOAT_EQ(list[i].getsetRX(), ceiling ? -90.0f : 0.0f) << p.name << " " << i;
      EXPECT_FLOAT_EQ(list[i].getsetRZ(), ceiling ? 181.3f : 0.0f) << p.name << " " << i;
    }
  }
}

TEST(SeatLists, EveryCallGivesEqualListsOfItsOwnRecords) {
  for (const Provider& p : kProviders) {
    std::vector<controlPosicion> first = p.list();
    const std::vector<controlPosicion> second = p.list();
    // Stops here on unequal sizes, because the loop indexes both lists by the length of the first.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
      // Exact equality, without the tolerance of EXPECT_FLOAT_EQ, since two calls should give
      // identical values. RX and RZ are left out, as the test above fixes them for every index.
      EXPECT_EQ(first[i].getsetPX(), second[i].getsetPX());
      EXPECT_EQ(first[i].getsetPY(), second[i].getsetPY());
      EXPECT_EQ(first[i].getsetPZ(), second[i].getsetPZ());
      EXPECT_EQ(first[i].getsetRY(), second[i].getsetRY());
    }
    // With an argument the getset methods write, without one they read. The third list is fetched
    // after these writes and must still match the second, which was fetched before them.
    first[0].getsetPX(1234.0f);
    first[0].getsetRY(7.0f);
    const std::vector<controlPosicion> third = p.list();
    EXPECT_EQ(third[0].getsetPX(), second[0].getsetPX()) << p.name;
    EXPECT_EQ(third[0].getsetRY(), second[0].getsetRY()) << p.name;
  }
}

TEST(SeatLists, BusPlacesAsListed) {
  const std::vector<controlPosicion> bus = controlBus().posicionBus();
  for (const Place& p : {
           Place{0, -102.45f, -17.96f, 28.64f, 0, -90, 0},
           Place{3, -83.0f, -17.67f, 13.51f, 0, -90, 0},
           Place{5, -84.96f, -20.78f, -28.67f, 0, -90, 0},
           Place{8, -70.4f, -19.0f, -15.4f, 0, 90, 0},
           Place{11, -48.3f, -24.52f, 13.952f, 0, 90, 0},
           Place{17, -23.4f, -28.5f, -28.35f, 0, 90, 0},
           Place{22, 66.49f, -28.5f, 27.06f, 0, -90, 0},
           Place{29, 96.01f, -19.5f, -31.1f, 0, 90, 0},
           Place{30, 127.0f, -25.9f, 19.8f, 0, 90, 0},
           Place{31, -1.6f, -28.2f, 19.4f, 0, 180, 0},
           Place{35, 121.1f, -28.4f, -17.2f, 0, 0, 0},
           Place{37, -114.67f, 17.84f, 26.28f, 0, 180, 0},
           Place{39, 40.94f, 19.69f, 33.83f, 0, 180, 0},
           Place{40, -112.68f, 15.04f, -28.6f, 0, 0, 0},
           Place{43, 38.82f, 20.51f, -37.39f, 0, 0, 0},
       }) {
    expectPlace(bus, p);
  }
}

TEST(SeatLists, BusSeatsSitLowFacingAlongAndTheHighPlacesFaceAcross) {
  const std::vector<controlPosicion> bus = controlBus().posicionBus();
  for (std::size_t i = 0; i < bus.size(); ++i) {
    SCOPED_TRACE(i);
    const controlPosicion& p = bus[i];
    // Indices 0 to 35 are the low places and 36 to 43 the high ones. The bounds are values from
    // the table itself, for example -17.67 at index 3 and 20.51 at index 43, so there is no slack
    // for a place outside them.
    if (i <= 35) {
      EXPECT_GE(p.getsetPY(), -28.5f);
      EXPECT_LE(p.getsetPY(), -17.67f);
    } else {
      EXPECT_GE(p.getsetPY(), 15.04f);
      EXPECT_LE(p.getsetPY(), 20.51f);
    }
    if (i <= 30) {
      EXPECT_EQ(std::fabs(p.getsetRY()), 90.0f);
    } else {
      // From index 31 on, the side decides the heading: place 31 at z 19.4 has 180, place 35 at z
      // -17.2 has 0.
      EXPECT_FLOAT_EQ(p.getsetRY(), p.getsetPZ() > 0 ? 180.0f : 0.0f);
    }
    // The high places come four to a side: 36 to 39 at positive z, then 40 to 43 at negative z.
    if (i >= 36) {
      EXPECT_EQ(p.getsetPZ() > 0, i <= 39);
    }
  }
}

TEST(SeatLists, PlaneRowsAisleAndEndPlace) {
  const std::vector<controlPosicion> plane = controlAvion().posicionAvion();
  for (const Place& p : {
           Place{0, -535.4f, -35.34f, 54.35f, 0, -90, 0},
           Place{17, -478.0f, -35.34f, -41.4f, 0, -90, 0},
           Place{100, -64.0f, -35.34f, -26.1f, 0, -90, 0},
           Place{117, 24.1f, -35.34f, -10.9f, 0, -90, 0},
           Place{210, 491.5f, -35.34f, 54.35f, 0, -90, 0},
           Place{215, 491.5f, -35.34f, -41.4f, 0, -90, 0},
           Place{216, 532.71f, -34.8f, -7.77f, 0, 90, 0},
       }) {
    expectPlace(plane, p);
  }
  // Only x differs between the aisle places, and it is in table order, not sorted. Entry k belongs
  // to index 217 + k, so the last one is 232, the end of the list.
  const float aisleX[] = {-368.9f, -309.0f, -456.4f, -340.25f, -132.71f, -398.0f, -99.0f,  -225.77f,
                          44.8f,   292.99f, -339.7f, -132.86f, 69.1f,    -251.5f, 158.21f, 525.34f};
  for (std::size_t i = 0; i < 16; ++i) expectPlace(plane, Place{217 + i, aisleX[i], -35.34f, 5.0f, 0, -90, 0});
}

TEST(SeatLists, PlaneSeatsFormSixAcrossRowsFromBackToFront) {
  const std::vector<controlPosicion> plane = controlAvion().posicionAvion();
  for (std::size_t i = 0; i < 216; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(plane[i].getsetPY(), -35.34f);
    EXPECT_FLOAT_EQ(plane[i].getsetRY(), -90.0f);
    // i - i % 6 is the first seat of the row: seat 17 is compared with seat 12.
    EXPECT_FLOAT_EQ(plane[i].getsetPX(), plane[i - i % 6].getsetPX());
    if (i % 6 == 0 && i > 0) {
      EXPECT_GT(plane[i].getsetPX(), plane[i - 6].getsetPX());
    }
    // Comparing with the seat one row back carries the z of the first row's six columns through
    // all 36 rows.
    if (i >= 6) {
      EXPECT_FLOAT_EQ(plane[i].getsetPZ(), plane[i - 6].getsetPZ());
    }
    // EXPECT_NE on two bools demands that exactly one is true. Columns 0 to 2 must lie beyond the
    // aisle at z 5 and columns 3 to 5 must not: seat 0 has z 54.35, seat 117 is in column 3 with z
    // -10.9.
    EXPECT_NE(plane[i].getsetPZ() > 5.0f, i % 6 >= 3) << "three seats each side of the aisle";
  }
}

TEST(SeatLists, MetroPlacesAsListed) {
  const std::vector<controlPosicion> metro = controlMetro().posicionMetro();
  for (const Place& p : {
           Place{0, -531.35f, -21.8f, 26.58f, 0, 180, 0},   Place{2, -528.86f, -21.8f, -22.86f, 0, -90, 0},
           Place{12, -486.31f, -21.8f, -23.13f, 0, 90, 0},  Place{14, -438.21f, -21.7f, 14.0f, 0, -90, 0},
           Place{20, -396.72f, -22.05f, 25.07f, 0, 90, 0},  Place{25, -390.64f, -22.92f, -27.0f, 0, 0, 0},
           Place{34, -341.23f, -21.53f, 27.33f, 0, 180, 0}, Place{40, -183.6f, -23.63f, -24.2f, 0, -90, 0},
           Place{50, -99.7f, -23.1f, -11.7f, 0, 90, 0},     Place{57, -99.3f, -21.6f, 26.5f, 0, 180, 0},
           Place{62, -4.98f, -21.3f, -26.7f, 0, 0, 0},      Place{74, 56.8f, -21.5f, -11.9f, 0, 90, 0},
           Place{78, 93.7f, -20.74f, -12.22f, 0, 90, 0},    Place{83, 90.2f, -22.33f, 26.8f, 0, 180, 0},
           Place{84, 164.13f, -21.2f, -1.2f, 0, 90, 0},     Place{85, -202.55f, -22.78f, 0.2f, 0, -90, 0},
           Place{86, 146.1f, -22.78f, 0.2f, 0, -90, 0},     Place{87, -462.1f, 39.8f, 1.4f, -90, 0, 181.3f},
           Place{88, -362.8f, 39.8f, 1.1f, -90, 0, 181.3f}, Place{89, -85.7f, 39.8f, 1.3f, -90, 0, 181.3f},
           Place{90, 23.3f, 39.8f, 1.2f, -90, 0, 181.3f},
       }) {
    expectPlace(metro, p);
  }
}

TEST(SeatLists, MetroSeatsArePairsBesideTheAisleOrBenchesAlongTheWalls) {
  const std::vector<controlPosicion> metro = controlMetro().posicionMetro();
  // Stops at 83 because places 84 to 86 stand near the middle line, with z between -1.2 and 0.2,
  // and would fail the distance check below.
  for (std::size_t i = 0; i <= 83; ++i) {
    SCOPED_TRACE(i);
    const controlPosicion& p = metro[i];
    EXPECT_GE(p.getsetPY(), -24.2f);
    EXPECT_LE(p.getsetPY(), -20.74f);
    const float z = p.getsetPZ();
    const float heading = p.getsetRY();
    // The heading tells the two kinds apart. Benches along the walls have 180 or 0 and lie beyond
    // 26 on their side, such as place 57 at z 26.5; pairs have 90 or -90 and lie between 11 and
    // 26, such as place 50 at z -11.7.
    if (heading == 180.0f) {
      EXPECT_GT(z, 26.0f);
    } else if (heading == 0.0f) {
      EXPECT_LT(z, -26.0f);
    } else {
      EXPECT_EQ(std::fabs(heading), 90.0f);
      EXPECT_GE(std::fabs(z), 11.0f);
      EXPECT_LE(std::fabs(z), 26.0f);
    }
  }
}

}  // namespace
}  // namespace game
