// The turned photo boxes: their corners, angles, page overflow and texts.
#include "preview/model/photo_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace trimlet {
namespace {

// Compares both coordinates to within 1e-9, naming the point when the check fails.
void expectNear(BoxPoint actual, BoxPoint expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

TEST(PhotoBoxGeometry, CornersTurnClockwiseOnScreen) {
  PhotoBox box{100, 50, 80, 40, 0, 1};
  // Corners come in the order top-left, top-right, bottom-right, bottom-left. At 0 degrees they
  // are the centre (100, 50) offset by half the size, (40, 20).
  auto c = boxCorners(box);
  expectNear(c[0], {60, 30}, "top-left at 0");
  expectNear(c[2], {140, 70}, "bottom-right at 0");
  // A quarter turn clockwise: the top-left corner goes to the top right.
  box.angle = 90;
  // With y pointing down, the local top-left (-40, -20) turned 90 degrees becomes (+20, -40) from
  // the centre, which is (120, 10).
  c = boxCorners(box);
  expectNear(c[0], {120, 10}, "top-left at 90");
  expectNear(c[1], {120, 90}, "top-right at 90");
  expectNear(c[2], {80, 90}, "bottom-right at 90");
  expectNear(c[3], {80, 10}, "bottom-left at 90");
  // A square of side 2 sqrt 2 at 45 degrees is a diamond of half-diagonal 2.
  c = boxCorners({10, 10, 2 * std::sqrt(2.0), 2 * std::sqrt(2.0), 45, 1});
  expectNear(c[0], {10, 8}, "top-left at 45");
  expectNear(c[1], {12, 10}, "top-right at 45");
}

TEST(PhotoBoxGeometry, PageAndBoxCoordinatesRoundTrip) {
  const PhotoBox box{31.5, 17.25, 20, 10, -33.3, 1};
  const BoxPoint p{40.75, 2.5};
  // pageToBox and boxToPage undo each other, and the box's centre is the origin of its own
  // coordinates.
  expectNear(boxToPage(box, pageToBox(box, p)), p, "round trip");
  expectNear(pageToBox(box, {box.cx, box.cy}), {0, 0}, "centre");
}

TEST(PhotoBoxGeometry, AnglesStayWithinAHalfTurn) {
  EXPECT_DOUBLE_EQ(normalizeBoxAngle(1.9), 1.9);
  EXPECT_DOUBLE_EQ(normalizeBoxAngle(90), 90);
  // Angles land in (-90, 90], so -90 becomes 90 and 91 becomes -89. A box turned a half turn looks
  // the same as the unturned one.
  EXPECT_DOUBLE_EQ(normalizeBoxAngle(-90), 90);
  EXPECT_DOUBLE_EQ(normalizeBoxAngle(91), -89);
  EXPECT_DOUBLE_EQ(normalizeBoxAngle(-91), 89);
  EXPECT_DOUBLE_EQ(normalizeBoxAngle(180), 0);
  EXPECT_DOUBLE_EQ(normalizeBoxAngle(-270.5), -90.5 + 180);
  // NaN and infinity both become 0.
  EXPECT_DOUBLE_EQ(normalizeBoxAngle(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_DOUBLE_EQ(normalizeBoxAngle(std::numeric_limits<double>::infinity()), 0);
}

TEST(PhotoBoxGeometry, OverflowIsTheLargestOvershoot) {
  EXPECT_DOUBLE_EQ(pageOverflow({50, 25, 100, 50, 0, 1}, 100, 50), 0);  // the whole page
  // The box's right side sits at 102, which is 2 past the page's 100.
  EXPECT_DOUBLE_EQ(pageOverflow({52, 25, 100, 50, 0, 1}, 100, 50), 2);
  EXPECT_DOUBLE_EQ(pageOverflow({50, 20, 10, 50, 0, 1}, 100, 50), 5);  // above the top
  // Turned, the corners reach out although the centre and size would fit.
  EXPECT_GT(pageOverflow({50, 25, 100, 50, 10, 1}, 100, 50), 8);
}

TEST(PhotoBoxGeometry, LowConfidenceBelowTheThreshold) {
  // A box is low only when strictly below kLowConfidence. A confidence of NaN also counts as low.
  EXPECT_TRUE(isLowConfidence({0, 0, 1, 1, 0, kLowConfidence - 0.01}));
  EXPECT_FALSE(isLowConfidence({0, 0, 1, 1, 0, kLowConfidence}));
  EXPECT_FALSE(isLowConfidence({0, 0, 1, 1, 0, 1.0}));
  EXPECT_TRUE(isLowConfidence({0, 0, 1, 1, 0, std::numeric_limits<double>::quiet_NaN()}));
}

TEST(PhotoBoxGeometry, UnusableBoxes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // A negative angle and a low confidence still leave a box usable. What makes one unusable is a
  // non-finite value, or a width or height that is not above 0.
  EXPECT_TRUE(isUsableBox({5, 4, 10, 8, -3, 0.1}));
  EXPECT_FALSE(isUsableBox({nan, 4, 10, 8, 0, 1}));
  EXPECT_FALSE(isUsableBox({5, 4, inf, 8, 0, 1}));
  EXPECT_FALSE(isUsableBox({5, 4, 10, 8, nan, 1}));
  EXPECT_FALSE(isUsableBox({5, 4, 0, 8, 0, 1}));
  EXPECT_FALSE(isUsableBox({5, 4, 10, -8, 0, 1}));
}

struct DescriptionCase {
  PhotoBox box;
  const char* expected;
};
// Names a case by its expected text.
void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.expected; }

class PhotoDescription : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(PhotoDescription, SizeAndAngle) {
  EXPECT_EQ(photoDescription(GetParam().box), GetParam().expected);
}

// Sizes round to whole pixels (411.6 to 412, 275.4 to 275) and angles to tenths (1.95 to 2.0). An
// angle that rounds to 0.0, such as ±0.04, reads "not turned".
INSTANTIATE_TEST_SUITE_P(
    Texts, PhotoDescription,
    ::testing::Values(DescriptionCase{{0, 0, 412, 276, 1.9, 1}, "412 \u00d7 276, turned 1.9\u00b0"},
                      DescriptionCase{{0, 0, 411.6, 275.4, 1.94, 1},
                                      "412 \u00d7 275, turned 1.9\u00b0"},
                      DescriptionCase{{0, 0, 10, 20, 1.95, 1}, "10 \u00d7 20, turned 2.0\u00b0"},
                      DescriptionCase{{0, 0, 10, 20, -0.5, 1}, "10 \u00d7 20, turned -0.5\u00b0"},
                      DescriptionCase{{0, 0, 10, 20, 90, 1}, "10 \u00d7 20, turned 90.0\u00b0"},
                      DescriptionCase{{0, 0, 10, 20, 0, 1}, "10 \u00d7 20, not turned"},
                      DescriptionCase{{0, 0, 10, 20, 0.04, 1}, "10 \u00d7 20, not turned"},
                      DescriptionCase{{0, 0, 10, 20, -0.04, 1}, "10 \u00d7 20, not turned"}));

TEST(PhotoTexts, NamesAndCount) {
  // Photo names count from 1. The count text uses "no photos" for 0 and the singular for 1.
  EXPECT_EQ(photoName(0), "Photo 1");
  EXPECT_EQ(photoName(11), "Photo 12");
  EXPECT_EQ(photoCountText(0), "no photos");
  EXPECT_EQ(photoCountText(1), "1 photo");
  EXPECT_EQ(photoCountText(4), "4 photos");
}

}  // namespace
}  // namespace trimlet
