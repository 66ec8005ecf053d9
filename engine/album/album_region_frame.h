#pragma once
// A rotated rectangle on the album finder's working grid (album_backdrop.h)
// as a frame: its centre, its axes (u along its width, v along its height,
// turned `degrees` clockwise on screen) and its half sides, in grid cells.
// The steps that cut and outline print candidates walk lines across it.

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/album/album_backdrop.h"
#include "engine/album/album_page.h"

namespace trimlet {

struct RectFrame {
  double cx, cy, ux, uy, vx, vy, halfW, halfH;
  explicit RectFrame(const ScreenRect& r) {
    const double a = r.degrees * 3.14159265358979323846 / 180;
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

inline  // Whether all four corners of `r` lie inside the frame `f`.
    bool
    liesWithin(const ScreenRect& r, const RectFrame& f) {
  const RectFrame inner(r);
  for (int cu = -1; cu <= 1; cu += 2)
    for (int cv = -1; cv <= 1; cv += 2) {
      const double x = inner.cx + cu * inner.halfW * inner.ux + cv * inner.halfH * inner.vx - f.cx;
      const double y = inner.cy + cu * inner.halfW * inner.uy + cv * inner.halfH * inner.vy - f.cy;
      if (std::fabs(x * f.ux + y * f.uy) > f.halfW || std::fabs(x * f.vx + y * f.vy) > f.halfH)
        return false;
    }
  return true;
}

// The colour step across a line of a frame at `t`, place `s` (`at(t, s)`
// gives a cell, or -1 outside the grid): three cells averaged on each side,
// their difference summed over the channels; -1 where a cell lies outside.
// A pale print's edge barely apart from the leaf shows here, where the
// noise of single cells hides it.
template <typename At>
int averagedStepAcross(const AlbumGrid& g, At at, double t, double s) {
  int inner[3] = {0, 0, 0}, outer[3] = {0, 0, 0};
  for (double d = 1.5; d <= 3.5; d += 1) {
    const int64_t a = at(t - d, s), b = at(t + d, s);
    if (a < 0 || b < 0) return -1;
    for (int k = 0; k < 3; ++k) {
      inner[k] += g.rgb[size_t(a) * 3 + size_t(k)];
      outer[k] += g.rgb[size_t(b) * 3 + size_t(k)];
    }
  }
  int apart = 0;
  for (int k = 0; k < 3; ++k) apart += std::abs(inner[k] - outer[k]);
  return apart;
}

}  // namespace trimlet
