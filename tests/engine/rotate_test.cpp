/*
 * Checks rotation by any angle. planRotation splits the angle into whole quarter turns and a
 * remainder within 45 degrees either way; quarterTurn moves pixels exactly, and shearRotate turns
 * by the remainder in shear passes. rotateImage is expected to equal quarterTurn followed by the
 * shears, so most tests rebuild that path by hand and compare it pixel for pixel with the entry,
 * often through test::referenceShearRotate. Other checks cover output size, background corners,
 * the direction of the turn, an untouched input, and inputs refused with a reason.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/geometry/mirror.h"
#include "engine/geometry/rotate.h"
#include "engine/image/color.h"
#include "tests/engine/geometry_reference.h"
#include "tests/support/test_support.h"

namespace trimlet {
namespace {

using test::patternImage;
using test::SameImage;

struct PlanCase {
  double degrees;
  int quarters;
  double remaining;
};
void PrintTo(const PlanCase& c, std::ostream* os) {
  *os << c.degrees << " degrees -> " << c.quarters << " quarter turns + " << c.remaining;
}

class RotationPlanTable : public ::testing::TestWithParam<PlanCase> {};

TEST_P(RotationPlanTable, SplitsIntoQuarterTurnsAndRemainder) {
  const PlanCase c = GetParam();
  const RotationPlan plan = planRotation(c.degrees);
  EXPECT_EQ(plan.quarterTurns, c.quarters);
  EXPECT_EQ(plan.remaining, c.remaining);  // exact: the same double arithmetic
}

// Traced: 10000 less 27 full turns is 280, three quarter turns plus 10; -10000 plus 28 full turns
// is 80, one quarter turn less 10. Exactly 45 stays with the shears, while 45.001 takes a quarter
// turn and leaves -44.999.
INSTANTIATE_TEST_SUITE_P(
    Angles, RotationPlanTable,
    ::testing::Values(PlanCase{0, 0, 0}, PlanCase{10, 0, 10}, PlanCase{45, 0, 45},
                      PlanCase{45.001, 1, 45.001 - 90}, PlanCase{90, 1, 0}, PlanCase{135, 1, 45},
                      PlanCase{135.5, 2, 135.5 - 180}, PlanCase{180, 2, 0}, PlanCase{225, 2, 45},
                      PlanCase{270, 3, 0}, PlanCase{315, 3, 45}, PlanCase{315.5, 0, 315.5 - 360},
                      PlanCase{350, 0, -10}, PlanCase{360, 0, 0}, PlanCase{-360, 0, 0},
                      PlanCase{-10, 0, -10}, PlanCase{720.5, 0, 0.5}, PlanCase{-90, 3, 0},
                      PlanCase{10000, 3, 10}, PlanCase{-10000, 1, -10}));

TEST(RotationPlan, HugeAnglesEndInRange) {
  for (double degrees : {1e300, -1e300, 1e17, 123456789.25}) {
    const RotationPlan plan = planRotation(degrees);
    EXPECT_LE(std::fabs(plan.remaining), 45.0) << degrees;
  }
  // 36000030 is exact in a double, so after 100000 full turns exactly 30 must remain.
  EXPECT_EQ(planRotation(360.0 * 100000 + 30).remaining, 30.0);
}

struct TurnCase {
  int quarters, channels, width, height;
};
void PrintTo(const TurnCase& c, std::ostream* os) {
  *os << c.quarters * 90 << " degrees, " << c.width << " x " << c.height << " x " << c.channels;
}

class QuarterTurnMapping : public ::testing::TestWithParam<TurnCase> {};

// Every pixel lands exactly where the rule puts it (rows counted upward).
TEST_P(QuarterTurnMapping, MovesEveryPixelExactly) {
  const TurnCase c = GetParam();
  const ImageBuffer source = patternImage(c.width, c.height, c.channels, 5);
  auto turned = quarterTurn(source, c.quarters);
  ASSERT_TRUE(turned.ok()) << turned.reason();
  const int W = c.width, H = c.height;
  const bool swaps = c.quarters % 2 == 1;
  ASSERT_EQ(turned->width(), swaps ? H : W);
  ASSERT_EQ(turned->height(), swaps ? W : H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      int tx = x, ty = y;
      // With W = 5, one quarter turn sends source column 0, row 0 to column 0, row 4 of the 3 x 5
      // result, and column 4, row 0 to column 0, row 0.
      if (c.quarters == 1) tx = y, ty = W - 1 - x;
      if (c.quarters == 2) tx = W - 1 - x, ty = H - 1 - y;
      if (c.quarters == 3) tx = H - 1 - y, ty = x;
      ASSERT_EQ(test::pixelAt(*turned, tx, ty), test::pixelAt(source, x, y))
          << "source column " << x << ", row " << y;
    }
  // The whole entry turns the same way, with no blending, either switch.
  if (c.channels == 4)
    for (bool blend : {false, true}) {
      // Only four-channel sources get here because rotateImage refuses a three-channel image, as
      // RefusesWhatItCannotRotate expects.
      auto rotated = rotateImage(source, c.quarters * 90.0, 0x00FFFFFFu, blend);
      ASSERT_TRUE(rotated.ok());
      EXPECT_TRUE(SameImage(*turned, *rotated));
    }
}

// The rows include one-pixel and one-column images, and one- and three-channel buffers, for
// quarterTurn alone.
INSTANTIATE_TEST_SUITE_P(Turns, QuarterTurnMapping,
                         ::testing::Values(TurnCase{0, 4, 5, 3}, TurnCase{1, 4, 5, 3},
                                           TurnCase{2, 4, 5, 3}, TurnCase{3, 4, 5, 3},
                                           TurnCase{1, 3, 4, 7}, TurnCase{3, 1, 2, 6},
                                           TurnCase{2, 3, 1, 1}, TurnCase{1, 4, 1, 9}));

TEST(Rotate, HalfTurnIsAPointMirror) {
  const ImageBuffer source = patternImage(7, 4, 4, 2);
  // A half turn must equal mirroring left to right and then top to bottom.
  auto rotated = rotateImage(source, 180, 0, false);
  auto flipped = mirrorLeftRight(source);
  auto mirrored = mirrorTopBottom(*flipped);
  ASSERT_TRUE(rotated.ok() && mirrored.ok());
  EXPECT_TRUE(SameImage(*mirrored, *rotated));
}

class RotateByFullTurns : public ::testing::TestWithParam<double> {};

TEST_P(RotateByFullTurns, GivesAnIdenticalCopy) {
  const ImageBuffer source = patternImage(6, 5, 4, 9);
  auto rotated = rotateImage(source, GetParam(), 0x00FFFFFFu, false);
  ASSERT_TRUE(rotated.ok());
  EXPECT_TRUE(SameImage(source, *rotated));
  // The copy must own a new buffer, not point at the source's pixels.
  EXPECT_NE(rotated->data(), source.data());
}

INSTANTIATE_TEST_SUITE_P(Angles, RotateByFullTurns, ::testing::Values(0.0, 360.0, -360.0, 720.0));

// Where the opaque pixels of the picture's top row lie, as a share of the width.
double topRowCentre(const ImageBuffer& image) {
  // Scans from the last buffer row downward, the picture's top since rows count upward, and stops
  // at the first row with any pixel whose alpha is above 128; returns the mean column of those
  // pixels over the width, or -1 if no row has one.
  for (int y = image.height() - 1; y >= 0; --y) {
    double sum = 0;
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
      if (image.at(x, y)[3] > 128) sum += x, ++count;
    if (count) return sum / count / image.width();
  }
  return -1;
}

TEST(Rotate, TenDegreesGivesTheDescribedSizeWithBackgroundCorners) {
  const Rgb canvasColor{10, 200, 30};
  const ImageBuffer source = test::solidImage(100, 50, {90, 90, 90, 255});
  for (double degrees : {10.0, 350.0, -10.0}) {
    SCOPED_TRACE(degrees);
    auto rotated = rotateImage(source, degrees, canvasColor.packed(), false);
    ASSERT_TRUE(rotated.ok()) << rotated.reason();
    // The turned 100 x 50 rectangle spans about 107.2 by 66.6 pixels, and the result is expected
    // at 108 x 67.
    EXPECT_EQ(rotated->width(), 108);
    EXPECT_EQ(rotated->height(), 67);
    // Corners outside the turned rectangle take the canvas colour with alpha 0, while the centre
    // keeps the opaque grey.
    const std::vector<uint8_t> background = {10, 200, 30, 0};
    EXPECT_EQ(test::pixelAt(*rotated, 0, 0), background);
    EXPECT_EQ(test::pixelAt(*rotated, 107, 0), background);
    EXPECT_EQ(test::pixelAt(*rotated, 0, 66), background);
    EXPECT_EQ(test::pixelAt(*rotated, 107, 66), background);
    EXPECT_EQ(test::pixelAt(*rotated, 54, 33), (std::vector<uint8_t>{90, 90, 90, 255}));
    // Clockwise lifts the top-left corner, so the top of the result leans left;
    // 350 turns the other way.
    if (degrees > 0 && degrees < 180)
      EXPECT_LT(topRowCentre(*rotated), 0.5);
    else
      EXPECT_GT(topRowCentre(*rotated), 0.5);
  }
  auto same = rotateImage(source, 350, canvasColor.packed(), false);
  auto negative = rotateImage(source, -10, canvasColor.packed(), false);
  // 350 and -10 must give the same pixels, not just the same size.
  EXPECT_TRUE(SameImage(*same, *negative));
}

TEST(Rotate, FortyFiveUsesTheShearsAloneAndJustAboveTurnsFirst) {
  const ImageBuffer source = patternImage(9, 5, 4, 4);
  // At exactly 45 no quarter turn is taken, so the result must equal the shears alone.
  auto at45 = rotateImage(source, 45, 0x00123456u, false);
  auto shears45 = shearRotate(source, 45, 0x00123456u, false);
  ASSERT_TRUE(at45.ok() && shears45.ok());
  EXPECT_TRUE(SameImage(*shears45, *at45));

  auto above = rotateImage(source, 45.001, 0x00123456u, true);
  auto turned = quarterTurn(source, 1);
  // Just above 45 the plan takes one quarter turn and leaves 45.001 - 90 = -44.999 for the shears.
  auto expected = shearRotate(*turned, 45.001 - 90, 0x00123456u, true);
  ASSERT_TRUE(above.ok() && expected.ok());
  EXPECT_TRUE(SameImage(*expected, *above));
}

// One pixel at 10 degrees: W1 = 1, H2 = W2 = 2. Without edge blending every
// shear repeats it; with edge blending the first shear takes off the left part
// trunc(f x byte), f = t / 2 = 0.04374..., and the rest is background.
TEST(ShearRotate, SinglePixelKnownAnswer) {
  const ImageBuffer pixel = test::solidImage(1, 1, {100, 100, 100, 255});
  auto plain = shearRotate(pixel, 10, 0, false);
  ASSERT_TRUE(plain.ok());
  EXPECT_TRUE(SameImage(test::solidImage(2, 2, {100, 100, 100, 255}), *plain));
  auto blended = shearRotate(pixel, 10, 0, true);
  ASSERT_TRUE(blended.ok());
  // Traced: trunc(0.04374 x 100) = 4 and trunc(0.04374 x 255) = 11 are taken off, leaving 96 in
  // each colour and 244 in alpha; the other three pixels are background 0.
  EXPECT_TRUE(SameImage(
      test::imageFromTopRows(2, 4, {{0, 0, 0, 0, 0, 0, 0, 0}, {96, 96, 96, 244, 0, 0, 0, 0}}),
      *blended));
}

struct ShearCase {
  double degrees;
  bool blend;
};
void PrintTo(const ShearCase& c, std::ostream* os) {
  *os << c.degrees << " degrees" << (c.blend ? ", edge blending" : "");
}

class RotateAgainstReference : public ::testing::TestWithParam<ShearCase> {};

// The whole entry against the three literal passes on small random images.
TEST_P(RotateAgainstReference, RandomImages) {
  const ShearCase c = GetParam();
  // Seeding from the angle keeps each row repeatable while giving different rows different images.
  std::mt19937 random(static_cast<uint32_t>(c.degrees * 1000 + 17));
  for (int trial = 0; trial < 12; ++trial) {
    const int w = std::uniform_int_distribution<int>(1, 14)(random);
    const int h = std::uniform_int_distribution<int>(1, 14)(random);
    const ImageBuffer source = patternImage(w, h, 4, random());
    // Masked to the low 24 bits, like the backgrounds used elsewhere in these tests.
    const uint32_t background = random() & 0x00FFFFFFu;
    const RotationPlan plan = planRotation(c.degrees);
    auto turned = quarterTurn(source, plan.quarterTurns);
    // The expected image reuses the same plan and quarterTurn, so any difference lies in the shear
    // passes.
    const ImageBuffer expected =
        test::referenceShearRotate(*turned, plan.remaining, background, c.blend);
    auto actual = rotateImage(source, c.degrees, background, c.blend);
    ASSERT_TRUE(actual.ok()) << actual.reason();
    ASSERT_TRUE(SameImage(expected, *actual)) << w << " x " << h;
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, RotateAgainstReference,
                         ::testing::Values(ShearCase{10, false}, ShearCase{10, true},
                                           ShearCase{-7.25, false}, ShearCase{-7.25, true},
                                           ShearCase{45, false}, ShearCase{-45, true},
                                           ShearCase{0.001, false}, ShearCase{33.3, true},
                                           ShearCase{100, false}, ShearCase{100, true},
                                           ShearCase{200.5, false}, ShearCase{251, true},
                                           ShearCase{300, false}, ShearCase{359.9, true}));

TEST(Rotate, RandomAnglesAgainstReference) {
  // A fixed seed keeps the 60 angles the same from run to run.
  std::mt19937 random(2024);
  for (int trial = 0; trial < 60; ++trial) {
    const double degrees = std::uniform_real_distribution<double>(-720, 720)(random);
    const bool blend = trial % 2 == 1;
    // Sizes cycle through 1 to 11 columns and 1 to 7 rows as trial grows.
    const ImageBuffer source = patternImage(1 + trial % 11, 1 + trial % 7, 4, trial);
    const RotationPlan plan = planRotation(degrees);
    if (plan.remaining == 0) continue;
    auto turned = quarterTurn(source, plan.quarterTurns);
    auto actual = rotateImage(source, degrees, 0x00808080u, blend);
    ASSERT_TRUE(actual.ok());
    ASSERT_TRUE(
        SameImage(test::referenceShearRotate(*turned, plan.remaining, 0x00808080u, blend), *actual))
        << degrees << " degrees";
  }
}

// Images large enough for many column blocks and long steady runs.
TEST(Rotate, LargerImagesAgainstReference) {
  const struct {
    int width, height;
    double degrees;
    bool blend;
  } cases[] = {
      {150, 1030, 10, false}, {257, 63, -30, true}, {1030, 40, 100, false}, {97, 211, 313.7, true}};
  for (const auto& c : cases) {
    const ImageBuffer source = patternImage(c.width, c.height, 4, c.width);
    const RotationPlan plan = planRotation(c.degrees);
    auto turned = quarterTurn(source, plan.quarterTurns);
    auto actual = rotateImage(source, c.degrees, 0x00405060u, c.blend);
    ASSERT_TRUE(actual.ok());
    EXPECT_TRUE(SameImage(test::referenceShearRotate(*turned, plan.remaining, 0x00405060u, c.blend),
                          *actual))
        << c.width << " x " << c.height << " by " << c.degrees;
  }
}

// The shears on their own accept any angle: steep ones either work or are
// refused with a reason, never touching memory outside the buffers.
TEST(ShearRotate, SteepAnglesAreSafe) {
  const ImageBuffer source = patternImage(13, 7, 4, 6);
  for (double degrees : {80.0, -89.0, 95.0, 135.0, -170.0, 260.0, 1e6}) {
    // Edge blending is on only for the angles above 100, so both paths meet steep angles.
    auto rotated = shearRotate(source, degrees, 0, degrees > 100);
    if (!rotated.ok()) {
      EXPECT_FALSE(rotated.reason().empty()) << degrees;
    }
  }
}

TEST(Rotate, LeavesTheInputUntouched) {
  const ImageBuffer source = patternImage(20, 11, 4, 3);
  // A clone made before the two rotations is compared afterwards, so a rotation that wrote into
  // its input would fail here.
  auto before = source.clone();
  ASSERT_TRUE(rotateImage(source, 33, 0, true).ok());
  ASSERT_TRUE(rotateImage(source, 123, 0, false).ok());
  EXPECT_TRUE(SameImage(*before, source));
}

TEST(Rotate, RefusesWhatItCannotRotate) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // rotateImage must refuse an empty image, a three-channel image, NaN and infinity, and
  // shearRotate must refuse NaN too.
  EXPECT_FALSE(rotateImage(ImageBuffer(), 10, 0, false).ok());
  EXPECT_FALSE(rotateImage(patternImage(3, 3, 3), 10, 0, false).ok());
  auto notANumber = rotateImage(patternImage(3, 3, 4), nan, 0, false);
  EXPECT_FALSE(notANumber.ok());
  EXPECT_FALSE(notANumber.reason().empty());
  EXPECT_FALSE(rotateImage(patternImage(3, 3, 4), inf, 0, false).ok());
  EXPECT_FALSE(shearRotate(patternImage(3, 3, 4), nan, 0, false).ok());
  // Near a half turn the first shear would need an endless width.
  EXPECT_FALSE(shearRotate(patternImage(3, 3, 4), 179.9999999999, 0, false).ok());
  // An empty image is refused by quarterTurn as well.
  EXPECT_FALSE(quarterTurn(ImageBuffer(), 1).ok());
}

}  // namespace
}  // namespace trimlet
