// A pale print grown from its dark parts to its faint outline (see
// album_faint_outline.h).
#include "engine/album/album_faint_outline.h"

#include <algorithm>
#include <cmath>

#include "engine/album/album_region_frame.h"

namespace trimlet {

namespace {

constexpr int kFirstReach = 5;         // cells past the seed's side a grown side starts
constexpr double kSeedSide = 0.02;     // of the grid's shorter side: a seed's shorter side
constexpr double kReach = 0.5;         // of the grid's shorter side: the farthest side
constexpr double kStepShare = 0.8;     // places along a side where the colour steps
constexpr double kOutsideShare = 0.9;  // places along a side with background outside
constexpr double kCrossing = 0.1;      // places whose inside and outside are different backgrounds
constexpr int kAveragedStep = 24;      // three cells a side, summed over the three channels
// The outline's area over the seed's, at least: grown from a piece (a floor
// band with its figures), or from a candidate (a window; a picture inside
// its paper border grows far less).
constexpr double kGrowth = 1.8;
constexpr double kSeedGrowth = 3;

// Whether the colour steps across the line at `t` at place `s`: three
// cells averaged on each side differ.
template <typename At>
bool stepsAt(const AlbumGrid& g, At at, double t, double s) {
  return averagedStepAcross(g, at, t, s) > kAveragedStep;
}

// The distance past the seed's side (axis 0: left or right, 1: top or
// bottom; sign -1 or +1) of the nearest line that shows a faint print's
// edge along the seed's extent, or 0 when none does within reach.
double nearestEdge(const AlbumGrid& g, const RectFrame& f, int axis, int sign) {
  const double half = axis == 0 ? f.halfW : f.halfH;
  const double across = axis == 0 ? f.halfH : f.halfW;
  auto at = [&](double t, double s) {
    return axis == 0 ? f.cell(g, sign * t, s) : f.cell(g, s, sign * t);
  };
  const double reach = kReach * std::min(g.width, g.height);
  const int places = int(1.6 * across) + 1;
  auto shows = [&](int d) {
    const double t = half + d;
    int misses = 0, stepless = 0, crossing = 0;
    for (double s = -0.8 * across; s <= 0.8 * across; s += 1) {
      const int64_t out = at(t + 1.5, s), beyond = at(t + 3.5, s), in = at(t - 1.5, s);
      if (beyond < 0 || in < 0) return false;
      // The averaged step reaches three cells out: all of that is outside.
      if (!g.background[size_t(out)] || !g.background[size_t(beyond)])
        ++misses;
      else if (g.background[size_t(in)] &&
               (g.platen[size_t(in)] != 0) != (g.platen[size_t(out)] != 0))
        ++crossing;
      if (!stepsAt(g, at, t, s)) ++stepless;
      if (misses > (1 - kOutsideShare) * places || stepless > (1 - kStepShare) * places ||
          crossing > kCrossing * places)
        return false;
    }
    return true;
  };
  for (int d = kFirstReach; d <= reach; ++d) {
    if (!shows(d)) continue;
    // Three cells averaged show the step on a few lines around it: the
    // edge is the middle of that run.
    int last = d;
    while (last < d + 8 && last + 1 <= reach && shows(last + 1)) ++last;
    return (d + last) / 2.0;
  }
  return 0;
}

bool holdsCentre(const ScreenRect& r, const ScreenRect& o) {
  const RectFrame f(r);
  const double x = o.cx - f.cx, y = o.cy - f.cy;
  return std::fabs(x * f.ux + y * f.uy) < f.halfW && std::fabs(x * f.vx + y * f.vy) < f.halfH;
}

// Whether the background just inside `r`'s sides lies farther from the
// page's last background colour (the leaf, else the bed) than the
// background just outside: a pale picture on the leaf, not the leaf's own
// edge on the bed or the binding around a stretch of bare leaf.
bool paleInside(const AlbumGrid& g, const ScreenRect& r) {
  if (g.found.empty()) return false;
  const Rgb& b = g.found.back().colour;
  const double leaf[3] = {double(b.red), double(b.green), double(b.blue)};
  const RectFrame f(r);
  double inner[3] = {0, 0, 0}, outer[3] = {0, 0, 0};
  int64_t ins = 0, outs = 0;
  for (int axis = 0; axis < 2; ++axis)
    for (int sign = -1; sign <= 1; sign += 2) {
      const double half = axis == 0 ? f.halfW : f.halfH;
      const double across = axis == 0 ? f.halfH : f.halfW;
      auto at = [&](double t, double s) {
        return axis == 0 ? f.cell(g, sign * t, s) : f.cell(g, s, sign * t);
      };
      for (double s = -0.8 * across; s <= 0.8 * across; s += 1)
        for (double d = 2.5; d <= 5.5; d += 1) {
          const int64_t a = at(half - d, s), o = at(half + d, s);
          if (a >= 0 && g.background[size_t(a)]) {
            for (int k = 0; k < 3; ++k) inner[k] += g.rgb[size_t(a) * 3 + size_t(k)];
            ++ins;
          }
          if (o >= 0 && g.background[size_t(o)]) {
            for (int k = 0; k < 3; ++k) outer[k] += g.rgb[size_t(o) * 3 + size_t(k)];
            ++outs;
          }
        }
    }
  if (ins == 0 || outs == 0) return false;
  double in = 0, out = 0;
  for (int k = 0; k < 3; ++k) {
    in += std::fabs(inner[k] / double(ins) - leaf[k]);
    out += std::fabs(outer[k] / double(outs) - leaf[k]);
  }
  return out < in;
}

// The largest pale print's outline made of the nearest faint edge past each
// of the seed's sides, or (`ownSides`: a floor band runs along the print's
// foot from edge to edge) of some of the seed's own sides, or nothing.
bool grownOutline(const AlbumGrid& g, const std::vector<int32_t>& cells, const ScreenRect& seed,
                  bool ownSides, std::vector<uint8_t>& mine, ScreenRect* grown) {
  const RectFrame f(seed);
  double far[4];  // left, right, top, bottom
  bool any = false;
  for (int axis = 0; axis < 2; ++axis)
    for (int sign = -1; sign <= 1; sign += 2) {
      far[axis * 2 + (sign > 0)] = nearestEdge(g, f, axis, sign);
      any = any || far[axis * 2 + (sign > 0)] > 0;
    }
  if (!any) return false;
  const double gridArea = double(g.width) * g.height;
  double best = 0;
  for (int pick = ownSides ? 1 : 15; pick < 16; ++pick) {
    double grow[4];
    bool valid = true;
    for (int k = 0; k < 4; ++k) {
      grow[k] = pick & (1 << k) ? far[k] : 0;
      valid = valid && (!(pick & (1 << k)) || far[k] > 0);
    }
    if (!valid) continue;
    ScreenRect r = seed;
    const double du = (grow[1] - grow[0]) / 2, dv = (grow[3] - grow[2]) / 2;
    r.cx += du * f.ux + dv * f.vx;
    r.cy += du * f.uy + dv * f.vy;
    r.width += grow[0] + grow[1];
    r.height += grow[2] + grow[3];
    if (r.area() <= best || r.area() < (ownSides ? kGrowth : kSeedGrowth) * seed.area() ||
        r.area() > 0.5 * gridArea || !printShaped(g, r) || !paleInside(g, r) ||
        !printOutlined(g, r, cells, mine))
      continue;
    best = r.area();
    *grown = r;
  }
  return best > 0;
}

}  // namespace

void growToFaintOutlines(const AlbumGrid& g, std::vector<PrintCandidate>& prints,
                         const std::vector<std::vector<int32_t>>& pieces,
                         std::vector<uint8_t>& mine) {
  const double minSide = kSeedSide * std::min(g.width, g.height);
  const double maxSeed = 0.5 * g.width * g.height / kGrowth;
  const size_t candidates = prints.size();
  std::vector<bool> drop(candidates, false);
  // Candidates first (a window standing out of the wall), then pieces (a
  // floor band too long for a print, a window too small for one).
  for (size_t n = 0; n < candidates + pieces.size(); ++n) {
    const bool piece = n >= candidates;
    const size_t self = piece ? prints.size() + pieces.size() : n;  // no candidate's index
    if (!piece && (drop[n] || prints[n].sparse)) continue;
    const std::vector<int32_t>& cells = piece ? pieces[n - candidates] : prints[n].cells;
    const ScreenRect seed = piece ? enclosingFrame(g, cells) : prints[n].frame;
    if (std::min(seed.width, seed.height) < minSide || seed.area() > maxSeed) continue;
    bool inside = false;
    for (size_t j = 0; j < prints.size() && !inside; ++j)
      inside = j != self && !drop[j] && holdsCentre(prints[j].frame, seed);
    if (inside) continue;
    ScreenRect grown;
    if (!grownOutline(g, cells, seed, piece, mine, &grown)) continue;
    // Candidates wholly inside are parts of the picture; one reaching in
    // from outside is a print of its own the outline cannot cross.
    const RectFrame f(grown);
    std::vector<size_t> within;
    double parts = 0;
    bool clash = false;
    for (size_t j = 0; j < prints.size() && !clash; ++j) {
      if (drop[j]) continue;
      if (j == self || liesWithin(prints[j].frame, f)) {
        within.push_back(j);
        // The parts of a pale picture, the seed with them, are a third of
        // it at most; a larger picture inside is a print within its own
        // paper border, and prints side by side are a part of the leaf.
        parts += prints[j].frame.area();
        clash = 3 * parts > grown.area();
      } else {
        clash = holdsCentre(grown, prints[j].frame) || holdsCentre(prints[j].frame, grown);
      }
    }
    if (clash) continue;
    for (size_t j : within) drop[j] = true;
    PrintCandidate pale;
    pale.cells = cells;
    pale.frame = grown;
    pale.sparse = true;
    prints.push_back(std::move(pale));
    drop.push_back(false);
  }
  size_t kept = 0;
  for (size_t i = 0; i < prints.size(); ++i) {
    if (drop[i]) continue;
    if (kept != i) prints[kept] = std::move(prints[i]);
    ++kept;
  }
  prints.resize(kept);
}

}  // namespace trimlet
