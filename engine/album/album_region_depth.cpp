// A region's cells' depth in a box of their own (see album_region_depth.h).
#include "engine/album/album_region_depth.h"

#include <algorithm>
#include <climits>

namespace trimlet {

RegionDepth regionDepth(const AlbumGrid& g, const std::vector<int32_t>& cells) {
  RegionDepth r;
  r.gridWidth = g.width;
  // Starting at INT_MAX lets the first cell set both bounds; x1 and y1 start at -1, so an empty
  // `cells` would give a nonsense frame.
  r.x0 = INT_MAX, r.y0 = INT_MAX;
  for (int32_t i : cells) {
    const int x = i % g.width, y = i / g.width;
    r.x0 = std::min(r.x0, x), r.x1 = std::max(r.x1, x);
    r.y0 = std::min(r.y0, y), r.y1 = std::max(r.y1, y);
  }
  // Span plus one empty cell each side: cells at x 4..6 give w = 5.
  const int w = r.x1 - r.x0 + 3, h = r.y1 - r.y0 + 3;
  r.w = w, r.h = h;
  std::vector<int32_t>& depth = r.depth;
  depth.assign(size_t(w) * size_t(h), 0);
  // Half of INT32_MAX, so adding 1 in the passes cannot overflow.
  for (int32_t i : cells) depth[r.local(i)] = INT32_MAX / 2;
  for (int y = 1; y < h - 1; ++y)
    for (int x = 1; x < w - 1; ++x) {
      int32_t& d = depth[size_t(y) * w + x];
      if (d) d = std::min({d, depth[size_t(y) * w + x - 1] + 1, depth[size_t(y - 1) * w + x] + 1});
    }
  // The back pass uses right and down neighbours, so only here is each depth final and `deepest`
  // taken.
  for (int y = h - 2; y >= 1; --y)
    for (int x = w - 2; x >= 1; --x) {
      int32_t& d = depth[size_t(y) * w + x];
      if (d) d = std::min({d, depth[size_t(y) * w + x + 1] + 1, depth[size_t(y + 1) * w + x] + 1});
      r.deepest = std::max(r.deepest, d);
    }
  return r;
}

}  // namespace trimlet
