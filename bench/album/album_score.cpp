/*
 * Scores found rectangles against true ones by area overlap. Corners of each rotated rectangle are
 * clipped against each other as convex polygons to get intersection over union. An optimal
 * one-to-one pairing of truth to found maximises the summed IoU. scorePage records each pair's IoU
 * and the counts above 0.5 and 0.85, and ScoreTotals sums pages. Its F1 figures and both quality
 * figures all divide twice the summed hits or IoU by expected plus found, so unmatched and surplus
 * rectangles both lower them.
 */
#include "album_score.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace trimlet::album {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Shoelace sum. It is positive for a polygon wound counter-clockwise in x-right, y-up terms.
double signedArea(const std::vector<Point>& p) {
  double sum = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Point& a = p[i];
    const Point& b = p[(i + 1) % p.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum / 2;
}

// Gives both polygons the same winding so that side() >= 0 means inside for every clip edge.
std::vector<Point> positiveWinding(std::vector<Point> p) {
  if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
  return p;
}

// Which side of the directed line a -> b the point lies on (> 0 left of it
// in a positively wound polygon, i.e. inside).
double side(const Point& a, const Point& b, const Point& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

Point crossing(const Point& a, const Point& b, const Point& p, const Point& q) {
  // Where segment p -> q meets the line a -> b.
  const double sp = side(a, b, p);
  const double sq = side(a, b, q);
  // Only called when one end is inside and the other strictly outside, so sp - sq is never zero.
  const double t = sp / (sp - sq);
  return {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
}

}  // namespace

// Corners start from the unrotated top-left and go round through top-right, bottom-right and
// bottom-left. The angle is in degrees.
std::array<Point, 4> corners(const RotatedRect& r) {
  const double a = r.angle * kPi / 180;
  const double c = std::cos(a);
  const double s = std::sin(a);
  const double hw = r.width / 2;
  const double hh = r.height / 2;
  std::array<Point, 4> out;
  const double local[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  for (int i = 0; i < 4; ++i) {
    // y grows downward, so this turn is clockwise as seen on screen.
    out[size_t(i)] = {r.cx + local[i][0] * c - local[i][1] * s,
                      r.cy + local[i][0] * s + local[i][1] * c};
  }
  return out;
}

// A negative width or height counts as zero area.
double area(const RotatedRect& r) { return std::max(0.0, r.width) * std::max(0.0, r.height); }

double polygonArea(const std::vector<Point>& polygon) { return std::fabs(signedArea(polygon)); }

// Clips a by each edge of b in turn. Both must be convex. Points lying on an edge count as inside.
std::vector<Point> convexIntersection(const std::vector<Point>& a, const std::vector<Point>& b) {
  if (a.size() < 3 || b.size() < 3) return {};
  std::vector<Point> out = positiveWinding(a);
  const std::vector<Point> clip = positiveWinding(b);
  for (size_t i = 0; i < clip.size() && !out.empty(); ++i) {
    const Point& ea = clip[i];
    const Point& eb = clip[(i + 1) % clip.size()];
    std::vector<Point> in;
    in.swap(out);
    for (size_t k = 0; k < in.size(); ++k) {
      const Point& p = in[k];
      const Point& q = in[(k + 1) % in.size()];
      const bool pIn = side(ea, eb, p) >= 0;
      const bool qIn = side(ea, eb, q) >= 0;
      if (pIn) out.push_back(p);
      if (pIn != qIn) out.push_back(crossing(ea, eb, p, q));
    }
  }
  // Fewer than three points means no overlap, or only a touching edge or point.
  if (out.size() < 3) return {};
  return out;
}

// Two equal 10 x 10 squares offset by 5 along x give an intersection of 50 and a union of 150, so
// the IoU is 1/3. The clamp absorbs round-off.
double rectIou(const RotatedRect& a, const RotatedRect& b) {
  const double areaA = area(a);
  const double areaB = area(b);
  if (areaA <= 0 || areaB <= 0) return 0;
  const auto ca = corners(a);
  const auto cb = corners(b);
  const double inter =
      polygonArea(convexIntersection({ca.begin(), ca.end()}, {cb.begin(), cb.end()}));
  const double uni = areaA + areaB - inter;
  if (uni <= 0) return 0;
  return std::clamp(inter / uni, 0.0, 1.0);
}

// Maximises the summed weight. The result gives each row its column, or -1 when it gets none,
// which happens when there are more rows than columns.
std::vector<int> bestAssignment(const std::vector<std::vector<double>>& weight) {
  const int rows = int(weight.size());
  const int cols = rows ? int(weight[0].size()) : 0;
  std::vector<int> result(size_t(rows), -1);
  if (rows == 0 || cols == 0) return result;
  // The square problem of size n, missing pairs weighing 0; the Hungarian
  // method on cost = -weight (potentials u, v; p[j] the row of column j).
  const int n = std::max(rows, cols);
  auto cost = [&](int i, int j) {
    return (i < rows && j < cols) ? -weight[size_t(i)][size_t(j)] : 0.0;
  };
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> u(size_t(n + 1), 0), v(size_t(n + 1), 0);
  std::vector<int> p(size_t(n + 1), 0), way(size_t(n + 1), 0);
  for (int i = 1; i <= n; ++i) {
    p[0] = i;
    int j0 = 0;
    std::vector<double> minv(size_t(n + 1), inf);
    std::vector<char> used(size_t(n + 1), 0);
    do {
      used[size_t(j0)] = 1;
      // Each pass extends the shortest augmenting path from the new row. minv keeps each free
      // column's best reduced cost, and way its predecessor column.
      const int i0 = p[size_t(j0)];
      double delta = inf;
      int j1 = 0;
      for (int j = 1; j <= n; ++j) {
        if (used[size_t(j)]) continue;
        const double cur = cost(i0 - 1, j - 1) - u[size_t(i0)] - v[size_t(j)];
        if (cur < minv[size_t(j)]) {
          minv[size_t(j)] = cur;
          way[size_t(j)] = j0;
        }
        if (minv[size_t(j)] < delta) {
          delta = minv[size_t(j)];
          j1 = j;
        }
      }
      // Shifting the potentials by delta keeps every reduced cost non-negative and makes column j1
      // tight.
      for (int j = 0; j <= n; ++j) {
        if (used[size_t(j)]) {
          u[size_t(p[size_t(j)])] += delta;
          v[size_t(j)] -= delta;
        } else {
          minv[size_t(j)] -= delta;
        }
      }
      j0 = j1;
    } while (p[size_t(j0)] != 0);
    // Flips the assignment back along way from the free column reached, which places row i.
    do {
      const int j1 = way[size_t(j0)];
      p[size_t(j0)] = p[size_t(j1)];
      j0 = j1;
    } while (j0);
  }
  for (int j = 1; j <= n; ++j) {
    const int i = p[size_t(j)] - 1;
    // Pairs that involve a padding row or column are dropped.
    if (i < rows && j - 1 < cols) result[size_t(i)] = j - 1;
  }
  return result;
}

PageScore scorePage(const std::vector<RotatedRect>& truth, const std::vector<RotatedRect>& found) {
  PageScore s;
  s.expected = int(truth.size());
  s.found = int(found.size());
  s.pairIous.assign(truth.size(), 0.0);
  s.foundIous.assign(found.size(), 0.0);
  // With nothing on either side, every IoU stays 0 and no pairing is run.
  if (truth.empty() || found.empty()) return s;
  std::vector<std::vector<double>> iou(truth.size(), std::vector<double>(found.size(), 0.0));
  for (size_t i = 0; i < truth.size(); ++i)
    for (size_t j = 0; j < found.size(); ++j) iou[i][j] = rectIou(truth[i], found[j]);
  const std::vector<int> pairs = bestAssignment(iou);
  for (size_t i = 0; i < truth.size(); ++i) {
    // A truth paired with a zero-IoU column still counts here. It adds 0 and no hit.
    if (pairs[i] < 0) continue;
    const double v = iou[i][size_t(pairs[i])];
    s.pairIous[i] = v;
    s.foundIous[size_t(pairs[i])] = v;
    s.iouSum += v;
    if (v >= 0.5) ++s.hits50;
    if (v >= 0.85) ++s.hits85;
  }
  return s;
}

double pageQuality(const PageScore& s) {
  const int all = s.expected + s.found;
  return all == 0 ? 1.0 : 2 * s.iouSum / all;
}

void ScoreTotals::add(const PageScore& s) {
  ++pages;
  // The count is judged right from the numbers alone, however badly the rectangles overlap.
  if (s.expected == s.found) ++countRight;
  expected += s.expected;
  found += s.found;
  hits50 += s.hits50;
  hits85 += s.hits85;
  iouSum += s.iouSum;
}

double ScoreTotals::countAccuracy() const { return pages ? double(countRight) / pages : 1.0; }

// 2 * hits / (expected + found) equals 2TP / (2TP + FP + FN), the F1 score with a hit taken at IoU
// 0.5.
double ScoreTotals::f1At50() const {
  const long all = expected + found;
  return all ? 2.0 * double(hits50) / double(all) : 1.0;
}

double ScoreTotals::f1At85() const {
  const long all = expected + found;
  return all ? 2.0 * double(hits85) / double(all) : 1.0;
}

double ScoreTotals::boxQuality() const {
  const long all = expected + found;
  return all ? 2.0 * iouSum / double(all) : 1.0;
}

}  // namespace trimlet::album
