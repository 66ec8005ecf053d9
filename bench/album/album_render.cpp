// Draws a PagePlan: platen, leaf, prints with their mounts, handwriting,
// glare, the scanner's own marks (lid shadow, vignetting, dust) and noise.
#include <algorithm>
#include <cmath>

#include "album_page_plan.h"

namespace trimlet::album {

namespace {

constexpr double kPi = 3.14159265358979323846;

// local turns a page offset by minus the angle (degrees) into the rectangle's own axes. page
// undoes it, so page(local(p)) returns p.
struct Frame {  // a rectangle's own axes: page point -> (u, v) about its centre
  double cx, cy, c, s;
  explicit Frame(const RotatedRect& r)
      : cx(r.cx), cy(r.cy), c(std::cos(r.angle * kPi / 180)), s(std::sin(r.angle * kPi / 180)) {}
  void local(double x, double y, double* u, double* v) const {
    const double dx = x - cx, dy = y - cy;
    *u = dx * c + dy * s;
    *v = -dx * s + dy * c;
  }
  void page(double u, double v, double* x, double* y) const {
    *x = cx + u * c - v * s;
    *y = cy + u * s + v * c;
  }
};

// Inclusive pixel bounds. Loops over a Box use <=.
struct Box {
  int x0, y0, x1, y1;
};

// Axis-aligned box of the four corners, grown by margin and clipped to the canvas. A rectangle
// entirely off the canvas gives x0 > x1 or y0 > y1, so loops over it do nothing.
Box boundsOf(const RotatedRect& r, double margin, const Canvas& canvas) {
  const auto pts = corners(r);
  double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
  for (const Point& p : pts) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {std::max(0, int(std::floor(x0 - margin))), std::max(0, int(std::floor(y0 - margin))),
          std::min(canvas.width - 1, int(std::ceil(x1 + margin))),
          std::min(canvas.height - 1, int(std::ceil(y1 + margin)))};
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Fills a rotated rectangle with soft edges.
void fillRect(Canvas& canvas, const RotatedRect& r, const Color& color, double alpha) {
  const Frame f(r);
  const Box b = boundsOf(r, 1, canvas);
  for (int y = b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x1; ++x) {
      double u, v;
      f.local(x + 0.5, y + 0.5, &u, &v);
      // Each axis ramps over one pixel centred on the edge. With width 10, u = 4.5 gives 1, u = 5
      // gives 0.5 and u = 5.5 gives 0. The product softens the corners too.
      const double cover =
          clamp01(r.width / 2 - std::fabs(u) + 0.5) * clamp01(r.height / 2 - std::fabs(v) + 0.5);
      if (cover > 0) canvas.blend(x, y, color, cover * alpha);
    }
}

// Writes every pixel with set, not blend, so it must come before anything else is drawn.
void drawPlaten(Canvas& canvas, const PagePlan& plan, uint32_t seed) {
  const double cell = 0.3 * canvas.width;
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x) {
      // The noise cell is 0.3 of the width, so the platen's brightness drifts slowly by a few
      // percent rather than speckling.
      const double k = 1 + 0.04 * (valueNoise(seed, x, y, cell) - 0.5);
      canvas.set(x, y,
                 {float(plan.platen.r * k), float(plan.platen.g * k), float(plan.platen.b * k)});
    }
}

void drawLeaf(Canvas& canvas, const PagePlan& plan, uint32_t seed) {
  const RotatedRect& r = plan.leafRect;
  const Frame f(r);
  const Box b = boundsOf(r, 4 * plan.dpi / 100, canvas);
  const double scale = plan.dpi / 100;
  // Only dark leaves (mean below 80) get the additive grain below. Light leaves get the
  // multiplicative one alone.
  const double dark = (plan.leafColor.r + plan.leafColor.g + plan.leafColor.b) / 3 < 80 ? 1.0 : 0.0;
  for (int y = b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x1; ++x) {
      double u, v;
      f.local(x + 0.5, y + 0.5, &u, &v);
      // Distance inside the nearest edge along the leaf's own axes; it is negative outside.
      const double d = std::min(r.width / 2 - std::fabs(u), r.height / 2 - std::fabs(v));
      // Outside by more than half a pixel, only the platen is darkened. At d = -1.5 * scale the
      // factor is 1 - 0.25 / e, about 0.91.
      if (d < -0.5) {
        // The leaf's thickness casts a thin shadow on the platen.
        const double sh = 0.25 * std::exp(d / (1.5 * scale));
        canvas.scale(x, y, 1 - sh);
        continue;
      }
      const double mottle = fractal(seed, x, y, 60 * scale, 3) - 0.5;
      const double grain = valueNoise(seed + 5, x, y, 1.5 * scale) - 0.5;
      double k = 1 + 0.05 * mottle + 0.03 * grain;
      Color c = plan.leafColor;
      if (plan.leafTexture == 1) {  // kraft: fibres along the leaf
        // u is divided by 30 * scale and v by 1.2 * scale, so the noise stretches 25 times longer
        // along u. That gives streaks parallel to the leaf's width.
        const double fibre = valueNoise(seed + 11, u / (30 * scale), v / (1.2 * scale), 1.0) - 0.5;
        k += 0.07 * fibre;
      } else if (plan.leafTexture == 2) {  // felt-like black: light flecks
        const double fleck = valueNoise(seed + 13, x, y, 2 * scale);
        // Only noise values above 0.86 become flecks, giving sparse light specks whose strength
        // grows with the value.
        if (fleck > 0.86) c = mix(c, {90, 90, 90}, (fleck - 0.86) * 3);
      } else if (plan.leafTexture == 3) {  // linen: a fine woven crosshatch
        const double period = 2.2 * scale;
        k += 0.025 * (std::sin(u * 6.2832 / period) + std::sin(v * 6.2832 / period));
      }
      if (plan.adhesive) {
        // Self-adhesive leaves: ridges of glue in thin yellowish lines.
        const double ridge = std::pow(std::fabs(std::sin(v * 3.14159 / (18 * scale))), 12);
        c = mix(c, {c.r * 0.9f, c.g * 0.88f, c.b * 0.75f}, 0.45 * ridge);
      }
      c = {float(c.r * k + dark * 6 * grain), float(c.g * k + dark * 6 * grain),
           float(c.b * k + dark * 6 * grain)};
      // Spreads: the pages curve down into the binding.
      if (plan.spread) {
        // t counts in units of 2% of the canvas width. On a 1400-wide page, 28 px from the binding
        // gives a shade of 1 - 0.5 / e, about 0.82. The extra 0.3 applies only within about 2.2 px
        // of it.
        const double t = (x + 0.5 - plan.bindingX) / (0.02 * canvas.width);
        const double shade = 1 - 0.5 * std::exp(-t * t) - (std::fabs(t) < 0.08 ? 0.3 : 0.0);
        c = {float(c.r * shade), float(c.g * shade), float(c.b * shade)};
      }
      // d + 0.5 anti-aliases the leaf edge over one pixel, as fillRect does.
      canvas.blend(x, y, c, clamp01(d + 0.5));
    }
}

// The picture's crop matching the print's shape; quarter turn when the
// picture lies the other way.
struct Placed {
  const Picture* pic;
  bool turn;
  // u0, v0 is where the crop starts in the picture, and du, dv its extent; all run from 0 to 1.
  double u0, v0, du, dv;
};

Placed placePicture(const Picture* pic, const PrintPlan& p, Rng& rng) {
  Placed out{pic, false, 0, 0, 1, 1};
  const double printAspect = p.picture.width / p.picture.height;
  double picAspect = double(pic->width) / pic->height;
  // Mostly a crop of the picture's own shape; now and then a print mounted
  // sideways.
  out.turn = (printAspect > 1) != (picAspect > 1) && rng.chance(0.15);
  if (out.turn) picAspect = 1 / picAspect;
  // The crop shortens the axis that is too long and places it at random. A print of aspect 1.5
  // from a picture of 2.0 gives du = 0.75 and u0 in [0, 0.25].
  if (picAspect > printAspect) {
    out.du = printAspect / picAspect;
    out.u0 = rng.uniform(0, 1 - out.du);
  } else {
    out.dv = picAspect / printAspect;
    out.v0 = rng.uniform(0, 1 - out.dv);
  }
  return out;
}

Color picturePixel(const Placed& pl, double s, double t) {
  const double u = pl.u0 + s * pl.du;
  const double v = pl.v0 + t * pl.dv;
  // For a turned picture, the print's axes map onto (v, 1 - u) of the picture, a quarter turn.
  return pl.turn ? pl.pic->sample(v, 1 - u) : pl.pic->sample(u, v);
}

void drawPrint(Canvas& canvas, const PagePlan& plan, const PrintPlan& p, PictureLibrary& library,
               uint32_t seed) {
  Rng rng(seed);
  Picture drawn;
  // A negative photo index, or a photo that cannot be read, falls back to a drawn scene.
  const Picture* pic = p.photo >= 0 ? library.photo(p.photo) : nullptr;
  if (p.absent) {
    // placePicture needs some picture even though the loop below is skipped for an absent print.
    drawn = drawScene(Scene::kSky, 1, 16, 16);  // never shown: only the mounts are drawn
    pic = &drawn;
  } else if (!pic) {
    // The drawn scene keeps the print's aspect with at most 900 pixels on its long side. A 1800 x
    // 1200 print gets 900 x 600; a 600 x 400 print is drawn at full size.
    const double longSide = std::min(900.0, std::max(p.picture.width, p.picture.height));
    const double k = longSide / std::max(p.picture.width, p.picture.height);
    drawn = drawScene(p.scene, p.sceneSeed, int(p.picture.width * k), int(p.picture.height * k));
    pic = &drawn;
  }
  const Placed placed = placePicture(pic, p, rng);
  const double W = p.picture.width, H = p.picture.height;
  // Half extents of the whole paper, picture plus border on each side.
  const double ou = W / 2 + p.border, ov = H / 2 + p.border;
  RotatedRect outer = p.picture;
  outer.width = 2 * ou;
  outer.height = 2 * ov;
  const Frame f(p.picture);
  const double scale = plan.dpi / 100;
  const double shadow = 2.5 * scale;
  // The 4 * shadow margin leaves room for the shadow's exponential tail outside the paper.
  const Box b = boundsOf(outer, shadow * 4, canvas);
  const Color aged{236, 226, 198};
  double mean = 128;
  // A print taken out of its mount leaves only the corners and the tape.
  for (int y = p.absent ? b.y1 + 1 : b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x1; ++x) {
      double u, v;
      f.local(x + 0.5, y + 0.5, &u, &v);
      // a and c are distances inside the paper's edges along u and v. d takes the nearer one.
      const double a = ou - std::fabs(u), c = ov - std::fabs(v);
      double d = std::min(a, c);
      if (p.scallop > 0) {
        // Along the nearer edge, sfrac runs from -1 to 1 within each period. The arc cut is zero
        // mid-period and reaches full scallop depth where periods meet. The 1e6 * period offset
        // keeps fmod's argument positive for negative t.
        const double t = a < c ? v : u;
        const double sfrac =
            std::fmod(t + 1e6 * p.scallopPeriod, p.scallopPeriod) / p.scallopPeriod * 2 - 1;
        d -= p.scallop * (1 - std::sqrt(std::max(0.0, 1 - sfrac * sfrac)));
      }
      const double cover = clamp01(d + 0.5);
      // The shadow is only added where the paper does not fully cover the pixel. It is offset 0.6
      // and 0.9 shadow lengths along the print's own axes, so it turns with the print. At dist =
      // shadow the pixel darkens by 0.18 / e, about 6.6%.
      if (cover < 1) {
        // A soft shadow below and right of the print.
        const double su = u - 0.6 * shadow, sv = v - 0.9 * shadow;
        const double ex = std::max(std::fabs(su) - ou, 0.0), ey = std::max(std::fabs(sv) - ov, 0.0);
        const double dist = std::hypot(ex, ey);
        canvas.scale(x, y, 1 - 0.18 * std::exp(-dist / shadow) * (1 - cover));
      }
      if (cover <= 0) continue;
      // Without a border the whole paper is picture. Otherwise the picture rectangle is
      // anti-aliased inside the border the same way as the paper.
      const double pcover =
          p.border <= 0 ? 1.0
                        : clamp01(W / 2 - std::fabs(u) + 0.5) * clamp01(H / 2 - std::fabs(v) + 0.5);
      Color col = p.borderColor;
      const double grain = (valueNoise(seed, x, y, 1.3 * scale) - 0.5) * 5;
      col = {float(col.r + grain), float(col.g + grain), float(col.b + grain)};
      if (pcover > 0) {
        // s and t run from 0 to 1 across the picture rectangle, not across the paper.
        Color pc = picturePixel(placed, (u + W / 2) / W, (v + H / 2) / H);
        // The tone steps go in order. Contrast pivots on a fixed 128, warmth cuts green by 4% and
        // blue by 15% per unit, then fade pulls toward the aged cream.
        if (p.contrast != 1) {
          pc = {float(mean + (pc.r - mean) * p.contrast), float(mean + (pc.g - mean) * p.contrast),
                float(mean + (pc.b - mean) * p.contrast)};
        }
        if (p.warmth > 0)
          pc = {pc.r, float(pc.g * (1 - 0.04 * p.warmth)), float(pc.b * (1 - 0.15 * p.warmth))};
        if (p.fade > 0) pc = mix(pc, aged, p.fade);
        col = mix(col, pc, pcover);
      }
      canvas.blend(x, y, col, cover);
    }
  // Photo corners: paper pockets over the four corners of the print.
  if (p.corners) {
    // Each pocket is a triangle whose right angle sits over beyond the paper's corner and whose
    // legs are L long. For example, a 600 x 600 borderless print gives L = 78 and over = 15.6.
    const double L = 0.13 * std::min(W, H) + p.border;
    const double over = 0.2 * L;
    for (int y = b.y0; y <= b.y1; ++y)
      for (int x = b.x0; x <= b.x1; ++x) {
        double u, v;
        f.local(x + 0.5, y + 0.5, &u, &v);
        const double a = ou + over - std::fabs(u), c = ov + over - std::fabs(v);
        // Quick rejection outside the triangle, with a one-pixel margin for the soft edges.
        if (a < -1 || c < -1 || a + c > L + 1) continue;
        const double cover = clamp01(a + 0.5) * clamp01(c + 0.5) * clamp01(L - a - c + 0.5);
        canvas.blend(x, y, p.cornerColor, cover * p.cornerAlpha);
      }
  }
  if (p.tape) {
    const double m = std::min(W, H);
    for (int k = 0; k < 2; ++k) {
      // k = 0 puts the strip on the (-ou, -ov) corner and k = 1 on the (+ou, +ov) corner,
      // diagonally opposite.
      const double sx = k ? 1 : -1, sy = k ? 1 : -1;
      RotatedRect t;
      f.page(sx * ou, sy * ov, &t.cx, &t.cy);
      t.width = 0.32 * m;
      t.height = 0.09 * m;
      // Each strip crosses its corner at about 45 degrees to the print, give or take 8.
      t.angle = p.picture.angle + 45 + rng.uniform(-8, 8);
      fillRect(canvas, t, {246, 238, 196}, 0.38);
    }
  }
}

// Handwriting: words of joined loops along a baseline.
void drawCaption(Canvas& canvas, double x, double y, double maxWidth, double xHeight,
                 const Color& ink, Rng& rng) {
  // Joined-up writing: a trochoid (a pen moving right while it circles)
  // makes loops like "e" and "l"; each letter gets its own height and slant.
  const double thick = std::max(1.0, 0.12 * xHeight);
  const double slant = rng.uniform(0.1, 0.35);
  double pos = x;
  // New words start only while 3 x-heights of room remain. A word can still run up to maxWidth.
  while (pos < x + maxWidth - 3 * xHeight) {
    const int letters = 2 + rng.below(7);
    double px = pos, py = y;
    double t = 0;
    for (int i = 0; i < letters && px < x + maxWidth; ++i) {
      const double tall = rng.chance(0.2) ? rng.uniform(1.6, 2.2) : rng.uniform(0.8, 1.05);
      const double advance = xHeight * rng.uniform(0.18, 0.3);
      const double loop = xHeight * rng.uniform(0.15, 0.35);
      // Twelve steps of pi / 6 make one full turn per letter. rise follows 1 - cos t, so each
      // letter climbs and comes back to the baseline.
      for (int k = 0; k < 12; ++k) {
        t += kPi / 6;
        const double rise = xHeight * tall * 0.5 * (1 - std::cos(t));
        // t runs on through the whole word, so the pen moves right from the word's start by
        // advance every half turn. The -loop * sin t term makes the backward swing that closes
        // each loop.
        const double nx = pos + advance * t / kPi * 1.0 - loop * std::sin(t) + slant * rise;
        const double ny = y - rise;
        drawStroke(canvas, px, py, nx, ny, thick, ink, 0.8);
        px = nx;
        py = ny;
      }
    }
    // Words are separated by 0.7 to 1.2 x-heights from where the last stroke ended.
    pos = px + xHeight * rng.uniform(0.7, 1.2);
  }
}

void drawScannerMarks(Canvas& canvas, const PagePlan& plan, Rng& rng, uint32_t seed) {
  const double w = canvas.width, h = canvas.height;
  const double glareAngle = rng.uniform(-0.9, -0.4);
  const double gx = rng.uniform(0.3, 0.7) * w, gy = rng.uniform(0.3, 0.7) * h;
  const double gc = std::cos(glareAngle), gs = std::sin(glareAngle);
  const double sigma = rng.uniform(0.03, 0.07) * w;
  // The shadow decays over 3% of the dimension across the lid's edge. lidSide 0 and 1 measure from
  // the top and bottom, 2 and 3 from the left and right.
  const double lidReach = 0.03 * (plan.lidSide < 2 ? h : w);
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x) {
      Color c = canvas.get(x, y);
      if (plan.glare > 0) {
        // d is the signed distance from the line through (gx, gy) at glareAngle. The band's
        // brightness is a Gaussian of width sigma across it.
        const double d = (x - gx) * gs - (y - gy) * gc;
        // A bright band where the sleeve mirrors the lamp, over a faint haze.
        const double a = plan.glare * std::exp(-d * d / (2 * sigma * sigma)) +
                         0.12 * plan.glare * valueNoise(seed, x, y, 0.1 * w);
        c = mix(c, {255, 255, 255}, a);
      }
      double k = 1;
      if (plan.lidShadow > 0) {
        const double dist = plan.lidSide == 0   ? y
                            : plan.lidSide == 1 ? h - y
                            : plan.lidSide == 2 ? x
                                                : w - x;
        // At the edge the pixel darkens by the full lidShadow, and at lidReach by lidShadow / e.
        k *= 1 - plan.lidShadow * std::exp(-dist / lidReach);
      }
      const double rx = (x - w / 2) / (w / 2), ry = (y - h / 2) / (h / 2);
      // rx and ry run from -1 to 1, so the darkening is plan.vignette at the corners and half of
      // it at the edge midpoints. Because this follows the glare mix, the glare is dimmed too.
      k *= 1 - plan.vignette * (rx * rx + ry * ry) / 2;
      canvas.set(x, y, {float(c.r * k), float(c.g * k), float(c.b * k)});
    }
  const double scale = plan.dpi / 100;
  for (int i = 0; i < plan.dust; ++i) {
    const double x = rng.uniform(0, w), y = rng.uniform(0, h);
    const double r = rng.uniform(0.3, 1.6) * scale;
    const Color under =
        canvas.get(std::min(int(x), canvas.width - 1), std::min(int(y), canvas.height - 1));
    // Named "bright" because it chooses light specks over dark ground (mean below 110) and dark
    // specks elsewhere.
    const bool bright = (under.r + under.g + under.b) / 3 < 110;
    const float tone = float(bright ? rng.uniform(190, 240) : rng.uniform(30, 100));
    drawStroke(canvas, x, y, x + rng.uniform(-r, r), y + rng.uniform(-r, r), r, {tone, tone, tone},
               0.9);
  }
  // Each hair is 20 segments of 3 * scale pixels, turning up to 0.4 rad per step.
  for (int i = 0; i < plan.hairs; ++i) {
    double x = rng.uniform(0, w), y = rng.uniform(0, h), a = rng.uniform(0, 2 * kPi);
    const float tone = float(rng.uniform(40, 90));
    for (int k = 0; k < 20; ++k) {
      const double nx = x + std::cos(a) * 3 * scale, ny = y + std::sin(a) * 3 * scale;
      drawStroke(canvas, x, y, nx, ny, 0.8 * scale, {tone, tone, tone}, 0.7);
      x = nx, y = ny, a += rng.uniform(-0.4, 0.4);
    }
  }
}

// The scanner's optics: a small binomial blur (taps 1 2 1, or 1 4 6 4 1 at
// high resolution) across and then down. Symmetric, so an edge's half-way
// point, where the truth puts it, stays where it was.
void blurOptics(Canvas& canvas, bool wide) {
  // The taps sum to 1, so flat areas keep their value. Edge pixels repeat through the clamp.
  const int radius = wide ? 2 : 1;
  const float taps3[3] = {0.25f, 0.5f, 0.25f};
  const float taps5[5] = {1 / 16.f, 4 / 16.f, 6 / 16.f, 4 / 16.f, 1 / 16.f};
  const float* taps = wide ? taps5 : taps3;
  const int w = canvas.width, h = canvas.height;
  // One buffer is long enough for a row or a column and is reused by both passes.
  std::vector<float> line(size_t(std::max(w, h)) * 3);
  for (int y = 0; y < h; ++y) {
    uint8_t* row = &canvas.rgb[size_t(y) * size_t(w) * 3];
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) {
        float sum = 0;
        for (int k = -radius; k <= radius; ++k)
          sum += taps[k + radius] * row[size_t(std::clamp(x + k, 0, w - 1)) * 3 + size_t(c)];
        line[size_t(x) * 3 + size_t(c)] = sum;
      }
    // The whole row is filtered before it is written back, so no output feeds into its neighbours'
    // sums.
    for (size_t i = 0; i < size_t(w) * 3; ++i) row[i] = uint8_t(std::lround(line[i]));
  }
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y)
      for (int c = 0; c < 3; ++c) {
        float sum = 0;
        for (int k = -radius; k <= radius; ++k)
          sum += taps[k + radius] *
                 canvas.rgb[(size_t(std::clamp(y + k, 0, h - 1)) * size_t(w) + size_t(x)) * 3 +
                            size_t(c)];
        line[size_t(y) * 3 + size_t(c)] = sum;
      }
    for (int y = 0; y < h; ++y)
      for (int c = 0; c < 3; ++c)
        canvas.rgb[(size_t(y) * size_t(w) + size_t(x)) * 3 + size_t(c)] =
            uint8_t(std::lround(line[size_t(y) * 3 + size_t(c)]));
  }
}

void addNoise(Canvas& canvas, double sigma, Rng& rng) {
  // Each pixel gets one shared Gaussian for brightness plus per-channel noise at 0.4 sigma.
  for (size_t i = 0; i + 2 < canvas.rgb.size(); i += 3) {
    const double luma = rng.gaussian() * sigma;
    for (size_t c = 0; c < 3; ++c) {
      const double v = canvas.rgb[i + c] + luma + rng.gaussian() * sigma * 0.4;
      canvas.rgb[i + c] = uint8_t(std::clamp(std::lround(v), 0L, 255L));
    }
  }
}

}  // namespace

// Stages run in a fixed order: platen, leaf, prints with captions, loose captions, scanner marks,
// blur, noise. Each stage's seed comes from rng in turn, so an extra draw in an earlier stage
// changes everything after it.
Canvas renderPage(const PagePlan& plan, PictureLibrary& pictures, uint64_t seed) {
  Canvas canvas(plan.width, plan.height);
  Rng rng(seed);
  drawPlaten(canvas, plan, uint32_t(rng.next()));
  if (plan.leaf) drawLeaf(canvas, plan, uint32_t(rng.next()));
  // Mean brightness of the background the captions sit on. Below 90 the ink is light; otherwise it
  // is dark blue or black at even odds.
  const double dark = plan.leaf ? (plan.leafColor.r + plan.leafColor.g + plan.leafColor.b) / 3
                                : (plan.platen.r + plan.platen.g + plan.platen.b) / 3;
  const Color ink =
      dark < 90 ? Color{225, 225, 215} : (rng.chance(0.5) ? Color{25, 30, 80} : Color{30, 28, 25});
  for (const PrintPlan& p : plan.prints) {
    drawPrint(canvas, plan, p, pictures, uint32_t(rng.next()));
    if (p.caption) {
      const auto pts = corners(p.picture);
      double bottom = 0, left = 1e18, right = -1e18;
      for (const Point& q : pts)
        bottom = std::max(bottom, q.y), left = std::min(left, q.x), right = std::max(right, q.x);
      // For a 600 x 400 picture the x-height is 0.045 * 400 + 3 = 21.
      const double xh = 0.045 * std::min(p.picture.width, p.picture.height) + 3;
      // The caption starts 10% in from the picture's leftmost corner and sits 2.2 x-heights below
      // its lowest corner plus the border. It spans 70% of the horizontal extent.
      drawCaption(canvas, left + 0.1 * (right - left), bottom + p.border + 2.2 * xh,
                  0.7 * (right - left), xh, ink, rng);
    }
  }
  for (int i = 0; i < plan.looseCaptions; ++i) {
    // Sized by the page: a 1000-high page gives 15.
    const double xh = 0.012 * plan.height + 3;
    drawCaption(canvas, rng.uniform(0.1, 0.4) * plan.width, rng.uniform(0.15, 0.85) * plan.height,
                rng.uniform(0.2, 0.45) * plan.width, xh, ink, rng);
  }
  drawScannerMarks(canvas, plan, rng, uint32_t(rng.next()));
  // The five-tap blur is used at 200 dpi and above.
  blurOptics(canvas, plan.dpi >= 200);
  addNoise(canvas, plan.noise, rng);
  return canvas;
}

}  // namespace trimlet::album
