// Print candidates from the grid's foreground (see album_regions.h).
#include "engine/album/album_regions.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/album/album_necks.h"
#include "engine/album/album_pieces.h"
#include "engine/album/album_thin_arms.h"
#include "engine/detect/min_area_rect.h"

namespace trimlet {

namespace {

constexpr double kPi = 3.14159265358979323846;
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
// A seam that steps sharply at fewer places changes colour slightly (by 20
// over the three channels) along this much of it.
constexpr double kFaintAlong = 0.7;
// A seam between prints alike all along it changes colour slightly along
// this much of it.
constexpr double kFaintSeam = 0.75;
// A region no longer than this for its width is shaped like one print; a
// part of it between these aspects is a sliver, not a print (beyond the
// second it is a strip, cut off as no print).
constexpr double kOnePrintLong = 1.6;
constexpr double kSliverAspect = 3.0;
constexpr double kStripAspect = 5.0;

struct Frame {
  double cx, cy, ux, uy, vx, vy, halfW, halfH;
  explicit Frame(const ScreenRect& r) {
    const double a = r.degrees * kPi / 180;
    cx = r.cx, cy = r.cy;
    ux = std::cos(a), uy = std::sin(a);
    vx = -uy, vy = ux;
    halfW = r.width / 2, halfH = r.height / 2;
  }
  // The grid cell at frame position (u, v), or -1 outside the grid.
  int64_t cell(const AlbumGrid& g, double u, double v) const {
    const double x = cx + u * ux + v * vx, y = cy + u * uy + v * vy;
    if (x < 0 || y < 0) return -1;
    const int ix = int(x), iy = int(y);
    if (ix >= g.width || iy >= g.height) return -1;
    return int64_t(iy) * g.width + ix;
  }
};

// Line statistics across a frame: for lines of constant u (axis 0) or of
// constant v (axis 1), one a cell apart, the share of background (or outside
// the grid) and the share of places where the colour steps across the line.
struct LineProfile {
  double start = 0;  // frame position of line 0
  std::vector<double> background;
  std::vector<double> step;
  std::vector<double> faint;  // the same for a step of half that size
  // The larger share of those places among the line's first fifth and
  // among its last fifth of them: a seam's change reaches an end.
  std::vector<double> faintEnd;
  std::vector<double> member;  // share of the candidate's own cells
};

LineProfile profileLines(const AlbumGrid& g, const Frame& f, int axis,
                         const std::vector<uint8_t>& mine) {
  LineProfile p;
  const double half = axis == 0 ? f.halfW : f.halfH;
  const double across = axis == 0 ? f.halfH : f.halfW;
  const int lines = std::max(1, int(2 * half));
  p.start = -half + 0.5;
  p.background.resize(size_t(lines));
  p.step.resize(size_t(lines));
  p.faint.resize(size_t(lines));
  p.faintEnd.resize(size_t(lines));
  p.member.resize(size_t(lines));
  std::vector<uint8_t> changes;  // the line's faint steps, in order
  for (int i = 0; i < lines; ++i) {
    changes.clear();
    const double t = p.start + i;
    int total = 0, bg = 0, steps = 0, faint = 0, both = 0, own = 0;
    for (double s = -across + 0.5; s < across; s += 1.0) {
      auto at = [&](double tt) { return axis == 0 ? f.cell(g, tt, s) : f.cell(g, s, tt); };
      const int64_t c = at(t);
      ++total;
      if (c < 0 || g.background[size_t(c)]) {
        ++bg;
        continue;
      }
      if (mine[size_t(c)]) ++own;
      const int64_t a = at(t - 1.5), b = at(t + 1.5);
      if (a < 0 || b < 0 || g.background[size_t(a)] || g.background[size_t(b)]) continue;
      ++both;
      const int d = colourDistance(&g.rgb[size_t(a) * 3], &g.rgb[size_t(b) * 3]);
      if (d > 40) ++steps;
      if (d > 20) ++faint;
      changes.push_back(d > 20);
    }
    p.background[size_t(i)] = total ? double(bg) / total : 1.0;
    p.step[size_t(i)] = both * 5 >= total * 2 ? double(steps) / both : 0.0;
    p.faint[size_t(i)] = both * 5 >= total * 2 ? double(faint) / both : 0.0;
    if (both * 5 >= total * 2) {
      const size_t fifth = std::max<size_t>(1, changes.size() / 5);
      size_t head = 0, tail = 0;
      for (size_t k = 0; k < fifth; ++k)
        head += changes[k], tail += changes[changes.size() - 1 - k];
      p.faintEnd[size_t(i)] = double(std::max(head, tail)) / double(fifth);
    }
    p.member[size_t(i)] = total ? double(own) / total : 0.0;
  }
  return p;
}

struct Cut {
  int axis = -1;
  double at = 0;  // frame position
  bool seam = false;
  bool weak = false;
  double score = 0;
};

// The best gutter of a profile: a narrow run of background lines between
// foreground lines; -1 when there is none.
void findGutter(const LineProfile& p, int axis, Cut& best) {
  const int n = int(p.background.size());
  const int margin = std::max(2, n / 10);
  const int widest = std::max(3, n * 6 / 100);
  for (int i = margin; i < n - margin; ++i) {
    if (p.background[size_t(i)] < 0.55) continue;
    int j = i;
    while (j + 1 < n && p.background[size_t(j + 1)] >= 0.55) ++j;
    if (j - i + 1 <= widest && j < n - margin) {
      // Foreground within a few lines on both sides.
      double before = 1, after = 1;
      for (int k = std::max(0, i - 4); k < i; ++k)
        before = std::min(before, p.background[size_t(k)]);
      for (int k = j + 1; k <= std::min(n - 1, j + 4); ++k)
        after = std::min(after, p.background[size_t(k)]);
      if (before <= 0.35 && after <= 0.35) {
        double peak = 0;
        for (int k = i; k <= j; ++k) peak = std::max(peak, p.background[size_t(k)]);
        const double score = 1 + peak;
        if (score > best.score) {
          best.axis = axis;
          best.at = p.start + (i + j) / 2.0;
          best.seam = false;
          best.score = score;
        }
      }
    }
    i = j;
  }
}

// Whether the region's outline steps at line `i`: on each side, lines 3 to 8
// away hold a share of the region that all lie above, or all below, those on
// the other side (prints of different sizes meeting). A scalloped or
// torn edge makes the share swing from line to line over a few lines; its
// highs and lows on the two sides overlap, so it fakes no step.
bool outlineStepsAt(const LineProfile& p, int i) {
  const int n = int(p.member.size());
  double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
  for (int k = i - 8; k <= i + 8; ++k) {
    if (k < 0 || k >= n || std::abs(k - i) < 3) continue;
    const int s = k > i;
    lo[s] = std::min(lo[s], p.member[size_t(k)]);
    hi[s] = std::max(hi[s], p.member[size_t(k)]);
  }
  if (lo[0] > hi[0] || lo[1] > hi[1]) return false;
  return lo[0] - hi[1] > 0.05 || lo[1] - hi[0] > 0.05;
}

// Two prints alike all along their seam (sky beside sky, grass beside grass)
// hardly step sharply anywhere on it. In a region too long for one print,
// line `i` is their seam when it changes colour slightly along most of its
// length (kFaintSeam), twice as often as the lines beyond the few
// that straddle it on its plainer side; it ranks below every sharp seam.
void faintSeam(const LineProfile& p, int i, int axis, Cut& best) {
  const int n = int(p.faint.size());
  if (p.background[size_t(i)] > 0.2 || p.faint[size_t(i)] < kFaintSeam) return;
  double side[2] = {0, 0};
  for (int k = i - 8; k <= i + 8; ++k)
    if (k >= 0 && k < n && std::abs(k - i) > 3)
      side[k > i] = std::max(side[k > i], p.faint[size_t(k)]);
  const double around = std::min(side[0], side[1]);
  if (around * 2 > p.faint[size_t(i)]) return;
  const double score = 0.5 * (p.faint[size_t(i)] - around * 0.5);
  if (score > best.score) {
    best.axis = axis;
    best.at = p.start + i;
    best.seam = true;
    best.weak = !outlineStepsAt(p, i);
    best.score = score;
  }
}

// The best seam of a profile: a line along which the colour steps at most
// places, standing out from the lines around it, where the region's outline
// steps too (prints of different sizes) or that cuts a region too long for
// one print into parts at least as long as 0.45 of its width.
void findSeam(const LineProfile& p, int axis, double otherExtent, Cut& best) {
  const int n = int(p.background.size());
  const double minPart = std::max(0.45 * otherExtent, 0.2 * n);
  for (int i = 0; i < n; ++i) {
    if (i < minPart || n - i < minPart) continue;
    const double a = i, b = n - i;
    const bool longRegion = n > 1.7 * otherExtent;
    if (!longRegion && (a / otherExtent > 2.2 || b / otherExtent > 2.2)) continue;
    // A region too long for one print needs a seam less sharply. In one
    // that is not, the seam between prints of different sizes steps at four
    // places in five: a straight edge inside one picture (a petal's, a
    // rail's) steps at fewer, and where part of the picture went to the
    // background the region's outline steps beside it too.
    const double sharp = longRegion ? 0.55 : 0.8;
    if (longRegion && p.step[size_t(i)] < 0.4) {
      faintSeam(p, i, axis, best);
      continue;
    }
    if (p.step[size_t(i)] < (longRegion ? 0.4 : sharp) || p.background[size_t(i)] > 0.2) continue;
    // Lines more than three away (the step shows on the few lines whose
    // samples straddle it) must step far less often.
    // A print of fine texture steps often on its own side; the seam stands
    // out when the other side is plainer.
    double side[2] = {0, 0};
    for (int k = i - 8; k <= i + 8; ++k)
      if (k >= 0 && k < n && std::abs(k - i) > 3)
        side[k > i] = std::max(side[k > i], p.step[size_t(k)]);
    const double around = longRegion ? std::min(side[0], side[1]) : std::max(side[0], side[1]);
    if (around > std::max(0.5, p.step[size_t(i)] - 0.35)) continue;
    // Two prints alike along part of their seam (sky beside sky) step
    // there less often: the seam then needs to stand far out of its
    // neighbours, at three times their steps.
    if (p.step[size_t(i)] < sharp && around * 3 > p.step[size_t(i)]) continue;
    // Such a seam still changes colour, if only slightly, along most of
    // its length, or at least from one of its ends (the prints differ
    // below a sky they share): a straight edge inside one picture (a
    // window's frame on a wall) spans only part of it, away from its ends.
    if (p.step[size_t(i)] < sharp && p.faint[size_t(i)] < kFaintAlong &&
        p.faintEnd[size_t(i)] < kFaintAlong)
      continue;
    const bool outlineSteps = outlineStepsAt(p, i);
    if (!outlineSteps && !longRegion) continue;
    const double score = p.step[size_t(i)] - around * 0.5;
    if (score > best.score) {
      best.axis = axis;
      best.at = p.start + i;
      best.seam = true;
      best.weak = !outlineSteps;
      best.score = score;
    }
  }
}

// A gutter through a region shaped like one print (no longer than 1.6 times
// its width) that would leave a sliver three to five times as long as it is
// wide is a band of the picture that went to the background (a door's frame
// or a pale stripe near the leaf's colour): prints are seldom that thin,
// and a strip thinner still (a shadow's line, the scanner's edge) is cut
// off as before.
bool bandInOnePicture(const ScreenRect& frame, const Cut& cut) {
  const double w = frame.width, h = frame.height;
  if (std::max(w, h) > kOnePrintLong * std::min(w, h)) return false;
  const double along = cut.axis == 0 ? w : h, across = cut.axis == 0 ? h : w;
  const double part = std::min(along / 2 + cut.at, along / 2 - cut.at);
  if (part <= 0) return false;
  const double aspect = across / part;
  return aspect > kSliverAspect && aspect <= kStripAspect;
}

void splitRegion(const AlbumGrid& g, std::vector<int32_t> cells, int64_t minCells, int depth,
                 bool seamSplit, bool weakSeam, std::vector<uint8_t>& mine,
                 std::vector<PrintCandidate>& out) {
  PrintCandidate c;
  c.frame = enclosingFrame(g, cells);
  c.seamSplit = seamSplit;
  c.weakSeam = weakSeam;
  if (depth < 8 && c.frame.area() > 0) {
    for (int32_t i : cells) mine[size_t(i)] = 1;
    const Frame f(c.frame);
    Cut cut;
    const LineProfile across = profileLines(g, f, 0, mine);
    const LineProfile down = profileLines(g, f, 1, mine);
    findGutter(across, 0, cut);
    findGutter(down, 1, cut);
    if (cut.axis >= 0 && bandInOnePicture(c.frame, cut)) cut = Cut();
    if (cut.axis < 0) {
      findSeam(across, 0, c.frame.height, cut);
      findSeam(down, 1, c.frame.width, cut);
    }
    for (int32_t i : cells) mine[size_t(i)] = 0;
    if (cut.axis >= 0) {
      std::vector<int32_t> a, b;
      for (int32_t i : cells) {
        const double x = (i % g.width) + 0.5 - f.cx, y = (i / g.width) + 0.5 - f.cy;
        const double t = cut.axis == 0 ? x * f.ux + y * f.uy : x * f.vx + y * f.vy;
        (t < cut.at ? a : b).push_back(i);
      }
      if (int64_t(a.size()) >= minCells && int64_t(b.size()) >= minCells) {
        cells.clear();
        cells.shrink_to_fit();
        splitRegion(g, std::move(a), minCells, depth + 1, seamSplit || cut.seam,
                    weakSeam || cut.weak, mine, out);
        splitRegion(g, std::move(b), minCells, depth + 1, seamSplit || cut.seam,
                    weakSeam || cut.weak, mine, out);
        return;
      }
    }
  }
  c.cells = std::move(cells);
  out.push_back(std::move(c));
}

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
  int inner[3] = {0, 0, 0}, outer[3] = {0, 0, 0};
  for (double d = 1.5; d <= 3.5; d += 1) {
    const int64_t a = at(half - d, s), b = at(half + d, s);
    if (a < 0 || b < 0) return false;
    for (int k = 0; k < 3; ++k) {
      inner[k] += g.rgb[size_t(a) * 3 + size_t(k)];
      outer[k] += g.rgb[size_t(b) * 3 + size_t(k)];
    }
  }
  int apart = 0;
  for (int k = 0; k < 3; ++k) apart += std::abs(inner[k] - outer[k]);
  return apart > 3 * kStripStep;
}

// A sparse region's rectangle widened to its print's outline where a side
// of it falls short (the pale picture's edge lies beyond what the region
// holds of it) or lies past it (a stray piece of the bed's own joined to it):
// each side that does not show the edge at four places in five moves to the
// nearest line that does with the bed beyond it, outward up to a quarter of
// the extent, inward up to a sixth. Returns false when a side finds none.
bool widenToOutline(const AlbumGrid& g, ScreenRect* frame, const std::vector<uint8_t>& mine) {
  const Frame f(*frame);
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
  const Frame f(frame);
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

// Whether all four corners of `r` lie inside the frame `f`.
bool liesWithin(const ScreenRect& r, const Frame& f) {
  const Frame inner(r);
  for (int cu = -1; cu <= 1; cu += 2)
    for (int cv = -1; cv <= 1; cv += 2) {
      const double x = inner.cx + cu * inner.halfW * inner.ux + cv * inner.halfH * inner.vx - f.cx;
      const double y = inner.cy + cu * inner.halfW * inner.uy + cv * inner.halfH * inner.vy - f.cy;
      if (std::fabs(x * f.ux + y * f.uy) > f.halfW || std::fabs(x * f.vx + y * f.vy) > f.halfH)
        return false;
    }
  return true;
}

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
    const Frame f(prints[i].frame);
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
    const Frame f(r), g(o);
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
    const int joined = joinPieces(g, std::move(pieces), minCells, mine, result.prints);
    result.rejectedLarge = int(std::max<int64_t>(0, largeLeft - joined));
    joinAcrossBands(g, result.prints);
    joinInterlocked(g, result.prints);
    dropSparseHolders(g, result.prints);
  } catch (const std::bad_alloc&) {
    return Result<PrintCandidates>::failure("Out of memory while looking for photos.");
  }
  return result;
}

}  // namespace trimlet
