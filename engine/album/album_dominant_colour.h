#pragma once
// The most common colour among chosen cells of the album finder's grid, as
// the ring's bed and the leaf are both measured.
//
// `take(i)` says whether cell i counts. The result is the peak of a
// 4-bit-per-channel histogram of those cells (each bin counted with its 26
// neighbours), then refined three times to the mean of the cells within 48
// of it. Returns false when no cell is taken or none lies near the peak.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/album/album_backdrop.h"

namespace trimlet {

// The most common colour of the cells `take` admits: the peak of a
// 4-bit-per-channel histogram (each bin counted with its neighbours), then
// the mean of the cells near it, three times. `near` receives how many cells
// lie within 48 of it, `p90` the 90th percentile of their distances.
template <typename Take>
bool dominantColour(const AlbumGrid& g, Take take, uint8_t centre[3], int64_t* near, int* p90) {
  const size_t n = size_t(g.width) * g.height;
  std::vector<int> hist(4096, 0);
  // The cells taken, listed once: the passes below visit only them.
  std::vector<int32_t> taken;
  for (size_t i = 0; i < n; ++i) {
    if (!take(i)) continue;
    const uint8_t* p = &g.rgb[i * 3];
    ++hist[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
    taken.push_back(int32_t(i));
  }
  if (taken.empty()) return false;
  int best = 0;
  int64_t bestCount = -1;
  for (int b = 0; b < 4096; ++b) {
    if (hist[b] == 0) continue;
    int64_t sum = 0;
    const int r = b >> 8, gg = (b >> 4) & 15, bl = b & 15;
    for (int dr = -1; dr <= 1; ++dr)
      for (int dg = -1; dg <= 1; ++dg)
        for (int db = -1; db <= 1; ++db) {
          const int r2 = r + dr, g2 = gg + dg, b2 = bl + db;
          if (r2 < 0 || g2 < 0 || b2 < 0 || r2 > 15 || g2 > 15 || b2 > 15) continue;
          sum += hist[r2 << 8 | g2 << 4 | b2];
        }
    if (sum > bestCount) bestCount = sum, best = b;
  }
  centre[0] = uint8_t((best >> 8) * 16 + 8);
  centre[1] = uint8_t(((best >> 4) & 15) * 16 + 8);
  centre[2] = uint8_t((best & 15) * 16 + 8);
  std::array<int64_t, 766> dist{};
  for (int pass = 0; pass < 3; ++pass) {
    double sum[3] = {0, 0, 0};
    *near = 0;
    dist.fill(0);
    for (const int32_t t : taken) {
      const size_t i = size_t(t);
      const int d = colourDistance(&g.rgb[i * 3], centre);
      if (d > 48) continue;
      ++dist[size_t(d)];
      for (int k = 0; k < 3; ++k) sum[k] += g.rgb[i * 3 + k];
      ++*near;
    }
    if (*near == 0) return false;
    for (int k = 0; k < 3; ++k) centre[k] = uint8_t(std::lround(sum[k] / double(*near)));
  }
  int64_t seen = 0;
  *p90 = 0;
  for (int d = 0; d < 766; ++d) {
    seen += dist[size_t(d)];
    if (10 * seen >= 9 * *near) {
      *p90 = d;
      break;
    }
  }
  return true;
}

// The tolerance a surface measured that way is taken within: 1.6 times its
// spread (the 90th percentile `dominantColour` gives) plus 10, 20 to 70, so a
// textured paper reaches further than a smooth one.
inline int surfaceTolerance(double spread) {
  return int(std::clamp(1.6 * spread + 10, 20.0, 70.0));
}

}  // namespace trimlet
