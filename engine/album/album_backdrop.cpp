// The working grid and its background (see album_backdrop.h).
#include "engine/album/album_backdrop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <optional>

#include "engine/album/album_bed_flood.h"
#include "engine/album/album_dominant_colour.h"
#include "engine/album/album_glare.h"
#include "engine/album/album_leaf.h"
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
      // A dark bed keeps to its tint (a night picture's deep blue is as dark).
      if (colourDistance(c, model) <= tolerance && darkLeafTint(c, model)) g.platen[i] = 2;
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
    // A cell of another tint is no part of it however near its colour (a
    // print's grey road or dark sky on a navy leaf): the leaf's own light
    // falling off changes its channels alike.
    const int own = surfaceTolerance(secondP90);
    auto ofSecond = [&](size_t i) {
      return !g.platen[i] && colourDistance(&g.rgb[i * 3], second) <= own &&
             leafTint(&g.rgb[i * 3], second) && darkLeafTint(&g.rgb[i * 3], second);
    };
    if (uint8_t body[3]; dominantColour(g, ofSecond, body, &secondNear, &secondP90))
      std::copy(body, body + 3, second);
    int64_t firstCells = 0, secondShows = 0;
    for (size_t i = 0; i < g.platen.size(); ++i) {
      firstCells += g.platen[i] ? 1 : 0;
      if (ofSecond(i)) g.platen[i] = 2, ++secondShows;
    }
    std::vector<uint8_t> before = g.platen;
    floodFromEdge(g);
    int64_t secondCells = 0;
    for (size_t i = 0; i < g.platen.size(); ++i)
      if (g.platen[i] && !(before[i] == 1)) g.platen[i] = 3, ++secondCells;
    // The larger of the two is the leaf, the strips around it the bed. The
    // second colour counts wherever it shows, as a leaf's colour is
    // background wherever it shows: a sleeve's glare, as white as the bed,
    // may cut the leaf in two and leave only one part reaching the edge.
    AlbumBackground other;
    other.colour = Rgb{second[0], second[1], second[2]};
    other.noise = secondP90;
    if (secondCells > 0) {
      g.ringLeaf = firstCells > secondShows ? 1 : 3;
      g.ringOther = other;
    }
  }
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
    // The lid's shadow along the scan's edge, on a bed with no leaf on it (a
    // leaf's own shade is followed with it).
    if (!g.hasLeaf && g.ringLeaf == 0 && !g.found.empty()) {
      const Rgb& c = g.found.front().colour;
      const uint8_t bed[3] = {uint8_t(c.red), uint8_t(c.green), uint8_t(c.blue)};
      followBedShade(g, bed);
    }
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
