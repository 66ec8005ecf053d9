#pragma once
// Drawing for the album page generator: a top-down RGB canvas, a seeded
// random source and value noise, pictures sampled with bilinear weights, and
// the few primitives the pages need (soft strokes, blends). Coordinates are
// y-down with pixel (i, j) covering [i, i + 1) x [j, j + 1): a pixel's
// centre is (i + 0.5, j + 0.5). Everything is deterministic for a seed.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace trimlet::album {

// splitmix64: the same numbers on every platform and library.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t next();
  double uniform();                      // [0, 1)
  double uniform(double lo, double hi);  // [lo, hi)
  int below(int n);                      // 0 .. n - 1
  bool chance(double p) { return uniform() < p; }
  double gaussian();

 private:
  uint64_t state_;
};

// Smooth noise in 0 .. 1 with features about `cell` pixels across; a few
// octaves summed by fractal().
double valueNoise(uint32_t seed, double x, double y, double cell);
double fractal(uint32_t seed, double x, double y, double cell, int octaves);

struct Color {
  float r = 0, g = 0, b = 0;
};
Color mix(const Color& a, const Color& b, double t);  // t = 0 gives a

// A picture to sample: top-down RGB.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  // Bilinear sample at (u, v) in 0 .. 1 across the picture (clamped).
  Color sample(double u, double v) const;
};

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;

  Canvas(int w, int h) : width(w), height(h), rgb(size_t(w) * size_t(h) * 3, 0) {}
  Color get(int x, int y) const {
    const uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
    return {float(p[0]), float(p[1]), float(p[2])};
  }
  void set(int x, int y, const Color& c);
  // Paints c over the pixel with coverage alpha (0 .. 1).
  void blend(int x, int y, const Color& c, double alpha);
  // Multiplies the pixel by f (darkening below 1).
  void scale(int x, int y, double f);
};

// A stroke of width `thick` from a to b, soft-edged, painted with `alpha`.
void drawStroke(Canvas& canvas, double ax, double ay, double bx, double by, double thick,
                const Color& color, double alpha);

}  // namespace trimlet::album
