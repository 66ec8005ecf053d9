// Fitting a print and its picture (album_edges.h) on small working grids
// drawn cell by cell: a white-bordered print on a burgundy leaf, with what
// makes the lines just inside a print's outline uneven on real scans.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/album/album_edges.h"

namespace trimlet {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kWidth = 240, kHeight = 180;
constexpr int kBorder = 10;  // cells of white paper around the picture

struct EdgeCase {
  const char* name;
  double degrees = 0;
  int blendedRim = 0;     // lines inside the outline where every other cell blends with the leaf
  int shadowBand = 0;     // the print's faint shadow, this far down and right: not background
  bool paleLeft = false;  // the picture's left part is pale and was taken for background
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

const ScreenRect kOuter{120, 90, 180, 120, 0};

ScreenRect outerOf(const EdgeCase& c) {
  ScreenRect r = kOuter;
  r.degrees = c.degrees;
  return r;
}

ScreenRect pictureOf(const EdgeCase& c) {
  ScreenRect r = outerOf(c);
  r.width -= 2 * kBorder;
  r.height -= 2 * kBorder;
  return r;
}

// The grid: leaf everywhere, the print over it (cell centres decide).
AlbumGrid drawGrid(const EdgeCase& c, size_t* printCells) {
  AlbumGrid g;
  g.width = kWidth, g.height = kHeight;
  g.rgb.assign(size_t(kWidth) * kHeight * 3, 0);
  g.background.assign(size_t(kWidth) * kHeight, 1);
  g.platen.assign(size_t(kWidth) * kHeight, 0);
  g.hasLeaf = true;
  AlbumBackground leaf;
  leaf.kind = AlbumBackground::Kind::kLeaf;
  leaf.colour = Rgb{110, 30, 40};
  g.found = {AlbumBackground(), leaf};
  const ScreenRect o = outerOf(c);
  const double a = o.degrees * kPi / 180, cs = std::cos(a), sn = std::sin(a);
  *printCells = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const double dx = x + 0.5 - o.cx, dy = y + 0.5 - o.cy;
      const double u = dx * cs + dy * sn, v = -dx * sn + dy * cs;
      const double toU = o.width / 2 - std::fabs(u), toV = o.height / 2 - std::fabs(v);
      const size_t i = size_t(y) * kWidth + size_t(x);
      int rgb[3] = {110, 30, 40};
      bool fg = false;
      if (toU > 0 && toV > 0) {
        fg = true;
        const double inside = std::min(toU, toV);
        if (inside < kBorder) {
          rgb[0] = 250, rgb[1] = 250, rgb[2] = 246;
          const double along = toU < toV ? v : u;
          if (inside < c.blendedRim && int(std::floor(along)) % 2 == 0)
            rgb[0] = 180, rgb[1] = 140, rgb[2] = 143;
        } else {
          rgb[0] = 40 + (x * 7) % 40, rgb[1] = 90 + (y * 5) % 30, rgb[2] = 170;
          if (c.paleLeft && u < -o.width / 2 + kBorder + 25) {
            rgb[0] = 205, rgb[1] = 205, rgb[2] = 200;
            fg = false;
          }
        }
      } else if (std::fabs(u - c.shadowBand) < o.width / 2 &&
                 std::fabs(v - c.shadowBand) < o.height / 2) {
        rgb[0] = 105, rgb[1] = 29, rgb[2] = 38;  // the leaf barely darker: no shadow to trim
        fg = true;
      }
      for (int k = 0; k < 3; ++k) g.rgb[i * 3 + size_t(k)] = uint8_t(rgb[k]);
      g.background[i] = fg ? 0 : 1;
      if (fg) ++*printCells;
    }
  return g;
}

std::string describe(const ScreenRect& r) {
  std::ostringstream o;
  o << "(" << r.cx << ", " << r.cy << ") " << r.width << " x " << r.height << " at " << r.degrees;
  return o.str();
}

class AlbumEdgesCase : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(AlbumEdgesCase, FitsThePictureInsideItsBorder) {
  const EdgeCase& c = GetParam();
  size_t cells = 0;
  const AlbumGrid g = drawGrid(c, &cells);
  ScreenRect frame = outerOf(c);  // the candidate's rectangle, with what lies just past it
  frame.width += 2 + c.shadowBand, frame.height += 2 + c.shadowBand;
  const double a = frame.degrees * kPi / 180;
  frame.cx += c.shadowBand / 2.0 * (std::cos(a) - std::sin(a));
  frame.cy += c.shadowBand / 2.0 * (std::sin(a) + std::cos(a));
  const FittedPrint fit = fitPrint(g, frame, cells);
  const ScreenRect want = pictureOf(c);
  const std::string seen = "found " + describe(fit.picture) + ", want " + describe(want);
  ASSERT_TRUE(fit.bordered) << seen;
  EXPECT_NEAR(fit.picture.width, want.width, 0.7) << seen;
  EXPECT_NEAR(fit.picture.height, want.height, 0.7) << seen;
  EXPECT_NEAR(fit.picture.cx, want.cx, 0.5) << seen;
  EXPECT_NEAR(fit.picture.cy, want.cy, 0.5) << seen;
  EXPECT_NEAR(fit.picture.degrees, want.degrees, 0.15) << seen;
}

INSTANTIATE_TEST_SUITE_P(Grids, AlbumEdgesCase,
                         ::testing::Values(EdgeCase{"clean_border"},
                                           EdgeCase{"clean_border_tilted", 1.5},
                                           // A scalloped edge: its bites blend with the leaf
                                           // half-way into the border.
                                           EdgeCase{"scalloped_rim", 0, 4},
                                           EdgeCase{"scalloped_rim_tilted", -2.0, 4},
                                           // A drop shadow too faint to pass for the leaf in
                                           // shadow, taken into the outline.
                                           EdgeCase{"faint_shadow_taken_in", 0, 0, 3},
                                           // A pale picture area that the background step took for
                                           // the bed is no border.
                                           EdgeCase{"pale_picture_edge", 0, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trimlet
