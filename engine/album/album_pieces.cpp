// Pieces of one print put together again (see album_pieces.h).
#include "engine/album/album_pieces.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace trimlet {

namespace {

// Two candidates interlock when this share of the smaller one's cells lies
// inside the larger one's rectangle; they are one print when together they
// fill this much of their rectangle.
constexpr double kInterlocked = 0.05;
constexpr double kInterlockedFill = 0.75;

// A part of a print cut across by a glare's core that fills this much of
// its own rectangle is a rectangle itself, and its outer sides are the
// print's.
constexpr double kSolidPart = 0.75;

constexpr double kPi = 3.14159265358979323846;

struct Box {
  int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;  // inclusive cells
};

Box boxOf(const AlbumGrid& g, const std::vector<int32_t>& cells) {
  Box b;
  for (int32_t i : cells) {
    const int x = i % g.width, y = i / g.width;
    b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
    b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
  }
  return b;
}

// The axis-aligned extent of a rotated rectangle.
Box extentOf(const ScreenRect& r) {
  const double a = r.degrees * kPi / 180;
  const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  const double hx = (r.width * c + r.height * s) / 2, hy = (r.width * s + r.height * c) / 2;
  return Box{int(r.cx - hx), int(r.cy - hy), int(r.cx + hx), int(r.cy + hy)};
}

int64_t overlapArea(const Box& a, const Box& b) {
  const int64_t w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
  const int64_t h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
  return w > 0 && h > 0 ? w * h : 0;
}

int64_t areaOf(const Box& b) { return int64_t(b.x1 - b.x0) * (b.y1 - b.y0); }

int findRoot(std::vector<int>& parent, int i) {
  while (parent[size_t(i)] != i) i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
  return i;
}

}  // namespace

int joinPieces(const AlbumGrid& g, std::vector<std::vector<int32_t>> pieces, int64_t minCells,
               std::vector<uint8_t>& mine, std::vector<PrintCandidate>& prints) {
  const int n = int(pieces.size());
  if (n < 1) return 0;
  const int gap = std::max(4, int(0.05 * std::min(g.width, g.height)));
  std::vector<Box> boxes;
  boxes.reserve(size_t(n));
  for (const std::vector<int32_t>& p : pieces) boxes.push_back(boxOf(g, p));
  std::vector<int> parent(static_cast<size_t>(n));
  std::iota(parent.begin(), parent.end(), 0);
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const Box& a = boxes[size_t(i)];
      const Box& b = boxes[size_t(j)];
      if (a.x0 - gap <= b.x1 && b.x0 - gap <= a.x1 && a.y0 - gap <= b.y1 && b.y0 - gap <= a.y1)
        parent[size_t(findRoot(parent, i))] = findRoot(parent, j);
    }
  std::vector<std::vector<int>> groups(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) groups[size_t(findRoot(parent, i))].push_back(i);
  const size_t already = prints.size();
  for (const std::vector<int>& group : groups) {
    if (group.empty()) continue;
    // A pale print's outline holds few cells for its size: the print's
    // size is its rectangle's. A piece alone was looked at already when it
    // held `minCells`.
    size_t total = 0;
    for (int i : group) total += pieces[size_t(i)].size();
    if (group.size() < 2 && int64_t(total) >= minCells) continue;
    PrintCandidate c;
    c.cells.reserve(total);
    for (int i : group)
      c.cells.insert(c.cells.end(), pieces[size_t(i)].begin(), pieces[size_t(i)].end());
    c.frame = enclosingFrame(g, c.cells);
    if (c.frame.area() < double(minCells) || !printShaped(g, c.frame)) continue;
    const Box box = extentOf(c.frame);
    bool clear = true;
    for (size_t k = 0; k < already && clear; ++k) {
      const Box other = extentOf(prints[k].frame);
      clear = overlapArea(box, other) * 10 < std::min(areaOf(box), areaOf(other));
    }
    if (!clear || !paleOutline(g, &c.frame, c.cells, mine)) continue;
    // Specks and a line down a bare leaf outline a long thin strip of it;
    // a pale print put together from pieces is no longer than 3 times its
    // width (a longer one shows more than pieces of itself).
    const double lo = std::min(c.frame.width, c.frame.height);
    if (std::max(c.frame.width, c.frame.height) > 3 * lo) continue;
    c.sparse = true;
    prints.push_back(std::move(c));
  }
  return int(prints.size() - already);
}

namespace {

// The extent of a rectangle along the axes (u, v) of another, about that
// one's centre.
struct Span {
  double u0, u1, v0, v1;
};
Span spanIn(const ScreenRect& frame, const ScreenRect& r) {
  const double a = frame.degrees * kPi / 180, ux = std::cos(a), uy = std::sin(a);
  const double b = r.degrees * kPi / 180, rx = std::cos(b), ry = std::sin(b);
  Span s{1e18, -1e18, 1e18, -1e18};
  for (int cu = -1; cu <= 1; cu += 2)
    for (int cv = -1; cv <= 1; cv += 2) {
      const double x = r.cx + cu * r.width / 2 * rx - cv * r.height / 2 * ry - frame.cx;
      const double y = r.cy + cu * r.width / 2 * ry + cv * r.height / 2 * rx - frame.cy;
      const double u = x * ux + y * uy, v = -x * uy + y * ux;
      s.u0 = std::min(s.u0, u), s.u1 = std::max(s.u1, u);
      s.v0 = std::min(s.v0, v), s.v1 = std::max(s.v1, v);
    }
  return s;
}

// The mean colour of the background cells at frame positions (u, v) over a
// range, and how many there were.
struct MeanColour {
  double sum[3] = {0, 0, 0};
  int count = 0;
  void add(const AlbumGrid& g, const ScreenRect& f, double u, double v) {
    const double a = f.degrees * kPi / 180, ux = std::cos(a), uy = std::sin(a);
    const double x = f.cx + u * ux - v * uy, y = f.cy + u * uy + v * ux;
    if (x < 0 || y < 0 || x >= g.width || y >= g.height) return;
    const size_t i = size_t(int(y)) * g.width + size_t(int(x));
    if (!g.background[i]) return;
    for (int k = 0; k < 3; ++k) sum[k] += g.rgb[i * 3 + size_t(k)];
    ++count;
  }
  double apart(const MeanColour& o) const {
    double d = 0;
    for (int k = 0; k < 3; ++k) d += std::fabs(sum[k] / count - o.sum[k] / o.count);
    return d;
  }
};

// Whether b lies end to end with a across a bright band (see the header),
// looked at along a's axis `axis` (0: b beside a, 1: b above or below).
bool bandBetween(const AlbumGrid& g, const ScreenRect& a, const ScreenRect& b, int axis) {
  const Span sa = spanIn(a, a), sb = spanIn(a, b);
  // Along the band: the sides in line; across it: the gap.
  const double p0 = axis ? sa.u0 : sa.v0, p1 = axis ? sa.u1 : sa.v1;
  const double q0 = axis ? sb.u0 : sb.v0, q1 = axis ? sb.u1 : sb.v1;
  if (std::fabs(p0 - q0) > 3 || std::fabs(p1 - q1) > 3) return false;
  const double a0 = axis ? sa.v0 : sa.u0, a1 = axis ? sa.v1 : sa.u1;
  const double b0 = axis ? sb.v0 : sb.u0, b1 = axis ? sb.v1 : sb.u1;
  const double near = b0 > a0 ? a1 : b1, far = b0 > a0 ? b0 : a0;  // the gap's ends
  const double maxGap = std::max(2.0, 0.04 * std::min(g.width, g.height));
  const double length = std::max(a1, b1) - std::min(a0, b0), across = p1 - p0;
  // Rough outlines of a tilted picture overlap a little; where the band is
  // wavy (a horizon of hills) the parts interlock, their outlines
  // overlapping by up to 0.35 of the shallower one's depth. Prints apart
  // do not overlap beyond the small turn allowed between them.
  const double depth = std::min(a1 - a0, b1 - b0);
  const double overlap = std::max({6.0, 0.08 * across, 0.35 * depth});
  if (far - near > maxGap || far - near < -overlap) return false;
  if (std::max(length, across) > 2.2 * std::min(length, across)) return false;
  MeanColour band, beside;
  const double mid = (near + far) / 2, half = std::max(1.5, (far - near) / 2 + 1.5);
  for (double t = mid - half; t <= mid + half; t += 1) {
    for (double s = p0 + 0.1 * across; s <= p1 - 0.1 * across; s += 1)
      axis ? band.add(g, a, s, t) : band.add(g, a, t, s);
    for (double s = 3; s <= 8; s += 1) {
      axis ? beside.add(g, a, p0 - s, t) : beside.add(g, a, t, p0 - s);
      axis ? beside.add(g, a, p1 + s, t) : beside.add(g, a, t, p1 + s);
    }
  }
  return band.count >= 0.2 * across && beside.count >= 8 && band.apart(beside) >= 30;
}

// The rectangle around the cells at the angle of `frame` (its sides along
// frame's): a part whose edge on the band is ragged gets a rough outline of
// its own angle, while its other sides run square to its fellow's.
ScreenRect frameAtAngle(const AlbumGrid& g, const std::vector<int32_t>& cells,
                        const ScreenRect& frame) {
  const double a = frame.degrees * kPi / 180, ux = std::cos(a), uy = std::sin(a);
  double u0 = 1e18, u1 = -1e18, v0 = 1e18, v1 = -1e18;
  for (int32_t i : cells) {
    const double x = i % g.width + 0.5, y = i / g.width + 0.5;
    const double u = x * ux + y * uy, v = -x * uy + y * ux;
    u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
  }
  const double u = (u0 + u1) / 2, v = (v0 + v1) / 2;
  return ScreenRect{u * ux - v * uy, u * uy + v * ux, u1 - u0 + 1, v1 - v0 + 1, frame.degrees};
}

}  // namespace

void joinAcrossBands(const AlbumGrid& g, std::vector<PrintCandidate>& prints) {
  for (size_t i = 0; i < prints.size(); ++i)
    for (size_t j = i + 1; j < prints.size(); ++j) {
      PrintCandidate& a = prints[i];
      PrintCandidate& b = prints[j];
      if (a.sparse || b.sparse) continue;
      double turn = std::fmod(std::fabs(a.frame.degrees - b.frame.degrees), 90.0);
      turn = std::min(turn, 90 - turn);
      if (turn > 5) continue;
      // Parts a few degrees apart are looked at in the larger one's frame.
      const bool aRef = a.cells.size() >= b.cells.size();
      const ScreenRect ref = aRef ? a.frame : b.frame;
      const ScreenRect other =
          turn <= 2 ? (aRef ? b.frame : a.frame) : frameAtAngle(g, aRef ? b.cells : a.cells, ref);
      if (!bandBetween(g, ref, other, 0) && !bandBetween(g, ref, other, 1)) continue;
      a.cells.insert(a.cells.end(), b.cells.begin(), b.cells.end());
      a.frame = enclosingFrame(g, a.cells);
      a.seamSplit = a.seamSplit || b.seamSplit;
      a.weakSeam = a.weakSeam || b.weakSeam;
      prints.erase(prints.begin() + long(j));
      j = i;  // the joined one may meet another
    }
}

namespace {

// How many of `cells` lie inside `frame`.
int64_t cellsInside(const AlbumGrid& g, const std::vector<int32_t>& cells,
                    const ScreenRect& frame) {
  const double a = frame.degrees * kPi / 180;
  const double c = std::cos(a), s = std::sin(a);
  int64_t in = 0;
  for (int32_t i : cells) {
    const double x = (i % g.width) + 0.5 - frame.cx, y = (i / g.width) + 0.5 - frame.cy;
    if (std::fabs(x * c + y * s) <= frame.width / 2 &&
        std::fabs(-x * s + y * c) <= frame.height / 2)
      ++in;
  }
  return in;
}

}  // namespace

void joinInterlocked(const AlbumGrid& g, std::vector<PrintCandidate>& prints) {
  for (size_t i = 0; i < prints.size(); ++i)
    for (size_t j = i + 1; j < prints.size(); ++j) {
      PrintCandidate& a = prints[i];
      PrintCandidate& b = prints[j];
      if (a.sparse || b.sparse || a.seamSplit || b.seamSplit) continue;
      const bool aSmall = a.cells.size() < b.cells.size();
      const PrintCandidate& small = aSmall ? a : b;
      const PrintCandidate& large = aSmall ? b : a;
      if (double(cellsInside(g, small.cells, large.frame)) <
          kInterlocked * double(small.cells.size()))
        continue;
      std::vector<int32_t> both = a.cells;
      both.insert(both.end(), b.cells.begin(), b.cells.end());
      const ScreenRect whole = enclosingFrame(g, both);
      if (!printShaped(g, whole) || double(both.size()) < kInterlockedFill * whole.area()) continue;
      a.cells = std::move(both);
      a.frame = whole;
      prints.erase(prints.begin() + long(j));
      j = i;  // the joined one may meet another
    }
}

namespace {

// What the box around a and b holds besides their cells: the bed's cells
// (`bed`) and the leaf's (`other`); foreground is the print's own pieces
// (what other prints hold of it is counted apart).
struct GlareBox {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  int64_t bed = 0, other = 0;
  int64_t area() const { return int64_t(x1 - x0 + 1) * (y1 - y0 + 1); }
};

GlareBox glareBox(const AlbumGrid& g, const PrintCandidate& a, const PrintCandidate& b,
                  std::vector<uint8_t>& mine) {
  GlareBox box{g.width, g.height, -1, -1, 0, 0};
  for (const PrintCandidate* c : {&a, &b})
    for (int32_t i : c->cells) {
      const int x = i % g.width, y = i / g.width;
      box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x);
      box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y);
      mine[size_t(i)] = 1;
    }
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x) {
      const size_t i = size_t(y) * g.width + x;
      if (mine[i]) continue;
      const uint8_t p = g.platen[i];
      if (p && p != g.ringLeaf)
        ++box.bed;
      else if (g.background[i])
        ++box.other;
    }
  for (const PrintCandidate* c : {&a, &b})
    for (int32_t i : c->cells) mine[size_t(i)] = 0;
  return box;
}

// Whether a and b line up as the parts of one print that a straight core cut
// across: where both are solid rectangles (each fills `kSolidPart` of its
// own rectangle) whose extents in the frame of the whole lie apart along
// one axis (no more than a tenth of it shared), both reach the whole's two
// sides along the other axis, within 5 % of it (3 cells at least). A print
// cut across keeps its two outer sides on both parts; two prints side by
// side with the core between them have edges of their own. Ragged parts
// (wedges of a diagonal core, a part whose edge the veil frayed) and parts
// that reach into each other's extent on both axes are not asked.
bool lineUpAsOnePrint(const AlbumGrid& g, const PrintCandidate& a, const PrintCandidate& b) {
  for (const PrintCandidate* c : {&a, &b})
    if (double(c->cells.size()) < kSolidPart * c->frame.area()) return true;
  std::vector<int32_t> both = a.cells;
  both.insert(both.end(), b.cells.begin(), b.cells.end());
  const ScreenRect whole = enclosingFrame(g, both);
  const Span sa = spanIn(whole, frameAtAngle(g, a.cells, whole));
  const Span sb = spanIn(whole, frameAtAngle(g, b.cells, whole));
  const Span sw = spanIn(whole, whole);
  auto apart = [](double a0, double a1, double b0, double b1, double length) {
    return std::min(a1, b1) - std::max(a0, b0) <= 0.1 * length;
  };
  auto bothReach = [](double a0, double a1, double b0, double b1, double w0, double w1) {
    const double tol = std::max(3.0, 0.05 * (w1 - w0));
    return std::max({a0, b0}) - w0 <= tol && w1 - std::min({a1, b1}) <= tol;
  };
  if (apart(sa.u0, sa.u1, sb.u0, sb.u1, sw.u1 - sw.u0) &&
      !bothReach(sa.v0, sa.v1, sb.v0, sb.v1, sw.v0, sw.v1))
    return false;
  if (apart(sa.v0, sa.v1, sb.v0, sb.v1, sw.v1 - sw.v0) &&
      !bothReach(sa.u0, sa.u1, sb.u0, sb.u1, sw.u0, sw.u1))
    return false;
  return true;
}

}  // namespace

void joinAcrossGlare(const AlbumGrid& g, std::vector<PrintCandidate>& prints,
                     std::vector<std::vector<int32_t>>& pieces, int64_t minCells,
                     std::vector<uint8_t>& mine) {
  if (!g.hasLeaf) return;
  // The core may cut a print into parts shaped like no print (two wedges
  // along a diagonal band): the larger pieces take part too, and become a
  // candidate once joined to something.
  struct Part {
    PrintCandidate c;
    bool piece = false;       // no candidate of its own (yet)
    bool fromPieces = false;  // made of pieces only
  };
  std::vector<Part> parts;
  for (PrintCandidate& c : prints) parts.push_back(Part{std::move(c), false});
  std::vector<std::vector<int32_t>> small;
  for (std::vector<int32_t>& cells : pieces) {
    if (int64_t(cells.size()) * 2 < minCells) {
      small.push_back(std::move(cells));
      continue;
    }
    Part p;
    p.c.frame = enclosingFrame(g, cells);
    p.c.cells = std::move(cells);
    p.piece = p.fromPieces = true;
    parts.push_back(std::move(p));
  }
  pieces.swap(small);
  // A print's parts hold no other print between them: the cells in their
  // box of a candidate reaching out of it count against the join as the
  // leaf's do (two prints on either side of the core, with a third reaching
  // into their box, are no print cut in two). A candidate three quarters
  // inside or more is one more part of the print (a tilted part's corner
  // may stick out).
  auto othersIn = [&](const GlareBox& box, size_t a, size_t b) {
    int64_t cells = 0;
    for (size_t k = 0; k < parts.size(); ++k) {
      if (k == a || k == b || parts[k].piece) continue;
      int64_t in = 0;
      for (int32_t i : parts[k].c.cells) {
        const int x = i % g.width, y = i / g.width;
        in += x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1 ? 1 : 0;
      }
      if (in > 0 && in * 4 < int64_t(parts[k].c.cells.size()) * 3) cells += in;
    }
    return cells;
  };
  for (size_t i = 0; i < parts.size(); ++i)
    for (size_t j = i + 1; j < parts.size(); ++j) {
      PrintCandidate& a = parts[i].c;
      const PrintCandidate& b = parts[j].c;
      if (a.sparse && b.sparse) continue;
      GlareBox box = glareBox(g, a, b, mine);
      box.other += othersIn(box, i, j);
      const int bw = box.x1 - box.x0 + 1, bh = box.y1 - box.y0 + 1;
      if (std::max(bw, bh) > 2.2 * std::min(bw, bh)) continue;
      if (box.other * 10 > box.area() || box.bed * 100 < box.area() * 3 || box.bed < box.other)
        continue;
      if (!lineUpAsOnePrint(g, a, b)) continue;
      a.cells.insert(a.cells.end(), b.cells.begin(), b.cells.end());
      a.frame = enclosingFrame(g, a.cells);
      a.seamSplit = a.seamSplit || b.seamSplit;
      a.weakSeam = a.weakSeam || b.weakSeam;
      a.sparse = false;  // the parts fill the box with the core between them
      parts[i].fromPieces = parts[i].fromPieces && parts[j].fromPieces;
      parts[i].piece = false;
      parts.erase(parts.begin() + long(j));
      j = i;  // the joined one may meet another
    }
  // Pieces that met nothing go back, and so do joined ones shaped like no
  // print; the core between the parts fills the rest of their box.
  prints.clear();
  for (Part& p : parts) {
    if (p.piece || (p.fromPieces && !printShaped(g, p.c.frame)))
      pieces.push_back(std::move(p.c.cells));
    else
      prints.push_back(std::move(p.c));
  }
}

}  // namespace trimlet
