/*
 * Finds the atlas of least area by trying every width. packShelves sorts the rectangles once,
 * tallest first, lets packAtWidth lay them out at each width up to the limit, and keeps the best
 * layout. The `places` vector is scratch space that each try overwrites, which is why the winner
 * is copied.
 */
#include "tools/font_baker/shelf_packing.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace tools {

namespace {

struct Shelf {
  int y = 0, height = 0, nextX = 0;
};

/// The height of the atlas `width` wide, placing `order` into `places`; 0 when one is too wide.
int packAtWidth(std::span<const PackSize> sizes, std::span<const std::size_t> order, int gapPx, int width,
                std::vector<PackPlace>& places) {
  std::vector<Shelf> shelves;
  for (const std::size_t i : order) {
    const PackSize s = sizes[i];
    if (s.width > width) return 0;
    // Only the width is tested: a shelf is as high as its first rectangle, and with the tallest
    // first no later one is higher.
    auto shelf =
        std::find_if(shelves.begin(), shelves.end(), [&](const Shelf& sh) { return sh.nextX + s.width <= width; });
    if (shelf == shelves.end()) {
      const int y = shelves.empty() ? 0 : shelves.back().y + shelves.back().height + gapPx;
      shelves.push_back({.y = y, .height = s.height});
      shelf = shelves.end() - 1;
    }
    places[i] = {.x = shelf->nextX, .y = shelf->y};
    shelf->nextX += s.width + gapPx;
  }
  // No gap follows the last shelf. Without rectangles the height is 1, as 0 means failure.
  return shelves.empty() ? 1 : shelves.back().y + shelves.back().height;
}

}  // namespace

PackedAtlas packShelves(std::span<const PackSize> sizes, int gapPx, int maxSidePx) {
  if (std::any_of(sizes.begin(), sizes.end(), [](PackSize s) { return s.width <= 0 || s.height <= 0; })) {
    throw std::runtime_error("shelf packing: every rectangle needs a positive size");
  }
  std::vector<std::size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Stable, so rectangles of equal height keep their given order and the layout is repeatable.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return sizes[a].height > sizes[b].height; });

  PackedAtlas best;
  long long bestArea = 0;
  std::vector<PackPlace> places(sizes.size());
  for (int width = 1; width <= maxSidePx; ++width) {
    const int height = packAtWidth(sizes, order, gapPx, width, places);
    if (height == 0 || height > maxSidePx) continue;
    const long long area = static_cast<long long>(width) * height;
    const bool squarer = std::max(width, height) < std::max(best.width, best.height);
    // A best.width of 0 means nothing has fitted yet. On equal area the shorter long side wins:
    // 8x8 replaces 4x16.
    if (best.width == 0 || area < bestArea || (area == bestArea && squarer)) {
      best = {.width = width, .height = height, .places = places};
      bestArea = area;
    }
  }
  if (best.width == 0) throw std::runtime_error("shelf packing: the rectangles do not fit the largest atlas");
  return best;
}

}  // namespace tools
