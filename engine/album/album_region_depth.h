#pragma once
// A region of the album finder's grid (album_backdrop.h) in a box of its
// own, with every cell's depth: the city-block distance to the nearest cell
// outside the region. The steps that cut a region at its narrow parts
// (album_necks.h, album_thin_arms.h) work on it.
//
//   regionDepth  `cells` (y * width + x of the grid, any order, not empty)
//                framed with one empty cell around their bounds, so that
//                every cell of the region has four neighbours in the
//                frame; `depth` is 0 outside the region and 1 on its rim.
//                Two passes, forward and back, over the frame.

#include <cstdint>
#include <vector>

#include "engine/album/album_backdrop.h"

namespace trimlet {

struct RegionDepth {
  int gridWidth = 0;
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // the region's bounds in the grid
  int w = 0, h = 0;                      // the frame: the bounds and one cell around
  int32_t deepest = 0;
  std::vector<int32_t> depth;  // w * h, row by row

  // A grid cell's place in the frame, and back.
  size_t local(int32_t i) const {
    return size_t(i / gridWidth - y0 + 1) * size_t(w) + size_t(i % gridWidth - x0 + 1);
  }
  int32_t global(size_t s) const {
    return int32_t((int64_t(s / size_t(w)) - 1 + y0) * gridWidth +
                   (int64_t(s % size_t(w)) - 1 + x0));
  }
};

RegionDepth regionDepth(const AlbumGrid& grid, const std::vector<int32_t>& cells);

}  // namespace trimlet
