// Generated album pages (see album_page.h).
#include "tests/support/album_page.h"

#include <algorithm>
#include <cmath>

namespace trimlet::test {

namespace {

constexpr double kPi = 3.14159265358979323846;

// An xorshift generator: the same seed gives the same sequence, which keeps a recipe's page
// repeatable.
struct Hash {
  uint32_t state;
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  // Returns a value in [-amount, amount]; for example, amount 3 takes next() % 7 - 3. With 0 it
  // returns 0 without advancing the state.
  int spread(int amount) { return amount ? int(next() % uint32_t(2 * amount + 1)) - amount : 0; }
};

// Frame coordinates of (x, y) in the rectangle: u along its width from the
// left side, v along its height from the top; false outside.
bool inside(const ScreenRect& r, double x, double y, double* u, double* v) {
  // The offset from the centre is rotated by the angle into the rectangle's own axes. u and v are
  // then shifted by half the sides so that (0, 0) is the corner. The strict < puts a pixel centre
  // lying exactly on an edge outside.
  const double a = r.degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
  const double dx = x - r.cx, dy = y - r.cy;
  const double pu = dx * c + dy * s, pv = -dx * s + dy * c;
  *u = pu + r.width / 2;
  *v = pv + r.height / 2;
  return std::fabs(pu) < r.width / 2 && std::fabs(pv) < r.height / 2;
}

void pictureColour(const AlbumPrint& p, double u, double v, int out[3]) {
  // fu and fv run from 0 to 1 across the picture. The first layer that matches wins: sky over the
  // top 45 %, then road over the bottom roadShare, then haze.
  const double fu = u / p.picture.width, fv = v / p.picture.height;
  if (p.sky && fv < 0.45) {
    out[0] = 226, out[1] = 234, out[2] = 246;
    return;
  }
  if (p.road && fv > 1 - p.roadShare) {
    out[0] = p.roadColour.red, out[1] = p.roadColour.green, out[2] = p.roadColour.blue;
    return;
  }
  if (p.haze) {
    // The horizon waves ±0.14 about the middle. t reaches 1 at 0.1 above the horizon, so the sky
    // blends from (110, 150, 205) at the top to the haze colour and stays there down to the hills.
    const double horizon = 0.5 + 0.14 * std::sin(fu * 3 * kPi);
    if (fv < horizon) {
      const double t = std::clamp(fv / (horizon - 0.1), 0.0, 1.0);
      out[0] = int(110 + t * (p.hazeColour.red - 110));
      out[1] = int(150 + t * (p.hazeColour.green - 150));
      out[2] = int(205 + t * (p.hazeColour.blue - 205));
      return;
    }
    out[0] = int(60 + 30 * fu), out[1] = int(110 - 30 * fv), out[2] = 50;  // green hills
    return;
  }
  // Two waves and a four-cell checker are shifted by `pattern`, so prints differ. Faded keeps a
  // sixth of each channel on a pale base.
  const uint32_t k = p.pattern;
  const double a = 0.5 + 0.5 * std::sin(fu * (7 + k % 5) + fv * 3.1 + k);
  const double b = 0.5 + 0.5 * std::cos(fv * (9 + k % 3) - fu * 2.3 + 2 * k);
  const int cell = (int(fu * 6) + int(fv * 5) * 3 + int(k)) % 4;
  int r = int(40 + 150 * a + 25 * cell), g = int(50 + 120 * b + 10 * cell),
      bl = int(60 + 90 * a * b + 30 * (3 - cell));
  if (p.faded) {
    r = 185 + r / 6, g = 180 + g / 6, bl = 170 + bl / 6;
  }
  out[0] = std::clamp(r, 0, 255), out[1] = std::clamp(g, 0, 255), out[2] = std::clamp(bl, 0, 255);
}

// Whether frame position (u, v) of a print's outer rectangle falls in a notch
// between the teeth of its scalloped edge.
bool notched(const AlbumPrint& p, const ScreenRect& outer, double u, double v) {
  // The nearest side decides the notch. Left and right measure the teeth along v, and top and
  // bottom along u. For border 10 and scallop 20: at along = 10, tooth is 0, so pixels within 5 of
  // that edge are cut; at along = 0 or 20 nothing is cut.
  if (p.scallop <= 0) return false;
  const double depth = p.border / 2.0;
  const double toSide[4] = {u, outer.width - u, v, outer.height - v};
  const int side = int(std::min_element(toSide, toSide + 4) - toSide);
  const double along = side < 2 ? v : u;
  const double tooth = 0.5 + 0.5 * std::cos(2 * kPi * along / p.scallop);
  return toSide[side] < depth * (1 - tooth);
}

}  // namespace

ScreenRect printRect(const AlbumPrint& p) {
  // Same centre and angle, with each side grown by twice the border.
  ScreenRect r = p.picture;
  r.width += 2 * p.border;
  r.height += 2 * p.border;
  return r;
}

// If the buffer cannot be made, an empty one is returned. Buffer rows are taken bottom-up via
// row(height - 1 - y), so y counts down from the displayed top.
ImageBuffer makeAlbumPage(const AlbumRecipe& recipe) {
  auto made = ImageBuffer::create(recipe.width, recipe.height, 3);
  if (!made) return ImageBuffer();
  ImageBuffer page = made.take();
  Hash hash{recipe.seed * 2654435761u + 1};
  for (int y = 0; y < recipe.height; ++y) {
    uint8_t* row = page.row(recipe.height - 1 - y);
    for (int x = 0; x < recipe.width; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      int c[3] = {recipe.platen.red, recipe.platen.green, recipe.platen.blue};
      // Layers are drawn in order, each over the last: platen, dark band, bed shadow (×4/5), edge
      // shade, leaf, prints in vector order, then tapes. Noise is added last.
      if (y < recipe.darkBand) c[0] = c[1] = c[2] = 20;
      if (x < recipe.bedShadow ||
          (y >= recipe.height - recipe.bedShadow && x < recipe.width * 3 / 5))
        for (int& k : c) k = k * 4 / 5;
      // The lid's shadow deepening towards the bottom edge, to 0.6 at it.
      if (const int into = y - (recipe.height - recipe.edgeShade); into >= 0) {
        // t is about 1 in the last row, so the factor 1 - 0.4·t² falls to 0.6 there.
        const double t = (into + 0.5) / recipe.edgeShade;
        for (int& k : c) k = int(std::lround(k * (1 - 0.4 * t * t)));
      }
      double u, v;
      if (recipe.leaf && inside(recipe.leafRect, px, py, &u, &v)) {
        // spread runs once per leaf pixel in scan order, so the leaf's grain, like the noise,
        // repeats for the same recipe.
        const int grain = hash.spread(recipe.leafGrain);
        c[0] = recipe.leafColour.red + grain;
        c[1] = recipe.leafColour.green + grain;
        c[2] = recipe.leafColour.blue + grain;
        if (std::fabs(u - recipe.leafRect.width / 2) < recipe.binding / 2.0)
          for (int& k : c) k /= 3;
        // Light falling off over the top eighth of the scan.
        const double fall = recipe.leafFalloff * (1 - py / (recipe.height / 8.0));
        if (fall > 0)
          for (int& k : c) k -= int(std::lround(fall * k / 100));
      }
      for (const AlbumPrint& p : recipe.prints) {
        if (inside(p.picture, px, py, &u, &v)) {
          pictureColour(p, u, v, c);
        } else if (p.border > 0 && inside(printRect(p), px, py, &u, &v) &&
                   !notched(p, printRect(p), u, v)) {
          c[0] = p.borderColour.red, c[1] = p.borderColour.green, c[2] = p.borderColour.blue;
        }
      }
      for (const ScreenRect& t : recipe.tapes)
        if (inside(t, px, py, &u, &v))
          c[0] = recipe.tapeColour.red, c[1] = recipe.tapeColour.green,
          c[2] = recipe.tapeColour.blue;
      // Three bytes per pixel.
      uint8_t* out = row + size_t(x) * 3;
      for (int k = 0; k < 3; ++k)
        out[k] = uint8_t(std::clamp(c[k] + hash.spread(recipe.noise), 0, 255));
    }
  }
  return page;
}

}  // namespace trimlet::test
