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

struct EdgeCase {
  const char* name;
  double degrees = 0;
  // Lines inside the outline where every other pair of cells blends with
  // the leaf (a scalloped edge).
  int blendedRim = 0;
  // The print's faint shadow, this far down and right: not background.
  int shadowBand = 0;
  // Cells of the picture's left part that are pale and were taken for
  // background.
  double paleLeft = 0;
  double border = 10;  // cells of white paper around the picture
  // The picture's lower third a neutral grey, as the white bed in shadow.
  bool greyBottom = false;
  // The candidate's rectangle turned off the print (tape past a corner).
  double frameTurn = 0;
  // Sides whose border was taken for background (white paper on a pale
  // leaf): 1 left, 2 right, 4 top, 8 bottom.
  int bordersLost = 0;
  // Rows of handwriting under the print, touching it: thin strokes in the
  // first and last two, letters dense in between.
  int captionRows = 0;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

// Off the cells' corners, so that the outline's cells blend.
const ScreenRect kOuter{120.3, 90.4, 180, 120, 0};

ScreenRect outerOf(const EdgeCase& c) {
  ScreenRect r = kOuter;
  r.degrees = c.degrees;
  return r;
}

ScreenRect pictureOf(const EdgeCase& c) {
  ScreenRect r = outerOf(c);
  r.width -= 2 * c.border;
  r.height -= 2 * c.border;
  return r;
}

// The colour at page point (x, y), and whether it is foreground: leaf
// everywhere, the print over it.
bool sample(const EdgeCase& c, double x, double y, double rgb[3]) {
  const ScreenRect o = outerOf(c);
  const double a = o.degrees * kPi / 180, cs = std::cos(a), sn = std::sin(a);
  const double dx = x - o.cx, dy = y - o.cy;
  const double u = dx * cs + dy * sn, v = -dx * sn + dy * cs;
  const double toU = o.width / 2 - std::fabs(u), toV = o.height / 2 - std::fabs(v);
  auto set = [&](double r, double g, double b) { rgb[0] = r, rgb[1] = g, rgb[2] = b; };
  if (toU > 0 && toV > 0) {
    const double inside = std::min(toU, toV);
    if (inside < c.border) {
      const double along = toU < toV ? v : u;
      if (inside < c.blendedRim && int(std::floor(along / 2)) % 2 == 0)
        set(180, 140, 143);
      else
        set(250, 250, 246);
      const int nearest = toU <= toV ? (u < 0 ? 1 : 2) : (v < 0 ? 4 : 8);
      return !(c.bordersLost & nearest);
    }
    if (u < -o.width / 2 + c.border + c.paleLeft) {
      set(205, 205, 200);
      return false;
    }
    if (c.greyBottom && v > o.height / 6)
      set(128, 128, 126);
    else
      set(40 + std::fmod(x * 7, 40), 90 + std::fmod(y * 5, 30), 170);
    return true;
  }
  const double row = v - o.height / 2;
  if (row >= 0 && row < c.captionRows && std::fabs(u) < o.width * 0.45) {
    const double p = std::fmod(u + 1000, 8);
    const bool dense = row >= 2 && row < c.captionRows - 2;
    if (p < (dense ? 6 : 1.5)) {
      set(40, 40, 120);  // ink
      return true;
    }
  }
  if (std::fabs(u - c.shadowBand) < o.width / 2 && std::fabs(v - c.shadowBand) < o.height / 2) {
    set(105, 29, 38);  // the leaf barely darker: no shadow to trim
    return true;
  }
  set(110, 30, 40);
  return false;
}

// The working grid: each cell the mean of 4 x 4 samples, foreground when
// most of them are.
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
  AlbumBackground platen;  // a white bed around the leaf, off the grid
  platen.colour = Rgb{246, 246, 244};
  g.found = {platen, leaf};
  *printCells = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      double sum[3] = {0, 0, 0};
      int fg = 0;
      for (int k = 0; k < 16; ++k) {
        double rgb[3];
        fg += sample(c, x + (k % 4 + 0.5) / 4, y + (k / 4 + 0.5) / 4, rgb);
        for (int j = 0; j < 3; ++j) sum[j] += rgb[j] / 16;
      }
      const size_t i = size_t(y) * kWidth + size_t(x);
      for (int j = 0; j < 3; ++j) g.rgb[i * 3 + size_t(j)] = uint8_t(std::lround(sum[j]));
      g.background[i] = fg > 8 ? 0 : 1;
      if (fg > 8) ++*printCells;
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
  frame.height += c.captionRows;  // the caption joined to the print below it
  frame.cx -= c.captionRows / 2.0 * std::sin(a);
  frame.cy += c.captionRows / 2.0 * std::cos(a);
  if (c.frameTurn != 0) {  // still around the whole print
    const double t = c.frameTurn * kPi / 180, w = frame.width, h = frame.height;
    frame.width = w * std::cos(t) + h * std::fabs(std::sin(t));
    frame.height = w * std::fabs(std::sin(t)) + h * std::cos(t);
    frame.degrees += c.frameTurn;
  }
  const FittedPrint fit = fitPrint(g, frame, cells);
  const ScreenRect want = pictureOf(c);
  const std::string seen = "found " + describe(fit.picture) + ", want " + describe(want);
  ASSERT_EQ(fit.bordered, c.border > 0) << seen;
  EXPECT_NEAR(fit.picture.width, want.width, 0.7) << seen;
  EXPECT_NEAR(fit.picture.height, want.height, 0.7) << seen;
  EXPECT_NEAR(fit.picture.cx, want.cx, 0.5) << seen;
  EXPECT_NEAR(fit.picture.cy, want.cy, 0.5) << seen;
  EXPECT_NEAR(fit.picture.degrees, want.degrees, 0.15) << seen;
}

INSTANTIATE_TEST_SUITE_P(
    Grids, AlbumEdgesCase,
    ::testing::Values(EdgeCase{"clean_border"}, EdgeCase{"clean_border_tilted", 1.5},
                      // A scalloped edge: its bites blend with the leaf
                      // half-way into the border.
                      EdgeCase{"scalloped_rim", 0, 4}, EdgeCase{"scalloped_rim_tilted", -2.0, 4},
                      // A drop shadow too faint to pass for the leaf in
                      // shadow, taken into the outline.
                      EdgeCase{"faint_shadow_taken_in", 0, 0, 3},
                      // A pale picture area that the background step took for
                      // the bed is no border.
                      EdgeCase{"pale_picture_edge", 0, 0, 0, 25},
                      // A narrow border: the lines two and three cells in
                      // reach the picture.
                      EdgeCase{"narrow_border", 0, 0, 0, 0, 4.2},
                      EdgeCase{"narrow_border_tilted", 1.2, 0, 0, 0, 4.2},
                      // A grey like the white bed's in shadow, on a print
                      // lying on a leaf: no shadow of the bed's.
                      EdgeCase{"grey_picture_on_leaf", 0.8, 0, 0, 0, 0, true},
                      // Tape past two corners turned the print's rectangle.
                      EdgeCase{"frame_turned_by_tape", -1.0, 0, 0, 0, 10, false, -7.5},
                      EdgeCase{"bare_print_frame_turned", 0.5, 0, 0, 0, 0, false, 6.0},
                      // A bare print whose picture is pale along a third of
                      // its width: no fringe to trim.
                      EdgeCase{"bare_print_pale_third", -1.5, 0, 0, 60, 0},
                      // Three sides show the border; the fourth lost it to
                      // the background and shows the picture.
                      EdgeCase{"border_lost_on_one_side", 0.7, 0, 0, 0, 10, false, 0, 4},
                      EdgeCase{"border_lost_on_two_sides", -0.4, 0, 0, 0, 10, false, 0, 5},
                      EdgeCase{"border_lost_on_three_sides", 1.3, 0, 0, 0, 10, false, 0, 13},
                      // The lower border taken for background, kept in the
                      // outline by the print's faint shadow below it.
                      EdgeCase{"border_lost_inside_outline", 1.0, 0, 2, 0, 10, false, 0, 8},
                      // Handwriting touching the print's lower side stays
                      // outside it, its letters' dense middle too.
                      EdgeCase{"caption_under_bare_print", 0, 0, 0, 0, 0, false, 0, 0, 8},
                      EdgeCase{"caption_under_tilted_print", -1.2, 0, 0, 0, 0, false, 0, 0, 10},
                      EdgeCase{"caption_under_bordered_print", 0.6, 0, 0, 0, 10, false, 0, 0, 8}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trimlet
