// Thin arms cut off a region before it is cut into candidates (see
// album_thin_arms.h).
#include "engine/album/album_thin_arms.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/album/album_region_depth.h"
#include "engine/album/album_regions.h"

namespace trimlet {

namespace {

constexpr int32_t kRadius = 3;        // arms up to twice this wide, and a cell, go
constexpr double kMostRemoved = 0.2;  // of the region's cells
constexpr double kShrunk = 0.9;       // the rectangle's area, opened over whole
constexpr double kSolidFill = 0.8;
constexpr double kForeign = 0.25;  // of the rectangle beyond the parts
constexpr double kPi = 3.14159265358979323846;

// Whether the point (x, y) lies inside the rectangle.
bool holds(const ScreenRect& r, double x, double y) {
  const double a = r.degrees * kPi / 180, ux = std::cos(a), uy = std::sin(a);
  const double dx = x - r.cx, dy = y - r.cy;
  return std::fabs(dx * ux + dy * uy) <= r.width / 2 &&
         std::fabs(-dx * uy + dy * ux) <= r.height / 2;
}

}  // namespace

std::vector<std::vector<int32_t>> withoutThinArms(const AlbumGrid& g,
                                                  const std::vector<int32_t>& cells,
                                                  int64_t minCells,
                                                  std::vector<std::vector<int32_t>>& rest) {
  const std::vector<std::vector<int32_t>> none;  // nothing to cut off
  if (cells.empty()) return none;
  const RegionDepth frame = regionDepth(g, cells);
  const std::vector<int32_t>& depth = frame.depth;
  const int w = frame.w;
  const int x0 = frame.x0, y0 = frame.y0, x1 = frame.x1, y1 = frame.y1;
  const size_t n = depth.size();
  auto local = [&](int32_t i) { return frame.local(i); };
  auto global = [&](size_t s) { return frame.global(s); };
  // Opened: the cells within kRadius steps, inside the region, of a cell
  // deeper than kRadius.
  const int step[4] = {-1, 1, -w, w};
  std::vector<int8_t> reach(n, -1);
  std::vector<size_t> front;
  for (size_t s = 0; s < n; ++s)
    if (depth[s] > kRadius) reach[s] = 0, front.push_back(s);
  for (size_t k = 0; k < front.size(); ++k) {
    if (reach[front[k]] >= kRadius) continue;
    for (int d : step) {
      const size_t m = size_t(int64_t(front[k]) + d);
      if (depth[m] > 0 && reach[m] < 0) {
        reach[m] = int8_t(reach[front[k]] + 1);
        front.push_back(m);
      }
    }
  }
  const size_t opened = front.size();
  if (opened == cells.size() || double(cells.size() - opened) > kMostRemoved * cells.size()) {
    return none;
  }
  // The opened region's parts, 4-connected, in rows from the top.
  std::vector<int32_t> label(n, 0);
  std::vector<std::vector<int32_t>> parts;
  std::vector<size_t> stack;
  for (size_t s = 0; s < n; ++s) {
    if (reach[s] < 0 || label[s]) continue;
    parts.emplace_back();
    label[s] = int32_t(parts.size());
    stack.assign(1, s);
    while (!stack.empty()) {
      const size_t c = stack.back();
      stack.pop_back();
      parts.back().push_back(global(c));
      for (int d : step) {
        const size_t m = size_t(int64_t(c) + d);
        if (reach[m] >= 0 && !label[m]) label[m] = label[s], stack.push_back(m);
      }
    }
  }
  if (parts.size() == 1) {
    // Most regions only lose their corners: the opened one reaches as far
    // (within the diamond's reach) on every side, and its rectangle is
    // not measured.
    int ox0 = INT_MAX, oy0 = INT_MAX, ox1 = -1, oy1 = -1;
    for (int32_t i : parts.front()) {
      const int x = i % g.width, y = i / g.width;
      ox0 = std::min(ox0, x), ox1 = std::max(ox1, x);
      oy0 = std::min(oy0, y), oy1 = std::max(oy1, y);
    }
    if (ox0 - x0 <= kRadius && x1 - ox1 <= kRadius && oy0 - y0 <= kRadius && y1 - oy1 <= kRadius)
      return none;
    if (enclosingFrame(g, parts.front()).area() >= kShrunk * enclosingFrame(g, cells).area())
      return none;
  }
  // Every large part is solid (a region full of holes, a picture partly
  // taken for the leaf, falls apart into scraps that are no prints).
  std::vector<std::vector<int32_t>> kept, left;
  std::vector<ScreenRect> frames;
  for (std::vector<int32_t>& p : parts) {
    if (int64_t(p.size()) < minCells) {
      left.push_back(std::move(p));
      continue;
    }
    const ScreenRect frame = enclosingFrame(g, p);
    if (double(p.size()) < kSolidFill * frame.area()) {
      return none;
    }
    frames.push_back(frame);
    kept.push_back(std::move(p));
  }
  // What was cut off sticks out of the parts: most of it lies outside
  // their rectangles (the thin bits between a porous region's holes lie
  // inside).
  std::vector<int32_t> arms;
  size_t inside = 0;
  for (int32_t i : cells) {
    if (reach[local(i)] >= 0) continue;
    arms.push_back(i);
    const double x = i % g.width + 0.5, y = i / g.width + 0.5;
    for (const ScreenRect& f : frames)
      if (holds(f, x, y)) {
        ++inside;
        break;
      }
  }
  if (kept.empty() || 2 * inside > arms.size()) return none;
  // And it reaches over other things: the region's rectangle, beyond the
  // parts', holds other regions' foreground (the prints along whose edge a
  // shadow's line ran). A pale picture's own edges, left of it where its
  // pale area went to the bed, enclose mostly background.
  const ScreenRect all = enclosingFrame(g, cells);
  const double a = all.degrees * kPi / 180;
  const double hx = (all.width * std::fabs(std::cos(a)) + all.height * std::fabs(std::sin(a))) / 2;
  const double hy = (all.width * std::fabs(std::sin(a)) + all.height * std::fabs(std::cos(a))) / 2;
  int64_t beyond = 0, foreign = 0;
  for (int y = std::max(0, int(all.cy - hy)); y < std::min(g.height, int(all.cy + hy) + 1); ++y)
    for (int x = std::max(0, int(all.cx - hx)); x < std::min(g.width, int(all.cx + hx) + 1); ++x) {
      const double px = x + 0.5, py = y + 0.5;
      if (!holds(all, px, py)) continue;
      bool inPart = false;
      for (const ScreenRect& f : frames) inPart = inPart || holds(f, px, py);
      if (inPart) continue;
      ++beyond;
      const bool own = x >= x0 && x <= x1 && y >= y0 && y <= y1 &&
                       depth[size_t(y - y0 + 1) * w + size_t(x - x0 + 1)] > 0;
      if (!own && !g.background[size_t(y) * g.width + x]) ++foreign;
    }
  if (foreign < kForeign * beyond) return none;
  for (std::vector<int32_t>& p : left) rest.push_back(std::move(p));
  if (!arms.empty()) rest.push_back(std::move(arms));
  return kept;
}

}  // namespace trimlet
