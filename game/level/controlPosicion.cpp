/*
 * Expands a compact run into single places, and refuses a run that would put its places at the
 * wrong codes.
 */
#include "game/level/controlPosicion.h"

#include <stdexcept>
#include <string>

namespace game {

namespace {

float valueAt(const std::vector<float>& values, std::size_t offset, std::size_t count, const char* axis,
              std::size_t first) {
  // One value serves the whole run. An empty list matches neither case and throws, since `count`
  // is at least 1.
  if (values.size() == 1) return values.front();
  if (values.size() != count) {
    throw std::logic_error("seat run from " + std::to_string(first) + ": " + axis + " has " +
                           std::to_string(values.size()) + " values for " + std::to_string(count) + " places");
  }
  return values[offset];
}

}  // namespace

void appendSeatRun(std::vector<controlPosicion>& list, const SeatRun& run) {
  // Both ends are inclusive: after run 0-1 the list holds two places, so the next must start at 2.
  if (run.first != list.size() || run.last < run.first) {
    throw std::logic_error("seat run " + std::to_string(run.first) + "-" + std::to_string(run.last) +
                           " does not follow place " + std::to_string(list.size()));
  }
  const std::size_t count = run.last - run.first + 1;
  for (std::size_t i = 0; i < count; ++i) {
    // A list of the wrong length throws at i = 0, before the first place is appended.
    list.emplace_back(valueAt(run.px, i, count, "PX", run.first), valueAt(run.py, i, count, "PY", run.first),
                      valueAt(run.pz, i, count, "PZ", run.first), run.rx, run.ry, run.rz);
  }
}

}  // namespace game
