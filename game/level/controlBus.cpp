/*
 * Lists the bus's places as runs of consecutive codes. Each run must start where the previous one
 * ended, so a place inserted in the middle shifts the later runs and the code ranges in
 * controlMapa.cpp that refer to them. A coordinate list with one value is shared by its run; a
 * longer one is read place by place.
 */
#include "game/level/controlBus.h"

namespace game {

std::vector<controlPosicion> controlBus::posicionBus() const {
  std::vector<controlPosicion> list;
  list.reserve(44);
  // The two places share x and y and differ in z alone: code 1 is at (-102.45, -17.96, 13.49).
  appendSeatRun(list, {.first = 0, .last = 1, .px = {-102.45f}, .py = {-17.96f}, .pz = {28.64f, 13.49f}, .ry = -90});
  appendSeatRun(
      list,
      {.first = 2, .last = 3, .px = {-82.97f, -83.0f}, .py = {-17.95f, -17.67f}, .pz = {27.46f, 13.51f}, .ry = -90});
  appendSeatRun(
      list,
      {.first = 4, .last = 5, .px = {-85.6f, -84.96f}, .py = {-19.0f, -20.78f}, .pz = {-14.5f, -28.67f}, .ry = -90});
  // x is written four times although it takes two values, because a list must hold either one
  // value or one for each place of the run.
  appendSeatRun(list, {.first = 6,
                       .last = 9,
                       .px = {-70.3f, -70.3f, -70.4f, -70.4f},
                       .py = {-19.0f},
                       .pz = {29.59f, 16.3f, -15.4f, -29.16f},
                       .ry = 90});
  appendSeatRun(
      list,
      {.first = 10, .last = 13, .px = {-48.3f}, .py = {-24.52f}, .pz = {28.38f, 13.952f, -15.0f, -27.96f}, .ry = 90});
  appendSeatRun(
      list,
      {.first = 14, .last = 17, .px = {-23.4f}, .py = {-28.5f}, .pz = {26.18f, 13.35f, -15.76f, -28.35f}, .ry = 90});
  appendSeatRun(
      list,
      {.first = 18, .last = 21, .px = {38.39f}, .py = {-28.5f}, .pz = {28.25f, 14.68f, -13.93f, -27.74f}, .ry = 90});
  // The heading is -90 here, while the runs before and after it use 90.
  appendSeatRun(
      list,
      {.first = 22, .last = 25, .px = {66.49f}, .py = {-28.5f}, .pz = {27.06f, 14.5f, -12.2f, -23.95f}, .ry = -90});
  appendSeatRun(
      list,
      {.first = 26, .last = 29, .px = {96.01f}, .py = {-19.5f}, .pz = {30.14f, 16.31f, -17.32f, -31.1f}, .ry = 90});
  appendSeatRun(list, {.first = 30, .last = 30, .px = {127.0f}, .py = {-25.9f}, .pz = {19.8f}, .ry = 90});
  // Heading belongs to the whole run, so the alternation of 180 on the +z side and 0 on the -z
  // side keeps codes 31 to 34 in separate runs.
  appendSeatRun(list, {.first = 31, .last = 31, .px = {-1.6f}, .py = {-28.2f}, .pz = {19.4f}, .ry = 180});
  appendSeatRun(list, {.first = 32, .last = 32, .px = {3.4f}, .py = {-28.4f}, .pz = {-22.0f}, .ry = 0});
  appendSeatRun(list, {.first = 33, .last = 33, .px = {22.4f}, .py = {-28.4f}, .pz = {19.4f}, .ry = 180});
  appendSeatRun(list, {.first = 34, .last = 34, .px = {22.5f}, .py = {-28.4f}, .pz = {-22.0f}, .ry = 0});
  appendSeatRun(list, {.first = 35, .last = 35, .px = {121.1f}, .py = {-28.4f}, .pz = {-17.2f}, .ry = 0});
  // These four places receive template 0 and the next four template 1, so the boundary between 39
  // and 40 must match kBusCodes.
  appendSeatRun(list, {.first = 36,
                       .last = 39,
                       .px = {-99.48f, -114.67f, -65.45f, 40.94f},
                       .py = {18.8f, 17.84f, 20.44f, 19.69f},
                       .pz = {25.2f, 26.28f, 33.83f, 33.83f},
                       .ry = 180});
  appendSeatRun(list, {.first = 40,
                       .last = 43,
                       .px = {-112.68f, -95.9f, -65.45f, 38.82f},
                       .py = {15.04f, 16.55f, 20.44f, 20.51f},
                       .pz = {-28.6f, -27.14f, -34.16f, -37.39f},
                       .ry = 0});
  return list;
}

}  // namespace game
