// Print candidates from the grid's foreground (see album_regions.h).
#include "engine/album/album_regions.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/album/album_faint_outline.h"
#include "engine/album/album_necks.h"
#include "engine/album/album_pieces.h"
#include "engine/album/album_region_cuts.h"
#include "engine/album/album_region_frame.h"
#include "engine/album/album_thin_arms.h"
#include "engine/detect/min_area_rect.h"

namespace trimlet {

namespace {

constexpr int64_t kPieceCells = 12;  // the smallest piece of a print worth joining
constexpr int kOutlineStep = 12;     // a pale picture's edge against a pale bed
// How far a pale picture's area, on average, lies from the bed's colour
// outside it (a frame of tape or ink on the leaf has the leaf inside).
constexpr double kPaleApart = 6;
// A pale picture's edge seen in three cells averaged on each side of it.
constexpr int kStripStep = 8;
// A print cut from its neighbour at a narrow bridge fills this much of its
// rectangle (the bridge's half that stays with it included).
constexpr double kSolidFill = 0.8;

// Whether a print's side at `half` (frame position, `at` giving the cell at
// a position across it and one along it) shows at `s`: the region reaches
// it from inside, or the colour steps across it.
template <typename At>
bool edgeAt(const AlbumGrid& g, const std::vector<uint8_t>& mine, At at, double half, double s) {
  for (double t = half - 0.5; t >= half - 2.5; t -= 1) {
    const int64_t in = at(t, s);
    if (in >= 0 && mine[size_t(in)]) return true;
  }
  const int64_t in = at(half - 1.5, s), out = at(half + 1.5, s);
  if (in < 0 || out < 0) return false;
  if (colourDistance(&g.rgb[size_t(in) * 3], &g.rgb[size_t(out) * 3]) > kOutlineStep) return true;
  // A print barely apart from the bed: three cells each side, averaged,
  // still differ (the noise of single cells hides it).
  return averagedStepAcross(g, at, half, s) > 3 * kStripStep;
}

// A sparse region's rectangle widened to its print's outline where a side
// of it falls short (the pale picture's edge lies beyond what the region
// holds of it) or lies past it (a stray piece of the bed's own joined to it):
// each side that does not show the edge at four places in five moves to the
// nearest line that does with the bed beyond it, outward up to a quarter of
// the extent, inward up to a sixth. Returns false when a side finds none.
bool widenToOutline(const AlbumGrid& g, ScreenRect* frame, const std::vector<uint8_t>& mine) {
  const RectFrame f(*frame);
  double grow[4] = {0, 0, 0, 0};  // left, right, top, bottom
  for (int axis = 0; axis < 2; ++axis)
    for (int sign = -1; sign <= 1; sign += 2) {
      const double half = axis == 0 ? f.halfW : f.halfH;
      const double across = axis == 0 ? f.halfH : f.halfW;
      auto at = [&](double t, double s) {
        return axis == 0 ? f.cell(g, sign * t, s) : f.cell(g, s, sign * t);
      };
      bool found = false;
      // Outward first at each distance; inward (a stray piece of the bed's
      // own, a fibre or a shadow, joined to the region past its edge) up to
      // a sixth of the extent.
      for (int step = 0; step <= int(half) && !found; ++step) {
        const double d = step % 2 ? (step + 1) / 2 : -step / 2;
        if (d > 0.5 * half || -d > half / 3) continue;
        int total = 0, held = 0, outside = 0;
        for (double s = -0.8 * across; s <= 0.8 * across; s += 1) {
          ++total;
          const int64_t out = at(half + d + 1.5, s);
          if (out < 0 || g.background[size_t(out)]) ++outside;
          if (edgeAt(g, mine, at, half + d, s)) ++held;
        }
        if (total > 0 && held >= 0.8 * total && outside >= 0.9 * total) {
          grow[axis * 2 + (sign > 0)] = d;
          found = true;
        }
      }
      if (!found) return false;
    }
  const double du = (grow[1] - grow[0]) / 2, dv = (grow[3] - grow[2]) / 2;
  frame->cx += du * f.ux + dv * f.vx;
  frame->cy += du * f.uy + dv * f.vy;
  frame->width += grow[0] + grow[1];
  frame->height += grow[2] + grow[3];
  return true;
}

// Whether a sparse region's rectangle is a print's outline: along the
// middle of each of its four sides, at nearly every place the region itself
// reaches the side or the colour steps across it (a pale picture's edge
// against a pale bed), the bed lies outside, and what lies just inside is
// not the bed's colour.
bool outlined(const AlbumGrid& g, const ScreenRect& frame, const std::vector<uint8_t>& mine) {
  const RectFrame f(frame);
  double inner[3] = {0, 0, 0}, outer[3] = {0, 0, 0};
  int64_t pairs = 0;
  for (int axis = 0; axis < 2; ++axis)
    for (int sign = -1; sign <= 1; sign += 2) {
      const double half = axis == 0 ? f.halfW : f.halfH;
      const double across = axis == 0 ? f.halfH : f.halfW;
      auto at = [&](double t, double s) {
        return axis == 0 ? f.cell(g, sign * t, s) : f.cell(g, s, sign * t);
      };
      int total = 0, held = 0, outside = 0;
      for (double s = -0.8 * across; s <= 0.8 * across; s += 1) {
        ++total;
        const int64_t out = at(half + 1.5, s);
        if (out < 0 || g.background[size_t(out)]) ++outside;
        for (double t = half - 3.5; t >= half - 12.5; t -= 3) {
          const int64_t deep = at(t, s);
          if (out < 0 || deep < 0 || !g.background[size_t(out)] || !g.background[size_t(deep)])
            continue;
          for (int k = 0; k < 3; ++k) {
            inner[k] += g.rgb[size_t(deep) * 3 + size_t(k)];
            outer[k] += g.rgb[size_t(out) * 3 + size_t(k)];
          }
          ++pairs;
        }
        if (edgeAt(g, mine, at, half, s)) ++held;
      }
      if (total == 0 || held < 0.8 * total || outside < 0.9 * total) return false;
    }
  // The picture's pale area is not the bed's colour (a frame of tape or
  // ink drawn on the leaf has the leaf inside it).
  if (pairs == 0) return false;
  double apart = 0;
  for (int k = 0; k < 3; ++k) apart += std::fabs(inner[k] - outer[k]) / double(pairs);
  return apart >= kPaleApart;
}

}  // namespace

ScreenRect enclosingFrame(const AlbumGrid& g, const std::vector<int32_t>& cells) {
  // Row extremes make the hull.
  std::vector<int32_t> first(size_t(g.height), INT32_MAX), last(size_t(g.height), -1);
  for (int32_t i : cells) {
    const int x = i % g.width, y = i / g.width;
    first[size_t(y)] = std::min(first[size_t(y)], x);
    last[size_t(y)] = std::max(last[size_t(y)], x);
  }
  std::vector<CornerPoint> points;
  for (int y = 0; y < g.height; ++y) {
    if (last[size_t(y)] < 0) continue;
    points.push_back({first[size_t(y)], y});
    points.push_back({first[size_t(y)], y + 1});
    points.push_back({last[size_t(y)] + 1, y});
    points.push_back({last[size_t(y)] + 1, y + 1});
  }
  const RotatedRect r = minimumAreaRect(convexHull(std::move(points)));
  return ScreenRect{r.centerX, r.centerY, r.width, r.height, r.degrees};
}

std::vector<std::vector<int32_t>> foregroundComponents(const AlbumGrid& g, int64_t minCells) {
  std::vector<std::vector<int32_t>> out;
  const size_t n = size_t(g.width) * g.height;
  std::vector<uint8_t> seen(n, 0);
  std::vector<int32_t> stack;
  for (size_t start = 0; start < n; ++start) {
    if (g.background[start] || seen[start]) continue;
    std::vector<int32_t> cells;
    stack.assign(1, int32_t(start));
    seen[start] = 1;
    while (!stack.empty()) {
      const int32_t i = stack.back();
      stack.pop_back();
      cells.push_back(i);
      forEachNeighbour(i, g.width, g.height, [&](int32_t j) {
        if (!g.background[size_t(j)] && !seen[size_t(j)]) seen[size_t(j)] = 1, stack.push_back(j);
      });
    }
    if (int64_t(cells.size()) >= minCells) out.push_back(std::move(cells));
  }
  return out;
}

bool printShaped(const AlbumGrid& g, const ScreenRect& frame) {
  const double lo = std::min(frame.width, frame.height);
  const double hi = std::max(frame.width, frame.height);
  return lo >= 0.06 * std::min(g.width, g.height) && hi <= 5 * lo;
}

namespace {

// A pale print holds no other print: a sparse candidate around another
// candidate's centre is a leaf's outline or a page's, or a row of prints',
// not a photo. Unless it covers less than half the grid and holds just one
// other, lying wholly inside it, a third of it at most: that is a part of
// the pale picture that stood out of it (a window in a white wall, a figure
// on snow), and goes.
void dropSparseHolders(const AlbumGrid& g, std::vector<PrintCandidate>& prints) {
  std::vector<bool> drop(prints.size(), false);
  const double half = 0.5 * g.width * g.height;
  for (size_t i = 0; i < prints.size(); ++i) {
    if (!prints[i].sparse) continue;
    const RectFrame f(prints[i].frame);
    std::vector<size_t> held;
    for (size_t j = 0; j < prints.size(); ++j) {
      if (j == i || drop[j]) continue;
      const double x = prints[j].frame.cx - f.cx, y = prints[j].frame.cy - f.cy;
      if (std::fabs(x * f.ux + y * f.uy) < f.halfW && std::fabs(x * f.vx + y * f.vy) < f.halfH)
        held.push_back(j);
    }
    if (held.empty()) continue;
    const PrintCandidate& one = prints[held.front()];
    const bool part = held.size() == 1 && prints[i].frame.area() < half &&
                      3 * one.frame.area() <= prints[i].frame.area() && liesWithin(one.frame, f);
    (part ? drop[held.front()] : drop[i]) = true;
  }
  size_t kept = 0;
  for (size_t i = 0; i < prints.size(); ++i) {
    if (drop[i]) continue;
    if (kept != i) prints[kept] = std::move(prints[i]);
    ++kept;
  }
  prints.resize(kept);
}

}  // namespace

bool paleOutline(const AlbumGrid& g, ScreenRect* frame, const std::vector<int32_t>& cells,
                 std::vector<uint8_t>& mine) {
  if (!printShaped(g, *frame)) return false;
  const double fill = frame->area() > 0 ? double(cells.size()) / frame->area() : 0;
  if (fill < 0.08 || fill >= 0.5) return false;
  for (int32_t i : cells) mine[size_t(i)] = 1;
  bool found = outlined(g, *frame, mine);
  ScreenRect wider = *frame;
  if (!found && widenToOutline(g, &wider, mine) && printShaped(g, wider) &&
      double(cells.size()) >= 0.08 * wider.area() && outlined(g, wider, mine)) {
    found = true;
    *frame = wider;
  }
  for (int32_t i : cells) mine[size_t(i)] = 0;
  return found;
}

bool printOutlined(const AlbumGrid& g, const ScreenRect& frame, const std::vector<int32_t>& cells,
                   std::vector<uint8_t>& mine) {
  for (int32_t i : cells) mine[size_t(i)] = 1;
  const bool found = outlined(g, frame, mine);
  for (int32_t i : cells) mine[size_t(i)] = 0;
  return found;
}

namespace {

// Whether a part of a region is a print candidate: print-shaped, holding
// `minCells`, and filling half its rectangle or sparse with a print's
// outline (its frame then moved onto that outline).
bool keepAsPrint(const AlbumGrid& g, PrintCandidate& p, int64_t minCells,
                 std::vector<uint8_t>& mine) {
  if (!printShaped(g, p.frame) || int64_t(p.cells.size()) < minCells) return false;
  const double fill = p.frame.area() > 0 ? double(p.cells.size()) / p.frame.area() : 0;
  if (fill >= 0.5) return true;
  p.sparse = paleOutline(g, &p.frame, p.cells, mine);
  return p.sparse;
}

// Whether either rectangle holds the other's centre.
bool framesOverlap(const ScreenRect& a, const ScreenRect& b) {
  auto holds = [](const ScreenRect& r, const ScreenRect& o) {
    const RectFrame f(r), g(o);
    const double x = g.cx - f.cx, y = g.cy - f.cy;
    return std::fabs(x * f.ux + y * f.uy) < f.halfW && std::fabs(x * f.vx + y * f.vy) < f.halfH;
  };
  return holds(a, b) || holds(b, a);
}

}  // namespace

Result<PrintCandidates> findPrintCandidates(const AlbumGrid& g, int64_t minCells) {
  PrintCandidates result;
  try {
    std::vector<uint8_t> mine(size_t(g.width) * g.height, 0);
    std::vector<std::vector<int32_t>> pieces;  // what no candidate took
    int64_t largeLeft = 0;
    for (std::vector<int32_t>& cells : foregroundComponents(g, kPieceCells)) {
      if (int64_t(cells.size()) < minCells) {
        pieces.push_back(std::move(cells));
        continue;
      }
      std::vector<PrintCandidate> parts;
      // A thin strip stuck to a print (a shadow's line along its
      // neighbours) is cut off first; what it held goes to the pieces.
      std::vector<std::vector<int32_t>> regions = withoutThinArms(g, cells, minCells, pieces);
      if (regions.empty()) regions.assign(1, std::move(cells));
      for (std::vector<int32_t>& region : regions)
        splitRegion(g, std::move(region), minCells, 0, false, false, mine, parts);
      for (PrintCandidate& p : parts) {
        const bool shaped = printShaped(g, p.frame);
        if (keepAsPrint(g, p, minCells, mine)) {
          result.prints.push_back(std::move(p));
          continue;
        }
        // Prints joined by a narrow bridge (tape across the gutter) are no
        // print together: cut apart at the bridge, they are prints when
        // every part is a solid one on its own and no two overlap (a pale
        // picture, its pale areas taken for the bed, falls apart into
        // scraps held together by its border's lines).
        if (int64_t(p.cells.size()) >= 2 * minCells) {
          std::vector<PrintCandidate> cut;
          for (std::vector<int32_t>& part : splitAtNecks(g, p.cells, minCells))
            splitRegion(g, std::move(part), minCells, 0, p.seamSplit, p.weakSeam, mine, cut);
          bool whole = cut.size() >= 2;
          for (size_t a = 0; a < cut.size() && whole; ++a)
            whole = keepAsPrint(g, cut[a], minCells, mine) &&
                    double(cut[a].cells.size()) >= kSolidFill * cut[a].frame.area();
          for (size_t a = 0; a < cut.size() && whole; ++a)
            for (size_t b = a + 1; b < cut.size() && whole; ++b)
              whole = !framesOverlap(cut[a].frame, cut[b].frame);
          if (whole) {
            for (PrintCandidate& c : cut) result.prints.push_back(std::move(c));
            continue;
          }
        }
        if (int64_t(p.cells.size()) >= minCells && shaped) ++largeLeft;
        pieces.push_back(std::move(p.cells));
      }
    }
    joinAcrossGlare(g, result.prints, pieces, minCells, mine);
    // Pieces a pale print may be grown from, before they are joined.
    std::vector<std::vector<int32_t>> seeds;
    for (const std::vector<int32_t>& p : pieces)
      if (int64_t(p.size()) >= 2 * kPieceCells) seeds.push_back(p);
    const int joined = joinPieces(g, std::move(pieces), minCells, mine, result.prints);
    result.rejectedLarge = int(std::max<int64_t>(0, largeLeft - joined));
    joinAcrossBands(g, result.prints);
    joinInterlocked(g, result.prints);
    growToFaintOutlines(g, result.prints, seeds, mine);
    dropSparseHolders(g, result.prints);
  } catch (const std::bad_alloc&) {
    return Result<PrintCandidates>::failure("Out of memory while looking for photos.");
  }
  return result;
}

}  // namespace trimlet
