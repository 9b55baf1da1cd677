#pragma once
// Packs rectangles into the smallest atlas it can: tallest first onto shelves, each rectangle on
// the first shelf with room for it (first fit, decreasing height), trying every atlas width and
// keeping the one of least area (of equal areas, the squarest). Rectangles are kept `gapPx` apart so that sampling one
// never reads its neighbour; the atlas's own edges need no gap.

#include <span>
#include <vector>

namespace tools {

struct PackSize {
  int width = 0, height = 0;  ///< texels, both positive
};

struct PackPlace {
  int x = 0, y = 0;  ///< top-left texel, rows from the top
};

struct PackedAtlas {
  int width = 0, height = 0;      ///< texels
  std::vector<PackPlace> places;  ///< one per size, in the order given
};

/// Places `sizes` in an atlas no wider or taller than `maxSidePx`. The same sizes always give the
/// same atlas. Throws std::runtime_error when a size is not positive or they do not fit.
PackedAtlas packShelves(std::span<const PackSize> sizes, int gapPx, int maxSidePx);

}  // namespace tools
