/*
 * Computes the plane's places from a few coordinate tables instead of listing them one by one.
 * Nested loops cross the row and seat tables, then one extra place and the aisle spots follow; the
 * order of insertion alone fixes each index.
 */
#include "game/level/controlAvion.h"

#include <array>

namespace game {

namespace {

constexpr std::array<float, 36> kRowX{-535.4f, -507.5f, -478.0f, -447.1f, -418.5f, -388.9f, -359.0f, -330.2f, -300.9f,
                                      -270.9f, -239.7f, -211.9f, -182.8f, -153.3f, -123.4f, -93.6f,  -64.0f,  -35.3f,
                                      -5.0f,   24.1f,   53.0f,   81.5f,   110.0f,  137.4f,  165.1f,  193.3f,  221.7f,
                                      249.1f,  277.2f,  305.3f,  332.8f,  360.8f,  387.4f,  416.7f,  444.4f,  491.5f};
/// Three seats on each side of the aisle, which runs at z = 5.
constexpr std::array<float, 6> kSeatZ{54.35f, 38.9f, 22.8f, -10.9f, -26.1f, -41.4f};
// Entry i becomes the place of code 217 + i, the start of a walker whose turning point is entry i
// of the plane's patrol ends, so both tables must be reordered together.
constexpr std::array<float, 16> kAisleX{-368.9f, -309.0f, -456.4f, -340.25f, -132.71f, -398.0f, -99.0f,  -225.77f,
                                        44.8f,   292.99f, -339.7f, -132.86f, 69.1f,    -251.5f, 158.21f, 525.34f};
constexpr float kSeatY = -35.34f;
constexpr float kSeatHeading = -90.0f;
constexpr float kAisleZ = 5.0f;

}  // namespace

std::vector<controlPosicion> controlAvion::posicionAvion() const {
  std::vector<controlPosicion> list;
  list.reserve(kRowX.size() * kSeatZ.size() + 1 + kAisleX.size());
  for (float rowX : kRowX) {
    // The index is row * 6 + seat: code 8 is row 1, seat 2, at x -507.5 and z 22.8.
    for (float seatZ : kSeatZ) list.emplace_back(rowX, kSeatY, seatZ, 0.0f, kSeatHeading, 0.0f);
  }
  list.emplace_back(532.71f, -34.8f, -7.77f, 0.0f, 90.0f, 0.0f);
  for (float aisleX : kAisleX) list.emplace_back(aisleX, kSeatY, kAisleZ, 0.0f, kSeatHeading, 0.0f);
  return list;
}

}  // namespace game
