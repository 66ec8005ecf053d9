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

// A side as position = a + b * t, t along the side (cells).
struct SideLine {
  bool found = false;
  double a = 0, b = 0;
};

// Least squares through (t, p), then again without the points more than
// two cells off; found when kOnLine of `lines` lie on it.
SideLine fitSide(const std::vector<double>& t, const std::vector<double>& p, int lines) {
  SideLine s;
  std::vector<bool> use(t.size(), true);
  for (int pass = 0; pass < 3; ++pass) {
    double n = 0, st = 0, sp = 0, stt = 0, stp = 0;
    for (size_t i = 0; i < t.size(); ++i)
      if (use[i]) n += 1, st += t[i], sp += p[i], stt += t[i] * t[i], stp += t[i] * p[i];
    if (n < 2) return s;
    const double den = n * stt - st * st;
    s.b = den != 0 ? (n * stp - st * sp) / den : 0;
    s.a = (sp - s.b * st) / n;
    if (pass == 0) {  // the median's side first: a few far steps must not pull it
      std::vector<double> off;
      for (size_t i = 0; i < t.size(); ++i) off.push_back(p[i]);
      std::nth_element(off.begin(), off.begin() + long(off.size() / 2), off.end());
      s.a = off[off.size() / 2], s.b = 0;
    }
    const double reach = pass == 0 ? 6 : 2;
    for (size_t i = 0; i < t.size(); ++i) use[i] = std::fabs(p[i] - (s.a + s.b * t[i])) <= reach;
  }
  int on = 0;
  for (size_t i = 0; i < t.size(); ++i) on += std::fabs(p[i] - (s.a + s.b * t[i])) <= 2;
  s.found = on >= kOnLine * lines;
  return s;
}

// The side at the scan's left (side 0), right (1), top (2) or bottom (3).
SideLine findSide(const AlbumGrid& g, int side) {
  const bool across = side < 2;                    // lines are rows; positions are x
  const int length = across ? g.height : g.width;  // how many lines
  const int depth = across ? g.width : g.height;
  const int reach = int(kOuterShare * depth);
  std::vector<double> t, p;
  int lines = 0;
  for (int line = length / 10; line < length - length / 10; ++line) {
    ++lines;
    for (int k = 2; k < reach; ++k) {
      const int at = side % 2 == 0 ? k : depth - 1 - k;
      const int before = side % 2 == 0 ? at - 2 : at + 2;
      const uint8_t* a = across ? g.at(before, line) : g.at(line, before);
      const uint8_t* b = across ? g.at(at, line) : g.at(line, at);
      if (colourDistance(a, b) > kLeafStep) {
        t.push_back(line + 0.5);
        p.push_back(side % 2 == 0 ? at - 0.5 : at + 0.5);  // the step's middle, in corners
        break;
      }
    }
  }
  return fitSide(t, p, lines);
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
  if (found < 2) return std::nullopt;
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
