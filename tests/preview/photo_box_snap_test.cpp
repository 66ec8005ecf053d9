// "Re-detect here" on generated album pages: a loose or a tight box around a
// print snaps to the print's picture (the larger of two inside it); a box
// over bare background, off the page, or on an image the finder cannot read
// stays as drawn.
#include "preview/model/photo_box_snap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/album_page.h"

namespace trimlet {
namespace {

test::AlbumPrint print(double cx, double cy, double w, double h, double degrees, uint32_t pattern) {
  test::AlbumPrint p;
  p.picture = ScreenRect{cx, cy, w, h, degrees};
  p.pattern = pattern;
  return p;
}

// Two prints on a dark platen: a turned one on the left, a straight one on
// the right.
ImageBuffer twoPrints() {
  test::AlbumRecipe r;
  r.width = 600;
  r.height = 360;
  r.platen = Rgb{20, 20, 24};
  r.prints = {print(160, 180, 200, 140, 2.5, 1), print(440, 170, 180, 230, 0.0, 2)};
  return test::makeAlbumPage(r);
}

// The largest distance between matching corners.
double cornerError(const PhotoBox& a, const PhotoBox& b) {
  const auto p = boxCorners(a);
  const auto q = boxCorners(b);
  double worst = 0;
  for (int i = 0; i < 4; ++i) worst = std::max(worst, std::hypot(p[i].x - q[i].x, p[i].y - q[i].y));
  return worst;
}

struct SnapCase {
  const char* name;
  PhotoBox drawn;
  bool snaps;
  PhotoBox expected;  // when it snaps
};

class SnapOnPage : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapOnPage, FindsThePhotoInsideOrKeepsTheBox) {
  static const ImageBuffer page = twoPrints();
  const SnapCase& c = GetParam();
  const SnapResult r = snapPhotoBox(page, c.drawn);
  ASSERT_EQ(r.snapped, c.snaps);
  const PhotoBox& want = c.snaps ? c.expected : c.drawn;
  EXPECT_LE(cornerError(r.box, want), c.snaps ? 2.0 : 0.0)
      << "got (" << r.box.cx << ", " << r.box.cy << ") " << r.box.width << " x " << r.box.height
      << " at " << r.box.angle;
  if (c.snaps) {
    EXPECT_GT(r.box.confidence, 0.0);
    EXPECT_LE(r.box.confidence, 1.0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, SnapOnPage,
    ::testing::Values(
        SnapCase{
            "loose_around_turned", {160, 180, 250, 190, 0, 1}, true, {160, 180, 200, 140, 2.5}},
        SnapCase{
            "tight_inside_turned", {160, 180, 190, 130, 0, 1}, true, {160, 180, 200, 140, 2.5}},
        SnapCase{
            "loose_around_straight", {445, 172, 220, 270, 0, 1}, true, {440, 170, 180, 230, 0}},
        SnapCase{"bare_platen", {300, 40, 60, 40, 0, 1}, false, {}},
        // Both prints inside: the larger one is taken.
        SnapCase{"around_both", {300, 175, 520, 300, 0, 1}, true, {440, 170, 180, 230, 0}},
        // Neither fills a quarter of the box: no photo was drawn around.
        SnapCase{"mostly_platen", {300, 180, 590, 350, 0, 1}, false, {}},
        SnapCase{"off_the_page", {-500, -500, 40, 40, 0, 1}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SnapPhotoBox, ImagesTheFinderCannotReadKeepTheBox) {
  const PhotoBox drawn{50, 50, 60, 60, 0, 1};
  EXPECT_FALSE(snapPhotoBox(ImageBuffer(), drawn).snapped);
  const uint8_t black = 0;
  auto grey = ImageBuffer::filled(100, 100, 1, &black);
  ASSERT_TRUE(grey);
  EXPECT_FALSE(snapPhotoBox(*grey, drawn).snapped);
}

}  // namespace
}  // namespace trimlet
