// Following the bed's colour over the grid (see album_bed_flood.h).
#include "engine/album/album_bed_flood.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace trimlet {

namespace {

// The bed's colour kept out of a faint outline: `open` is the platen the
// flood found without the outline's barrier. Where the barrier kept it out of
// an area, that area stays foreground only when it is a large solid blob (a
// pale picture: snow, a white wall); a thin frame (a paper border around a
// coloured picture) or a small pocket is platen as before.
void keepEnclosedBlobs(AlbumGrid& g, std::vector<uint8_t>& open) {
  const int w = g.width, h = g.height;
  const int64_t least = int64_t(w) * h / 200;
  std::vector<int32_t> stack, cells;
  for (size_t start = 0; start < open.size(); ++start) {
    if (open[start] != 1 || g.platen[start]) continue;
    cells.clear();
    stack.assign(1, int32_t(start));
    open[start] = 0;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    while (!stack.empty()) {
      const int32_t i = stack.back();
      stack.pop_back();
      cells.push_back(i);
      const int x = i % w, y = i / w;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      forEachNeighbour(i, w, h, [&](int32_t j) {
        if (open[size_t(j)] == 1 && !g.platen[size_t(j)]) open[size_t(j)] = 0, stack.push_back(j);
      });
    }
    const int64_t box = int64_t(x1 - x0 + 1) * (y1 - y0 + 1);
    // Shaped like a print, too: a strip along the bed's edge beyond a fall
    // of light is the bed's.
    const int shorter = std::min(x1 - x0, y1 - y0) + 1, longer = std::max(x1 - x0, y1 - y0) + 1;
    const bool shaped = shorter * 50 >= std::min(w, h) * 3 && longer <= 5 * shorter;
    const bool blob = int64_t(cells.size()) >= least && int64_t(cells.size()) * 2 >= box && shaped;
    if (!blob)
      for (int32_t i : cells) g.platen[size_t(i)] = 1;
  }
}

// Adds to `step` the cells where the colour steps faintly but all along: the
// means of the 3 x 3 cells two cells before and two cells after it, across
// or down, differ by more than `threshold`. Averaging nine cells takes most
// of the noise away, so the edge of a pale print only a little off the bed's
// colour (a white wall, snow) holds back the flood where single cells
// would let it through.
void addFaintSteps(const AlbumGrid& g, int threshold, std::vector<uint8_t>& step) {
  const int w = g.width, h = g.height;
  if (w < 13 || h < 13) return;
  // Sums over 3 x 3 blocks centred on each cell (zero on the outer ring).
  // Nine cells of a channel sum to at most 2295: 16 bits hold it.
  std::vector<uint16_t> rows(size_t(w) * h * 3, 0), block(size_t(w) * h * 3, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 1; x + 1 < w; ++x)
      for (int k = 0; k < 3; ++k) {
        const size_t i = size_t(y) * w + x;
        rows[i * 3 + k] =
            uint16_t(g.rgb[(i - 1) * 3 + k] + g.rgb[i * 3 + k] + g.rgb[(i + 1) * 3 + k]);
      }
  for (int y = 1; y + 1 < h; ++y)
    for (int x = 1; x + 1 < w; ++x)
      for (int k = 0; k < 3; ++k) {
        const size_t i = size_t(y) * w + x;
        block[i * 3 + k] = uint16_t(rows[(i - size_t(w)) * 3 + k] + rows[i * 3 + k] +
                                    rows[(i + size_t(w)) * 3 + k]);
      }
  auto apart = [&](size_t a, size_t b) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d += std::abs(int(block[a * 3 + k]) - int(block[b * 3 + k]));
    return d;
  };
  // A step, not a ramp or a line: the colour is flat on both sides of it
  // (blocks three further out within half the step), so the fall of light
  // under a sleeve's glare or the ruling of a leaf holds nothing back.
  const int least = 9 * threshold;
  auto stepsAlong = [&](size_t i, size_t d) {
    const int across = apart(i - 2 * d, i + 2 * d);
    return across > least && 2 * apart(i - 5 * d, i - 2 * d) < across &&
           2 * apart(i + 2 * d, i + 5 * d) < across;
  };
  for (int y = 6; y + 6 < h; ++y)
    for (int x = 6; x + 6 < w; ++x) {
      const size_t i = size_t(y) * w + x;
      if (stepsAlong(i, 1) || stepsAlong(i, size_t(w))) step[i] = 1;
    }
}

}  // namespace

// Cells where the colour steps: the cells on either side of it, across or
// down, differ by more than `threshold`.
std::vector<uint8_t> stepCells(const AlbumGrid& g, int threshold) {
  const int w = g.width, h = g.height;
  std::vector<uint8_t> step(size_t(w) * h, 0);
  for (int y = 1; y + 1 < h; ++y)
    for (int x = 1; x + 1 < w; ++x) {
      const size_t i = size_t(y) * w + x;
      const uint8_t* c = &g.rgb[i * 3];
      if (colourDistance(c - 3, c + 3) > threshold ||
          colourDistance(c - size_t(w) * 3, c + size_t(w) * 3) > threshold)
        step[i] = 1;
    }
  return step;
}

// Keeps as platen (1) only the candidates (2) that reach the scan's edge
// through each other: a white border inside a leaf is the print's, not the
// bed's. With `barrier`, the flood does not pass its cells (a faint edge
// around a pale print keeps the bed out of it); candidates next to the
// flooded bed join it afterwards, two cells deep at most, so the bed still
// reaches the prints' edges.
void floodFromEdge(AlbumGrid& g, const std::vector<uint8_t>* barrier) {
  const int w = g.width, h = g.height;
  std::vector<int32_t> stack;
  auto open = [&](size_t i) { return g.platen[i] == 2 && !(barrier && (*barrier)[i]); };
  auto seed = [&](int x, int y) {
    const size_t i = size_t(y) * w + x;
    if (open(i)) g.platen[i] = 1, stack.push_back(int32_t(i));
  };
  for (int x = 0; x < w; ++x) seed(x, 0), seed(x, h - 1);
  for (int y = 0; y < h; ++y) seed(0, y), seed(w - 1, y);
  while (!stack.empty()) {
    const int32_t i = stack.back();
    stack.pop_back();
    const int x = i % w, y = i / w;
    if (x > 0) seed(x - 1, y);
    if (x + 1 < w) seed(x + 1, y);
    if (y > 0) seed(x, y - 1);
    if (y + 1 < h) seed(x, y + 1);
  }
  for (int round = 0; barrier && round < 2; ++round) {
    std::vector<int32_t> join;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t i = size_t(y) * w + x;
        if (g.platen[i] != 2) continue;
        if ((x > 0 && g.platen[i - 1] == 1) || (x + 1 < w && g.platen[i + 1] == 1) ||
            (y > 0 && g.platen[i - size_t(w)] == 1) || (y + 1 < h && g.platen[i + size_t(w)] == 1))
          join.push_back(int32_t(i));
      }
    for (int32_t i : join) g.platen[size_t(i)] = 1;
  }
  for (uint8_t& p : g.platen)
    if (p == 2) p = 0;
}

// The platen's colour per tile (the mean of its platen cells; tiles with too
// few take their neighbours'), then every cell tested against the tiles'
// colours blended at its place, and the flood from the edge again.
// Returns the 75th percentile of the platen cells' distances to the blended
// model (the bed's own noise once its light is followed), -1 when no tile
// held enough platen.
namespace {

// A leaf or a faded picture a few shades off the bed differs from it in its
// tint (album_backdrop.h's `tintDistance`), light falling off does not.
constexpr int kBedTint = 24;

// Whether `c` is a scanner's white or grey bed (its channels 10 apart at
// most, none below 100): its tint is the same all over, whatever the light.
bool neutralPaleBed(const Rgb& c) {
  const int hi = std::max({c.red, c.green, c.blue}), lo = std::min({c.red, c.green, c.blue});
  return hi - lo <= 10 && lo >= 100;
}

// The bed in light that changes smoothly across it (a lamp's patch, the
// lid's uneven pressure): cells of the bed's tint (`model` per cell, the
// tiles' colour) a shade or more off it that reach the platen through each
// other, away from any step of colour (one cell clear of `barrier`). An area
// so reached is the bed's when much of its outline (a third) is the bed: a
// patch of light lies amid the bed, while a pale print the flood entered
// through a gap in its edge is held in by that edge on its other sides.
constexpr int kSmoothTint = 12;
constexpr int kSmoothReach = 120;
void followSmoothLight(AlbumGrid& g, const std::vector<uint8_t>& model,
                       const std::vector<uint8_t>& barrier) {
  const int w = g.width, h = g.height;
  const size_t n = size_t(w) * h;
  std::vector<uint8_t> open(n, 0);
  for (int y = 1; y + 1 < h; ++y)
    for (int x = 1; x + 1 < w; ++x) {
      const size_t i = size_t(y) * w + x;
      if (g.platen[i]) continue;
      bool clear = true;
      for (int dy = -1; dy <= 1 && clear; ++dy)
        for (int dx = -1; dx <= 1 && clear; ++dx) clear = !barrier[i + size_t(dy * w + dx)];
      if (!clear) continue;
      const uint8_t* c = &g.rgb[i * 3];
      open[i] = tintDistance(c, &model[i * 3]) <= kSmoothTint &&
                colourDistance(c, &model[i * 3]) <= kSmoothReach;
    }
  std::vector<uint8_t> seen(n, 0);
  std::vector<int32_t> stack, cells;
  for (size_t start = 0; start < n; ++start) {
    if (!open[start] || seen[start]) continue;
    bool touches = false;
    forEachNeighbour(int32_t(start), w, h,
                     [&](int32_t j) { touches = touches || g.platen[size_t(j)] == 1; });
    if (!touches) continue;
    cells.clear();
    stack.assign(1, int32_t(start));
    seen[start] = 1;
    while (!stack.empty()) {
      const int32_t i = stack.back();
      stack.pop_back();
      cells.push_back(i);
      forEachNeighbour(i, w, h, [&](int32_t j) {
        if (open[size_t(j)] && !seen[size_t(j)]) seen[size_t(j)] = 1, stack.push_back(j);
      });
    }
    int64_t bed = 0, other = 0;
    for (int32_t i : cells)
      forEachNeighbour(i, w, h, [&](int32_t j) {
        if (seen[size_t(j)] && open[size_t(j)]) return;
        if (g.platen[size_t(j)] == 1)
          ++bed;
        else
          ++other;
      });
    if (bed * 3 < bed + other) continue;
    for (int32_t i : cells) g.platen[size_t(i)] = 1;
  }
}

}  // namespace

double retestByTiles(AlbumGrid& g, int tolerance, int stepThreshold) {
  const int w = g.width, h = g.height;
  const int t = std::max(8, std::min(w, h) / 16);
  const int nx = (w + t - 1) / t, ny = (h + t - 1) / t;
  std::vector<double> colour(size_t(nx) * ny * 3, 0.0);
  std::vector<int> count(size_t(nx) * ny, 0);
  // Whole sums (exact, as the doubles' were), the tile of each column looked up.
  std::vector<int64_t> sums(colour.size(), 0);
  std::vector<int> tileColumn(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x) tileColumn[size_t(x)] = x / t;
  for (int y = 0; y < h; ++y) {
    const size_t rowTiles = size_t(y / t) * nx;
    for (int x = 0; x < w; ++x) {
      const size_t i = size_t(y) * w + x;
      if (g.platen[i] != 1) continue;
      const size_t k = rowTiles + size_t(tileColumn[size_t(x)]);
      for (int c = 0; c < 3; ++c) sums[k * 3 + c] += g.rgb[i * 3 + c];
      ++count[k];
    }
  }
  std::vector<char> known(count.size(), 0);
  bool any = false;
  for (size_t k = 0; k < count.size(); ++k)
    if (count[k] * 7 >= t * t) {
      for (int c = 0; c < 3; ++c) colour[k * 3 + c] = double(sums[k * 3 + c]) / count[k];
      known[k] = 1;
      any = true;
    }
  if (!any) return -1;
  for (bool missing = true; missing;) {
    missing = false;
    std::vector<char> next = known;
    for (int ty = 0; ty < ny; ++ty)
      for (int tx = 0; tx < nx; ++tx) {
        const size_t k = size_t(ty) * nx + tx;
        if (known[k]) continue;
        double sum[3] = {0, 0, 0};
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int ax = tx + dx, ay = ty + dy;
            if (ax < 0 || ay < 0 || ax >= nx || ay >= ny) continue;
            const size_t j = size_t(ay) * nx + ax;
            if (!known[j]) continue;
            for (int c = 0; c < 3; ++c) sum[c] += colour[j * 3 + c];
            ++n;
          }
        if (n == 0) {
          missing = true;
          continue;
        }
        for (int c = 0; c < 3; ++c) colour[k * 3 + c] = sum[c] / n;
        next[k] = 1;
      }
    known.swap(next);
  }
  // On a white or grey bed the tiles follow the light, yet a cream leaf
  // lying on the bed is only a little further off each tile than the one
  // before it (its tint fading into a sleeve's glare, a lighter blotch of its
  // paper near the bed): tested against the tiles alone, the bed's colour
  // drifts into the leaf. Its cells are held to the ring's tint as well, and
  // in the second test too wherever the tiles kept to a neutral colour.
  const Rgb& ring = g.found.empty() ? Rgb{} : g.found.front().colour;
  const bool neutralBed = !g.found.empty() && neutralPaleBed(ring);
  const uint8_t ringColour[3] = {uint8_t(ring.red), uint8_t(ring.green), uint8_t(ring.blue)};
  std::vector<uint16_t> residual(size_t(w) * h, 0);
  std::vector<uint8_t> models(stepThreshold > 0 ? size_t(w) * h * 3 : 0);
  // The blend along x depends on the column alone, and along a row of tiles
  // the top and bottom rows' blends are the same for every cell row between
  // them: both are worked out once, each cell then only blends the two.
  std::vector<int> colX0(static_cast<size_t>(w)), colX1(static_cast<size_t>(w));
  std::vector<double> colAx(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x) {
    const double fx = std::clamp((x + 0.5) / t - 0.5, 0.0, nx - 1.0);
    colX0[size_t(x)] = std::min(int(fx), nx - 1);
    colX1[size_t(x)] = std::min(colX0[size_t(x)] + 1, nx - 1);
    colAx[size_t(x)] = fx - colX0[size_t(x)];
  }
  auto blendRow = [&](int ty, std::vector<double>& out) {
    for (int x = 0; x < w; ++x) {
      const int x0 = colX0[size_t(x)], x1 = colX1[size_t(x)];
      const double ax = colAx[size_t(x)];
      for (int c = 0; c < 3; ++c)
        out[size_t(x) * 3 + c] = colour[(size_t(ty) * nx + x0) * 3 + c] * (1 - ax) +
                                 colour[(size_t(ty) * nx + x1) * 3 + c] * ax;
    }
  };
  std::vector<double> topRow(size_t(w) * 3), bottomRow(size_t(w) * 3);
  int blendedY0 = -1, blendedY1 = -1;
  for (int y = 0; y < h; ++y) {
    const double fy = std::clamp((y + 0.5) / t - 0.5, 0.0, ny - 1.0);
    const int y0 = std::min(int(fy), ny - 1), y1 = std::min(y0 + 1, ny - 1);
    const double ay = fy - y0;
    if (y0 != blendedY0) blendRow(y0, topRow), blendedY0 = y0;
    if (y1 != blendedY1) blendRow(y1, bottomRow), blendedY1 = y1;
    for (int x = 0; x < w; ++x) {
      uint8_t model[3];
      for (int c = 0; c < 3; ++c)
        model[c] = uint8_t(roundNonNegative(topRow[size_t(x) * 3 + c] * (1 - ay) +
                                            bottomRow[size_t(x) * 3 + c] * ay));
      const size_t i = size_t(y) * w + x;
      const int d = colourDistance(&g.rgb[i * 3], model);
      // The first, wide test takes no cell of another tint: the tiles it
      // sets keep to the bed, not to a cream leaf a few shades off it. The
      // second does so where the tiles are neutral (a white or grey bed),
      // and on a tinted bed for cells brighter than the tiles: light falling
      // brighter on the bed (a sleeve's glare, a lamp) lifts it towards
      // white keeping its tint, while a print's sky washed by the glare, as
      // pale, has a tint of its own (the bed's shade, darker, is left to the
      // tolerance as before). Both keep a dark bed (a black lid, a black
      // leaf past every edge) to its own tint: a night picture's deep blue
      // is as dark.
      const uint8_t* c = &g.rgb[i * 3];
      const int chroma =
          std::max({model[0], model[1], model[2]}) - std::min({model[0], model[1], model[2]});
      const bool tinted =
          ((stepThreshold == 0 || chroma <= 12 ||
            c[0] + c[1] + c[2] > model[0] + model[1] + model[2]) &&
           (tintDistance(c, model) > kBedTint ||
            (neutralBed && stepThreshold == 0 && tintDistance(c, ringColour) > kBedTint))) ||
          !darkLeafTint(c, model);
      g.platen[i] = d <= tolerance && !tinted ? 2 : 0;
      residual[i] = uint16_t(d);
      if (!models.empty()) std::copy(model, model + 3, &models[i * 3]);
    }
  }
  if (stepThreshold > 0) {
    const std::vector<uint8_t> candidates = g.platen;
    floodFromEdge(g);
    std::vector<uint8_t> open = g.platen;
    g.platen = candidates;
    const std::vector<uint8_t> barrier = edgeBarrier(g, stepThreshold);
    floodFromEdge(g, &barrier);
    keepEnclosedBlobs(g, open);
    followSmoothLight(g, models, barrier);
  } else {
    floodFromEdge(g);
  }
  std::array<int64_t, 766> dist{};
  int64_t counted = 0;
  for (size_t i = 0; i < g.platen.size(); ++i)
    if (g.platen[i]) ++dist[residual[i]], ++counted;
  int64_t seen = 0;
  for (int d = 0; d < 766; ++d)
    if (4 * (seen += dist[size_t(d)]) >= 3 * counted) return d;
  return -1;
}

std::vector<uint8_t> edgeBarrier(const AlbumGrid& g, int threshold) {
  std::vector<uint8_t> barrier = stepCells(g, threshold);
  addFaintSteps(g, threshold / 2, barrier);
  return barrier;
}

void keepPaleAreasOffLeaf(const AlbumGrid& g, std::vector<uint8_t>& leaf, int threshold,
                          uint8_t bed) {
  const int w = g.width, h = g.height;
  const std::vector<uint8_t> barrier = edgeBarrier(g, threshold);
  const int64_t least = int64_t(w) * h / 200;
  // Whether the bed or the scan's edge lies within four cells of a cell
  // (across the step of the leaf's own edge).
  auto nearBed = [&](int x, int y) {
    for (int d = 1; d <= 4; ++d) {
      const int xs[4] = {x - d, x + d, x, x}, ys[4] = {y, y, y - d, y + d};
      for (int k = 0; k < 4; ++k) {
        if (xs[k] < 0 || ys[k] < 0 || xs[k] >= w || ys[k] >= h) return true;
        const uint8_t p = g.platen[size_t(ys[k]) * w + size_t(xs[k])];
        if (bed ? p == bed : p != 0) return true;
      }
    }
    return false;
  };
  std::vector<uint8_t> seen(leaf.size(), 0);
  std::vector<int32_t> stack, cells;
  std::vector<std::array<int, 4>> boxes;  // the areas kept: x0, y0, x1, y1
  for (size_t start = 0; start < leaf.size(); ++start) {
    if (leaf[start] != 1 || barrier[start] || seen[start]) continue;
    cells.clear();
    stack.assign(1, int32_t(start));
    seen[start] = 1;
    bool bed = false;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    while (!stack.empty()) {
      const int32_t i = stack.back();
      stack.pop_back();
      cells.push_back(i);
      const int x = i % w, y = i / w;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      if (!bed && nearBed(x, y)) bed = true;
      forEachNeighbour(i, w, h, [&](int32_t j) {
        if (leaf[size_t(j)] == 1 && !barrier[size_t(j)] && !seen[size_t(j)])
          seen[size_t(j)] = 1, stack.push_back(j);
      });
    }
    if (bed || int64_t(cells.size()) < least) continue;
    const int64_t box = int64_t(x1 - x0 + 1) * (y1 - y0 + 1);
    const int shorter = std::min(x1 - x0, y1 - y0) + 1, longer = std::max(x1 - x0, y1 - y0) + 1;
    const bool shaped = shorter * 50 >= std::min(w, h) * 3 && longer <= 5 * shorter;
    if (int64_t(cells.size()) * 2 < box || !shaped) continue;
    for (int32_t i : cells) leaf[size_t(i)] = 2;
    boxes.push_back({x0, y0, x1, y1});
  }
  // The steps inside such an area (a sky's gradient, its horizon) are the
  // picture's too: in its box, cells of the leaf's colour on a step more
  // than two cells from the leaf proper are kept with it.
  for (const auto& b : boxes)
    for (int y = b[1]; y <= b[3]; ++y)
      for (int x = b[0]; x <= b[2]; ++x) {
        const size_t i = size_t(y) * w + x;
        if (leaf[i] != 1 || !barrier[i]) continue;
        bool body = false;
        for (int dy = -2; dy <= 2 && !body; ++dy)
          for (int dx = -2; dx <= 2 && !body; ++dx) {
            const int ax = x + dx, ay = y + dy;
            if (ax < 0 || ay < 0 || ax >= w || ay >= h) continue;
            const size_t j = size_t(ay) * w + ax;
            body = leaf[j] == 1 && !barrier[j];
          }
        if (!body) leaf[i] = 3;
      }
  for (uint8_t& l : leaf) l = l == 1 ? 1 : 0;
}

}  // namespace trimlet
