/*
 * Spells out the metro's places in code order, as runs that appendSeatRun expands and checks for
 * gaps and overlaps. Pairs of seats that differ in z have heading -90 or 90, while rows along x
 * have heading 180 on the +z side and 0 on the -z side. The last runs hold the fixed objects and
 * the walkers' starts. Codes are bare positions in this list, so renumbering here also means
 * changing kMetroCodes, the first staff code and the patrol ends in controlMapa.cpp.
 */
#include "game/level/controlMetro.h"

namespace game {

std::vector<controlPosicion> controlMetro::posicionMetro() const {
  std::vector<controlPosicion> list;
  // One more than the last code, 90; the reservation only avoids regrowth and does not limit the
  // list.
  list.reserve(91);
  // Codes 0, 3 and 10 stand in runs of their own because their neighbours have another heading,
  // and a run carries just one.
  appendSeatRun(list, {.first = 0, .last = 0, .px = {-531.35f}, .py = {-21.8f}, .pz = {26.58f}, .ry = 180});
  appendSeatRun(list, {.first = 1, .last = 2, .px = {-528.86f}, .py = {-21.8f}, .pz = {-12.28f, -22.86f}, .ry = -90});
  appendSeatRun(list, {.first = 3, .last = 3, .px = {-520.03f}, .py = {-21.8f}, .pz = {27.99f}, .ry = 180});
  appendSeatRun(list, {.first = 4, .last = 5, .px = {-520.5f}, .py = {-21.8f}, .pz = {-12.4f, -23.53f}, .ry = 90});
  appendSeatRun(list, {.first = 6, .last = 6, .px = {-508.29f}, .py = {-21.8f}, .pz = {27.12f}, .ry = 180});
  appendSeatRun(list, {.first = 7, .last = 7, .px = {-497.6f}, .py = {-21.8f}, .pz = {26.93f}, .ry = 180});
  appendSeatRun(list, {.first = 8, .last = 9, .px = {-493.11f}, .py = {-21.8f}, .pz = {-12.46f, -23.52f}, .ry = -90});
  appendSeatRun(list, {.first = 10, .last = 10, .px = {-485.9f}, .py = {-21.8f}, .pz = {26.93f}, .ry = 180});
  appendSeatRun(list, {.first = 11, .last = 12, .px = {-486.31f}, .py = {-21.8f}, .pz = {-12.05f, -23.13f}, .ry = 90});
  // y differs slightly within this pair, so it is listed for each place: code 13 is at -21.8 and
  // code 14 at -21.7.
  appendSeatRun(list,
                {.first = 13, .last = 14, .px = {-438.21f}, .py = {-21.8f, -21.7f}, .pz = {24.92f, 14.0f}, .ry = -90});
  appendSeatRun(list, {.first = 15, .last = 16, .px = {-430.3f}, .py = {-22.4f}, .pz = {13.69f, 25.48f}, .ry = 90});
  appendSeatRun(
      list, {.first = 17, .last = 18, .px = {-403.71f}, .py = {-21.29f, -21.24f}, .pz = {25.15f, 13.86f}, .ry = -90});
  appendSeatRun(
      list,
      {.first = 19, .last = 20, .px = {-396.71f, -396.72f}, .py = {-21.78f, -22.05f}, .pz = {13.6f, 25.07f}, .ry = 90});
  // A row along x: z and heading are shared while x and y advance together, so code 23, the third
  // place, is at (-414.4, -22.2, -27.0).
  appendSeatRun(list, {.first = 21,
                       .last = 25,
                       .px = {-436.1f, -425.7f, -414.4f, -402.71f, -390.64f},
                       .py = {-21.06f, -21.9f, -22.2f, -22.57f, -22.92f},
                       .pz = {-27.0f},
                       .ry = 0});
  appendSeatRun(
      list, {.first = 26, .last = 27, .px = {-335.1f}, .py = {-22.2f, -22.11f}, .pz = {-12.5f, -22.61f}, .ry = -90});
  // z runs opposite to the pair before: codes 27 and 28 are both at -22.61, codes 26 and 29 near
  // -12. The numbering thus goes round the four seats, and swapping the values would exchange two
  // codes.
  appendSeatRun(
      list,
      {.first = 28, .last = 29, .px = {-328.36f, -328.4f}, .py = {-22.53f, -22.5f}, .pz = {-22.61f, -12.1f}, .ry = 90});
  appendSeatRun(list,
                {.first = 30, .last = 31, .px = {-300.8f}, .py = {-23.3f, -23.2f}, .pz = {-12.1f, -24.2f}, .ry = -90});
  appendSeatRun(
      list, {.first = 32, .last = 33, .px = {-293.5f}, .py = {-22.99f, -22.93f}, .pz = {-22.2f, -11.95f}, .ry = 90});
  // Only the first z differs, 27.33 against 27.3, yet all five must be written out, because a list
  // of two values would be refused.
  appendSeatRun(list, {.first = 34,
                       .last = 38,
                       .px = {-341.23f, -329.9f, -318.5f, -307.5f, -295.9f},
                       .py = {-21.53f, -21.5f, -21.4f, -21.3f, -21.2f},
                       .pz = {27.33f, 27.3f, 27.3f, 27.3f, 27.3f},
                       .ry = 180});
  appendSeatRun(
      list, {.first = 39, .last = 40, .px = {-183.6f}, .py = {-23.71f, -23.63f}, .pz = {-11.48f, -24.2f}, .ry = -90});
  appendSeatRun(
      list, {.first = 41, .last = 42, .px = {-174.8f}, .py = {-23.39f, -23.33f}, .pz = {-22.28f, -12.1f}, .ry = 90});
  appendSeatRun(
      list, {.first = 43, .last = 44, .px = {-143.4f}, .py = {-24.2f, -24.13f}, .pz = {-12.1f, -22.75f}, .ry = -90});
  appendSeatRun(list,
                {.first = 45, .last = 46, .px = {-134.5f}, .py = {-23.9f, -23.8f}, .pz = {-22.8f, -12.13f}, .ry = 90});
  appendSeatRun(
      list, {.first = 47, .last = 48, .px = {-107.2f}, .py = {-23.4f, -23.34f}, .pz = {-12.13f, -22.54f}, .ry = -90});
  appendSeatRun(
      list,
      {.first = 49, .last = 50, .px = {-99.66f, -99.7f}, .py = {-23.12f, -23.1f}, .pz = {-22.54f, -11.7f}, .ry = 90});
  // The spacing is uneven: about 11 to 13 units between neighbours, but 27.13 between codes 53 and
  // 54, so x cannot be computed from a fixed step.
  appendSeatRun(list, {.first = 51,
                       .last = 57,
                       .px = {-184.96f, -173.6f, -160.9f, -133.77f, -122.4f, -111.3f, -99.3f},
                       .py = {-22.2f, -22.1f, -22.0f, -21.8f, -21.73f, -21.7f, -21.6f},
                       .pz = {26.5f},
                       .ry = 180});
  appendSeatRun(list, {.first = 58,
                       .last = 62,
                       .px = {-51.35f, -38.82f, -27.2f, -16.12f, -4.98f},
                       .py = {-21.07f, -21.15f, -21.2f, -21.27f, -21.3f},
                       .pz = {-26.73f, -26.73f, -26.7f, -26.7f, -26.7f},
                       .ry = 0});
  appendSeatRun(list,
                {.first = 63, .last = 64, .px = {-52.4f}, .py = {-21.6f, -21.5f}, .pz = {23.6f, 13.3f}, .ry = -90});
  appendSeatRun(list,
                {.first = 65, .last = 66, .px = {-44.0f}, .py = {-21.3f, -21.2f}, .pz = {13.3f, 24.9f}, .ry = 90});
  appendSeatRun(list,
                {.first = 67, .last = 68, .px = {-14.23f}, .py = {-22.07f, -21.99f}, .pz = {24.9f, 12.76f}, .ry = -90});
  appendSeatRun(list,
                {.first = 69, .last = 70, .px = {-6.6f}, .py = {-21.77f, -21.69f}, .pz = {13.38f, 25.55f}, .ry = 90});
  appendSeatRun(list,
                {.first = 71, .last = 72, .px = {48.4f}, .py = {-21.9f, -21.84f}, .pz = {-12.57f, -22.12f}, .ry = -90});
  appendSeatRun(
      list,
      {.first = 73, .last = 74, .px = {56.79f, 56.8f}, .py = {-21.6f, -21.5f}, .pz = {-22.12f, -11.9f}, .ry = 90});
  appendSeatRun(list,
                {.first = 75, .last = 76, .px = {84.73f}, .py = {-21.16f, -21.1f}, .pz = {-11.9f, -22.27f}, .ry = -90});
  appendSeatRun(list,
                {.first = 77, .last = 78, .px = {93.7f}, .py = {-20.8f, -20.74f}, .pz = {-22.23f, -12.22f}, .ry = 90});
  // Code 83 closes the passenger range in kMetroCodes. A seat added here would move the codes of
  // the fixed objects and walkers below.
  appendSeatRun(list, {.first = 79,
                       .last = 83,
                       .px = {45.44f, 56.46f, 67.78f, 78.63f, 90.2f},
                       .py = {-22.63f, -22.56f, -22.5f, -22.4f, -22.33f},
                       .pz = {26.8f},
                       .ry = 180});
  // The code equals its template index, 84, only by coincidence: the code selects this place, and
  // kMetroCodes names the template.
  appendSeatRun(list, {.first = 84, .last = 84, .px = {164.13f}, .py = {-21.2f}, .pz = {-1.2f}, .ry = 90});
  // This is one end of the walk; the other is the first metro patrol end, x -268.56, which is
  // 66.01 units away.
  appendSeatRun(list, {.first = 85, .last = 85, .px = {-202.55f}, .py = {-22.78f}, .pz = {0.2f}, .ry = -90});
  // Paired with the second patrol end, x 115.4, which leaves a shorter walk of 30.7 units.
  appendSeatRun(list, {.first = 86, .last = 86, .px = {146.1f}, .py = {-22.78f}, .pz = {0.2f}, .ry = -90});
  // The only run that sets `rx` and `rz`; elsewhere they stay 0. The object is turned 181.3
  // degrees about z first, then -90 about x, and the heading of 0 adds nothing. The initializers
  // must keep the order of SeatRun's fields, with `ry` before `rx` and `rz`.
  appendSeatRun(list, {.first = 87,
                       .last = 90,
                       .px = {-462.1f, -362.8f, -85.7f, 23.3f},
                       .py = {39.8f},
                       .pz = {1.4f, 1.1f, 1.3f, 1.2f},
                       .ry = 0,
                       .rx = -90,
                       .rz = 181.3f});
  return list;
}

}  // namespace game
