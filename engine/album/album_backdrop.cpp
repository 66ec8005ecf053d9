// The working grid and its background (see album_backdrop.h).
#include "engine/album/album_backdrop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <optional>

#include "engine/album/album_bed_flood.h"
#include "engine/album/album_far_leaf.h"
#include "engine/album/album_glare.h"
#include "engine/album/album_leaf_margin.h"
#include "engine/album/album_leaf_shade.h"

namespace trimlet {

namespace {

constexpr int64_t kMaxCells = 1000000;

struct Colour3 {
  double c[3] = {0, 0, 0};
};

// Light falling off dims or brightens the bed's three channels alike; a
// cell that differs from the ring's colour by more tint than that is another
// surface lining the ring (a cream leaf past an edge), not the bed in other
// light.
constexpr int kMostLightTint = 24;

// How far `p` is tinted away from `mode`: the channels' differences from
// the mode's, less their mean (an even dimming has none).
inline int tintOff(const uint8_t* p, const uint8_t mode[3]) {
  const int d0 = p[0] - mode[0], d1 = p[1] - mode[1], d2 = p[2] - mode[2];
  const int mean3 = d0 + d1 + d2;  // three times the mean
  return (std::abs(3 * d0 - mean3) + std::abs(3 * d1 - mean3) + std::abs(3 * d2 - mean3)) / 3;
}

// The per-channel median of the cells in [x0, x1) x [y0, y1) within 60 of
// `mode` and of its tint (the mode itself when fewer than a quarter are:
// that side is lined by another surface), and the 75th
// percentile of their distances to it.
void bandMedian(const AlbumGrid& g, int x0, int y0, int x1, int y1, const uint8_t mode[3],
                Colour3* median, double* spread) {
  std::array<std::array<int, 256>, 3> hist{};
  int64_t n = 0, all = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = g.at(x, y);
      ++all;
      if (colourDistance(p, mode) > 60 || tintOff(p, mode) > kMostLightTint) continue;
      for (int k = 0; k < 3; ++k) ++hist[size_t(k)][p[k]];
      ++n;
    }
  uint8_t m[3] = {mode[0], mode[1], mode[2]};
  if (n * 4 >= all && n > 0) {
    for (int k = 0; k < 3; ++k) {
      int64_t seen = 0;
      for (int v = 0; v < 256; ++v) {
        seen += hist[size_t(k)][size_t(v)];
        if (2 * seen >= n) {
          m[k] = uint8_t(v);
          break;
        }
      }
    }
  }
  for (int k = 0; k < 3; ++k) median->c[k] = m[k];
  std::array<int64_t, 766> dist{};
  int64_t counted = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const int d = colourDistance(g.at(x, y), m);
      if (d > 60) continue;
      ++dist[size_t(d)];
      ++counted;
    }
  int64_t seen = 0;
  *spread = 0;
  for (int d = 0; d < 766; ++d) {
    seen += dist[size_t(d)];
    if (4 * seen >= 3 * counted) {
      *spread = d;
      break;
    }
  }
}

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

void averageBlocks(const ImageBuffer& page, AlbumGrid& g) {
  const int s = g.scale, ch = page.channels();
  std::vector<uint32_t> sums(size_t(g.width) * 3);
  const uint32_t count = uint32_t(s * s);
  for (int gy = 0; gy < g.height; ++gy) {
    std::fill(sums.begin(), sums.end(), 0u);
    for (int r = gy * s; r < gy * s + s; ++r) {
      const uint8_t* row = page.row(page.height() - 1 - r);  // screen row r
      for (int gx = 0; gx < g.width; ++gx) {
        uint32_t* sum = &sums[size_t(gx) * 3];
        const uint8_t* p = row + size_t(gx) * s * ch;
        for (int i = 0; i < s; ++i, p += ch) {
          sum[0] += p[0];
          sum[1] += p[1];
          sum[2] += p[2];
        }
      }
    }
    uint8_t* out = &g.rgb[size_t(gy) * g.width * 3];
    for (size_t i = 0; i < sums.size(); ++i) out[i] = uint8_t((sums[i] + count / 2) / count);
  }
}

// Whether cells near `colour` make up a fifth of the ring on at least two of
// its sides: the bed's strips around a large leaf do, a photo lying on one
// edge of the scan does not.
bool linesTwoSides(const AlbumGrid& g, int band, const uint8_t colour[3]) {
  const int w = g.width, h = g.height;
  const int boxes[4][4] = {
      {0, 0, band, h}, {w - band, 0, w, h}, {0, 0, w, band}, {0, h - band, w, h}};
  int sides = 0;
  for (const auto& b : boxes) {
    int64_t total = 0, near = 0;
    for (int y = b[1]; y < b[3]; ++y)
      for (int x = b[0]; x < b[2]; ++x) {
        ++total;
        if (colourDistance(g.at(x, y), colour) <= 48) ++near;
      }
    if (near * 5 >= total) ++sides;
  }
  return sides >= 2;
}

// Marks the platen: the ring's most common colour, modelled per side (the
// median of that side's ring cells near it, so light falling off towards one
// side is followed), then the cells near the blend of the four sides' models
// that reach the scan's edge through each other.
void markPlaten(AlbumGrid& g) {
  const int w = g.width, h = g.height;
  const int band = std::max(2, int(std::lround(0.02 * std::min(w, h))));
  auto inRing = [&](size_t i) {
    const int x = int(i % size_t(w)), y = int(i / size_t(w));
    return x < band || y < band || x >= w - band || y >= h - band;
  };
  uint8_t mode[3] = {255, 255, 255};
  int64_t near = 0;
  int p90 = 0;
  dominantColour(g, inRing, mode, &near, &p90);
  Colour3 side[4];  // left, right, top, bottom
  double spread[4];
  const int boxes[4][4] = {
      {0, 0, band, h}, {w - band, 0, w, h}, {0, 0, w, band}, {0, h - band, w, h}};
  for (int k = 0; k < 4; ++k) {
    bandMedian(g, boxes[k][0], boxes[k][1], boxes[k][2], boxes[k][3], mode, &side[k], &spread[k]);
  }
  std::array<double, 4> sorted{spread[0], spread[1], spread[2], spread[3]};
  std::sort(sorted.begin(), sorted.end());
  const double noise = (sorted[0] + sorted[1]) / 2;
  const int tolerance = int(std::clamp(2.5 * noise + 16, 22.0, 80.0));

  AlbumBackground platen;
  platen.kind = AlbumBackground::Kind::kPlaten;
  platen.colour = Rgb{mode[0], mode[1], mode[2]};
  platen.noise = noise;
  g.found.push_back(platen);

  std::vector<double> wx(size_t(w) * 2), wy(size_t(h) * 2);
  for (int x = 0; x < w; ++x) {
    wx[size_t(x) * 2] = 1.0 / (x + band);
    wx[size_t(x) * 2 + 1] = 1.0 / (w - 1 - x + band);
  }
  for (int y = 0; y < h; ++y) {
    wy[size_t(y) * 2] = 1.0 / (y + band);
    wy[size_t(y) * 2 + 1] = 1.0 / (h - 1 - y + band);
  }
  for (int y = 0; y < h; ++y) {
    const double wt = wy[size_t(y) * 2], wb = wy[size_t(y) * 2 + 1];
    for (int x = 0; x < w; ++x) {
      const double wl = wx[size_t(x) * 2], wr = wx[size_t(x) * 2 + 1];
      const double sum = wl + wr + wt + wb;
      uint8_t model[3];
      for (int k = 0; k < 3; ++k)
        model[k] = uint8_t(roundNonNegative(
            (wl * side[0].c[k] + wr * side[1].c[k] + wt * side[2].c[k] + wb * side[3].c[k]) / sum));
      const size_t i = size_t(y) * w + x;
      const uint8_t* c = &g.rgb[i * 3];
      if (colourDistance(c, model) <= tolerance) g.platen[i] = 2;
    }
  }
  floodFromEdge(g);
  // Light falls off unevenly (vignetting, the lid's shadow, a lamp's
  // gradient): the bed's colour is then followed tile by tile from what was
  // found to be platen, and the cells tested again against it.
  // The ring's spread holds the light's fall-off along each side; measured
  // against the followed colour the bed's own noise is often far less, and a
  // pale print close to the bed's colour stands out of it.
  const double local = retestByTiles(g, tolerance);
  const int tight =
      local < 0 ? tolerance : int(std::clamp(2.5 * local + 16, 22.0, double(tolerance)));
  const int stepAt = std::max(22, int(2 * std::max(0.0, local) + 6));
  retestByTiles(g, tight, stepAt);
  // A leaf larger than the scan fills most of the ring, and the bed shows
  // only as strips along some edges: the ring's other common colour, where
  // it reaches the edge, is platen too.
  int64_t ringCells = 0, otherCells = 0;
  for (size_t i = 0; i < g.platen.size(); ++i)
    if (inRing(i)) ++ringCells, otherCells += g.platen[i] ? 0 : 1;
  uint8_t second[3];
  int64_t secondNear = 0;
  int secondP90 = 0;
  if (otherCells * 10 >= ringCells &&
      dominantColour(
          g, [&](size_t i) { return inRing(i) && !g.platen[i]; }, second, &secondNear,
          &secondP90) &&
      secondNear * 2 >= otherCells && linesTwoSides(g, band, second)) {
    // Its own spread sets its tolerance, as a leaf's does. The ring holds
    // only a thin strip of a leaf larger than the scan, where the bed's
    // shadow and the binding's grey mix in and draw its colour off: the
    // colour is read again over the scan's cells within that tolerance, where
    // the leaf's body outweighs them (a print's pale sky beside the leaf is
    // then no longer within reach of it).
    const int own = int(std::clamp(1.6 * secondP90 + 10, 20.0, 70.0));
    if (uint8_t body[3]; dominantColour(
            g,
            [&](size_t i) { return !g.platen[i] && colourDistance(&g.rgb[i * 3], second) <= own; },
            body, &secondNear, &secondP90))
      std::copy(body, body + 3, second);
    int64_t firstCells = 0;
    for (size_t i = 0; i < g.platen.size(); ++i) {
      firstCells += g.platen[i] ? 1 : 0;
      if (!g.platen[i] && colourDistance(&g.rgb[i * 3], second) <= own) g.platen[i] = 2;
    }
    std::vector<uint8_t> before = g.platen;
    floodFromEdge(g);
    int64_t secondCells = 0;
    for (size_t i = 0; i < g.platen.size(); ++i)
      if (g.platen[i] && !(before[i] == 1)) g.platen[i] = 3, ++secondCells;
    // The larger of the two is the leaf, the strips around it the bed.
    AlbumBackground other;
    other.colour = Rgb{second[0], second[1], second[2]};
    other.noise = secondP90;
    if (secondCells > 0) {
      g.ringLeaf = firstCells > secondCells ? 1 : 3;
      g.ringOther = other;
    }
  }
}

// The step of colour that parts a pale picture's area from the leaf around
// it. The leaf's tolerance is wider when a picture's wall or sky near its
// colour widens its spread, and would then miss that very edge.
constexpr int kLeafStep = 26;

// Marks the cells on `stack`, and those reaching them through `open` cells
// (each taken from `open` once), as background on the ring's first surface
// (`platen` 1).
void spreadAsFirstSurface(AlbumGrid& g, std::vector<int32_t>& stack, std::vector<uint8_t>& open) {
  const int w = g.width, h = g.height;
  while (!stack.empty()) {
    const int32_t i = stack.back();
    stack.pop_back();
    g.background[size_t(i)] = 1;
    g.platen[size_t(i)] = 1;
    forEachNeighbour(i, w, h, [&](int32_t j) {
      if (open[size_t(j)]) open[size_t(j)] = 0, stack.push_back(j);
    });
  }
}

// The most common colour off the bed that is no leaf but lies near the
// bed's own (within 60) is the bed, or a leaf past every edge, in other
// light (a lamp's fall-off the tiles did not follow): its cells within
// `tolerance` of it that reach the scan's edge through each other, without
// crossing a step of colour (a pale print's edge), are bed too.
void followBedLight(AlbumGrid& g, const uint8_t centre[3], int tolerance) {
  if (g.found.empty()) return;
  const Rgb& b = g.found.front().colour;
  const uint8_t bed[3] = {uint8_t(b.red), uint8_t(b.green), uint8_t(b.blue)};
  if (colourDistance(centre, bed) > 60) return;
  const std::vector<uint8_t> barrier = stepCells(g, 24);
  const size_t n = size_t(g.width) * g.height;
  std::vector<uint8_t> near(n, 0);
  for (size_t i = 0; i < n; ++i)
    near[i] = !g.background[i] && !barrier[i] && colourDistance(&g.rgb[i * 3], centre) <= tolerance;
  // From the scan's edge only: a pale print amid the bed is not reached.
  const int w = g.width, h = g.height;
  const int band = std::max(2, int(std::lround(0.02 * std::min(w, h))));
  std::vector<int32_t> stack;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = size_t(y) * w + x;
      if (near[i] && (x < band || y < band || x >= w - band || y >= h - band)) {
        near[i] = 0;
        stack.push_back(int32_t(i));
      }
    }
  spreadAsFirstSurface(g, stack, near);
}

// A lamp's hot spot on a neutral bed with no leaf: the cells that are the bed's
// colour brightened evenly (lighter by at most 90 over the three channels,
// tinted by no more than 8 away from it) and reach the bed through each
// other without crossing a step of colour (24: a print's edge, a white
// border's) are bed too. Light spreads softly; a print's edge steps.
void followBrighterBed(AlbumGrid& g) {
  if (g.found.empty()) return;
  const Rgb& b = g.found.front().colour;
  const int bed[3] = {b.red, b.green, b.blue};
  const std::vector<uint8_t> barrier = stepCells(g, 24);
  const int w = g.width, h = g.height;
  const size_t n = size_t(w) * h;
  std::vector<uint8_t> open(n, 0);
  for (size_t i = 0; i < n; ++i) {
    if (g.background[i] || barrier[i]) continue;
    const uint8_t* p = &g.rgb[i * 3];
    const int d0 = p[0] - bed[0], d1 = p[1] - bed[1], d2 = p[2] - bed[2], m3 = d0 + d1 + d2;
    const int tint = (std::abs(3 * d0 - m3) + std::abs(3 * d1 - m3) + std::abs(3 * d2 - m3)) / 3;
    open[i] = m3 > 0 && m3 <= 90 && tint <= 8 ? 1 : 0;
  }
  std::vector<int32_t> stack;
  for (size_t i = 0; i < n; ++i) {
    if (!open[i]) continue;
    bool byBed = false;
    forEachNeighbour(int32_t(i), w, h,
                     [&](int32_t j) { byBed = byBed || g.platen[size_t(j)] == 1; });
    if (byBed) open[i] = 0, stack.push_back(int32_t(i));
  }
  spreadAsFirstSurface(g, stack, open);
}

void markLeaf(AlbumGrid& g);

// Takes `cells` (1 = the leaf's) as the leaf of colour `centre`, whose box
// is `box` (x0, y0, x1, y1).
void takeLeaf(AlbumGrid& g, const uint8_t centre[3], int p90, int tolerance,
              std::vector<uint8_t>& cells, const int box[4]) {
  g.hasLeaf = true;
  AlbumBackground leaf;
  leaf.kind = AlbumBackground::Kind::kLeaf;
  leaf.colour = Rgb{centre[0], centre[1], centre[2]};
  leaf.noise = p90;
  g.found.push_back(leaf);
  keepPaleAreasOffLeaf(g, cells, std::clamp(tolerance, 22, kLeafStep));
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i]) g.background[i] = 1;
  followLeafShade(g, centre, cells);
  absorbGlare(g, centre, tolerance, box);
}

// No leaf by the usual test: the far leaf of a pale spread whose near leaf
// went with the bed (album_far_leaf.h), or else the bed in other light.
void farLeafOrBedLight(AlbumGrid& g, const uint8_t centre[3], int p90, int tolerance) {
  if (!g.found.empty()) {
    const Rgb& b = g.found.front().colour;
    const uint8_t bed[3] = {uint8_t(b.red), uint8_t(b.green), uint8_t(b.blue)};
    if (colourDistance(centre, bed) <= 60)
      if (std::optional<FarLeaf> far = farLeaf(g, centre, tolerance)) {
        // The near leaf is a leaf too, though of the bed's colour: what lies
        // on it lies on a leaf (no glare's core between two prints).
        const std::array<int, 4>& nb = far->nearBox;
        std::vector<uint8_t> nearLeaf(g.platen.size(), 0);
        for (int y = nb[1]; y <= nb[3]; ++y)
          for (int x = nb[0]; x <= nb[2]; ++x)
            if (g.platen[size_t(y) * g.width + x] == 1)
              g.platen[size_t(y) * g.width + x] = 0, nearLeaf[size_t(y) * g.width + x] = 1;
        // And so is its side of the binding's shadow.
        followLeafShade(g, bed, nearLeaf, false);
        return takeLeaf(g, centre, p90, tolerance, far->cells, far->box.data());
      }
  }
  followBedLight(g, centre, tolerance);
}

// The ring's second colour taken as a leaf larger than the scan may as well
// be the bed itself in other light (the lid's shadow greys one strip of a
// white bed, and the shadow and the bright strips part as two colours) while
// the true leaf runs past one edge only. When the cells off both ring colours
// hold a leaf larger than the second colour's cells, that leaf is the leaf
// and both ring colours are bed (the larger of two is the leaf, as above).
// Returns whether it was taken; the grid is unchanged otherwise.
bool tryLeafInsideRing(AlbumGrid& g, int ringLeaf) {
  const size_t n = g.platen.size();
  int64_t ringCells = 0;
  for (uint8_t p : g.platen) ringCells += p == ringLeaf ? 1 : 0;
  if (ringCells * 2 >= int64_t(n)) return false;
  const std::vector<uint8_t> platen = g.platen;
  const std::vector<AlbumBackground> found = g.found;
  g.ringLeaf = 0;
  markLeaf(g);
  int64_t leafCells = 0;
  for (size_t i = 0; i < n; ++i) leafCells += g.background[i] && !g.platen[i] ? 1 : 0;
  if (g.hasLeaf && leafCells > ringCells) return true;
  g.platen = platen;
  g.found = found;
  g.background = platen;
  g.hasLeaf = false;
  g.ringLeaf = ringLeaf;
  return false;
}

// A leaf larger than the scan whose light falls off towards one edge (the
// lid's shadow, a lamp's gradient) parts from the ring's colour there by more
// than the tiles followed: the most common colour off the bed, when within 60
// of the leaf's, is the leaf in other light, and its cells (within its own
// tolerance, as a leaf's) that reach the leaf through each other without
// crossing a step of colour (a print's edge) are leaf too.
void followLeafLight(AlbumGrid& g) {
  if (g.found.empty()) return;
  uint8_t centre[3];
  int64_t near = 0;
  int p90 = 0;
  if (!dominantColour(
          g, [&](size_t i) { return g.platen[i] == 0; }, centre, &near, &p90))
    return;
  const Rgb& b = g.found.front().colour;
  const uint8_t leaf[3] = {uint8_t(b.red), uint8_t(b.green), uint8_t(b.blue)};
  if (colourDistance(centre, leaf) > 60) return;
  const int tolerance = int(std::clamp(1.6 * p90 + 10, 20.0, 70.0));
  const std::vector<uint8_t> barrier = stepCells(g, 24);
  const int w = g.width, h = g.height;
  const size_t n = size_t(w) * h;
  std::vector<uint8_t> open(n, 0);
  for (size_t i = 0; i < n; ++i)
    open[i] = !g.background[i] && !barrier[i] && colourDistance(&g.rgb[i * 3], centre) <= tolerance;
  std::vector<int32_t> stack;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = size_t(y) * w + x;
      if (!open[i]) continue;
      const bool byLeaf = (x > 0 && g.platen[i - 1] == 1) || (x + 1 < w && g.platen[i + 1] == 1) ||
                          (y > 0 && g.platen[i - w] == 1) || (y + 1 < h && g.platen[i + w] == 1);
      if (byLeaf) open[i] = 0, stack.push_back(int32_t(i));
    }
  spreadAsFirstSurface(g, stack, open);
}

// Finds a leaf among the cells that are not platen; marks background. The
// most common colour of those cells is a leaf when it covers a fifth of
// them, lines every side of its own box, and holds (nearly) all the rest of
// them inside that box (a sky inside one photo has the photo's lower part
// outside its box); a leaf with less than 3 % of its box covered by other
// things must cover 45 % of the page.
void markLeaf(AlbumGrid& g) {
  const int w = g.width, h = g.height;
  const size_t n = size_t(w) * h;
  for (size_t i = 0; i < n; ++i) g.background[i] = g.platen[i];
  // A leaf that took part of the ring is the leaf: the common colour of
  // what lies on it is a paper border or a sky, not another leaf.
  if (g.ringLeaf == 3 && tryLeafInsideRing(g, 3)) return;
  if (g.ringLeaf == 3) {
    AlbumBackground leaf = g.ringOther;
    leaf.kind = AlbumBackground::Kind::kLeaf;
    g.found.push_back(leaf);
    g.hasLeaf = true;
    const uint8_t colour[3] = {uint8_t(leaf.colour.red), uint8_t(leaf.colour.green),
                               uint8_t(leaf.colour.blue)};
    const int tolerance = int(std::clamp(1.6 * leaf.noise + 10, 20.0, 70.0));
    // Its colour is background wherever it shows, as a leaf's found below
    // is: a page of a spread the bed's strips part from the ring is leaf too.
    std::vector<uint8_t> leafCellsOf(n, 0);
    for (size_t i = 0; i < n; ++i)
      leafCellsOf[i] = g.platen[i] == 3 ||
                       (g.platen[i] == 0 && colourDistance(&g.rgb[i * 3], colour) <= tolerance);
    // A pale print within its wide tolerance, parted from it all round by
    // the print's edge, stays the print's, as on a leaf found inside the bed.
    keepPaleAreasOffLeaf(g, leafCellsOf, std::clamp(tolerance, 22, kLeafStep), 1);
    for (size_t i = 0; i < n; ++i) {
      if (leafCellsOf[i]) {
        g.background[i] = 1;
      } else if (g.platen[i] == 3) {
        g.platen[i] = 0;
        g.background[i] = 0;
      }
    }
    const int scanBox[4] = {0, 0, w - 1, h - 1};  // the leaf runs past the scan
    absorbGlare(g, colour, tolerance, scanBox);
  }
  // The ring's first colour taken as a leaf larger than the scan, yet
  // covering less than half of it, may as well be the bed in other light (a
  // lid's shadow along one edge, a sleeve's glare reaching the edge) around
  // a leaf of its own: when the cells off both colours hold such a leaf, it
  // is the leaf, and both ring colours are bed.
  if (g.ringLeaf == 1) {
    int64_t first = 0;
    for (uint8_t p : g.platen) first += p == 1 ? 1 : 0;
    if (first * 2 >= int64_t(n)) return followLeafLight(g);
    const std::vector<uint8_t> platen = g.platen;
    const std::vector<AlbumBackground> found = g.found;
    g.ringLeaf = 0;
    markLeaf(g);
    if (g.hasLeaf) return;
    g.platen = platen;
    g.found = found;
    g.background = platen;
    g.ringLeaf = 1;
    return;
  }
  if (g.ringLeaf) return;
  int64_t rest = 0;
  for (size_t i = 0; i < n; ++i) rest += g.platen[i] ? 0 : 1;
  if (rest < 64) return;
  uint8_t centre[3];
  int64_t near = 0;
  int p90 = 0;
  if (!dominantColour(
          g, [&](size_t i) { return g.platen[i] == 0; }, centre, &near, &p90))
    return;
  if (near * 5 < rest) return;
  const int tolerance = int(std::clamp(1.6 * p90 + 10, 20.0, 70.0));
  auto isLeaf = [&](size_t i) {
    return !g.platen[i] && colourDistance(&g.rgb[i * 3], centre) <= tolerance;
  };
  // The leaf's box, its outermost 0.5 % of cells on each side left out (dust).
  std::vector<int64_t> cols(size_t(w), 0), rows(size_t(h), 0);
  int64_t leafCells = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (isLeaf(size_t(y) * w + x)) ++cols[size_t(x)], ++rows[size_t(y)], ++leafCells;
  auto cut = [&](const std::vector<int64_t>& v, int* lo, int* hi) {
    const int64_t skip = leafCells / 200;
    int64_t seen = 0;
    *lo = 0;
    while (*lo + 1 < int(v.size()) && (seen += v[size_t(*lo)]) <= skip) ++*lo;
    seen = 0;
    *hi = int(v.size()) - 1;
    while (*hi > *lo && (seen += v[size_t(*hi)]) <= skip) --*hi;
  };
  int x0, x1, y0, y1;
  cut(cols, &x0, &x1);
  cut(rows, &y0, &y1);
  const int bx = std::max(2, (x1 - x0 + 1) / 30), by = std::max(2, (y1 - y0 + 1) / 30);
  const int boxes[4][4] = {{x0, y0, x0 + bx, y1 + 1},
                           {x1 + 1 - bx, y0, x1 + 1, y1 + 1},
                           {x0, y0, x1 + 1, y0 + by},
                           {x0, y1 + 1 - by, x1 + 1, y1 + 1}};
  // Where a sleeve's glare or light drew the bed's colour towards the
  // leaf's, the bed's flood may have taken a strip of the leaf along a side:
  // when the leaf's colour is well apart from the bed's, the bed's cells of
  // the leaf's colour (nearer to it than to the bed's) line that side too,
  // as long as a fifth of the side is the leaf's own (a leaf running past
  // the scan's edge has none of its own there).
  uint8_t bed[3] = {centre[0], centre[1], centre[2]};
  if (!g.found.empty()) {
    const Rgb& b = g.found.front().colour;
    bed[0] = uint8_t(b.red), bed[1] = uint8_t(b.green), bed[2] = uint8_t(b.blue);
  }
  const bool apart = colourDistance(bed, centre) > tolerance;
  for (const auto& b : boxes) {
    int64_t total = 0, leaf = 0, taken = 0;
    for (int y = b[1]; y < b[3]; ++y)
      for (int x = b[0]; x < b[2]; ++x) {
        const size_t i = size_t(y) * w + x;
        const uint8_t* c = &g.rgb[i * 3];
        ++total;
        if (isLeaf(i))
          ++leaf;
        else if (apart && g.platen[i] && colourDistance(c, centre) <= tolerance &&
                 colourDistance(c, centre) < colourDistance(c, bed))
          ++taken;
      }
    if (total == 0 || leaf * 100 < total * 20 || (leaf + taken) * 100 < total * 35)
      return farLeafOrBedLight(g, centre, p90, tolerance);
  }
  // Shadows and bands along the scan's edge do not count, nor does the
  // leaf where the lid's shadow darkens it.
  const int edge = 3 * std::max(2, int(std::lround(0.02 * std::min(w, h))));
  auto leafInShadow = [&](size_t i) {
    double lo = 2, hi = 0;
    for (int k = 0; k < 3; ++k) {
      const double r = (g.rgb[i * 3 + size_t(k)] + 4.0) / (centre[k] + 4.0);
      lo = std::min(lo, r), hi = std::max(hi, r);
    }
    return lo >= 0.45 && hi <= 0.97 && hi - lo <= 0.06;
  };
  int64_t content = 0, within = 0;
  for (int y = edge; y < h - edge; ++y)
    for (int x = edge; x < w - edge; ++x) {
      const size_t i = size_t(y) * w + x;
      if (g.platen[i] || isLeaf(i)) continue;
      const bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
      if (!inside && leafInShadow(i)) continue;
      ++content;
      if (inside) ++within;
    }
  if (content > 0 && within * 10 < content * 9) return farLeafOrBedLight(g, centre, p90, tolerance);
  // A leaf without photos on it is most of the page; a pale print alone on
  // the bed is not a leaf.
  const int64_t boxArea = int64_t(x1 - x0 + 1) * (y1 - y0 + 1);
  if (within * 33 < boxArea && leafCells * 20 < int64_t(n) * 9)
    return farLeafOrBedLight(g, centre, p90, tolerance);
  // A picture's sky or wall spread wide by its light, meeting the bed
  // without a margin, is no leaf.
  const int colourBox[4] = {x0, y0, x1, y1};
  if (pictureNotLeaf(g, p90, colourBox, isLeaf))
    return farLeafOrBedLight(g, centre, p90, tolerance);
  std::vector<uint8_t> leafCellsOf(n, 0);
  for (size_t i = 0; i < n; ++i) leafCellsOf[i] = isLeaf(i) ? 1 : 0;
  takeLeaf(g, centre, p90, tolerance, leafCellsOf, colourBox);
}

// Lone foreground cells become background.
void dropSpeckles(AlbumGrid& g) {
  const int w = g.width, h = g.height;
  std::vector<uint8_t> out = g.background;
  for (int y = 1; y + 1 < h; ++y)
    for (int x = 1; x + 1 < w; ++x) {
      const size_t i = size_t(y) * w + x;
      if (g.background[i]) continue;
      int fg = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if ((dx || dy) && !g.background[i + dy * w + dx]) ++fg;
      if (fg <= 2) out[i] = 1;
    }
  g.background.swap(out);
}

}  // namespace

Result<AlbumGrid> buildAlbumGrid(const ImageBuffer& page) {
  if (page.empty() || (page.channels() != 3 && page.channels() != 4))
    return Result<AlbumGrid>::failure("The album finder needs a picture of 3 or 4 channels.");
  AlbumGrid g;
  const int64_t pixels = int64_t(page.width()) * page.height();
  while (pixels / (int64_t(g.scale) * g.scale) > kMaxCells) ++g.scale;
  g.width = page.width() / g.scale;
  g.height = page.height() / g.scale;
  if (g.width < 8 || g.height < 8)
    return Result<AlbumGrid>::failure("The picture is too small to look for photos on it.");
  try {
    const size_t n = size_t(g.width) * g.height;
    g.rgb.resize(n * 3);
    g.background.assign(n, 0);
    g.platen.assign(n, 0);
    averageBlocks(page, g);
    markPlaten(g);
    markLeaf(g);
    // A coloured bed is a leaf larger than the scan (scanners' beds are
    // white, grey or black), under a sleeve as often as not.
    if (!g.hasLeaf && !g.found.empty()) {
      const Rgb& c = g.found.front().colour;
      const int chroma = std::max({c.red, c.green, c.blue}) - std::min({c.red, c.green, c.blue});
      const uint8_t colour[3] = {uint8_t(c.red), uint8_t(c.green), uint8_t(c.blue)};
      g.colouredBed = chroma >= 30;
      // Light falling unevenly on a scanner's white or grey bed (a cream
      // one is a leaf past every edge, whose prints' borders match it).
      if (chroma <= 10 && g.ringLeaf == 0) followBrighterBed(g);
      // A dark bed may be a black leaf past every edge as well: a sleeve's
      // veil over it is the bed (a white or pale bed takes none).
      absorbGlare(g, colour, 24);
    }
    dropSpeckles(g);
  } catch (const std::bad_alloc&) {
    return Result<AlbumGrid>::failure("Out of memory while looking for photos.");
  }
  return g;
}

}  // namespace trimlet
