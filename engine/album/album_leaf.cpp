// The album leaf, and the bed in light the tiles did not follow (see
// album_backdrop.h).
#include "engine/album/album_leaf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/album/album_bed_flood.h"
#include "engine/album/album_dominant_colour.h"
#include "engine/album/album_far_leaf.h"
#include "engine/album/album_glare.h"
#include "engine/album/album_leaf_margin.h"
#include "engine/album/album_leaf_shade.h"

namespace trimlet {

namespace {

// The step of colour that parts a pale picture's area from the leaf around
// it. The leaf's tolerance is wider when a picture's wall or sky near its
// colour widens its spread, and would then miss that very edge.
constexpr int kLeafStep = 26;

// A leaf found on the bed keeps to its tint up to mid tones (every channel
// below this): a grey-green or dusky leaf's grain changes its channels alike,
// while a picture's grey wall or lamp-lit ceiling, as bright, is neutral.
// Paler leaves are left to their tolerance (a faded print's grey sky on
// cream is kept apart by its edge instead).
constexpr int kMidToneBelow = 160;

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
    near[i] = !g.background[i] && !barrier[i] &&
              colourDistance(&g.rgb[i * 3], centre) <= tolerance &&
              darkLeafTint(&g.rgb[i * 3], bed);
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

}  // namespace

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

namespace {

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
  const int tolerance = surfaceTolerance(p90);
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

}  // namespace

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
    const int tolerance = surfaceTolerance(leaf.noise);
    // Its colour is background wherever it shows, as a leaf's found below
    // is: a page of a spread the bed's strips part from the ring is leaf too.
    std::vector<uint8_t> leafCellsOf(n, 0);
    for (size_t i = 0; i < n; ++i)
      leafCellsOf[i] = g.platen[i] == 3 ||
                       (g.platen[i] == 0 && colourDistance(&g.rgb[i * 3], colour) <= tolerance &&
                        leafTint(&g.rgb[i * 3], colour) && darkLeafTint(&g.rgb[i * 3], colour));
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
  const int tolerance = surfaceTolerance(p90);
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
  for (size_t i = 0; i < n; ++i)
    leafCellsOf[i] = isLeaf(i) && darkLeafTint(&g.rgb[i * 3], centre, kMidToneBelow);
  takeLeaf(g, centre, p90, tolerance, leafCellsOf, colourBox);
}

}  // namespace trimlet
