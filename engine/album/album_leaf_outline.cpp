// A pale leaf found by its edges alone (see album_leaf_outline.h).
#include "engine/album/album_leaf_outline.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace trimlet {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kLeafStep = 10;         // a pale leaf's edge against the bed, over two cells
constexpr double kOuterShare = 0.15;  // how far in from the scan's edge a side is looked for
constexpr double kOnLine = 0.6;       // the share of lines whose step lies on the side
constexpr double kClearSide = 0.85;   // a side that makes a leaf alone
constexpr double kSameTurn = 0.6 * kPi / 180;  // how far the sides of one leaf may turn apart

// A side as position = a + b * t, t along the side (cells).
struct SideLine {
  bool found = false;
  double a = 0, b = 0;
  double share = 0;  // of the lines, those whose step lies on it
};

// Least squares through the places within two cells of `a` + `b` t, twice
// over; found when kOnLine of `lines` lie on the line.
SideLine fitSide(const std::vector<double>& t, const std::vector<double>& p, SideLine s,
                 int lines) {
  for (int pass = 0; pass < 2; ++pass) {
    double n = 0, st = 0, sp = 0, stt = 0, stp = 0;
    for (size_t i = 0; i < t.size(); ++i)
      if (std::fabs(p[i] - (s.a + s.b * t[i])) <= 2)
        n += 1, st += t[i], sp += p[i], stt += t[i] * t[i], stp += t[i] * p[i];
    const double den = n * stt - st * st;
    if (n < 2 || den == 0) return s;
    s.b = (n * stp - st * sp) / den;
    s.a = (sp - s.b * st) / n;
  }
  // Count each line once.
  std::vector<double> seen;
  for (size_t i = 0; i < t.size(); ++i)
    if (std::fabs(p[i] - (s.a + s.b * t[i])) <= 2 && (seen.empty() || seen.back() != t[i]))
      seen.push_back(t[i]);
  s.share = lines > 0 ? double(seen.size()) / lines : 0;
  s.found = s.share >= kOnLine;
  return s;
}

// The side at the scan's left (side 0), right (1), top (2) or bottom (3):
// every step in each line's outer part, the straight line through most of
// them (slopes up to 1 in 100 tried, the outermost of equals kept), fitted;
// none when that line does not stand out from the steps elsewhere.
SideLine findSide(const AlbumGrid& g, int side) {
  const bool across = side < 2;                    // lines are rows; positions are x
  const int length = across ? g.height : g.width;  // how many lines
  const int depth = across ? g.width : g.height;
  const int reach = int(kOuterShare * depth);
  std::vector<double> t, p;
  int lines = 0;
  for (int line = length / 10; line < length - length / 10; ++line) {
    ++lines;
    int best = 0, bestAt = -1;  // the strongest place of each run of steps
    const auto cell = [&](int k) {
      const int at = side % 2 == 0 ? k : depth - 1 - k;
      return across ? g.at(at, line) : g.at(line, at);
    };
    for (int k = 3; k + 1 < reach; ++k) {
      // Two cells each side, averaged: a texture's or the noise's steps
      // are mostly single cells.
      const uint8_t *a0 = cell(k - 3), *a1 = cell(k - 2), *b0 = cell(k), *b1 = cell(k + 1);
      int d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(a0[c] + a1[c] - b0[c] - b1[c]);
      d /= 2;
      if (d > kLeafStep && d > best) best = d, bestAt = k;
      if ((d <= kLeafStep || k + 2 == reach) && bestAt >= 0) {
        const int pos = side % 2 == 0 ? bestAt : depth - bestAt;  // the edge, in corners
        t.push_back(line + 0.5);
        p.push_back(pos);
        best = 0, bestAt = -1;
      }
    }
  }
  SideLine bestLine;
  int bestVotes = 0;
  std::vector<int> votes(size_t(depth) + 2);
  for (int slope = -10; slope <= 10; slope += 2) {
    const double b = slope / 1000.0;
    std::fill(votes.begin(), votes.end(), 0);
    for (size_t i = 0; i < t.size(); ++i) {
      const int bin = int(std::lround(p[i] - b * t[i]));
      if (bin >= 0 && bin < depth) ++votes[size_t(bin)];
    }
    for (int bin = 1; bin + 1 < depth; ++bin) {
      const int v = votes[size_t(bin - 1)] + votes[size_t(bin)] + votes[size_t(bin + 1)];
      const bool outer = side % 2 == 0 ? bin < bestLine.a : bin > bestLine.a;
      if (v > bestVotes || (v == bestVotes && outer)) {
        bestVotes = v;
        bestLine.a = bin, bestLine.b = b;
      }
    }
  }
  // The line must stand out from the steps of a texture or of noise, which
  // fall anywhere: twice as many as three places get on average.
  const double typical = 3.0 * double(t.size()) / std::max(1, reach);
  if (bestVotes < kOnLine * lines || bestVotes < 2 * typical) return SideLine{};
  return fitSide(t, p, bestLine, lines);
}

}  // namespace

std::optional<ScreenRect> faintLeafOutline(const AlbumGrid& g) {
  if (g.width < 20 || g.height < 20) return std::nullopt;
  SideLine sides[4];
  int found = 0;
  double slope = 0;
  for (int s = 0; s < 4; ++s) {
    sides[s] = findSide(g, s);
    if (!sides[s].found) continue;
    ++found;
    // x = a + b y on the left and right turn the leaf by -atan(b); y = a + b x
    // on the top and bottom by atan(b) (clockwise on screen).
    slope += s < 2 ? -std::atan(sides[s].b) : std::atan(sides[s].b);
  }
  // The sides of one rectangle turn alike: with three or more, one turned
  // more than 0.6 degrees from their median is a print's edge.
  if (found >= 3) {
    std::vector<double> turns;
    for (const SideLine& side : sides)
      if (side.found) turns.push_back(&side - sides < 2 ? -std::atan(side.b) : std::atan(side.b));
    std::sort(turns.begin(), turns.end());
    const double median = turns[turns.size() / 2];
    found = 0, slope = 0;
    for (int s = 0; s < 4; ++s) {
      if (!sides[s].found) continue;
      const double turn = s < 2 ? -std::atan(sides[s].b) : std::atan(sides[s].b);
      if (std::fabs(turn - median) > kSameTurn) {
        sides[s].found = false;
        continue;
      }
      ++found;
      slope += turn;
    }
  }
  // One side alone (a leaf past three edges of the scan) when it is clear.
  bool clear = found >= 2;
  for (const SideLine& side : sides) clear = clear || (side.found && side.share >= kClearSide);
  if (!clear) return std::nullopt;
  const double angle = slope / found, c = std::cos(angle), sn = std::sin(angle);
  const double w = g.width, h = g.height;
  // Each side's middle projected on the leaf's axes; a side not found is the
  // scan's edge.
  auto alongU = [&](double x, double y) { return x * c + y * sn; };
  auto alongV = [&](double x, double y) { return -x * sn + y * c; };
  const double left =
      sides[0].found ? alongU(sides[0].a + sides[0].b * h / 2, h / 2) : alongU(0, h / 2);
  const double right =
      sides[1].found ? alongU(sides[1].a + sides[1].b * h / 2, h / 2) : alongU(w, h / 2);
  const double top =
      sides[2].found ? alongV(w / 2, sides[2].a + sides[2].b * w / 2) : alongV(w / 2, 0);
  const double bottom =
      sides[3].found ? alongV(w / 2, sides[3].a + sides[3].b * w / 2) : alongV(w / 2, h);
  const double width = right - left, height = bottom - top;
  if (width <= 0 || height <= 0 || width * height < 0.5 * w * h) return std::nullopt;
  const double u = (left + right) / 2, v = (top + bottom) / 2;
  return ScreenRect{u * c - v * sn, u * sn + v * c, width, height, angle * 180 / kPi};
}

}  // namespace trimlet
