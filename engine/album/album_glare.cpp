// The glare of a plastic sleeve over an album leaf (see album_glare.h).
#include "engine/album/album_glare.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/album/album_bed_flood.h"
#include "engine/album/album_glare_lift.h"

namespace trimlet {

namespace {

constexpr double kMostVeil = 0.85;
constexpr int64_t kGlareShare = 8;  // per cent of the page
constexpr int kVeilStep = 24;       // the step of colour that stops the veil

// Cells where the colour steps by more than `stepAt` (the cells on either
// side, across or down) and by more than it does just beside them on both
// sides: a print's edge is a jump, while the flank of a narrow, bright veil
// over a dark leaf is a ramp, as steep beside the cell as across it.
std::vector<uint8_t> veilEdges(const AlbumGrid& g, int stepAt) {
  const int w = g.width, h = g.height;
  std::vector<uint8_t> edge(size_t(w) * h, 0);
  auto jump = [&](const uint8_t* c, size_t stride) {
    const int across = colourDistance(c - stride, c + stride);
    if (across <= stepAt) return false;
    const int before = colourDistance(c - 3 * stride, c - stride);
    const int after = colourDistance(c + stride, c + 3 * stride);
    return across > std::max(before, after);
  };
  for (int y = 3; y + 3 < h; ++y)
    for (int x = 3; x + 3 < w; ++x) {
      const size_t i = size_t(y) * w + x;
      const uint8_t* c = &g.rgb[i * 3];
      if (jump(c, 3) || jump(c, size_t(w) * 3)) edge[i] = 1;
    }
  return edge;
}

// The background cells the veil may spread from: those of areas covering a
// hundredth of the page at least, without crossing the barrier. Specks of a
// print within the leaf's wide tolerance, or a patch of it joined to the
// leaf only across the print's edge, are no way in: from them the veil
// would take a pale picture around them from the inside.
std::vector<uint8_t> broadBackground(const AlbumGrid& g, const std::vector<uint8_t>& barrier) {
  const int w = g.width, h = g.height;
  const size_t n = g.background.size();
  std::vector<uint8_t> seen(n, 0), broad(n, 0);
  std::vector<int32_t> area, stack;
  for (size_t start = 0; start < n; ++start) {
    if (!g.background[start] || barrier[start] || seen[start]) continue;
    area.clear();
    stack.assign(1, int32_t(start));
    seen[start] = 1;
    while (!stack.empty()) {
      const int32_t i = stack.back();
      stack.pop_back();
      area.push_back(i);
      forEachNeighbour(i, w, h, [&](int32_t j) {
        if (g.background[size_t(j)] && !barrier[size_t(j)] && !seen[size_t(j)])
          seen[size_t(j)] = 1, stack.push_back(j);
      });
    }
    if (area.size() * 100 >= n)
      for (int32_t i : area) broad[size_t(i)] = 1;
  }
  return broad;
}

// The glare is the veiled cells that reach the plain background through
// each other: a pale patch inside a print, cut off from the leaf by the
// picture around it, stays the print's. A sleeve's veil changes smoothly
// while a print's edge is a step of colour: the spread does not cross cells
// where the colour jumps by more than `stepAt` (so a grey picture on a black
// leaf, which lies on the veil's line, keeps its parts), and veiled cells
// beside the spread glare join it afterwards, two cells deep at most (a
// lined leaf's lines under the veil).
void spreadIntoVeil(AlbumGrid& g, std::vector<uint8_t>& veiled, int stepAt, int64_t largeVeil,
                    bool greyLine) {
  const int w = g.width, h = g.height;
  const std::vector<uint8_t> barrier = veilEdges(g, stepAt);
  const std::vector<uint8_t> broad = broadBackground(g, barrier);
  std::vector<uint8_t> glare(broad.size(), 0);
  std::vector<int32_t> stack;
  for (size_t i = 0; i < broad.size(); ++i)
    if (broad[i]) stack.push_back(int32_t(i));
  std::vector<int32_t> spread;
  while (!stack.empty()) {
    const int32_t i = stack.back();
    stack.pop_back();
    forEachNeighbour(i, w, h, [&](int32_t j) {
      if (veiled[size_t(j)] && !barrier[size_t(j)]) {
        veiled[size_t(j)] = 0;
        g.background[size_t(j)] = 1;
        glare[size_t(j)] = 1;
        stack.push_back(j);
        spread.push_back(j);
      }
    });
  }
  for (int round = 0; round < 2; ++round) {
    std::vector<int32_t> join;
    for (int32_t i : spread) {
      forEachNeighbour(i, w, h, [&](int32_t j) {
        if (veiled[size_t(j)]) veiled[size_t(j)] = 0, join.push_back(j);
      });
    }
    for (int32_t j : join) g.background[size_t(j)] = 1, glare[size_t(j)] = 1;
    spread.swap(join);
  }
  // A veil of `largeVeil` per cent of the page on its own is a sleeve's
  // glare even where its edge is sharp (a crease of the sleeve): no print's
  // part covers that much. Over a grey or black surface, whose line to
  // white is the grey line that any grey picture lies on, it must meet the
  // glare spread from the background, as a crease parts the glare: a dark
  // road in a picture on a black bed meets the bed only across the
  // picture's edge. And it must meet the glare along a quarter as many of
  // its cells as meet the surface elsewhere at least: a grey picture whose
  // edge the veil softened where it crosses it lets the spread in at that
  // gap, yet the picture meets the surface all round its edge (and at its
  // own dark specks), the glare only at the gap.
  for (size_t start = 0; start < veiled.size(); ++start) {
    if (!veiled[start]) continue;
    std::vector<int32_t> cells;
    int64_t byGlare = 0, bySurface = 0;
    stack.assign(1, int32_t(start));
    veiled[start] = 0;
    while (!stack.empty()) {
      const int32_t i = stack.back();
      stack.pop_back();
      cells.push_back(i);
      bool nearGlare = false, nearSurface = false;
      forEachNeighbour(i, w, h, [&](int32_t j) {
        nearGlare = nearGlare || glare[size_t(j)];
        nearSurface = nearSurface || (g.background[size_t(j)] && !glare[size_t(j)]);
        if (veiled[size_t(j)]) veiled[size_t(j)] = 0, stack.push_back(j);
      });
      byGlare += nearGlare ? 1 : 0;
      bySurface += nearSurface ? 1 : 0;
    }
    const bool touches =
        greyLine ? byGlare > 0 && byGlare * 4 >= bySurface : byGlare + bySurface > 0;
    if (touches && int64_t(cells.size()) * 100 >= int64_t(veiled.size()) * largeVeil)
      for (int32_t i : cells) g.background[size_t(i)] = 1;
  }
}

}  // namespace

void absorbGlare(AlbumGrid& g, const uint8_t centre[3], int tolerance, const int* leafBox) {
  const size_t n = size_t(g.width) * g.height;
  int lift[3];
  int liftSquares = 0;
  for (int k = 0; k < 3; ++k) lift[k] = 255 - centre[k], liftSquares += lift[k] * lift[k];
  if (liftSquares < 3 * 40 * 40) return;
  const int most = std::max(12, tolerance / 2);
  // Whether a cell lies on the line from the leaf's colour to white (within
  // `most`), more than `from` and at most `to` of the way along it. The
  // distance off the line is only worked out for cells in that stretch.
  auto along = [&](size_t i, double from, double to) {
    const uint8_t* c = &g.rgb[i * 3];
    int dot = 0;
    for (int k = 0; k < 3; ++k) dot += (c[k] - centre[k]) * lift[k];
    const double a = double(dot) / liftSquares;
    if (!(a > from && a <= to)) return false;
    int off = 0;
    for (int k = 0; k < 3; ++k) off += roundNonNegative(std::fabs(c[k] - centre[k] - a * lift[k]));
    return off <= most;
  };
  auto veiledLeaf = [&](size_t i) { return along(i, 0, kMostVeil); };
  std::vector<uint8_t> veiled(n, 0);
  int64_t veiledCells = 0;
  for (size_t i = 0; i < n; ++i)
    if (!g.background[i] && veiledLeaf(i)) veiled[i] = 1, ++veiledCells;
  if (leafBox) {
    // Inset by a twentieth of the box: a tilted leaf's box holds slivers of
    // the bed along its sides.
    const int ix = (leafBox[2] - leafBox[0]) / 20, iy = (leafBox[3] - leafBox[1]) / 20;
    for (int y = leafBox[1] + iy; y <= leafBox[3] - iy; ++y)
      for (int x = leafBox[0] + ix; x <= leafBox[2] - ix; ++x)
        if (const uint8_t p = g.platen[size_t(y) * g.width + x]; p && p != g.ringLeaf)
          ++veiledCells;
  }
  if (veiledCells * 100 < int64_t(n) * kGlareShare) return;
  const bool greyLine =
      *std::max_element(centre, centre + 3) - *std::min_element(centre, centre + 3) < 30;
  const std::vector<uint8_t> before = g.background;
  spreadIntoVeil(g, veiled, kVeilStep, kGlareShare, greyLine);
  // Between the core the bed took and the veil lies a rim too white for the
  // veil and not white enough for the bed: glare too, where it touches the
  // bed, three cells deep at most (a white paper border touches the leaf,
  // not the bed).
  auto rim = [&](size_t i) { return along(i, kMostVeil, 1.05); };
  const int w = g.width, h = g.height;
  std::vector<uint8_t> from(n, 0);
  for (size_t i = 0; i < n; ++i) from[i] = g.platen[i] != 0 && g.platen[i] != g.ringLeaf ? 1 : 0;
  for (int round = 0; round < 3; ++round) {
    std::vector<int32_t> next;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t i = size_t(y) * w + x;
        if (g.background[i]) continue;
        if (((x > 0 && from[i - 1]) || (x + 1 < w && from[i + 1]) || (y > 0 && from[i - w]) ||
             (y + 1 < h && from[i + w])) &&
            rim(i))
          next.push_back(int32_t(i));
      }
    for (int32_t i : next) g.background[size_t(i)] = 1, from[size_t(i)] = 1;
  }
  std::vector<uint8_t> taken(n, 0);
  for (size_t i = 0; i < n; ++i) taken[i] = g.background[i] && !before[i] ? 1 : 0;
  liftGlare(g, centre, tolerance, taken, leafBox);
}

}  // namespace trimlet
