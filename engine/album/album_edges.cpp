// A candidate's rectangle onto the print's and the picture's edges (see
// album_edges.h).
#include "engine/album/album_edges.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/album/album_frame_turn.h"

namespace trimlet {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Axes {
  double cx, cy, ux, uy, vx, vy;
  explicit Axes(const ScreenRect& r) {
    const double a = r.degrees * kPi / 180;
    cx = r.cx, cy = r.cy, ux = std::cos(a), uy = std::sin(a), vx = -uy, vy = ux;
  }
  void point(double u, double v, double* x, double* y) const {
    *x = cx + u * ux + v * vx;
    *y = cy + u * uy + v * vy;
  }
};

// Frame bounds: left, right along u, top, bottom along v.
struct Bounds {
  double l, r, t, b;
};

// Nearest cell at (u, v): 0 background or outside, 1 foreground; `colour`
// receives the cell's bytes.
bool cellAt(const AlbumGrid& g, const Axes& a, double u, double v, const uint8_t** colour) {
  double x, y;
  a.point(u, v, &x, &y);
  if (x < 0 || y < 0 || x >= g.width || y >= g.height) return false;
  const size_t i = size_t(int(y)) * g.width + size_t(int(x));
  *colour = &g.rgb[i * 3];
  return !g.background[i];
}

// The colour at (x, y) between cell centres, three channels summed into one
// vector.
void sampleColour(const AlbumGrid& g, double x, double y, double out[3]) {
  double fx = x - 0.5, fy = y - 0.5;
  fx = std::clamp(fx, 0.0, g.width - 1.001);
  fy = std::clamp(fy, 0.0, g.height - 1.001);
  const int ix = int(fx), iy = int(fy);
  const double ax = fx - ix, ay = fy - iy;
  const uint8_t* p00 = g.at(ix, iy);
  const uint8_t* p10 = g.at(std::min(ix + 1, g.width - 1), iy);
  const uint8_t* p01 = g.at(ix, std::min(iy + 1, g.height - 1));
  const uint8_t* p11 = g.at(std::min(ix + 1, g.width - 1), std::min(iy + 1, g.height - 1));
  for (int k = 0; k < 3; ++k)
    out[k] = (p00[k] * (1 - ax) + p10[k] * ax) * (1 - ay) + (p01[k] * (1 - ax) + p11[k] * ax) * ay;
}

// Samples of the line at `pos` across side `side` (0 left, 1 right, 2 top,
// 3 bottom), its ends left out.
template <typename Visit>
void walkLine(const Bounds& b, int side, double pos, Visit visit) {
  const bool vertical = side < 2;
  const double lo = vertical ? b.t : b.l, hi = vertical ? b.b : b.r;
  const double skip = (hi - lo) * 0.1;
  for (double s = lo + skip + 0.5; s < hi - skip; s += 1.0) {
    if (vertical)
      visit(pos, s);
    else
      visit(s, pos);
  }
}

double sidePos(const Bounds& b, int side) {
  return side == 0 ? b.l : side == 1 ? b.r : side == 2 ? b.t : b.b;
}
void setSide(Bounds& b, int side, double v) {
  (side == 0 ? b.l : side == 1 ? b.r : side == 2 ? b.t : b.b) = v;
}
double inward(int side) { return side == 0 || side == 2 ? 1.0 : -1.0; }
double extentAcross(const Bounds& b, int side) { return side < 2 ? b.r - b.l : b.b - b.t; }

// What a line across a side holds: its samples, those `trimmable` says may
// go, those of background, and its runs of foreground (a single background
// sample inside one does not break it: a picture's speck) with the longest.
struct LineCount {
  int total = 0, hits = 0, bare = 0, runs = 0, longest = 0;
};

template <typename Test>
LineCount countLine(const AlbumGrid& g, const Axes& a, const Bounds& b, int side, double pos,
                    Test trimmable) {
  LineCount n;
  int run = 0, gap = 2;  // the current run (ending in `gap` background samples)
  walkLine(b, side, pos, [&](double u, double v) {
    const uint8_t* c = nullptr;
    const bool fg = cellAt(g, a, u, v, &c);
    ++n.total;
    if (trimmable(fg, c)) ++n.hits;
    if (!fg) {
      ++n.bare;
      ++gap;
      return;
    }
    if (gap >= 2) {
      ++n.runs;
      run = 0;
    } else {
      run += gap;
    }
    gap = 0;
    n.longest = std::max(n.longest, ++run);
  });
  return n;
}

// Trims lines from each side while `trimmable` says so for at least `share`
// of a line's samples, up to `limit` of the extent; past `bareFrom` cells a
// line must be a tenth background too. With `overInk`, a few lines broken
// into many short runs (a caption's or handwriting's ink, dense in the
// middle of its letters) are passed over when a trimmable line lies beyond
// them: a print's edge is one unbroken run. Returns the cells trimmed per
// side.
template <typename Test>
void trimSides(const AlbumGrid& g, const Axes& a, Bounds& b, double share, double limit,
               Test trimmable, double trimmed[4], double bareFrom = HUGE_VAL,
               bool overInk = false) {
  for (int side = 0; side < 4; ++side) {
    const double most = extentAcross(b, side) * limit;
    double done = 0;
    while (done + 1 <= most) {
      const double pos = sidePos(b, side) + inward(side) * 0.5;
      const LineCount n = countLine(g, a, b, side, pos, trimmable);
      bool go = n.total > 0 && n.hits >= share * n.total;
      if (!go && overInk) {
        // Ink: three runs or more, none over a third of the line, a tenth
        // background between them, for at most five lines, then a trimmable
        // line again.
        auto inky = [](const LineCount& c) {
          return c.runs >= 3 && c.longest * 3 <= c.total && c.bare * 10 >= c.total;
        };
        double skip = 0;
        for (LineCount k = n; inky(k) && skip < 5 && done + skip + 2 <= most;) {
          skip += 1;
          k = countLine(g, a, b, side, pos + inward(side) * skip, trimmable);
          if (k.total > 0 && k.hits >= share * k.total) {
            go = true;
            break;
          }
        }
        if (go) {
          setSide(b, side, sidePos(b, side) + inward(side) * skip);
          done += skip;
          continue;
        }
      }
      if (!go) break;
      if (done >= bareFrom && n.bare * 10 < n.total) break;
      setSide(b, side, sidePos(b, side) + inward(side));
      done += 1;
    }
    trimmed[side] = done;
  }
}

// The median colour of the cells on the lines `depth` and `depth` + 1 cells
// inside a side, and the share of them within reach of it. Cells taken for
// background count too: a white border on a pale leaf may have been.
bool borderColour(const AlbumGrid& g, const Axes& a, const Bounds& b, int side, int depth,
                  uint8_t out[3], double* even) {
  std::vector<const uint8_t*> seen;
  int total = 0;
  for (int d = depth; d <= depth + 1; ++d)
    walkLine(b, side, sidePos(b, side) + inward(side) * (d + 0.5), [&](double u, double v) {
      const uint8_t* c = nullptr;
      ++total;
      cellAt(g, a, u, v, &c);
      if (c) seen.push_back(c);
    });
  if (seen.size() < 8 || seen.size() * 2 < size_t(total)) return false;
  for (int k = 0; k < 3; ++k) {
    std::vector<uint8_t> ch;
    ch.reserve(seen.size());
    for (const uint8_t* c : seen) ch.push_back(c[k]);
    std::nth_element(ch.begin(), ch.begin() + ch.size() / 2, ch.end());
    out[k] = ch[ch.size() / 2];
  }
  size_t close = 0;
  for (const uint8_t* c : seen)
    if (colourDistance(c, out) <= 24) ++close;
  *even = double(close) / seen.size();
  return true;
}

// Where a paper border shows inside a side: the first pair of lines whose
// colour is even, from 2 cells in (past a blended outer edge), then 1 cell
// in (a narrow border, whose lines further in reach the picture), then from
// 3 cells in down to `deepest` (a scalloped edge or a drop shadow the
// outline took in mixes the lines nearer the side with what lies around the
// print). 0 when none is.
int borderDepth(const AlbumGrid& g, const Axes& a, const Bounds& b, int side, int deepest,
                uint8_t out[3]) {
  for (int step = 0; step < deepest; ++step) {
    const int depth = step == 0 ? 2 : step == 1 ? 1 : step + 1;
    double even = 0;
    if (borderColour(g, a, b, side, depth, out, &even) && even >= 0.85) return depth;
  }
  return 0;
}

// The backgrounds the print lies on: those nearest in colour to a tenth or
// more of the background cells on the ring one and two cells outside its
// frame (all of them when the ring holds none).
std::vector<const AlbumBackground*> surroundOf(const AlbumGrid& g, const Axes& a, const Bounds& b) {
  std::vector<int> votes(g.found.size(), 0);
  int total = 0;
  auto vote = [&](double u, double v) {
    const uint8_t* c = nullptr;
    if (cellAt(g, a, u, v, &c) || !c) return;
    size_t best = 0;
    int bestDistance = 1 << 30;
    for (size_t k = 0; k < g.found.size(); ++k) {
      const Rgb& f = g.found[k].colour;
      const uint8_t bg[3] = {uint8_t(f.red), uint8_t(f.green), uint8_t(f.blue)};
      if (const int d = colourDistance(c, bg); d < bestDistance) bestDistance = d, best = k;
    }
    ++votes[best];
    ++total;
  };
  for (double out = 1.5; out <= 2.5; out += 1) {
    for (double s = b.t; s < b.b; s += 1) vote(b.l - out, s), vote(b.r + out, s);
    for (double s = b.l; s < b.r; s += 1) vote(s, b.t - out), vote(s, b.b + out);
  }
  std::vector<const AlbumBackground*> near;
  for (size_t k = 0; k < g.found.size(); ++k)
    if (total == 0 || votes[k] * 10 >= total) near.push_back(&g.found[k]);
  return near;
}

// Whether the colour is a background's in shadow: each channel the same
// share (45 to 95 %) of the colour of one the print lies on (its drop
// shadow).
bool shadowLike(const std::vector<const AlbumBackground*>& surround, const uint8_t* c) {
  if (!c) return false;
  for (const AlbumBackground* b : surround) {
    const int bg[3] = {b->colour.red, b->colour.green, b->colour.blue};
    double lo = 2, hi = 0;
    for (int k = 0; k < 3; ++k) {
      const double r = (c[k] + 4.0) / (bg[k] + 4.0);
      lo = std::min(lo, r), hi = std::max(hi, r);
    }
    if (lo >= 0.45 && hi <= 0.95 && hi - lo <= 0.035) return true;
  }
  return false;
}

ScreenRect toRect(const Axes& a, const Bounds& b, double degrees) {
  ScreenRect r;
  a.point((b.l + b.r) / 2, (b.t + b.b) / 2, &r.cx, &r.cy);
  r.width = std::max(0.0, b.r - b.l);
  r.height = std::max(0.0, b.b - b.t);
  r.degrees = degrees;
  return r;
}

}  // namespace

ScreenRect refineEdges(const AlbumGrid& g, const ScreenRect& start, double reach, double* support) {
  ScreenRect rect = start;
  double found = 0, asked = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const Axes a(rect);
    Bounds b{-rect.width / 2, rect.width / 2, -rect.height / 2, rect.height / 2};
    double offset[4] = {0, 0, 0, 0}, slope[4] = {0, 0, 0, 0};
    int weight[4] = {0, 0, 0, 0};
    found = asked = 0;
    for (int side = 0; side < 4; ++side) {
      const bool vertical = side < 2;
      const double lo = vertical ? b.t : b.l, hi = vertical ? b.b : b.r;
      const int places = std::clamp(int((hi - lo) / 2), 8, 80);
      std::vector<double> ss, os;
      for (int k = 0; k < places; ++k) {
        const double s = lo + (hi - lo) * (0.12 + 0.76 * (k + 0.5) / places);
        double best = 0, bestO = 0, g0 = 0, g2 = 0;
        const int steps = int(reach * 4);
        std::vector<double> grad(size_t(2 * steps + 1));
        for (int j = -steps; j <= steps; ++j) {
          const double o = j * 0.25;
          double p1[3], p2[3], x, y;
          const double base = sidePos(b, side) + o;
          if (vertical) {
            a.point(base - 0.75, s, &x, &y);
            sampleColour(g, x, y, p1);
            a.point(base + 0.75, s, &x, &y);
          } else {
            a.point(s, base - 0.75, &x, &y);
            sampleColour(g, x, y, p1);
            a.point(s, base + 0.75, &x, &y);
          }
          sampleColour(g, x, y, p2);
          grad[size_t(j + steps)] =
              std::fabs(p1[0] - p2[0]) + std::fabs(p1[1] - p2[1]) + std::fabs(p1[2] - p2[2]);
        }
        int at = -1;
        for (int j = 0; j <= 2 * steps; ++j)
          if (grad[size_t(j)] > best) best = grad[size_t(j)], at = j;
        ++asked;
        if (at <= 0 || at >= 2 * steps || best < 24) continue;
        g0 = grad[size_t(at - 1)], g2 = grad[size_t(at + 1)];
        const double denom = g0 - 2 * best + g2;
        bestO = (at - steps) * 0.25 + (denom < 0 ? 0.25 * 0.5 * (g0 - g2) / denom : 0);
        ss.push_back(s);
        os.push_back(bestO);
      }
      // Line fit o = c0 + c1 s, twice, dropping points off by more than a cell.
      std::vector<char> keep(ss.size(), 1);
      double c0 = 0, c1 = 0;
      int used = 0;
      for (int round = 0; round < 3; ++round) {
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (size_t k = 0; k < ss.size(); ++k)
          if (keep[k]) n += 1, sx += ss[k], sy += os[k], sxx += ss[k] * ss[k], sxy += ss[k] * os[k];
        if (n < 4) {
          used = 0;
          break;
        }
        const double det = n * sxx - sx * sx;
        c1 = det > 1e-9 ? (n * sxy - sx * sy) / det : 0;
        c0 = (sy - c1 * sx) / n;
        used = int(n);
        const double limit = round == 0 ? 1.5 : 0.8;
        for (size_t k = 0; k < ss.size(); ++k)
          keep[k] = std::fabs(os[k] - (c0 + c1 * ss[k])) <= limit;
      }
      if (used >= std::max(4, places / 3)) {
        offset[side] = c0;
        slope[side] = c1;
        weight[side] = used;
        found += used;
      }
    }
    // The turn that all sides agree on (small angles: the slope is the turn).
    double turn = 0, wsum = 0;
    for (int side = 0; side < 4; ++side) {
      if (!weight[side]) continue;
      turn += (side < 2 ? -slope[side] : slope[side]) * weight[side];
      wsum += weight[side];
    }
    turn = wsum > 0 ? turn / wsum : 0;
    Bounds nb{b.l + offset[0], b.r + offset[1], b.t + offset[2], b.b + offset[3]};
    if (nb.r - nb.l < 2 || nb.b - nb.t < 2) break;
    ScreenRect next = toRect(a, nb, rect.degrees);
    next.degrees += std::atan(turn) * 180 / kPi;
    rect = next;
  }
  if (support) *support = asked > 0 ? found / asked : 0;
  return rect;
}

namespace {

FittedPrint fitPrintAt(const AlbumGrid& g, const ScreenRect& frame, size_t cells) {
  FittedPrint out;
  const Axes a(frame);
  Bounds b{-frame.width / 2, frame.width / 2, -frame.height / 2, frame.height / 2};
  double trimmed[4];
  // A drop shadow is a thin band along the print, 1 % of the page's shorter
  // side at most; deeper in, the background's colour darkened evenly is
  // trimmed only where some background shows between it (a caption's ink):
  // a faded picture (a cream leaf's colour in an old print) fills its lines.
  const double shadowDepth = std::max(3.0, 0.01 * std::min(g.width, g.height));
  const std::vector<const AlbumBackground*> surround = surroundOf(g, a, b);
  trimSides(
      g, a, b, 0.3, 0.25, [&](bool fg, const uint8_t* c) { return !fg || shadowLike(surround, c); },
      trimmed, shadowDepth, true);
  // A side trimmed as far as it may go was no fringe but the picture's own
  // pale part: it keeps the candidate's side.
  const Bounds whole{-frame.width / 2, frame.width / 2, -frame.height / 2, frame.height / 2};
  for (int s = 0; s < 4; ++s)
    if (trimmed[s] + 1 > extentAcross(whole, s) * 0.25) {
      setSide(b, s, sidePos(whole, s));
    }
  out.fill = (b.r - b.l) * (b.b - b.t) > 0 ? std::min(1.0, cells / ((b.r - b.l) * (b.b - b.t))) : 0;
  double support = 0;
  const ScreenRect printStart = toRect(a, b, frame.degrees);
  out.print = refineEdges(g, printStart, 2.5, &support);
  out.picture = out.print;
  out.edgeSupport = support;

  // A paper border: the same even colour just inside all four sides.
  const Axes pa(out.print);
  Bounds pb{-out.print.width / 2, out.print.width / 2, -out.print.height / 2, out.print.height / 2};
  // Scallops reach about half a border's width into the print, and a
  // border is seldom more than a tenth of its shorter side.
  const int deepest = std::max(3, int(0.05 * std::min(pb.r - pb.l, pb.b - pb.t)));
  uint8_t side[4][3];
  int depth[4];
  double outside[4] = {0, 0, 0, 0};
  int none = 0;  // the sides without an even pair of lines
  for (int s = 0; s < 4; ++s) {
    depth[s] = borderDepth(g, pa, pb, s, deepest, side[s]);
    if (!depth[s]) none |= 1 << s;
  }
  // The mean colour of the sides not in `lost`; whether they agree with it.
  uint8_t mean[3];
  auto agree = [&](int lost) {
    int n = 0, sum[3] = {0, 0, 0};
    for (int s = 0; s < 4; ++s)
      if (!(lost >> s & 1)) {
        ++n;
        for (int k = 0; k < 3; ++k) sum[k] += side[s][k];
      }
    for (int k = 0; k < 3; ++k) mean[k] = uint8_t(sum[k] / n);
    for (int s = 0; s < 4; ++s)
      if (!(lost >> s & 1) && colourDistance(side[s], mean) > 45) return false;
    return true;
  };
  // Whether the sides in `lost` lost their border to the background (a
  // white border on a pale leaf, in uneven light) and show the picture: the
  // other sides agree, and lines of their colour lie outside each of these
  // (the line just outside blends the picture's edge with the border). With
  // one side left to show the border, that side must be of a paper's colour
  // and those lines must end, as a border does and the leaf around a print
  // does not.
  auto sidesIn = [](int mask) {
    return (mask & 1) + (mask >> 1 & 1) + (mask >> 2 & 1) + (mask >> 3 & 1);
  };
  const double widest = std::max(6.0, 0.12 * std::min(pb.r - pb.l, pb.b - pb.t));
  auto borderLost = [&](int lost) {
    if (!agree(lost)) return false;
    // One side alone must show paper: white, cream or ivory.
    const int low = std::min({mean[0], mean[1], mean[2]});
    const int high = std::max({mean[0], mean[1], mean[2]});
    if (sidesIn(lost) == 3 && (low < 160 || high - low > 70)) return false;
    for (int s = 0; s < 4; ++s) {
      outside[s] = 0;
      if (!(lost >> s & 1)) continue;
      outside[s] = 1;
      while (outside[s] < widest) {
        int total = 0, close = 0;
        walkLine(pb, s, sidePos(pb, s) - inward(s) * (outside[s] + 0.5), [&](double u, double v) {
          const uint8_t* c = nullptr;
          cellAt(g, pa, u, v, &c);
          ++total;
          if (c && colourDistance(c, mean) <= 40) ++close;
        });
        if (total == 0 || close < 0.6 * total) break;
        outside[s] += 1;
      }
      if (outside[s] < 3 || (sidesIn(lost) == 3 && outside[s] >= widest)) return false;
    }
    return true;
  };
  // The fewest such sides, at most three.
  int lost = -1;
  for (int count = sidesIn(none); count <= 3 && lost < 0; ++count)
    for (int mask = 0; mask < 16 && lost < 0; ++mask)
      if ((mask & none) == none && sidesIn(mask) == count && borderLost(mask)) lost = mask;
  if (lost < 0) return out;
  agree(lost);  // the border's colour
  for (int s = 0; s < 4; ++s)
    if (lost >> s & 1) depth[s] = 0;
  // From where the border showed, lines of its colour are trimmed: by colour
  // alone, as a pale picture's cells may have been taken for background.
  Bounds inner{pb.l + depth[0], pb.r - depth[1], pb.t + depth[2], pb.b - depth[3]};
  trimSides(
      g, pa, inner, 0.6, 0.2,
      [&](bool, const uint8_t* c) { return c && colourDistance(c, mean) <= 40; }, trimmed);
  // A side trimmed far more than the rest is held to them.
  for (int s = 0; s < 4; ++s) trimmed[s] += depth[s] + outside[s];
  double sorted[4] = {trimmed[0], trimmed[1], trimmed[2], trimmed[3]};
  std::sort(sorted, sorted + 4);
  if (sorted[0] < 3) return out;  // a side without border: no border
  const double cap = sorted[2] * 1.6 + 2;
  for (int s = 0; s < 4; ++s)  // (a side whose border lies outside it stays)
    if (trimmed[s] > cap && !(lost >> s & 1)) setSide(inner, s, sidePos(pb, s) + inward(s) * cap);
  const ScreenRect pictureStart = toRect(pa, inner, out.print.degrees);
  double pictureSupport = 0;
  const ScreenRect picture = refineEdges(g, pictureStart, 1.5, &pictureSupport);
  if (pictureSupport < 0.5) return out;  // no clear edge inside: no border after all
  out.bordered = true;
  out.picture = picture;
  out.edgeSupport = std::min(support, pictureSupport);
  return out;
}

}  // namespace

FittedPrint fitPrint(const AlbumGrid& g, const ScreenRect& frame, size_t cells) {
  FittedPrint fit = fitPrintAt(g, frame, cells);
  // Few clear edges: the frame may be turned away from the print's sides.
  double degrees = 0;
  if (fit.edgeSupport < 0.5 && sidesTurn(g, frame, &degrees)) {
    const FittedPrint turned = fitPrintAt(g, reframed(g, frame, degrees), cells);
    if (turned.edgeSupport > fit.edgeSupport + 0.2) fit = turned;
  }
  return fit;
}

}  // namespace trimlet
