// A region cut in two at gutters and seams, again and again (see
// album_region_cuts.h).
#include "engine/album/album_region_cuts.h"

#include <algorithm>
#include <cmath>

#include "engine/album/album_region_frame.h"

namespace trimlet {

namespace {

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
// A region longer than this for its width is too long for one print.
constexpr double kLongRegion = 1.7;
// A part filling less of its rectangle than this is mostly background.
constexpr double kBarePart = 0.5;
// A part filling less than this is lines (a band and an edge), no picture.
constexpr double kLinesOnly = 1.0 / 12;
// A gutter's side runs straight when this share of its places lie on a
// line; they are looked for this share of the region's extent from its
// middle.
constexpr double kStraightSide = 0.6;
constexpr double kGutterReach = 0.08;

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

LineProfile profileLines(const AlbumGrid& g, const RectFrame& f, int axis,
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

// How straight a gutter's side is: the share of the places along the gutter
// where the region resumes, walking from the gutter's middle line towards
// `dir` (-1 or 1), within 2 cells of the line fitted through them all; 1
// when too few places show it.
double sideStraightness(const AlbumGrid& g, const RectFrame& f, const Cut& cut, int dir,
                        const std::vector<uint8_t>& mine) {
  const double across = cut.axis == 0 ? f.halfH : f.halfW;
  const int reach = int(kGutterReach * 2 * (cut.axis == 0 ? f.halfW : f.halfH)) + 2;
  std::vector<double> at, depth;
  for (double s = -across + 0.5; s < across; s += 1.0) {
    auto cellAt = [&](double t) { return cut.axis == 0 ? f.cell(g, t, s) : f.cell(g, s, t); };
    const int64_t mid = cellAt(cut.at);
    if (mid < 0 || !g.background[size_t(mid)]) continue;  // a bridge across the gutter
    for (int k = 1; k <= reach; ++k) {
      const int64_t c = cellAt(cut.at + dir * k);
      if (c < 0) break;
      if (mine[size_t(c)]) {
        at.push_back(s), depth.push_back(k);
        break;
      }
    }
  }
  const size_t n = at.size();
  if (n < 8 || double(n) < across) return 1;  // a gutter mostly bridged says little
  double ms = 0, md = 0;
  for (size_t i = 0; i < n; ++i) ms += at[i], md += depth[i];
  ms /= double(n), md /= double(n);
  double sxy = 0, sxx = 0;
  for (size_t i = 0; i < n; ++i)
    sxy += (at[i] - ms) * (depth[i] - md), sxx += (at[i] - ms) * (at[i] - ms);
  const double slope = sxx > 0 ? sxy / sxx : 0;
  size_t near = 0;
  for (size_t i = 0; i < n; ++i)
    if (std::fabs(depth[i] - (md + slope * (at[i] - ms))) <= 2.0) ++near;
  return double(near) / double(n);
}

// Prints end in straight edges, so a gutter between two runs straight on
// both its sides (a scalloped or torn border goes to the background with the
// gutter and leaves the picture's straight edge). A band of the picture near
// the background's colour (a hazy horizon along wavy hills) winds: when
// neither of its sides runs straight at most places it
// is no gutter.
bool crookedGutter(const AlbumGrid& g, const RectFrame& f, const Cut& cut,
                   const std::vector<uint8_t>& mine) {
  if (cut.seam) return false;
  return sideStraightness(g, f, cut, -1, mine) < kStraightSide &&
         sideStraightness(g, f, cut, 1, mine) < kStraightSide;
}

// A seam through a region shaped like one print whose outline steps beside
// it because much of the picture on one side went to the background (a pale
// sky or wall taken for the leaf beside a strong straight edge of the
// picture: a window's frame, a wall's corner): that side's part fills less
// than half of its rectangle, which is shaped like a print, yet a twelfth of
// it at least, as a pale picture's outline does (less is lines: a band along
// the scan's edge and a print's edge line cut off at its side). Two prints
// touching along a seam are each solid; a region too long for one print
// keeps its seams.
bool seamBesideBareArea(const AlbumGrid& g, const ScreenRect& frame, const Cut& cut,
                        const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
  const double along = cut.axis == 0 ? frame.width : frame.height;
  const double across = cut.axis == 0 ? frame.height : frame.width;
  if (along > kLongRegion * across) return false;
  for (const std::vector<int32_t>* part : {&a, &b}) {
    const ScreenRect box = enclosingFrame(g, *part);
    const double fill = double(part->size()) / std::max(1.0, box.area());
    if (printShaped(g, box) && fill >= kLinesOnly && fill < kBarePart) return true;
  }
  return false;
}

}  // namespace

void splitRegion(const AlbumGrid& g, std::vector<int32_t> cells, int64_t minCells, int depth,
                 bool seamSplit, bool weakSeam, std::vector<uint8_t>& mine,
                 std::vector<PrintCandidate>& out) {
  PrintCandidate c;
  c.frame = enclosingFrame(g, cells);
  c.seamSplit = seamSplit;
  c.weakSeam = weakSeam;
  if (depth < 8 && c.frame.area() > 0) {
    for (int32_t i : cells) mine[size_t(i)] = 1;
    const RectFrame f(c.frame);
    Cut cut;
    const LineProfile across = profileLines(g, f, 0, mine);
    const LineProfile down = profileLines(g, f, 1, mine);
    findGutter(across, 0, cut);
    findGutter(down, 1, cut);
    if (cut.axis >= 0 && (bandInOnePicture(c.frame, cut) || crookedGutter(g, f, cut, mine)))
      cut = Cut();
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
      if (int64_t(a.size()) >= minCells && int64_t(b.size()) >= minCells &&
          !(cut.seam && seamBesideBareArea(g, c.frame, cut, a, b))) {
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

}  // namespace trimlet
