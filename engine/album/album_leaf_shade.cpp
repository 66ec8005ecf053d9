// The album leaf in shadow (see album_leaf_shade.h).
#include "engine/album/album_leaf_shade.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/album/album_bed_flood.h"

namespace trimlet {

namespace {
constexpr int kLeastLit = 240;  // over the three channels
// The bed's shadow along the scan's edge: how deep it reaches (of the
// shorter side), how much darker a cell may be than its neighbour nearer the
// edge (noise), and the largest change between neighbours (over the three
// channels; a print's edge jumps further).
constexpr double kBedShadeDepth = 0.08;
constexpr int kShadeDarker = 9;
constexpr int kShadeJump = 30;
}  // namespace

bool evenShadow(const uint8_t* p, const uint8_t centre[3], double least) {
  double lo = 2, hi = 0;
  for (int k = 0; k < 3; ++k) {
    const double r = (p[k] + 4.0) / (centre[k] + 4.0);
    lo = std::min(lo, r), hi = std::max(hi, r);
  }
  return lo >= least && hi <= 0.97 && hi - lo <= 0.06;
}

void followLeafShade(AlbumGrid& g, const uint8_t centre[3], std::vector<uint8_t>& leaf,
                     bool fromRing) {
  // A dark leaf's shadow is lost in its grain; its fold is darker still.
  if (centre[0] + centre[1] + centre[2] < kLeastLit) return;
  const std::vector<uint8_t> barrier = stepCells(g, 24);
  const int w = g.width, h = g.height;
  const size_t n = size_t(w) * h;
  std::vector<uint8_t> open(n, 0);
  for (size_t i = 0; i < n; ++i)
    open[i] = !g.background[i] && !leaf[i] && !barrier[i] && evenShadow(&g.rgb[i * 3], centre);
  // From the scan's outer ring: the lid's shadow falls from the edge, a
  // faded print amid the leaf is not reached. Or from the leaf itself.
  const int band = std::max(2, int(std::lround(0.02 * std::min(w, h))));
  std::vector<int32_t> stack;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = size_t(y) * w + x;
      if (!open[i]) continue;
      bool seed = x < band || y < band || x >= w - band || y >= h - band;
      if (!fromRing)
        forEachNeighbour(int32_t(i), w, h, [&](int32_t j) { seed = seed || leaf[size_t(j)]; });
      if (seed) open[i] = 0, stack.push_back(int32_t(i));
    }
  while (!stack.empty()) {
    const int32_t i = stack.back();
    stack.pop_back();
    leaf[size_t(i)] = 1;
    g.background[size_t(i)] = 1;
    forEachNeighbour(i, w, h, [&](int32_t j) {
      if (open[size_t(j)]) open[size_t(j)] = 0, stack.push_back(j);
    });
  }
}

// The lid's shadow over the bed along the scan's edge deepens fast towards
// it: too fast for the tiles to follow, and every cell of it steps against
// the next but one. It is still the bed's colour darkened evenly, getting
// no darker inwards and never jumping between neighbours (a print's edge
// does), and it lies close to the edge.
void followBedShade(AlbumGrid& g, const uint8_t bed[3]) {
  if (bed[0] + bed[1] + bed[2] < kLeastLit) return;
  const int w = g.width, h = g.height;
  const size_t n = size_t(w) * h;
  const int depth = std::max(3, int(std::lround(kBedShadeDepth * std::min(w, h))));
  std::vector<uint8_t> open(n, 0);
  std::vector<int32_t> stack;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = size_t(y) * w + x;
      const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
      if (edge >= depth || g.platen[i] || !evenShadow(&g.rgb[i * 3], bed)) continue;
      open[i] = 1;
      if (edge == 0) open[i] = 0, stack.push_back(int32_t(i));
    }
  auto lightness = [&](size_t i) { return g.rgb[i * 3] + g.rgb[i * 3 + 1] + g.rgb[i * 3 + 2]; };
  while (!stack.empty()) {
    const int32_t i = stack.back();
    stack.pop_back();
    g.platen[size_t(i)] = 1;
    g.background[size_t(i)] = 1;
    const int from = lightness(size_t(i));
    forEachNeighbour(i, w, h, [&](int32_t j) {
      if (!open[size_t(j)]) return;
      const int to = lightness(size_t(j));
      if (to < from - kShadeDarker || std::abs(to - from) > kShadeJump) return;
      open[size_t(j)] = 0, stack.push_back(j);
    });
  }
}

}  // namespace trimlet
