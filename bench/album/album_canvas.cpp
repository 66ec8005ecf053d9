/*
 * Implements the album generator's drawing primitives. A 64-bit counter generator feeds uniform,
 * integer and approximately normal draws. A hashed integer lattice with smoothstep weights gives
 * value noise, which fractal sums over halving cells. Pictures are read by bilinear interpolation
 * of packed RGB bytes, and the canvas stores packed 8-bit RGB, rounding and clamping each float
 * channel on write. drawStroke measures each nearby pixel's distance to a segment and blends
 * through Canvas::blend and mix. All state lives in the Rng and the canvas buffer, so output
 * depends only on seeds and on the order of calls.
 */
#include "album_canvas.h"

#include <algorithm>
#include <cmath>

namespace trimlet::album {

uint64_t Rng::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits of next(), which a double holds exactly, and scales them into [0, 1).
double Rng::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
// For n of 1 or less it returns 0 without calling next(), so the stream is not advanced.
int Rng::below(int n) { return n <= 1 ? 0 : int(next() % uint64_t(n)); }
// Four uniforms sum to 0..4 with mean 2 and variance 1/3. Subtracting 2 and scaling gives mean 0
// and about unit variance, never beyond about ±3.46.
double Rng::gaussian() {
  // Irwin-Hall of four: close enough to a bell for noise, and cheap.
  return (uniform() + uniform() + uniform() + uniform() - 2.0) * 1.7320508;
}

namespace {

double lattice(uint32_t seed, int32_t x, int32_t y) {
  uint32_t h = seed * 0x27d4eb2dU ^ uint32_t(x) * 0x85ebca6bU ^ uint32_t(y) * 0xc2b2ae35U;
  h ^= h >> 15;
  h *= 0x2c1b3c6dU;
  h ^= h >> 12;
  h *= 0x297a2d39U;
  h ^= h >> 15;
  return double(h) / 4294967296.0;
}

// Smoothstep is 0 at t = 0 and 1 at t = 1, and flat at both ends, so neighbouring cells meet
// without a crease. t = 0.5 gives 0.5.
double smooth(double t) { return t * t * (3 - 2 * t); }

}  // namespace

double valueNoise(uint32_t seed, double x, double y, double cell) {
  const double fx = x / cell;
  const double fy = y / cell;
  // floor, not truncation: x = -0.5 with cell 1 lands in cell -1 with fraction 0.5, not in cell 0.
  const double x0 = std::floor(fx);
  const double y0 = std::floor(fy);
  const double tx = smooth(fx - x0);
  const double ty = smooth(fy - y0);
  const int32_t ix = int32_t(x0);
  const int32_t iy = int32_t(y0);
  const double a = lattice(seed, ix, iy);
  const double b = lattice(seed, ix + 1, iy);
  const double c = lattice(seed, ix, iy + 1);
  const double d = lattice(seed, ix + 1, iy + 1);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double fractal(uint32_t seed, double x, double y, double cell, int octaves) {
  double sum = 0;
  double weight = 0;
  double amp = 1;
  for (int o = 0; o < octaves; ++o) {
    // Each octave shifts the seed, halves its amplitude and halves its cell size. Dividing by the
    // summed weights keeps the result in the range of one octave; three octaves weigh 1, 0.5 and
    // 0.25, so the sum is divided by 1.75.
    sum += amp * valueNoise(seed + uint32_t(o) * 101U, x, y, cell);
    weight += amp;
    amp *= 0.5;
    cell *= 0.5;
  }
  return sum / weight;
}

Color mix(const Color& a, const Color& b, double t) {
  const float f = float(t);
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
}

Color Picture::sample(double u, double v) const {
  // Maps u to pixel-centre coordinates. With width 4, u = 0.5 gives x = 1.5, half way between
  // pixels 1 and 2; u near 0 or 1 clamps to the edge pixels.
  const double x = std::clamp(u * width - 0.5, 0.0, double(width - 1));
  const double y = std::clamp(v * height - 0.5, 0.0, double(height - 1));
  const int x0 = int(x);
  const int y0 = int(y);
  // At the last row or column, x1 equals x0, so the edge pixel is repeated instead of reading past
  // the buffer.
  const int x1 = std::min(x0 + 1, width - 1);
  const int y1 = std::min(y0 + 1, height - 1);
  const float tx = float(x - x0);
  const float ty = float(y - y0);
  auto px = [&](int xx, int yy, int c) {
    return float(rgb[(size_t(yy) * size_t(width) + size_t(xx)) * 3 + size_t(c)]);
  };
  Color out;
  float* dst[3] = {&out.r, &out.g, &out.b};
  for (int c = 0; c < 3; ++c) {
    const float top = px(x0, y0, c) + (px(x1, y0, c) - px(x0, y0, c)) * tx;
    const float bottom = px(x0, y1, c) + (px(x1, y1, c) - px(x0, y1, c)) * tx;
    *dst[c] = top + (bottom - top) * ty;
  }
  return out;
}

namespace {
// Rounds to the nearest integer, then clamps: 255.6 writes 255 and -3 writes 0.
uint8_t byte(float v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }
}  // namespace

void Canvas::set(int x, int y, const Color& c) {
  uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
  p[0] = byte(c.r);
  p[1] = byte(c.g);
  p[2] = byte(c.b);
}

void Canvas::blend(int x, int y, const Color& c, double alpha) {
  if (alpha <= 0) return;
  if (alpha >= 1) return set(x, y, c);
  set(x, y, mix(get(x, y), c, alpha));
}

void Canvas::scale(int x, int y, double f) {
  const Color c = get(x, y);
  const float k = float(f);
  set(x, y, {c.r * k, c.g * k, c.b * k});
}

void drawStroke(Canvas& canvas, double ax, double ay, double bx, double by, double thick,
                const Color& color, double alpha) {
  const double r = thick / 2 + 1;
  const int x0 = std::max(0, int(std::floor(std::min(ax, bx) - r)));
  const int x1 = std::min(canvas.width - 1, int(std::ceil(std::max(ax, bx) + r)));
  const int y0 = std::max(0, int(std::floor(std::min(ay, by) - r)));
  const int y1 = std::min(canvas.height - 1, int(std::ceil(std::max(ay, by) + r)));
  const double dx = bx - ax;
  const double dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double px = x + 0.5 - ax;
      const double py = y + 0.5 - ay;
      // Projects the pixel centre onto the segment, clamped to its ends, which gives the stroke
      // round caps. A zero-length segment measures from a alone and draws a dot.
      const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
      const double ex = px - t * dx;
      const double ey = py - t * dy;
      const double d = std::sqrt(ex * ex + ey * ey);
      // Coverage ramps over one pixel across the edge. With thick 4, a centre at distance 2 gets
      // 0.5, at 1.5 or less it gets 1, and at 2.5 or more it gets 0.
      const double cover = std::clamp(thick / 2 + 0.5 - d, 0.0, 1.0);
      if (cover > 0) canvas.blend(x, y, color, cover * alpha);
    }
  }
}

}  // namespace trimlet::album
