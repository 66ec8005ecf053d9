// A sleeve's glare over generated album pages: a bright band whose core is
// as white as the bed, laid over the leaf and the prints alike, and pale
// prints on the veil's line from the leaf's colour towards white. Each page
// is a known answer: every print found, none of them merged, cut or lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/album/album_finder.h"
#include "tests/support/album_page.h"

namespace trimlet {
namespace {

using test::AlbumPrint;
using test::AlbumRecipe;

AlbumPrint print(double cx, double cy, double w, double h, uint32_t pattern) {
  AlbumPrint p;
  p.picture = ScreenRect{cx, cy, w, h, 0.0};
  p.pattern = pattern;
  return p;
}

// Where (x, y) in screen pixels lies inside `r` (upright rectangles only).
bool inside(const ScreenRect& r, double x, double y) {
  return std::fabs(x - r.cx) < r.width / 2 && std::fabs(y - r.cy) < r.height / 2;
}

struct GlareCase {
  const char* name;
  AlbumRecipe recipe;
  // The band runs from the scan's lower left towards its upper right, its
  // middle `along` pixels along x + 1.4 y (screen) = `along`; its core, up
  // to `core` of the way to white, is as white as the bed.
  double along = 700;
  double halfWidth = 40;
  double core = 1.1;
  // A pale wall over the first print's upper two thirds, on the leaf's
  // line to white, with soft spots of the leaf's own colour in it (one
  // just inside its top edge).
  bool paleWall = false;
};

std::ostream& operator<<(std::ostream& o, const GlareCase& c) { return o << c.name; }

ImageBuffer makePage(const GlareCase& c) {
  const AlbumRecipe& r = c.recipe;
  ImageBuffer page = test::makeAlbumPage(r);
  const int h = page.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < page.width(); ++x) {
      uint8_t* px = page.at(x, y);
      const double sx = x + 0.5, sy = h - y - 0.5;  // the buffer's rows run bottom-up
      if (c.paleWall) {
        const ScreenRect& p = r.prints[0].picture;
        const double top = p.cy - p.height / 2;
        if (inside(p, sx, sy) && sy < top + p.height * 2 / 3) {
          // Between the leaf's colour and white, 0.43 of the way.
          const Rgb& l = r.leafColour;
          const int lift[3] = {255 - l.red, 255 - l.green, 255 - l.blue};
          const int leaf[3] = {l.red, l.green, l.blue};
          const double spots[4][2] = {{p.cx - 30, top + 12},
                                      {p.cx + 40, top + 30},
                                      {p.cx - 50, top + 60},
                                      {p.cx + 10, top + 80}};
          // Each spot fades into the wall softly, as a texture's blotch does.
          double f = 1;
          for (const auto& sp : spots)
            f = std::min(f, std::max(0.0, std::hypot(sx - sp[0], sy - sp[1]) - 4) / 12);
          for (int k = 0; k < 3; ++k) px[k] = uint8_t(leaf[k] + std::lround(0.43 * f * lift[k]));
        }
      }
      const double d = (sx + 1.4 * sy - c.along) / std::sqrt(1 + 1.4 * 1.4) / c.halfWidth;
      if (std::fabs(d) >= 3) continue;
      const double a = std::min(1.0, c.core * std::exp(-d * d));
      for (int k = 0; k < 3; ++k) px[k] = uint8_t(std::lround(px[k] + a * (255 - px[k])));
    }
  return page;
}

// A kraft leaf past the scan's left and top edges on a white bed: the
// glare's core, as white as the bed, runs from corner to corner and leaves
// only the leaf's upper left part reaching the scan's edge. The leaf is the
// leaf on both sides of it, not the bed around a photo of it.
GlareCase leafCutInTwo() {
  GlareCase c;
  c.name = "leafCutInTwoByTheCore";
  AlbumRecipe& r = c.recipe;
  r.platen = Rgb{236, 236, 233};
  r.leaf = true;
  r.leafRect = ScreenRect{300, 200, 700, 500, 0.0};
  r.leafColour = Rgb{166, 130, 93};
  r.leafGrain = 5;
  r.prints = {print(150, 130, 170, 120, 1), print(480, 340, 160, 120, 2),
              print(590, 130, 130, 100, 3)};
  return c;
}

// A grey-green leaf with a pale wall print and a band of glare away from
// it: the spots of the leaf's colour in the wall are no way in for the
// veil, and the wall stays its print's.
GlareCase paleWallAwayFromTheBand() {
  GlareCase c;
  c.name = "paleWallKeepsItsSpots";
  AlbumRecipe& r = c.recipe;
  r.platen = Rgb{236, 236, 233};
  r.leaf = true;
  r.leafRect = ScreenRect{350, 250, 660, 460, 0.0};
  r.leafColour = Rgb{124, 136, 120};
  r.leafGrain = 6;
  r.prints = {print(170, 230, 190, 150, 5), print(560, 300, 150, 120, 2)};
  c.along = 900;
  c.halfWidth = 60;
  c.core = 0.8;
  c.paleWall = true;
  return c;
}

// A black bed and one large print whose lower half is a dark grey road,
// on the bed's line to white as a veil would be: a veil with sharp edges
// all round, meeting no glare, is the picture's, and the photo stays whole.
GlareCase greyRoadOnABlackBed() {
  GlareCase c;
  c.name = "greyRoadOnABlackBedStaysInThePicture";
  AlbumRecipe& r = c.recipe;
  r.platen = Rgb{15, 15, 17};
  AlbumPrint p = print(330, 240, 520, 360, 4);
  p.road = true;
  p.roadColour = Rgb{72, 72, 75};
  p.roadShare = 0.45;
  r.prints = {p};
  c.core = 0;  // no band: the road alone is on the line
  return c;
}

// A kraft leaf whose broad band of glare, 0.85 of the way to white at its
// core, crosses the upper half of a print of a blue sky over hills: the
// core, as white as the bed, went to the bed and the print was cut at the
// band's edge. The sky's washed part is no leaf (its tint runs the other
// way from the leaf's), and the print comes out whole.
GlareCase printWashedByTheCore() {
  GlareCase c;
  c.name = "printWashedByTheCoreStaysWhole";
  AlbumRecipe& r = c.recipe;
  r.platen = Rgb{236, 236, 233};
  r.leaf = true;
  r.leafRect = ScreenRect{350, 250, 660, 460, 0.0};
  r.leafColour = Rgb{166, 130, 93};
  r.leafGrain = 5;
  AlbumPrint sky = print(330, 260, 200, 150, 6);
  sky.haze = true;
  r.prints = {sky, print(130, 110, 130, 100, 2), print(570, 390, 120, 90, 1)};
  c.along = 560;
  c.halfWidth = 100;
  c.core = 0.85;
  return c;
}

// A cream leaf lying inside a white bed, the glare's core running across it
// from one of the bed's strips to the other: the bed's colour, followed tile
// by tile along the veil, must not drift into the leaf's tint, or the leaf's
// unwashed parts are left over as photos or swell the prints' boxes.
GlareCase creamLeafAcrossTheBed() {
  GlareCase c;
  c.name = "creamLeafCrossedFromBedToBed";
  AlbumRecipe& r = c.recipe;
  r.platen = Rgb{236, 236, 233};
  r.leaf = true;
  r.leafRect = ScreenRect{350, 250, 640, 450, 0.0};
  r.leafColour = Rgb{232, 224, 198};
  r.leafGrain = 8;
  r.prints = {print(150, 120, 140, 100, 1), print(520, 380, 150, 100, 5)};
  c.along = 680;
  c.halfWidth = 45;
  return c;
}

class AlbumGlare : public ::testing::TestWithParam<GlareCase> {};

TEST_P(AlbumGlare, FindsEveryPrintWhole) {
  const GlareCase& c = GetParam();
  auto found = findAlbumPhotos(makePage(c), AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  std::ostringstream all;
  for (const AlbumPhoto& p : found->photos)
    all << "\n  (" << p.rect.cx << ", " << p.rect.cy << ") " << p.rect.width << " x "
        << p.rect.height << " at " << p.rect.degrees;
  ASSERT_EQ(found->photos.size(), c.recipe.prints.size()) << all.str();
  for (const AlbumPrint& truth : c.recipe.prints) {
    const ScreenRect& t = truth.picture;
    bool matched = false;
    for (const AlbumPhoto& p : found->photos)
      matched =
          matched || (std::fabs(p.rect.cx - t.cx) < 0.03 * t.width &&
                      std::fabs(p.rect.cy - t.cy) < 0.03 * t.height &&
                      std::fabs(p.rect.width * p.rect.height / (t.width * t.height) - 1) < 0.06);
    EXPECT_TRUE(matched) << "no photo at (" << t.cx << ", " << t.cy << ")" << all.str();
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, AlbumGlare,
                         ::testing::Values(leafCutInTwo(), paleWallAwayFromTheBand(),
                                           greyRoadOnABlackBed(), printWashedByTheCore(),
                                           creamLeafAcrossTheBed()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trimlet
