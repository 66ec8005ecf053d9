// A print's part washed by a sleeve's glare (see album_glare_lift.h).
#include "engine/album/album_glare_lift.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace trimlet {

namespace {

constexpr int kTile = 8;            // cells a tile's side
constexpr int kTileSamples = 8;     // of its 16 cells sampled, for a share of its own
constexpr double kMostShare = 0.9;  // past it the glare leaves too little to tell
constexpr int kOffLine = 12;
constexpr double kNoiseOff = 5;
constexpr double kGreyTint = 8;

struct ShareField {
  int tw = 0, th = 0;
  std::vector<float> share;  // per tile; < 0 while unknown

  // Bilinear between the tiles' centres.
  double at(int x, int y) const {
    const double fx = std::clamp((x + 0.5) / kTile - 0.5, 0.0, double(tw - 1));
    const double fy = std::clamp((y + 0.5) / kTile - 0.5, 0.0, double(th - 1));
    const int x0 = int(fx), y0 = int(fy);
    const int x1 = std::min(x0 + 1, tw - 1), y1 = std::min(y0 + 1, th - 1);
    const double u = fx - x0, v = fy - y0;
    const double top = share[size_t(y0) * tw + x0] * (1 - u) + share[size_t(y0) * tw + x1] * u;
    const double low = share[size_t(y1) * tw + x0] * (1 - u) + share[size_t(y1) * tw + x1] * u;
    return top * (1 - v) + low * v;
  }
};

// Tiles without a share of their own take the mean of their neighbours',
// first grown in from the known ones, then smoothed so that a print's
// tiles span the veil across it as a stretched sheet would.
void fillUnknown(ShareField& f) {
  const int tw = f.tw, th = f.th;
  std::vector<uint8_t> known(f.share.size());
  for (size_t i = 0; i < f.share.size(); ++i) known[i] = f.share[i] >= 0 ? 1 : 0;
  std::vector<uint8_t> have = known;
  bool grew = true;
  while (grew) {
    grew = false;
    std::vector<uint8_t> next = have;
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) {
        const size_t i = size_t(y) * tw + x;
        if (have[i]) continue;
        double sum = 0;
        int count = 0;
        forEachNeighbour(int32_t(i), tw, th, [&](int32_t j) {
          if (have[size_t(j)]) sum += f.share[size_t(j)], ++count;
        });
        if (count) f.share[i] = float(sum / count), next[i] = 1, grew = true;
      }
    have.swap(next);
  }
  std::vector<int32_t> open;
  for (size_t i = 0; i < known.size(); ++i)
    if (!known[i] && have[i]) open.push_back(int32_t(i));
  for (int round = 0; round < std::max(tw, th); ++round)
    for (int32_t i : open) {
      double sum = 0;
      int count = 0;
      forEachNeighbour(i, tw, th, [&](int32_t j) {
        if (have[size_t(j)]) sum += f.share[size_t(j)], ++count;
      });
      f.share[size_t(i)] = float(sum / count);
    }
}

}  // namespace

void liftGlare(AlbumGrid& g, const uint8_t centre[3], int tolerance,
               const std::vector<uint8_t>& taken, const int* leafBox) {
  const int w = g.width, h = g.height;
  int lift[3], liftSquares = 0;
  for (int k = 0; k < 3; ++k) lift[k] = 255 - centre[k], liftSquares += lift[k] * lift[k];
  if (liftSquares <= 0) return;
  const int most = std::max(12, tolerance / 2);
  // How far along the line to white a colour lies, and how far off it.
  auto place = [&](const double c[3], double* off) {
    double dot = 0;
    for (int k = 0; k < 3; ++k) dot += (c[k] - centre[k]) * lift[k];
    const double a = dot / liftSquares;
    double o = 0;
    for (int k = 0; k < 3; ++k) o += std::fabs(c[k] - centre[k] - a * lift[k]);
    *off = o;
    return a;
  };
  auto inLeaf = [&](int x, int y) {
    if (!leafBox) return true;
    return x >= leafBox[0] && x <= leafBox[2] && y >= leafBox[1] && y <= leafBox[3];
  };
  // The core the bed took is looked for well inside the leaf's box (a
  // twentieth of it in): a tilted leaf's box holds slivers of the bed along
  // its sides, and the cells along the leaf's edge mix it with the bed.
  auto wellInLeaf = [&](int x, int y) {
    const int ix = (leafBox[2] - leafBox[0]) / 20, iy = (leafBox[3] - leafBox[1]) / 20;
    return x >= leafBox[0] + ix && x <= leafBox[2] - ix && y >= leafBox[1] + iy &&
           y <= leafBox[3] - iy;
  };
  ShareField f;
  f.tw = (w + kTile - 1) / kTile;
  f.th = (h + kTile - 1) / kTile;
  f.share.assign(size_t(f.tw) * f.th, -1);
  std::vector<float> samples;
  for (int ty = 0; ty < f.th; ++ty)
    for (int tx = 0; tx < f.tw; ++tx) {
      samples.clear();
      for (int y = ty * kTile; y < std::min(h, (ty + 1) * kTile); y += 2)
        for (int x = tx * kTile; x < std::min(w, (tx + 1) * kTile); x += 2) {
          const size_t i = size_t(y) * w + x;
          if (!g.background[i] || !inLeaf(x, y)) continue;
          if (leafBox == nullptr && g.platen[i] == 0) continue;
          const uint8_t* p = &g.rgb[i * 3];
          const double c[3] = {double(p[0]), double(p[1]), double(p[2])};
          double off = 0;
          const double a = place(c, &off);
          if (off <= most && a > -0.2 && a <= 1.02) samples.push_back(float(std::max(0.0, a)));
        }
      if (int(samples.size()) < kTileSamples) continue;
      std::nth_element(samples.begin(), samples.begin() + long(samples.size() / 2), samples.end());
      f.share[size_t(ty) * f.tw + tx] = samples[samples.size() / 2];
    }
  if (std::all_of(f.share.begin(), f.share.end(), [](float a) { return a < 0; })) return;
  fillUnknown(f);
  // The leaf's colour in any light and under any glare lies in the plane
  // through black, white and that colour; how far a colour lies off it is
  // what no shade nor glare of the leaf explains (off the grey axis for a
  // grey leaf), and lifting the glare off scales it by 1 / (1 - share).
  const double grey = (centre[0] + centre[1] + centre[2]) / 3.0;
  double tint[3], tintLength = 0;
  for (int k = 0; k < 3; ++k) tint[k] = centre[k] - grey, tintLength += tint[k] * tint[k];
  tintLength = std::sqrt(tintLength);
  // Shade and glare scale the leaf's tint down, never turning it round: a
  // tint the other way (a blue sky on a cream or kraft leaf) is off the
  // leaf's too.
  auto offPlane = [&](const uint8_t* p) {
    const double mean = (p[0] + p[1] + p[2]) / 3.0;
    double d[3], along = 0;
    for (int k = 0; k < 3; ++k) d[k] = p[k] - mean;
    double beyond = 0;
    if (tintLength >= kGreyTint) {
      for (int k = 0; k < 3; ++k) along += d[k] * tint[k] / tintLength;
      for (int k = 0; k < 3; ++k) d[k] -= along * tint[k] / tintLength;
      beyond = along < 0 ? -along : 0;
    }
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2] + beyond * beyond);
  };
  // The cells the glare took (its veil's spread, or its core gone to the
  // bed inside the leaf) whose colour, the glare taken off, is no leaf's.
  std::vector<uint8_t> washed(size_t(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = size_t(y) * w + x;
      const bool core = leafBox && g.platen[i] && g.platen[i] != g.ringLeaf && wellInLeaf(x, y);
      if (!(taken[i] || core)) continue;
      const double a = f.at(x, y);
      if (a > kMostShare || a < 0.05) continue;
      const double off = offPlane(&g.rgb[i * 3]);
      if (off > kNoiseOff && off > kOffLine * (1 - a)) washed[i] = 1;
    }
  // Only what goes on from a print's part the glare left: a leaf's cell
  // alone in the core, its noise lifted with it, is no print.
  std::vector<int32_t> stack;
  for (size_t i = 0; i < washed.size(); ++i)
    if (!g.background[i] && !washed[i]) stack.push_back(int32_t(i));
  while (!stack.empty()) {
    const int32_t i = stack.back();
    stack.pop_back();
    forEachNeighbour(i, w, h, [&](int32_t j) {
      if (!washed[size_t(j)]) return;
      washed[size_t(j)] = 0;
      g.background[size_t(j)] = 0;
      g.platen[size_t(j)] = 0;
      stack.push_back(j);
    });
  }
}

}  // namespace trimlet
