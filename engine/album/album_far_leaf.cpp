// A spread's far leaf on a bed of its own colour (see album_far_leaf.h).
#include "engine/album/album_far_leaf.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/album/album_leaf_shade.h"

namespace trimlet {

namespace {

constexpr double kLeafShare = 0.2;      // of the grid
constexpr double kSideLined = 0.35;     // of each side's strip
constexpr double kRingAttached = 0.15;  // of the ring around the box
constexpr int kRingDepth = 8;           // cells

}  // namespace

std::optional<FarLeaf> farLeaf(const AlbumGrid& g, const uint8_t centre[3], int tolerance) {
  const int w = g.width, h = g.height;
  const size_t n = size_t(w) * h;
  auto near = [&](size_t i) {
    return !g.platen[i] && colourDistance(&g.rgb[i * 3], centre) <= tolerance;
  };
  // The largest area of the colour.
  std::vector<int32_t> label(n, -1), stack;
  int64_t best = 0;
  int32_t bestLabel = -1, next = 0;
  for (size_t s = 0; s < n; ++s) {
    if (label[s] >= 0 || !near(s)) continue;
    int64_t size = 0;
    label[s] = next;
    stack.push_back(int32_t(s));
    while (!stack.empty()) {
      const int32_t i = stack.back();
      stack.pop_back();
      ++size;
      forEachNeighbour(i, w, h, [&](int32_t j) {
        if (label[size_t(j)] < 0 && near(size_t(j))) label[size_t(j)] = next, stack.push_back(j);
      });
    }
    if (size > best) best = size, bestLabel = next;
    ++next;
  }
  // Its box, the outermost 0.5 % of its cells on each side left out (a
  // fringe that leaks round the binding's ends).
  std::vector<int64_t> cols(size_t(w), 0), rows(size_t(h), 0);
  for (size_t i = 0; i < n; ++i)
    if (label[i] == bestLabel) ++cols[i % size_t(w)], ++rows[i / size_t(w)];
  auto cut = [&](const std::vector<int64_t>& v, int* lo, int* hi) {
    const int64_t skip = best / 200;
    int64_t seen = 0;
    *lo = 0;
    while (*lo + 1 < int(v.size()) && (seen += v[size_t(*lo)]) <= skip) ++*lo;
    seen = 0;
    *hi = int(v.size()) - 1;
    while (*hi > *lo && (seen += v[size_t(*hi)]) <= skip) --*hi;
  };
  std::array<int, 4> box{};
  cut(cols, &box[0], &box[2]);
  cut(rows, &box[1], &box[3]);
  if (double(best) < kLeafShare * double(n)) return std::nullopt;
  const int x0 = box[0], y0 = box[1], x1 = box[2], y1 = box[3];
  const int bx = std::max(2, (x1 - x0 + 1) / 30), by = std::max(2, (y1 - y0 + 1) / 30);
  const int sides[4][4] = {{x0, y0, x0 + bx, y1 + 1},
                           {x1 + 1 - bx, y0, x1 + 1, y1 + 1},
                           {x0, y0, x1 + 1, y0 + by},
                           {x0, y1 + 1 - by, x1 + 1, y1 + 1}};
  for (const auto& b : sides) {
    int64_t total = 0, lined = 0;
    for (int y = b[1]; y < b[3]; ++y)
      for (int x = b[0]; x < b[2]; ++x, ++total) {
        const size_t i = size_t(y) * w + x;
        lined += near(i) || (!g.platen[i] && evenShadow(&g.rgb[i * 3], centre)) ? 1 : 0;
      }
    if (total == 0 || double(lined) < kSideLined * double(total)) return std::nullopt;
  }
  // What goes on past the box's sides: a print the area is part of does.
  const int edge = 3 * std::max(2, int(std::lround(0.02 * std::min(w, h))));
  int64_t around = 0, attached = 0;
  for (int y = std::max(edge, y0 - kRingDepth); y <= std::min(h - 1 - edge, y1 + kRingDepth); ++y)
    for (int x = std::max(edge, x0 - kRingDepth); x <= std::min(w - 1 - edge, x1 + kRingDepth);
         ++x) {
      if (x >= x0 && x <= x1 && y >= y0 && y <= y1) continue;
      const size_t i = size_t(y) * w + x;
      ++around;
      if (!g.platen[i] && !near(i) && !evenShadow(&g.rgb[i * 3], centre)) ++attached;
    }
  if (around > 0 && double(attached) >= kRingAttached * double(around)) return std::nullopt;
  // A bare one must be most of the page, as any leaf (a pale print alone on
  // the bed is not one).
  int64_t content = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const size_t i = size_t(y) * w + x;
      content += !g.platen[i] && !near(i) ? 1 : 0;
    }
  const int64_t boxArea = int64_t(x1 - x0 + 1) * (y1 - y0 + 1);
  if (content * 33 < boxArea && double(best) < 0.45 * double(n)) return std::nullopt;
  // Its cells: its colour in the box, and from the box's sides on, its
  // shadow (the binding's, deeper than the side strips and the ring) and its
  // colour outside the box. The fold itself, darker still, stays: Split
  // Pages cuts the spread there.
  FarLeaf leaf;
  leaf.box = box;
  leaf.cells.assign(n, 0);
  auto inBox = [&](int x, int y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
  auto shadow = [&](size_t i) { return !g.platen[i] && evenShadow(&g.rgb[i * 3], centre); };
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const size_t i = size_t(y) * w + x;
      const bool side = x < x0 + bx || x > x1 - bx || y < y0 + by || y > y1 - by;
      if (near(i) || (side && shadow(i))) {
        leaf.cells[i] = 1;
        if (side) stack.push_back(int32_t(i));
      }
    }
  while (!stack.empty()) {
    const int32_t i = stack.back();
    stack.pop_back();
    forEachNeighbour(i, w, h, [&](int32_t j) {
      const size_t k = size_t(j);
      if (leaf.cells[k] || !(shadow(k) || (near(k) && !inBox(j % w, j / w)))) return;
      leaf.cells[k] = 1;
      stack.push_back(j);
    });
  }
  // The near leaf: the far one's mirror across the binding (the side of its
  // box farthest from the scan's edge), inside the scan's outer ring.
  const int gaps[4] = {x0, y0, w - 1 - x1, h - 1 - y1};
  const int side = int(std::max_element(gaps, gaps + 4) - gaps);
  const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
  std::array<int, 4> mirror = box;
  if (side == 0) mirror[0] = x0 - bw, mirror[2] = x0 - 1;
  if (side == 1) mirror[1] = y0 - bh, mirror[3] = y0 - 1;
  if (side == 2) mirror[0] = x1 + 1, mirror[2] = x1 + bw;
  if (side == 3) mirror[1] = y1 + 1, mirror[3] = y1 + bh;
  const int ring = std::max(2, int(std::lround(0.02 * std::min(w, h))));
  leaf.nearBox = {std::max(mirror[0], ring), std::max(mirror[1], ring),
                  std::min(mirror[2], w - 1 - ring), std::min(mirror[3], h - 1 - ring)};
  return leaf;
}

}  // namespace trimlet
