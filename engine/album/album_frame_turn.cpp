// A candidate's rectangle turned back onto the print's sides (see
// album_frame_turn.h).
#include "engine/album/album_frame_turn.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace trimlet {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The frame's centre and axes, and the grid's cells around it.
struct Frame {
  // The axes u and v are the frame's own, v a quarter turn from u. reach is half the diagonal, so
  // the cells x0..x1 (end excluded), y0..y1 cover the turned rectangle; a 30 by 40 frame gives
  // reach 25.
  double cx, cy, ux, uy, vx, vy, halfW, halfH, reach;
  int x0, x1, y0, y1;
  Frame(const AlbumGrid& g, const ScreenRect& r) {
    const double a = r.degrees * kPi / 180;
    cx = r.cx, cy = r.cy, ux = std::cos(a), uy = std::sin(a), vx = -uy, vy = ux;
    halfW = r.width / 2, halfH = r.height / 2;
    reach = std::hypot(r.width, r.height) / 2;
    x0 = std::max(0, int(cx - reach)), x1 = std::min(g.width, int(cx + reach) + 1);
    y0 = std::max(0, int(cy - reach)), y1 = std::min(g.height, int(cy + reach) + 1);
  }
  // Calls visit(dx, dy) for the foreground cells inside, relative to the centre.
  template <typename Visit>
  void foreground(const AlbumGrid& g, Visit visit) const {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        if (g.isBackground(x, y)) continue;
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        // The cell's centre is projected onto each axis and kept only when it lies within the half
        // sizes.
        if (std::fabs(dx * ux + dy * uy) > halfW || std::fabs(dx * vx + dy * vy) > halfH) continue;
        visit(dx, dy);
      }
  }
};

}  // namespace

bool sidesTurn(const AlbumGrid& g, const ScreenRect& frame, double* degrees) {
  const Frame f(g, frame);
  std::vector<float> xs, ys;
  f.foreground(g, [&](double dx, double dy) { xs.push_back(float(dx)), ys.push_back(float(dy)); });
  // With fewer than 64 foreground cells there is too little to profile, and no turn is reported.
  if (xs.size() < 64) return false;
  // Projections span -reach..reach, and the offset reach + 1 puts them in bins 1..2·reach + 1;
  // reach 25 gives 53 bins, and the clamp guards the truncation at both ends.
  const int bins = int(2 * f.reach) + 3;
  std::vector<int> hu(size_t(bins), 0), hv(size_t(bins), 0);
  auto sharpness = [&](double deg) {
    const double r = deg * kPi / 180, c = std::cos(r), sn = std::sin(r);
    std::fill(hu.begin(), hu.end(), 0);
    std::fill(hv.begin(), hv.end(), 0);
    for (size_t i = 0; i < xs.size(); ++i) {
      ++hu[size_t(std::clamp(int(xs[i] * c + ys[i] * sn + f.reach + 1), 0, bins - 1))];
      ++hv[size_t(std::clamp(int(-xs[i] * sn + ys[i] * c + f.reach + 1), 0, bins - 1))];
    }
    double sum = 0;
    // Sides lying along an axis make its profile jump, so the summed squared steps between
    // neighbouring bins peak there.
    for (int i = 1; i < bins; ++i) {
      const double du = hu[size_t(i)] - hu[size_t(i - 1)], dv = hv[size_t(i)] - hv[size_t(i - 1)];
      sum += du * du + dv * dv;
    }
    return sum;
  };
  const double own = sharpness(frame.degrees);
  double best = own, bestAt = frame.degrees;
  // Tries 40 angles at half a degree apart, skipping the frame's own, which is already scored.
  for (double d = -10; d <= 10; d += 0.5) {
    if (d == 0) continue;
    const double s = sharpness(frame.degrees + d);
    if (s > best) best = s, bestAt = frame.degrees + d;
  }
  // A gain under a quarter is not taken: own 1000 needs 1250 or more.
  if (std::fabs(bestAt - frame.degrees) < 1 || best < 1.25 * own) return false;
  *degrees = bestAt;
  return true;
}

ScreenRect reframed(const AlbumGrid& g, const ScreenRect& frame, double degrees) {
  const Frame f(g, frame);
  const double r = degrees * kPi / 180, c = std::cos(r), sn = std::sin(r);
  // Each cell widens the extent by half a cell on every side.
  double lo[2] = {1e30, 1e30}, hi[2] = {-1e30, -1e30};
  f.foreground(g, [&](double dx, double dy) {
    const double u = dx * c + dy * sn, v = -dx * sn + dy * c;
    lo[0] = std::min(lo[0], u - 0.5), hi[0] = std::max(hi[0], u + 0.5);
    lo[1] = std::min(lo[1], v - 0.5), hi[1] = std::max(hi[1], v + 0.5);
  });
  ScreenRect out = frame;
  // With no foreground cells the sentinels stay crossed, and the frame comes back unchanged.
  if (hi[0] <= lo[0] || hi[1] <= lo[1]) return out;
  const double mu = (lo[0] + hi[0]) / 2, mv = (lo[1] + hi[1]) / 2;
  // The midpoint in the turned axes is rotated back into grid coordinates around the old centre.
  out.cx = frame.cx + mu * c - mv * sn;
  out.cy = frame.cy + mu * sn + mv * c;
  out.width = hi[0] - lo[0];
  out.height = hi[1] - lo[1];
  out.degrees = degrees;
  return out;
}

}  // namespace trimlet
