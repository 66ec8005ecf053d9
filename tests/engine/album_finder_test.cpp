// The album finder on generated pages with known answers: platens and leaves
// of several colours, bordered prints, seams, gutters, a sky, a print at 45
// degrees, a blank page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>

#include "engine/album/album_backdrop.h"
#include "engine/album/album_finder.h"
#include "tests/support/album_page.h"

namespace trimlet {
namespace {

using test::AlbumPrint;
using test::AlbumRecipe;

constexpr double kPi = 3.14159265358979323846;

void corners(const ScreenRect& r, double out[4][2]) {
  const double a = r.degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
  for (int k = 0; k < 4; ++k) {
    const double u = (k == 1 || k == 2 ? 0.5 : -0.5) * r.width;
    const double v = (k >= 2 ? 0.5 : -0.5) * r.height;
    out[k][0] = r.cx + u * c - v * s;
    out[k][1] = r.cy + u * s + v * c;
  }
}

// The largest distance from a corner of `truth` to the nearest corner of
// `found` (so a quarter turn with swapped sides still matches).
double cornerError(const ScreenRect& found, const ScreenRect& truth) {
  double f[4][2], t[4][2];
  corners(found, f);
  corners(truth, t);
  double worst = 0;
  for (auto& p : t) {
    double best = HUGE_VAL;
    for (auto& q : f) best = std::min(best, std::hypot(p[0] - q[0], p[1] - q[1]));
    worst = std::max(worst, best);
  }
  return worst;
}

std::string describe(const ScreenRect& r) {
  std::ostringstream o;
  o << "(" << r.cx << ", " << r.cy << ") " << r.width << " x " << r.height << " at " << r.degrees;
  return o.str();
}

// The photos found, one a line, for a failure's message.
std::string listed(const std::vector<AlbumPhoto>& photos) {
  std::string all;
  for (const AlbumPhoto& p : photos) all += "\n  " + describe(p.rect);
  return all;
}

struct AlbumCase {
  const char* name;
  AlbumRecipe recipe;
  bool wholePrint = false;
};

AlbumPrint print(double cx, double cy, double w, double h, double degrees, int border = 0,
                 uint32_t pattern = 1) {
  AlbumPrint p;
  p.picture = ScreenRect{cx, cy, w, h, degrees};
  p.border = border;
  p.pattern = pattern;
  return p;
}

// A navy leaf of coarse grain larger than the scan, the bed along the top
// and the right, and a print without a border whose dark grey road lies
// within the leaf's wide tolerance: a road is no navy paper, and the print
// keeps it.
AlbumRecipe navyLeafWithRoad() {
  AlbumRecipe r;
  r.platen = Rgb{15, 15, 17};
  r.leaf = true;
  r.leafRect = ScreenRect{330, 270, 720, 520, 0.0};
  r.leafColour = Rgb{38, 47, 78};
  r.leafGrain = 24;
  AlbumPrint a = print(300, 270, 420, 300, 2.0, 0, 3);
  a.road = true;
  r.prints = {a};
  return r;
}

std::vector<AlbumCase> cases() {
  std::vector<AlbumCase> all;
  {
    AlbumRecipe r;  // black platen, three bare prints
    r.platen = Rgb{14, 14, 16};
    r.prints = {print(170, 140, 220, 160, 2.0), print(500, 150, 200, 150, -3.0, 0, 2),
                print(330, 370, 260, 180, 0.0, 0, 3)};
    all.push_back({"dark_platen", r});
  }
  {
    AlbumRecipe r;  // burgundy textured leaf on a white platen, white-bordered prints
    r.leaf = true;
    r.leafRect = ScreenRect{350, 250, 620, 440, 1.0};
    r.leafColour = Rgb{110, 30, 40};
    r.leafGrain = 8;
    r.prints = {print(200, 150, 200, 140, 1.5, 9), print(490, 150, 180, 130, -2.0, 9, 2),
                print(200, 350, 190, 140, 0.5, 9, 3), print(490, 350, 200, 140, 3.0, 9, 4)};
    all.push_back({"bordered_on_leaf", r});
  }
  {
    AlbumRecipe r = all.back().recipe;
    all.push_back({"bordered_whole_print", r, true});
  }
  {
    AlbumRecipe r;  // two prints touching along a straight seam, cream leaf
    r.leaf = true;
    r.leafRect = ScreenRect{350, 250, 660, 470, 0.0};
    r.leafColour = Rgb{232, 220, 190};
    r.leafGrain = 4;
    AlbumPrint a = print(230, 250, 200, 150, 0.0);
    AlbumPrint b = print(420, 240, 180, 260, 0.0, 0, 2);  // meets a at x = 330
    r.prints = {a, b};
    all.push_back({"seam", r});
  }
  {
    AlbumRecipe r;  // a three-pixel gutter on a black leaf
    r.leaf = true;
    r.leafRect = ScreenRect{350, 250, 660, 470, 0.0};
    r.leafColour = Rgb{25, 25, 25};
    r.leafGrain = 5;
    r.prints = {print(240, 250, 220, 160, 0.0), print(463, 250, 220, 160, 0.0, 0, 2)};
    all.push_back({"gutter_3px", r});
  }
  {
    AlbumRecipe r;  // one photo with a large pale sky on a white platen
    AlbumPrint p = print(350, 250, 400, 300, 1.0);
    p.sky = true;
    r.prints = {p};
    all.push_back({"sky", r});
  }
  {
    AlbumRecipe r;  // a print laid at 45 degrees on a grey platen
    r.platen = Rgb{128, 128, 130};
    r.prints = {print(350, 250, 240, 170, 45.0)};
    all.push_back({"at_45_degrees", r});
  }
  {
    AlbumRecipe r;  // a faded print and the scanner's dark band along the top
    r.darkBand = 6;
    AlbumPrint p = print(350, 260, 360, 260, -1.2);
    p.faded = true;
    r.prints = {p};
    all.push_back({"faded_and_band", r});
  }
  {
    // A print with a scalloped border on a green leaf, its teeth a few
    // cells apart as a coarse scallop at 300 dpi is: the outline swings from
    // line to line along its sides, and it is still one photo. A second
    // print shorter than it shows its cut edge across a straight seam.
    AlbumRecipe r;
    r.leaf = true;
    r.leafRect = ScreenRect{350, 250, 680, 480, 0.0};
    r.leafColour = Rgb{40, 90, 60};
    r.leafGrain = 4;
    AlbumPrint a = print(230, 250, 200, 300, 0.0, 16, 5);
    a.scallop = 6;
    AlbumPrint b = print(480, 240, 150, 210, 1.0, 16, 2);
    b.scallop = 5;
    r.prints = {a, b};
    all.push_back({"scalloped_coarse", r});
  }
  {
    // A tall print near the bottom of a white bed whose lid's shadow deepens
    // smoothly along the bottom edge: the shadow is the bed, not part of
    // the photo reaching to the scan's edge.
    AlbumRecipe r;
    r.platen = Rgb{238, 238, 236};
    r.edgeShade = 48;
    r.prints = {print(330, 280, 260, 380, 0.5, 0, 3)};
    all.push_back({"bed_shaded_along_bottom", r});
  }
  {
    // A black leaf running past the top edge; the lid's shadow greys a strip
    // of the bed on the left, so the ring shows the bed in two colours.
    AlbumRecipe r;
    r.platen = Rgb{240, 240, 238};
    r.bedShadow = 45;
    r.leaf = true;
    r.leafRect = ScreenRect{350, 200, 580, 440, 0.0};
    r.leafColour = Rgb{27, 27, 29};
    r.leafGrain = 5;
    r.prints = {print(220, 150, 180, 150, 1.0, 0, 2), print(500, 160, 200, 140, -1.0, 0, 3),
                print(380, 330, 220, 150, 0.5, 0, 4)};
    all.push_back({"leaf_past_top_bed_shadowed", r});
  }
  {
    // A burgundy leaf larger than the scan, the bed showing along the left
    // and the bottom, its light falling off towards the top edge.
    AlbumRecipe r;
    r.platen = Rgb{240, 240, 238};
    r.leaf = true;
    r.leafRect = ScreenRect{375, 244, 700, 500, 0.0};
    r.leafColour = Rgb{107, 30, 40};
    r.leafGrain = 2;
    r.noise = 2;
    r.leafFalloff = 45;
    r.prints = {print(210, 200, 200, 150, 1.0, 9, 2), print(500, 260, 200, 260, -2.0, 9, 3)};
    all.push_back({"leaf_past_edges_light_falling", r});
  }
  {
    // A cream leaf of coarse grain larger than the scan, the bed along the
    // top and the left, and a faded print within the leaf's wide tolerance:
    // its edge parts it from the leaf all round, and it stays a photo.
    AlbumRecipe r;
    r.platen = Rgb{236, 236, 232};
    r.leaf = true;
    r.leafRect = ScreenRect{380, 270, 720, 520, 0.0};
    r.leafColour = Rgb{226, 214, 178};
    r.leafGrain = 16;
    AlbumPrint a = print(230, 280, 200, 250, 1.0, 0, 2);
    a.faded = true;
    r.prints = {a, print(500, 270, 190, 160, -1.0, 0, 4)};
    all.push_back({"faded_print_on_leaf_past_edges", r});
  }
  all.push_back({"dark_road_on_navy_leaf_past_edges", navyLeafWithRoad()});
  {
    // A night picture on a black leaf: its lower part a deep blue as dark
    // as the leaf, within its tolerance yet of another tint.
    // The print stays whole, and its neighbour is found beside it.
    AlbumRecipe r;
    r.platen = Rgb{236, 236, 232};
    r.leaf = true;
    r.leafRect = ScreenRect{350, 250, 640, 450, 0.5};
    r.leafColour = Rgb{27, 27, 30};
    r.leafGrain = 6;
    AlbumPrint a = print(220, 240, 220, 170, -2.0, 0, 2);
    a.road = true;
    a.roadColour = Rgb{12, 14, 52};
    a.roadShare = 0.6;
    r.prints = {a, print(490, 250, 170, 220, 1.5, 0, 3)};
    all.push_back({"night_picture_on_black_leaf", r});
  }
  {
    // A sky fading into a haze of the bed's near white above a wavy
    // horizon, in a white scalloped border on a white bed: the haze falls
    // to the bed, and the picture's two halves interlock along the hills,
    // their rough outlines at different angles. It is still one photo; the
    // gutter beside it still parts it from its neighbour.
    AlbumRecipe r;
    r.noise = 6;
    AlbumPrint a = print(230, 250, 200, 150, 0.0, 0, 2);
    AlbumPrint b = print(480, 255, 230, 240, -2.5, 12, 3);
    b.scallop = 6;
    b.haze = true;
    b.hazeColour = Rgb{234, 237, 242};
    r.prints = {a, b};
    all.push_back({"haze_band_on_white_bed", r});
  }
  {
    // A night picture on a black bed (a black leaf past every edge): its
    // lower part a deep blue within the bed's tolerance yet of another
    // tint. The print is found whole beside its neighbour.
    AlbumRecipe r;
    r.platen = Rgb{20, 20, 22};
    AlbumPrint a = print(220, 250, 230, 180, 1.5, 0, 2);
    a.road = true;
    a.roadColour = Rgb{20, 19, 34};
    a.roadShare = 0.6;
    r.prints = {a, print(500, 250, 180, 230, -1.0, 0, 3)};
    all.push_back({"night_picture_on_black_bed", r});
  }
  {
    // A picture whose lower part is a neutral grey wall on a grey-green
    // leaf of the same brightness: within the leaf's tolerance, off its
    // tint. The print is found whole.
    AlbumRecipe r;
    r.leaf = true;
    r.leafRect = ScreenRect{350, 250, 640, 450, 0.0};
    r.leafColour = Rgb{119, 132, 115};
    r.leafGrain = 8;
    AlbumPrint a = print(240, 250, 240, 180, 0.5, 0, 2);
    a.road = true;
    a.roadColour = Rgb{124, 123, 119};
    a.roadShare = 0.25;
    r.prints = {a, print(500, 250, 170, 220, -1.0, 0, 3)};
    all.push_back({"grey_wall_on_grey_green_leaf", r});
  }
  {
    AlbumRecipe r;  // a single photo on white: unchanged
    r.prints = {print(350, 250, 500, 360, 0.0)};
    all.push_back({"single_photo", r});
  }
  return all;
}

class AlbumFinderCase : public ::testing::TestWithParam<AlbumCase> {};

TEST_P(AlbumFinderCase, FindsEveryPictureWithinOnePercent) {
  const AlbumCase& c = GetParam();
  const ImageBuffer page = test::makeAlbumPage(c.recipe);
  AlbumOptions options;
  options.minPhotoPercent = 2;
  options.wholePrint = c.wholePrint;
  auto found = findAlbumPhotos(page, options);
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), c.recipe.prints.size()) << all;
  for (const AlbumPrint& p : c.recipe.prints) {
    const ScreenRect truth = c.wholePrint ? test::printRect(p) : p.picture;
    double best = HUGE_VAL;
    const AlbumPhoto* match = nullptr;
    for (const AlbumPhoto& f : found->photos)
      if (double e = cornerError(f.rect, truth); e < best) best = e, match = &f;
    const double size = std::max(truth.width, truth.height);
    EXPECT_LE(best, 0.01 * size + 1.0) << "truth " << describe(truth) << all;
    EXPECT_GT(match->confidence, 0.5);
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, AlbumFinderCase, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A strip of tape across the gutter joins two prints into one region, too
// sparse for its rectangle to be a print: cut at the tape, each print is
// found to its own edges, the tape's ends left out.
TEST(AlbumFinder, PrintsJoinedByTapeAcrossTheGutterAreTwo) {
  AlbumRecipe r;
  r.leaf = true;
  r.leafRect = ScreenRect{350, 250, 680, 480, 0.0};
  r.leafColour = Rgb{70, 100, 80};
  r.leafGrain = 4;
  r.prints = {print(230, 170, 180, 240, 0.5, 0, 3), print(470, 370, 130, 170, 1.0, 8, 4)};
  r.tapes = {ScreenRect{360, 285, 120, 16, 15.0}};
  AlbumOptions options;
  options.minPhotoPercent = 2;
  auto found = findAlbumPhotos(test::makeAlbumPage(r), options);
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 2u) << all;
  for (const AlbumPrint& p : r.prints) {
    double best = HUGE_VAL;
    for (const AlbumPhoto& f : found->photos) best = std::min(best, cornerError(f.rect, p.picture));
    EXPECT_LE(best, 0.01 * std::max(p.picture.width, p.picture.height) + 1.0)
        << "truth " << describe(p.picture) << all;
  }
}

// Two landscapes touching along a straight seam, the same pale sky along
// the upper half of both: the seam steps only below the horizon, yet stands
// far out of the smooth pictures beside it, and they are two photos.
TEST(AlbumFinder, PrintsTouchingUnderOneSkyAreTwo) {
  AlbumRecipe r;
  r.leaf = true;
  r.leafRect = ScreenRect{350, 250, 660, 470, 0.0};
  r.leafColour = Rgb{70, 90, 75};
  r.leafGrain = 4;
  r.prints = {print(235, 250, 230, 160, 0.0), print(465, 250, 230, 160, 0.0)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 170; y < 330; ++y)
    for (int x = 120; x < 580; ++x) {
      const bool left = x < 350;
      const double ripple = std::sin(x * 0.05) * 10 + std::sin(y * 0.08) * 6;
      uint8_t* px = page.at(x, y);
      if (y < 250) {  // sky, brighter towards the horizon
        const int lift = (y - 170) / 8;
        px[0] = uint8_t(150 + lift), px[1] = uint8_t(185 + lift), px[2] = uint8_t(230 + lift);
      } else if (left) {  // olive field
        px[0] = uint8_t(110 + ripple), px[1] = uint8_t(105 + ripple), px[2] = uint8_t(50);
      } else {  // green meadow
        px[0] = uint8_t(50), px[1] = uint8_t(140 + ripple), px[2] = uint8_t(60 + ripple);
      }
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 2u) << all;
  for (size_t i = 0; i < 2; ++i)
    EXPECT_LE(cornerError(found->photos[i].rect, r.prints[i].picture), 0.01 * 230 + 1.0) << all;
}

// Two prints touching in a row whose pictures are alike all along the
// seam (a blue sky beside a slightly greener one, grass beside grass): the
// seam never steps sharply, yet the colour changes a little all along it,
// and the row, too long for one print, is two photos.
TEST(AlbumFinder, PrintsAlikeAllAlongTheirSeamAreTwo) {
  AlbumRecipe r;
  r.leaf = true;
  r.leafRect = ScreenRect{350, 250, 660, 470, 0.0};
  r.leafColour = Rgb{120, 128, 118};
  r.leafGrain = 4;
  r.prints = {print(235, 250, 230, 160, 0.0), print(465, 250, 230, 160, 0.0)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 170; y < 330; ++y)
    for (int x = 120; x < 580; ++x) {
      const int shift = x < 350 ? 0 : 14;  // the right print a shade greener
      const double ripple = std::sin(x * 0.05) * 5 + std::sin(y * 0.08) * 3;
      uint8_t* px = page.at(x, y);
      if (y < 250) {
        px[0] = uint8_t(140 - shift + ripple), px[1] = uint8_t(180 + ripple),
        px[2] = uint8_t(225 - shift);
      } else {
        px[0] = uint8_t(60), px[1] = uint8_t(130 + shift + ripple), px[2] = uint8_t(55 - shift);
      }
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 2u) << all;
  for (size_t i = 0; i < 2; ++i)
    EXPECT_LE(cornerError(found->photos[i].rect, r.prints[i].picture), 0.01 * 230 + 1.0) << all;
}

// A wide picture of a wall with a window whose frame crosses nearly half of
// its height: a straight edge inside one picture, not a seam, however long
// the picture is for one print.
TEST(AlbumFinder, AWindowsFrameInAWidePictureIsNoSeam) {
  AlbumRecipe r;
  r.leaf = true;
  r.leafRect = ScreenRect{350, 250, 660, 470, 0.0};
  r.leafColour = Rgb{150, 110, 70};
  r.leafGrain = 4;
  r.prints = {print(350, 250, 460, 160, 0.0)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 170; y < 330; ++y)
    for (int x = 120; x < 580; ++x) {
      const double ripple = std::sin(x * 0.07) * 4 + std::sin(y * 0.09) * 3;
      const bool frame = y >= 190 && y < 264 && x >= 250 && x < 320 &&
                         (x < 256 || x >= 314 || y < 196 || y >= 258);
      const bool glass = !frame && y >= 190 && y < 264 && x >= 250 && x < 320;
      uint8_t* px = page.at(x, y);
      if (frame)
        px[0] = 70, px[1] = 55, px[2] = 45;
      else if (glass)
        px[0] = 160, px[1] = 200, px[2] = 235;
      else
        px[0] = uint8_t(205 + ripple), px[1] = uint8_t(150 + ripple), px[2] = uint8_t(160 + ripple);
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 1u) << all;
  EXPECT_LE(cornerError(found->photos[0].rect, r.prints[0].picture), 0.01 * 460 + 1.0) << all;
}

// A soft patch of light on a leaf past the scan's edges, in an L (two
// bars fading out over 30 pixels, half of their rectangle): it shows no
// clear side and is no photo beside the one print.
TEST(AlbumFinder, ASoftPatchOfLightOnTheLeafIsNoPhoto) {
  AlbumRecipe r;
  r.platen = Rgb{114, 127, 110};
  r.noise = 4;
  r.prints = {print(520, 250, 220, 280, 1.0, 0, 2)};
  ImageBuffer page = test::makeAlbumPage(r);
  // How far inside a bar from x0..x1, y0..y1 a point lies (negative outside).
  auto inside = [](int x, int y, int x0, int y0, int x1, int y1) {
    return std::min(std::min(x - x0, x1 - x), std::min(y - y0, y1 - y));
  };
  for (int y = 40; y < 370; ++y)
    for (int x = 40; x < 370; ++x) {
      const int depth = std::max(inside(x, y, 80, 80, 160, 330), inside(x, y, 80, 250, 330, 330));
      const double light = std::clamp((depth + 15) / 30.0, 0.0, 1.0);
      uint8_t* px = page.at(x, y);
      for (int k = 0; k < 3; ++k) px[k] = uint8_t(std::min(255.0, px[k] + 70 * light));
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 1u) << all;
  EXPECT_LE(cornerError(found->photos[0].rect, r.prints[0].picture), 0.01 * 280 + 1.0) << all;
}

TEST(AlbumFinder, ALampsHotSpotOnTheBedIsNoPhotoHoweverSolid) {
  // A soft oval of brighter light on a grey-white bed between two prints,
  // apart from them or lying against one: it fills most of its rectangle,
  // but at most one of its sides is an edge (the print's) and it is the
  // bed's colour, only lighter.
  for (const int spotX : {350, 300, 280}) {
    SCOPED_TRACE("spot at x " + std::to_string(spotX));
    AlbumRecipe r;
    r.platen = Rgb{224, 224, 220};
    r.noise = 3;
    r.prints = {print(140, 250, 180, 240, 1.0, 0, 2), print(560, 250, 180, 240, -1.0, 0, 3)};
    ImageBuffer page = test::makeAlbumPage(r);
    for (int y = 100; y < 400; ++y)
      for (int x = spotX - 100; x < spotX + 100; ++x) {
        const double d = std::hypot((x - spotX) / 80.0, (y - 250) / 130.0);  // 1 at the rim
        const double light = std::clamp((1.15 - d) / 0.3, 0.0, 1.0);
        uint8_t* px = page.at(x, y);
        for (int k = 0; k < 3; ++k) px[k] = uint8_t(std::min(255.0, px[k] + 20 * light));
      }
    auto found = findAlbumPhotos(page, AlbumOptions());
    ASSERT_TRUE(found) << found.reason();
    const std::string all = listed(found->photos);
    ASSERT_EQ(found->photos.size(), 2u) << all;
    for (const AlbumPrint& p : r.prints) {
      double best = HUGE_VAL;
      for (const AlbumPhoto& f : found->photos)
        best = std::min(best, cornerError(f.rect, p.picture));
      EXPECT_LE(best, 0.01 * 240 + 1.0) << "truth " << describe(p.picture) << all;
    }
  }
}

// A pale sky on a cream leaf of coarse grain, whose wide tolerance takes in
// the sky: the sky is cut off from the leaf by the print's edge all round
// and stays the picture's.
TEST(AlbumFinder, ASkyPalingToTheLeafsColourStaysInThePicture) {
  AlbumRecipe r;
  r.leaf = true;
  r.leafRect = ScreenRect{350, 250, 640, 460, 0.0};
  r.leafColour = Rgb{232, 222, 196};
  r.leafGrain = 14;
  r.prints = {print(350, 250, 400, 280, 0.0)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 110; y < 390; ++y)
    for (int x = 150; x < 550; ++x) {
      uint8_t* px = page.at(x, y);
      if (y < 330 + 15 * std::sin(x * 0.04)) {  // a pale blue, paler towards the hills
        const double t = (y - 110) / 230.0;
        px[0] = uint8_t(210 + 8 * t), px[1] = uint8_t(218 + 6 * t), px[2] = uint8_t(236 - 6 * t);
      } else {  // dark rolling hills
        px[0] = 50, px[1] = uint8_t(80 + (x % 40)), px[2] = 45;
      }
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 1u) << all;
  EXPECT_LE(cornerError(found->photos[0].rect, r.prints[0].picture), 0.01 * 400 + 1.0) << all;
}

TEST(AlbumFinder, BlankPageHasNoPhoto) {
  for (Rgb platen : {Rgb{252, 252, 252}, Rgb{15, 15, 15}}) {
    AlbumRecipe r;
    r.platen = platen;
    r.noise = 6;
    auto found = findAlbumPhotos(test::makeAlbumPage(r), AlbumOptions());
    ASSERT_TRUE(found) << found.reason();
    EXPECT_TRUE(found->photos.empty());
    ASSERT_FALSE(found->backgrounds.empty());
    EXPECT_EQ(found->backgrounds.front().kind, AlbumBackground::Kind::kPlaten);
  }
}

// One large print, nearly all of it an even snow field (a band of dark
// trees along its top): a photo of 45 % of the page, not a bare leaf.
TEST(AlbumFinder, ALargeEvenSnowPrintIsAPhotoNotABareLeaf) {
  AlbumRecipe r;
  r.prints = {print(350, 250, 480, 330, 0.0)};
  ImageBuffer page = test::makeAlbumPage(r);
  uint32_t seed = 5;
  for (int y = 85; y < 415; ++y)
    for (int x = 110; x < 590; ++x) {
      seed = seed * 1103515245u + 12345u;
      const int n = int((seed >> 16) % 7) - 3;
      const bool trees = y < 125;
      uint8_t* px = page.at(x, y);
      px[0] = uint8_t((trees ? 40 : 214) + n);
      px[1] = uint8_t((trees ? 70 : 220) + n);
      px[2] = uint8_t((trees ? 45 : 232) + n);
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 1u) << all;
  EXPECT_LE(cornerError(found->photos[0].rect, r.prints[0].picture), 0.01 * 480 + 1.0) << all;
}

TEST(AlbumFinder, ReportsTheLeafAndFindsItAsThePage) {
  AlbumRecipe r;
  r.leaf = true;
  r.leafRect = ScreenRect{350, 250, 600, 420, 2.0};
  r.leafColour = Rgb{180, 140, 90};
  r.leafGrain = 6;
  r.prints = {print(250, 250, 200, 150, 0.0), print(470, 250, 180, 140, 1.0, 0, 2)};
  const ImageBuffer page = test::makeAlbumPage(r);
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  ASSERT_EQ(found->backgrounds.size(), 2u);
  EXPECT_EQ(found->backgrounds[1].kind, AlbumBackground::Kind::kLeaf);
  EXPECT_NEAR(found->backgrounds[1].colour.red, 180, 8);
  auto leaves = findAlbumLeaves(page);
  ASSERT_TRUE(leaves) << leaves.reason();
  ASSERT_EQ(leaves->leaves.size(), 1u);
  EXPECT_LE(cornerError(leaves->leaves[0], r.leafRect), 0.01 * 600 + 1.0)
      << describe(leaves->leaves[0]);
}

// A sleeve's glare: a band of white veil (up to 0.7 of the way to white)
// laid across the page, the leaf and the prints alike.
void addGlare(ImageBuffer& page, double x0, double width) {
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const double d = std::fabs(x + 0.6 * y - x0) / (width / 2);
      if (d >= 1) continue;
      const double a = 0.7 * (1 - d * d);
      uint8_t* px = page.at(x, y);
      for (int k = 0; k < 3; ++k) px[k] = uint8_t(std::lround(px[k] + a * (255 - px[k])));
    }
}

TEST(AlbumFinder, GlareAcrossTheGutterKeepsThePrintsApart) {
  AlbumRecipe r;
  r.leaf = true;
  r.leafRect = ScreenRect{350, 250, 640, 450, 0.0};
  r.leafColour = Rgb{166, 128, 90};
  r.leafGrain = 5;
  r.prints = {print(210, 250, 200, 150, 0.0), print(490, 250, 200, 150, 0.0, 0, 2)};
  ImageBuffer page = test::makeAlbumPage(r);
  addGlare(page, 500, 90);  // over the gutter at x = 350, y = 250, and two corners
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 2u) << all;
  for (size_t i = 0; i < 2; ++i)
    EXPECT_LE(cornerError(found->photos[i].rect, r.prints[i].picture), 0.02 * 200 + 1.0) << all;
}

TEST(AlbumFinder, GlareOnALeafLargerThanTheScanKeepsThePrintsApart) {
  // The kraft leaf runs past every edge of the scan, so its colour is the
  // ring's; the glare across it still is the leaf, not a bridge.
  AlbumRecipe r;
  r.platen = Rgb{166, 128, 90};
  r.prints = {print(150, 150, 170, 130, 0.0), print(380, 140, 170, 120, 0.0, 0, 2),
              print(590, 150, 150, 130, 0.0, 0, 3), print(260, 370, 220, 150, 0.0, 0, 4)};
  ImageBuffer page = test::makeAlbumPage(r);
  addGlare(page, 560, 110);
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), r.prints.size()) << all;
}

TEST(AlbumFinder, GlareOnABlackLeafLargerThanTheScanIsTheBed) {
  // A black leaf past every edge passes for a black bed; the sleeve's glare
  // across it (the lamp's reflection, fading out smoothly) is still the bed,
  // not a photo joining the prints it crosses.
  AlbumRecipe r;
  r.platen = Rgb{28, 28, 30};
  r.prints = {print(150, 150, 170, 130, 0.0), print(380, 140, 170, 120, 0.0, 0, 2),
              print(590, 150, 150, 130, 0.0, 0, 3), print(260, 370, 220, 150, 0.0, 0, 4)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const double d = (x + 0.6 * y - 560) / 40;
      const double a = 0.75 * std::exp(-d * d / 2);
      uint8_t* px = page.at(x, y);
      for (int k = 0; k < 3; ++k) px[k] = uint8_t(std::lround(px[k] + a * (255 - px[k])));
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), r.prints.size()) << all;
}

TEST(AlbumFinder, AShadowedBedAndGlareReachingTheEdgeAreNoLeafAroundTheLeaf) {
  // A black leaf with narrow margins of bed; the lid's shadow greys the bed
  // along two and a half sides, so grey is the ring's common colour, and a
  // band of glare runs from the top right corner to the bottom edge. The
  // grey is bed in other light, not a leaf larger than the scan: the black
  // leaf holds the prints.
  AlbumRecipe r;
  r.platen = Rgb{238, 238, 236};
  r.leaf = true;
  r.leafRect = ScreenRect{350, 255, 660, 450, 0.0};
  r.leafColour = Rgb{30, 30, 32};
  r.leafGrain = 4;
  r.prints = {print(190, 160, 200, 130, 0.0), print(440, 150, 110, 110, 0.0, 0, 2),
              print(150, 360, 90, 130, 0.0, 0, 3), print(540, 360, 90, 130, 0.0, 0, 4)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (y < 30 || x >= 680 || (y >= 480 && x > 300)) {
        uint8_t* px = page.at(x, y);
        for (int k = 0; k < 3; ++k) px[k] = uint8_t(std::lround(px[k] * 0.87));
      }
  addGlare(page, 640, 150);
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), r.prints.size()) << all;
}

TEST(AlbumFinder, AGreyPartOfAPictureOnABlackLeafUnderGlareStaysThePictures) {
  // Grey lies on a black leaf's line towards white, as its glare does; but
  // the picture's grey part meets the leaf at a sharp edge, where a veil
  // fades in smoothly: the glare is the leaf, the grey stays in its picture.
  AlbumRecipe r;
  r.leaf = true;
  r.leafRect = ScreenRect{350, 250, 660, 460, 0.0};
  r.leafColour = Rgb{30, 30, 32};
  r.leafGrain = 4;
  r.prints = {print(200, 250, 220, 160, 0.0), print(500, 250, 180, 160, 0.0, 0, 2)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 170; y < 330; ++y)  // the left picture's left third, a warm grey
    for (int x = 90; x < 165; ++x) {
      uint8_t* px = page.at(x, y);
      px[0] = 125, px[1] = 120, px[2] = 115;
    }
  addGlare(page, 650, 160);  // over the right print and the leaf around it
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 2u) << all;
  for (size_t i = 0; i < 2; ++i)
    EXPECT_LE(cornerError(found->photos[i].rect, r.prints[i].picture), 0.01 * 220 + 1.0) << all;
}

TEST(AlbumFinder, ADarkGreyPictureUnderGlareOnABlackLeafStaysWhole) {
  // A dark grey lies near a black leaf (within its grain's tolerance once
  // veiled) and on its line towards white; but a veil changes smoothly, and
  // the step where the veiled leaf meets the veiled picture, though softened
  // by the glare, keeps the veil out of the picture.
  AlbumRecipe r;
  r.leaf = true;
  r.leafRect = ScreenRect{350, 250, 660, 460, 0.0};
  r.leafColour = Rgb{30, 30, 32};
  r.leafGrain = 4;
  r.prints = {print(200, 250, 220, 160, 0.0), print(500, 250, 150, 120, 0.0, 0, 2)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 190; y < 310; ++y)  // the right picture, dark and grey
    for (int x = 425; x < 575; ++x) {
      uint8_t* px = page.at(x, y);
      const int grey = 62 + (px[0] + px[1] + px[2]) / 48;
      px[0] = px[1] = uint8_t(grey), px[2] = uint8_t(grey + 2);
    }
  addGlare(page, 650, 160);  // over the right print and the leaf around it
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 2u) << all;
  EXPECT_LE(cornerError(found->photos[0].rect, r.prints[0].picture), 0.01 * 220 + 1.0) << all;
  EXPECT_LE(cornerError(found->photos[1].rect, r.prints[1].picture), 0.05 * 150) << all;
}

TEST(AlbumFinder, AFadedPictureInTheLeafsColourDarkenedIsNoShadow) {
  // An old print faded towards the cream of its leaf: its left part is the
  // leaf's colour darkened evenly, as a drop shadow is, but it fills the
  // print's lines from side to side, which a shadow's thin band does not.
  AlbumRecipe r;
  r.platen = Rgb{250, 250, 248};
  r.leaf = true;
  r.leafRect = ScreenRect{350, 250, 660, 460, 0.0};
  r.leafColour = Rgb{226, 214, 182};
  r.leafGrain = 3;
  r.prints = {print(220, 250, 240, 180, 0.0), print(520, 250, 160, 200, 0.0, 0, 2)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 160; y < 340; ++y)  // the left picture's left half
    for (int x = 100; x < 220; ++x) {
      uint8_t* px = page.at(x, y);
      px[0] = uint8_t(226 * 0.8), px[1] = uint8_t(214 * 0.8), px[2] = uint8_t(182 * 0.8);
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 2u) << all;
  // Within 1 %, and the depth a drop shadow may take (5 pixels) on two sides.
  for (size_t i = 0; i < 2; ++i)
    EXPECT_LE(cornerError(found->photos[i].rect, r.prints[i].picture), 0.01 * 240 + 1.0 + 7.5)
        << all;
}

TEST(AlbumFinder, APartOfAPictureCutOffByTheBedsColourIsNoPhotoOfItsOwn) {
  // A cream leaf past every edge; a print whose picture holds a band of the
  // leaf's very colour (a sky washed out by glare) running in from its top
  // edge and across to its right edge: the picture's top right corner comes
  // apart from the rest, which still spans the whole print. The corner is
  // part of that print, not a second photo.
  AlbumRecipe r;
  r.platen = Rgb{226, 214, 182};
  r.prints = {print(300, 230, 200, 260, 0.0)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 100; y < 185; ++y)
    for (int x = 330; x < 400; ++x) {
      if (x >= 350 && y < 170) continue;  // the corner that comes apart
      uint8_t* px = page.at(x, page.height() - 1 - y);
      px[0] = 226, px[1] = 214, px[2] = 182;
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 1u) << all;
  EXPECT_LE(cornerError(found->photos[0].rect, r.prints[0].picture), 0.01 * 260 + 1.0) << all;
}

TEST(AlbumFinder, APaleLeafColouredCornerOfAPrintIsNoGlare) {
  // A print whose picture is the leaf's colour lifted towards white, but
  // covering too little of the page to be a sleeve's glare, stays whole.
  AlbumRecipe r;
  r.leaf = true;
  r.leafRect = ScreenRect{350, 250, 640, 450, 0.0};
  r.leafColour = Rgb{166, 128, 90};
  r.leafGrain = 5;
  r.prints = {print(250, 250, 160, 120, 0.0), print(480, 250, 160, 120, 0.0, 0, 2)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 200; y < 300; ++y)  // the left print's middle, paled like glare
    for (int x = 180; x < 320; ++x) {
      uint8_t* px = page.at(x, y);
      px[0] = 226, px[1] = 213, px[2] = 200;
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 2u) << all;
  EXPECT_LE(cornerError(found->photos[0].rect, r.prints[0].picture), 0.01 * 160 + 1.0) << all;
}

TEST(AlbumFinder, AWallNearTheLeafsColourIsNoLeaf) {
  // A warm white wall fills most of a picture on a cream leaf: within the
  // leaf's tolerance (its spread widened by the wall itself), but a clear
  // step of colour from the leaf all round. The wall is the picture's, so
  // the whole picture is found, not only its window.
  AlbumRecipe r;
  r.platen = Rgb{238, 239, 233};
  r.leaf = true;
  r.leafRect = ScreenRect{355, 245, 670, 480, 0.0};
  r.leafColour = Rgb{231, 223, 201};
  r.leafGrain = 4;
  r.prints = {print(360, 240, 340, 340, 0.0)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 70; y < 410; ++y)
    for (int x = 190; x < 530; ++x) {
      uint8_t* px = page.at(x, page.height() - 1 - y);
      const bool window = x >= 380 && x < 450 && y >= 150 && y < 230;
      if (!window) px[0] = 235, px[1] = 228, px[2] = 220;
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 1u) << all;
  EXPECT_LE(cornerError(found->photos[0].rect, r.prints[0].picture), 0.01 * 340 + 1.0) << all;
}

// Pale pictures on a pale bed: most of each picture (snow, a white wall) is
// within the bed's tolerance, only a strip of it coloured; the picture's
// edge against the bed is a faint step.
struct PalePicture {
  const char* name;
  double snowFrom;  // where the snow starts, as a share of the height
  int lift;         // how much brighter than the bed it is, per channel
  int rim = 0;      // how much darker the paper's cut edge is, per channel
};

class AlbumPalePicture : public ::testing::TestWithParam<PalePicture> {};

TEST_P(AlbumPalePicture, IsFoundWholeByItsOutline) {
  const PalePicture& c = GetParam();
  AlbumRecipe r;
  r.platen = Rgb{238, 232, 218};
  r.prints = {print(350, 250, 320, 260, 0.0)};
  ImageBuffer page = test::makeAlbumPage(r);
  const int x0 = 190, x1 = 510, y0 = 120, y1 = 380;
  for (int y = y0 + int(c.snowFrom * (y1 - y0)); y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      uint8_t* px = page.at(x, y);
      px[0] = uint8_t(238 + c.lift), px[1] = uint8_t(232 + c.lift), px[2] = uint8_t(218 + c.lift);
    }
  // The paper's cut edge, two pixels all round, lost here and there along
  // the left side.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (c.rim && ((x < x0 + 2 && y % 20 >= 3) || x >= x1 - 2 || y < y0 + 2 || y >= y1 - 2))
        for (int k = 0; k < 3; ++k) page.at(x, y)[k] = uint8_t(page.at(x, y)[k] - c.rim);
  // The print's drop shadow along two of its sides.
  for (int y = y0 + 3; y < y1 + 3; ++y)
    for (int x = x1; x < x1 + 3; ++x)
      page.at(x, y)[0] = 205, page.at(x, y)[1] = 200, page.at(x, y)[2] = 188;
  for (int x = x0 + 3; x < x1 + 3; ++x)
    for (int y = y1; y < y1 + 3; ++y)
      page.at(x, y)[0] = 205, page.at(x, y)[1] = 200, page.at(x, y)[2] = 188;
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 1u) << all;
  EXPECT_LE(cornerError(found->photos[0].rect, r.prints[0].picture), 0.01 * 320 + 3.0) << all;
}

INSTANTIATE_TEST_SUITE_P(Pages, AlbumPalePicture,
                         ::testing::Values(PalePicture{"snow_below_a_strip", 0.2, 6},
                                           PalePicture{"white_wall", 0.35, 8},
                                           PalePicture{"snow_barely_off_the_bed", 0.2, 3, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

// A warm white wall a shade off a neutral bed, within the bed's tolerance
// on every side, a window in its middle and a floor along its foot: the
// wall's faint edge keeps the bed's flood out of it, so the wall is no
// background (else only its window and floor would be left of the picture).
TEST(AlbumFinder, AWallAShadeOffTheBedIsNoBackground) {
  AlbumRecipe r;
  r.platen = Rgb{236, 236, 234};
  r.prints = {print(350, 250, 360, 280, 0.0)};
  ImageBuffer page = test::makeAlbumPage(r);
  const int x0 = 170, x1 = 530, y0 = 110, y1 = 390;
  auto window = [](int x, int y) { return x >= 310 && x < 390 && y >= 190 && y < 250; };
  uint32_t seed = 11;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const bool floor = y >= 355;
      seed = seed * 1103515245u + 12345u;
      const int n = int((seed >> 16) % 7) - 3;
      uint8_t* px = page.at(x, y);
      px[0] = uint8_t((window(x, y) ? 160 : floor ? 110 : 233) + n);
      px[1] = uint8_t((window(x, y) ? 200 : floor ? 80 : 226) + n);
      px[2] = uint8_t((window(x, y) ? 235 : floor ? 50 : 216) + n);
    }
  auto grid = buildAlbumGrid(page);
  ASSERT_TRUE(grid) << grid.reason();
  ASSERT_EQ(grid->scale, 1);
  int wall = 0, taken = 0;
  for (int y = y0 + 4; y < 350; ++y)
    for (int x = x0 + 4; x < x1 - 4; ++x)
      if (!window(x, y)) ++wall, taken += grid->isBackground(x, y) ? 1 : 0;
  EXPECT_LT(taken, wall / 50) << taken << " of " << wall << " wall cells taken for the bed";
  EXPECT_TRUE(grid->isBackground(60, 60));
  EXPECT_TRUE(grid->isBackground(640, 450));
}

TEST(AlbumFinder, APaleWallUnderVignettingIsOnePicture) {
  // A white wall a shade darker than the bed, a window in it, a floor along
  // its foot, and the
  // scanner's light falling off towards the corners: the ring's spread
  // alone would let the wall pass for the bed and leave the window as the
  // photo.
  AlbumRecipe r;
  r.platen = Rgb{244, 244, 240};
  r.prints = {print(350, 250, 380, 260, 0.0)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      uint8_t* px = page.at(x, y);
      if (x >= 160 && x < 540 && y >= 120 && y < 380) {
        const bool window = x >= 300 && x < 400 && y >= 200 && y < 290;
        const bool floor = y < 160;  // the buffer's rows run from the bottom
        px[0] = window ? 150 : floor ? 110 : 232;
        px[1] = window ? 175 : floor ? 80 : 230;
        px[2] = window ? 205 : floor ? 60 : 218;
      }
      const double rx = (x - 350) / 350.0, ry = (y - 250) / 250.0;
      const int dim = int(std::lround(20 * (rx * rx + ry * ry)));
      for (int k = 0; k < 3; ++k) px[k] = uint8_t(std::max(0, px[k] - dim));
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 1u) << all;
  EXPECT_LE(cornerError(found->photos[0].rect, r.prints[0].picture), 0.01 * 380 + 3.0) << all;
}

TEST(AlbumFinder, ALeafInTheLidsShadowIsStillTheLeaf) {
  // A cream leaf nearly as large as the scan, and the lid's shadow
  // darkening the bed and the leaf along the left edge: the shadowed leaf is
  // no content beside the leaf.
  AlbumRecipe r;
  r.leaf = true;
  r.leafRect = ScreenRect{355, 250, 650, 476, 0.0};
  r.leafColour = Rgb{233, 223, 194};
  r.leafGrain = 4;
  r.prints = {print(220, 230, 190, 140, -1.0), print(500, 260, 200, 150, 0.5, 0, 2)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < 160; ++x) {
      uint8_t* px = page.at(x, y);
      const double keep = 1 - 0.45 * std::exp(-x / 30.0);
      for (int k = 0; k < 3; ++k) px[k] = uint8_t(std::lround(px[k] * keep));
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 2u) << all;
  for (size_t i = 0; i < 2; ++i)
    EXPECT_LE(cornerError(found->photos[i].rect, r.prints[i].picture), 0.01 * 200 + 1.0) << all;
}

TEST(AlbumFinder, ALeafsShadowAlongTheScansEdgeStaysOffThePrintBesideIt) {
  // A cream leaf running past the scan's lower edge, the lid's shadow
  // darkening it along that edge, and a print lying just above the shadow:
  // the shadow is the leaf's, not part of the print, which is found alone.
  AlbumRecipe r;
  r.leaf = true;
  r.leafRect = ScreenRect{350, 280, 640, 480, 0.0};
  r.leafColour = Rgb{233, 223, 194};
  r.leafGrain = 4;
  r.prints = {print(200, 180, 180, 130, 0.5, 0, 2), print(470, 395, 220, 150, -0.5)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 440; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      uint8_t* px = page.at(x, page.height() - 1 - y);  // rows are stored bottom up
      const double keep = 1 - 0.45 * std::exp(-(page.height() - 1 - y) / 20.0);
      for (int k = 0; k < 3; ++k) px[k] = uint8_t(std::lround(px[k] * keep));
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 2u) << all;
  for (size_t i = 0; i < 2; ++i)
    EXPECT_LE(cornerError(found->photos[i].rect, r.prints[i].picture), 0.01 * 220 + 1.0) << all;
}

TEST(AlbumFinder, ATexturedPrintInAChainOfTouchingPrintsIsCutFromItsNeighbours) {
  // Three prints touching in a row on a sage leaf, the middle one of fine
  // texture (a stream's pebbles): each seam stands out against the plainer
  // print beside it.
  AlbumRecipe r;
  r.leaf = true;
  r.leafRect = ScreenRect{350, 250, 660, 460, 0.0};
  r.leafColour = Rgb{118, 130, 113};
  r.leafGrain = 5;
  r.prints = {print(195, 250, 150, 110, 0.0), print(345, 250, 150, 110, 0.0, 0, 2),
              print(495, 250, 150, 110, 0.0, 0, 3)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 195; y < 305; ++y)
    for (int x = 120; x < 570; ++x) {
      uint8_t* px = page.at(x, page.height() - 1 - y);
      if (x < 270) {  // a plain blue picture
        px[0] = 30, px[1] = uint8_t(60 + (x - 120) / 5), px[2] = 170;
      } else if (x < 420) {
        static const uint8_t pebbles[3][3] = {{70, 80, 60}, {190, 185, 160}, {120, 150, 200}};
        const uint32_t h = uint32_t(x / 2) * 2654435761u ^ uint32_t(y / 2) * 2246822519u;
        const uint8_t* c = pebbles[(h >> 13) % 3];
        px[0] = c[0], px[1] = c[1], px[2] = c[2];
      } else {  // a pink wall
        px[0] = 214, px[1] = uint8_t(150 + (y - 195) / 4), px[2] = 160;
      }
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 3u) << all;
  for (size_t i = 0; i < 3; ++i)
    EXPECT_LE(cornerError(found->photos[i].rect, r.prints[i].picture), 0.02 * 150 + 1.0) << all;
}

TEST(AlbumFinder, APalePictureIsFoundToItsEdgeBeyondItsColouredPart) {
  // Snow a shade off the bed with a band of ground and two people in it:
  // the coloured part stops short of the snow's far edge, which is a faint
  // step against the bed.
  AlbumRecipe r;
  r.platen = Rgb{238, 232, 218};
  r.prints = {print(350, 250, 320, 260, 0.0)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 120; y < 380; ++y)  // the buffer's rows run from the bottom
    for (int x = 190; x < 510; ++x) {
      uint8_t* px = page.at(x, y);
      const bool ground = y < 150;
      const bool person = y < 340 && ((x >= 260 && x < 280) || (x >= 420 && x < 440));
      px[0] = ground ? 110 : person ? 60 : 246;
      px[1] = ground ? 90 : person ? 70 : 240;
      px[2] = ground ? 70 : person ? 120 : 226;
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 1u) << all;
  EXPECT_LE(cornerError(found->photos[0].rect, r.prints[0].picture), 0.01 * 320 + 3.0) << all;
}

TEST(AlbumFinder, APalePrintSeenOnlyAsScatteredPiecesIsOnePicture) {
  // A wall barely off the cream bed (its blue a shade lower), a band of sky
  // along its top, a person in it and its cut edge a faint line broken in
  // many places: nothing joins the pieces but the rectangle they outline.
  AlbumRecipe r;
  r.platen = Rgb{247, 241, 225};
  r.prints = {print(350, 250, 340, 260, 0.0)};
  ImageBuffer page = test::makeAlbumPage(r);
  const int x0 = 180, x1 = 520, y0 = 120, y1 = 380;  // rows from the bottom
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      uint8_t* px = page.at(x, y);
      const bool sky = y >= y1 - 50;
      const bool person = x >= 330 && x < 346 && y >= 170 && y < 215;
      const bool edge =
          (x < x0 + 2 || x >= x1 - 2 || y < y0 + 2 || y >= y1 - 2) && (x + y) % 29 > 12;
      px[0] = sky ? 150 : person ? 40 : edge ? 215 : 245;
      px[1] = sky ? 185 : person ? 90 : edge ? 209 : 238;
      px[2] = sky ? 225 : person ? 80 : edge ? 195 : 217;
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 1u) << all;
  EXPECT_LE(cornerError(found->photos[0].rect, r.prints[0].picture), 0.01 * 340 + 3.0) << all;
}

TEST(AlbumFinder, ABrightBandOfGlareAcrossAPictureLeavesItWhole) {
  // A tan leaf with a sleeve's veil of glare down its left part and a
  // bright line of it running on across the picture (a horizon washed out
  // towards white): the band is the glare's colour, not the leaf's, so the
  // two parts are one picture. Beside it two prints across a gutter of
  // leaf stay two.
  AlbumRecipe r;
  r.leaf = true;
  r.leafRect = ScreenRect{350, 250, 670, 470, 0.0};
  r.leafColour = Rgb{176, 146, 104};
  r.prints = {print(330, 250, 180, 260, 0.0), print(540, 175, 150, 110, 0.0, 0, 2),
              print(540, 320, 150, 170, 0.0, 0, 3)};
  ImageBuffer page = test::makeAlbumPage(r);
  const auto glare = [](uint8_t* px) {
    for (int k = 0; k < 3; ++k) px[k] = uint8_t(px[k] + (255 - px[k]) / 2);
  };
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      uint8_t* px = page.at(x, y);
      const bool onLeaf = x >= 15 && x < 685 && y >= 15 && y < 485;
      const bool inPicture = x >= 240 && x < 420 && y >= 120 && y < 380;
      if (onLeaf && x >= 60 && x < 180) glare(px);
      if (inPicture) {
        px[0] = 60, px[1] = uint8_t(y < 250 ? 110 : 140), px[2] = uint8_t(y < 250 ? 60 : 200);
      }
      if (x >= 60 && x < 420 && y >= 246 && y < 254) {
        for (int k = 0; k < 3; ++k)
          px[k] = uint8_t(r.leafColour.red * (k == 0) + r.leafColour.green * (k == 1) +
                          r.leafColour.blue * (k == 2));
        glare(px);
      }
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 3u) << all;
  EXPECT_LE(cornerError(found->photos[0].rect, r.prints[0].picture), 0.01 * 260 + 2.0) << all;
}

TEST(AlbumFinder, AWindingCrackOfTheBedsColourThroughAPictureLeavesItWhole) {
  // A black bed and one tilted picture with a dark crack winding down it
  // from edge to edge (bark's furrow): the crack goes to the bed and parts
  // the picture into two regions whose rectangles reach into each other.
  // They are one picture; a print apart beside it stays a print of its own.
  AlbumRecipe r;
  r.platen = Rgb{15, 15, 17};
  r.prints = {print(300, 250, 420, 290, 2.0, 0, 4), print(600, 250, 110, 160, -1.0, 0, 2)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 0; y < page.height(); ++y) {
    const int x0 = int(std::lround(170 + 40 * std::sin(y / 35.0)));
    for (int x = x0; x < x0 + 3; ++x) {
      uint8_t* px = page.at(x, y);
      px[0] = 15, px[1] = 15, px[2] = 17;
    }
  }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 2u) << all;
  EXPECT_LE(cornerError(found->photos[0].rect, r.prints[0].picture), 0.01 * 420 + 2.0) << all;
  EXPECT_LE(cornerError(found->photos[1].rect, r.prints[1].picture), 0.01 * 160 + 2.0) << all;
}

TEST(AlbumFinder, ABandOfTheLeafsColourNearAPicturesEdgeLeavesItWhole) {
  // A grey-green leaf and a picture with a door's frame of nearly the
  // leaf's colour running down it, a sixth of its width in from its left
  // side, broken only by two hinges: the band goes to the leaf, but the
  // sliver it leaves is no print. A print beside it across a real gutter of leaf
  // stays a print of its own.
  AlbumRecipe r;
  r.leaf = true;
  r.leafRect = ScreenRect{350, 250, 670, 470, 0.0};
  r.leafColour = Rgb{118, 131, 114};
  r.prints = {print(250, 250, 300, 220, 0.0, 0, 3), print(530, 250, 140, 200, 0.0, 0, 2)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 140; y < 360; ++y)
    for (int x = 150; x < 155 && (y < 200 || y >= 206) && (y < 290 || y >= 296); ++x) {
      uint8_t* px = page.at(x, y);
      px[0] = 122, px[1] = 126, px[2] = 116;
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 2u) << all;
  EXPECT_LE(cornerError(found->photos[0].rect, r.prints[0].picture), 0.01 * 300 + 2.0) << all;
  EXPECT_LE(cornerError(found->photos[1].rect, r.prints[1].picture), 0.01 * 200 + 2.0) << all;
}

TEST(AlbumFinder, APetalsEdgeAcrossAPicturePartlyTakenForTheBedIsNoSeam) {
  // A black bed and a picture whose upper left is as dark as the bed (it
  // goes to the background, so the region's outline steps halfway down) and
  // whose orange petal ends in a straight edge across three quarters of
  // the rest: a line inside one picture, not two prints of different sizes
  // meeting. It stays one photo.
  AlbumRecipe r;
  r.platen = Rgb{15, 15, 17};
  r.prints = {print(350, 250, 200, 240, 0.0)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 130; y < 370; ++y)
    for (int x = 250; x < 450; ++x) {
      uint8_t* px = page.at(x, y);
      const bool dark = y < 250 && x < 300, petal = y < 250 && x >= 300 && x < 415;
      px[0] = uint8_t(dark ? 18 : petal ? 200 : 230);
      px[1] = uint8_t(dark ? 18 : petal ? 120 : 190);
      px[2] = uint8_t(dark ? 20 : petal ? 30 : 40);
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 1u) << all;
}

TEST(AlbumFinder, GlareWhoseCoreIsTheBedsWhiteLeavesThePrintItCrossesWhole) {
  // A sleeve's glare so bright that its core is the white bed's colour
  // runs across a grey-green leaf from the top of the scan to its bottom,
  // through the left print: its core goes to the bed, its fringe is the
  // leaf, and the two parts of the print on either side are one photo.
  AlbumRecipe r;
  r.leaf = true;
  r.leafRect = ScreenRect{350, 255, 670, 470, 0.0};
  r.leafColour = Rgb{119, 132, 114};
  r.leafGrain = 6;
  r.prints = {print(210, 260, 220, 290, 0.0, 0, 5), print(540, 280, 180, 180, 0.0, 0, 2)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const double d = std::fabs(x + 0.8 * y - 420) / 45;
      if (d >= 3) continue;
      const double a = std::min(1.0, 1.1 * std::exp(-d * d));
      uint8_t* px = page.at(x, y);
      for (int k = 0; k < 3; ++k) px[k] = uint8_t(std::lround(px[k] + a * (255 - px[k])));
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 2u) << all;
  EXPECT_LE(cornerError(found->photos[0].rect, r.prints[0].picture), 0.05 * 290) << all;
}

TEST(AlbumFinder, ALeafPastTheScanUnderUnevenLightIsNoPhoto) {
  // A cream leaf fills the scan, far brighter along part of one edge than
  // the tiles follow: the bright part is the leaf in other light, not a
  // photo holding the prints on it.
  AlbumRecipe r;
  r.platen = Rgb{226, 214, 182};
  r.prints =
      std::vector<AlbumPrint>{print(150, 170, 140, 110, 0.0), print(330, 180, 140, 110, 1.0, 0, 2),
                              print(590, 330, 140, 110, -1.0, 0, 3)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      // The lamp's light rises steeply in a bay along the top edge.
      const double ys = page.height() - 1 - y;
      auto rise = [](double d) { return 1 / (1 + std::exp(-d / 12.0)); };
      const int lift = int(std::lround(22 * rise(150 - ys) * rise(x - 150.0) * rise(550.0 - x)));
      uint8_t* px = page.at(x, y);
      for (int k = 0; k < 3; ++k) px[k] = uint8_t(std::min(255, px[k] + lift));
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 3u) << all;
  for (size_t i = 0; i < 3; ++i)
    EXPECT_LE(cornerError(found->photos[i].rect, r.prints[i].picture), 0.01 * 140 + 1.0) << all;
}

TEST(AlbumFinder, ASmallSkyPrintOnALeafFillingTheScanStaysWhole) {
  // A cream spread fills the scan but for thin strips of the bed, greyed by
  // the lid's shadow fading in from the left, and its edges curl darker: the
  // ring's strip of the leaf mixes with that grey, yet the leaf's colour is
  // its body's, and a small print's blue sky is no leaf cutting it in two.
  AlbumRecipe r;
  r.platen = Rgb{236, 236, 233};
  r.leaf = true;
  r.leafRect = ScreenRect{352, 250, 620, 486, 0.0};
  r.leafColour = Rgb{232, 223, 193};
  r.binding = 6;
  r.prints = {print(110, 300, 100, 75, 1.0), print(540, 300, 170, 120, -1.0, 0, 3)};
  ImageBuffer page = test::makeAlbumPage(r);
  const ScreenRect sky{245, 170, 90, 60, 0.0};  // the buffer's rows run bottom-up
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      uint8_t* px = page.at(x, y);
      double f = 1;
      if (x < 42)
        f = 0.72 + 0.28 * x / 42.0;  // the lid's shadow
      else if (x < 52 || x >= 652 || y < 17 || y >= 483)
        f = 0.93;  // the leaf's curl
      const double dx = x + 0.5 - sky.cx, dy = page.height() - y - 0.5 - sky.cy;
      if (std::fabs(dx) < sky.width / 2 && std::fabs(dy) < sky.height / 2) {
        const double t = (dy + sky.height / 2) / sky.height;  // 0 at the top
        const Rgb c = t < 0.5 ? Rgb{int(170 - 60 * t), int(200 - 40 * t), int(226 - 20 * t)}
                              : Rgb{60, 86, 50};
        px[0] = uint8_t(c.red), px[1] = uint8_t(c.green), px[2] = uint8_t(c.blue);
        continue;
      }
      for (int k = 0; k < 3; ++k) px[k] = uint8_t(std::lround(px[k] * f));
    }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 3u) << all;
  double nearest = 1e9;
  for (const AlbumPhoto& p : found->photos) nearest = std::min(nearest, cornerError(p.rect, sky));
  EXPECT_LE(nearest, 0.02 * 90 + 1.0) << all;
}

TEST(AlbumFinder, ASpreadGivesItsTwoLeavesCutAtTheBinding) {
  AlbumRecipe r;
  r.leaf = true;
  r.leafRect = ScreenRect{350, 250, 640, 440, -1.0};
  r.leafColour = Rgb{170, 130, 90};
  r.leafGrain = 5;
  r.binding = 8;
  r.prints = {print(200, 230, 180, 130, 0.0), print(520, 280, 160, 200, 1.0, 0, 2)};
  auto leaves = findAlbumLeaves(test::makeAlbumPage(r));
  ASSERT_TRUE(leaves) << leaves.reason();
  ASSERT_EQ(leaves->leaves.size(), 2u);
  for (const ScreenRect& leaf : leaves->leaves) {
    EXPECT_NEAR(leaf.width, 320, 10) << describe(leaf);
    EXPECT_NEAR(leaf.height, 440, 5) << describe(leaf);
    EXPECT_NEAR(leaf.degrees, -1.0, 0.3) << describe(leaf);
  }
  EXPECT_LT(leaves->leaves[0].cx, 350);
  EXPECT_GT(leaves->leaves[1].cx, 350);
}

TEST(AlbumFinder, ABlackSpreadIsCutAtItsFaintBinding) {
  // On a black leaf the binding is only a few levels darker still, close
  // enough to pass for the leaf: the two leaves are one region, cut at it.
  AlbumRecipe r;
  r.leaf = true;
  r.leafRect = ScreenRect{350, 250, 640, 440, 0.0};
  r.leafColour = Rgb{22, 22, 24};
  r.leafGrain = 3;
  r.prints = {print(200, 230, 180, 130, 0.0), print(520, 280, 160, 200, 1.0, 0, 2)};
  ImageBuffer page = test::makeAlbumPage(r);
  for (int y = 35; y < 465; ++y)
    for (int x = 348; x < 352; ++x)
      page.at(x, y)[0] = 10, page.at(x, y)[1] = 10, page.at(x, y)[2] = 12;
  auto leaves = findAlbumLeaves(page);
  ASSERT_TRUE(leaves) << leaves.reason();
  std::string all;
  for (const ScreenRect& l : leaves->leaves) all += "\n  " + describe(l);
  ASSERT_EQ(leaves->leaves.size(), 2u) << all;
  EXPECT_LE(cornerError(leaves->leaves[0], ScreenRect{190, 250, 320, 440, 0}), 0.01 * 440 + 2)
      << all;
  EXPECT_LE(cornerError(leaves->leaves[1], ScreenRect{510, 250, 320, 440, 0}), 0.01 * 440 + 2)
      << all;
}

TEST(AlbumFinder, APaleSpreadOnABedOfItsColourKeepsThePrintsOfBothLeaves) {
  // A white spread on a white bed: the bed's flood runs over the left leaf
  // and stops at the binding's shadow, which the right leaf goes on from, a
  // shade off the bed and edged by a faint line. The right leaf is a leaf,
  // not one large print; the left leaf's prints stay apart.
  AlbumRecipe r;
  r.platen = Rgb{238, 238, 235};
  r.leaf = true;
  r.leafRect = ScreenRect{350, 250, 640, 440, 0.0};
  r.leafColour = Rgb{240, 240, 236};
  r.binding = 4;
  r.noise = 4;
  r.prints = {print(130, 150, 120, 90, 0.0, 0, 2), print(260, 330, 130, 110, 1.0, 0, 3),
              print(450, 180, 120, 100, -1.0), print(580, 320, 110, 130, 0.0, 0, 2)};
  ImageBuffer page = test::makeAlbumPage(r);
  auto inPrint = [&](int x, int y) {
    for (const AlbumPrint& p : r.prints) {
      const double a = p.picture.degrees * kPi / 180, dx = x + 0.5 - p.picture.cx,
                   dy = y + 0.5 - p.picture.cy;
      if (std::fabs(dx * std::cos(a) + dy * std::sin(a)) < p.picture.width / 2 &&
          std::fabs(-dx * std::sin(a) + dy * std::cos(a)) < p.picture.height / 2)
        return true;
    }
    return false;
  };
  for (int y = 30; y < 470; ++y)
    for (int x = 30; x < 670; ++x) {
      if (inPrint(x, y)) continue;
      const int off = std::abs(x - 350);
      double keep = off < 40 ? 0.55 + 0.45 * off / 40.0 : 1.0;    // the binding's shadow
      if (x > 350) keep *= 0.96;                                  // the far leaf a shade off
      if (x > 350 && (y < 32 || y > 467 || x > 667)) keep = 0.8;  // its edge
      uint8_t* px = page.at(x, page.height() - 1 - y);            // rows are stored bottom up
      for (int k = 0; k < 3; ++k) px[k] = uint8_t(std::lround(px[k] * keep));
    }
  AlbumOptions options;
  options.minPhotoPercent = 2;
  auto found = findAlbumPhotos(page, options);
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), r.prints.size()) << all;
  for (const AlbumPrint& p : r.prints) {
    double best = HUGE_VAL;
    for (const AlbumPhoto& f : found->photos) best = std::min(best, cornerError(f.rect, p.picture));
    EXPECT_LE(best, 0.01 * std::max(p.picture.width, p.picture.height) + 1.5)
        << "truth " << describe(p.picture) << all;
  }
}

TEST(AlbumFinder, ALeafPastEveryEdgeOfTheScanIsTheWholeScan) {
  AlbumRecipe r;
  r.platen = Rgb{40, 50, 84};  // a navy leaf fills the scan
  r.prints = {print(220, 250, 200, 150, 0.0), print(480, 250, 180, 140, 1.0, 0, 2)};
  auto leaves = findAlbumLeaves(test::makeAlbumPage(r));
  ASSERT_TRUE(leaves) << leaves.reason();
  ASSERT_EQ(leaves->leaves.size(), 1u);
  EXPECT_LE(cornerError(leaves->leaves[0], ScreenRect{350, 250, 700, 500, 0}), 1.0)
      << describe(leaves->leaves[0]);
}

TEST(AlbumFinder, APaleLeafTheBedsColourHidIsFoundByItsEdges) {
  // A cream leaf on a pale grey bed, close enough to pass for the bed,
  // running past the scan's left and bottom edges; its top and right edges
  // show. Split Pages gives the leaf as far as the scan shows it, not the
  // prints on it.
  AlbumRecipe r;
  r.platen = Rgb{236, 236, 232};
  r.leaf = true;
  r.leafRect = ScreenRect{330, 275, 700, 510, 0.3};
  r.leafColour = Rgb{244, 238, 220};
  r.leafGrain = 2;
  r.prints = {print(200, 250, 200, 150, 0.0), print(480, 260, 180, 140, 1.0, 0, 2)};
  auto leaves = findAlbumLeaves(test::makeAlbumPage(r));
  ASSERT_TRUE(leaves) << leaves.reason();
  std::string all;
  for (const ScreenRect& l : leaves->leaves) all += "\n  " + describe(l);
  ASSERT_EQ(leaves->leaves.size(), 1u) << all;
  // The leaf from its top and right edges to the scan's left and bottom.
  const ScreenRect shown{340, 260, 680, 480, 0.3};
  EXPECT_LE(cornerError(leaves->leaves[0], shown), 0.01 * 680 + 3.0) << all;
}

TEST(AlbumFinder, RefusesAPictureTooSmallOrOfTwoChannels) {
  auto tiny = ImageBuffer::create(4, 4, 3);
  ASSERT_TRUE(tiny);
  EXPECT_FALSE(findAlbumPhotos(*tiny, AlbumOptions()));
  auto grey = ImageBuffer::create(64, 64, 1);
  ASSERT_TRUE(grey);
  EXPECT_FALSE(findAlbumPhotos(*grey, AlbumOptions()));
}

// A navy leaf of coarse grain larger than the scan (the bed along the top
// and the right), and a large borderless print whose grey road (near the
// leaf's brightness, not its tint) fills 70 % of it. The leaf's grain gives
// it a tolerance wide enough to reach the road, and a road this wide is not
// held off the leaf by the print's edge alone (a narrower one is): grey is
// no navy paper, so the road stays foreground and the print is found whole.
TEST(AlbumFinder, WideGreyRoadStaysOffANavyLeaf) {
  AlbumRecipe r;
  r.leaf = true;
  r.leafRect = ScreenRect{330, 270, 720, 520, 0.0};
  r.leafColour = Rgb{38, 47, 73};
  r.leafGrain = 24;
  AlbumPrint a = print(340, 240, 440, 320, 1.5, 0, 3);
  a.road = true;
  a.roadColour = Rgb{44, 46, 48};
  a.roadShare = 0.7;
  r.prints = {a};
  const ImageBuffer page = test::makeAlbumPage(r);
  auto grid = buildAlbumGrid(page);
  ASSERT_TRUE(grid) << grid.reason();
  ASSERT_EQ(grid->scale, 1);
  for (const auto& [x, y] : {std::pair{250, 320}, std::pair{340, 300}, std::pair{430, 330}})
    EXPECT_FALSE(grid->isBackground(x, y)) << "road cell (" << x << ", " << y << ")";
  AlbumOptions options;
  options.minPhotoPercent = 2;
  auto found = findAlbumPhotos(page, options);
  ASSERT_TRUE(found) << found.reason();
  const std::string all = listed(found->photos);
  ASSERT_EQ(found->photos.size(), 1u) << all;
  EXPECT_LE(cornerError(found->photos[0].rect, a.picture), 0.01 * 440 + 1.0) << all;
}

}  // namespace
}  // namespace trimlet
