// Normalisation, distribution to the sides, cut spin ranges and the gather.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "engine/settings/crop_settings.h"

namespace trimlet {
namespace {

// --- Filter size and noise threshold ---------------------------------------

struct FilterCase {
  // The first two fields go into a default CropSettings; the last two are what gatherSettings must
  // leave both in the copy it returns and in the settings it was handed.
  int filterSize;
  int threshold;
  int expectedSize;
  int expectedThreshold;
};
// googletest finds this overload by argument-dependent lookup and uses it to print a failing row,
// so the message shows the numbers of the case rather than raw bytes.
void PrintTo(const FilterCase& c, std::ostream* os) {
  *os << "size " << c.filterSize << " threshold " << c.threshold << " -> size " << c.expectedSize
      << " threshold " << c.expectedThreshold;
}

class FilterNormalisation : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterNormalisation, SizeFirstThenThresholdAgainstTheNewSize) {
  const FilterCase c = GetParam();
  CropSettings s;
  s.filterSize = c.filterSize;
  s.noiseThreshold = c.threshold;
  const CropSettings g = gatherSettings(s);
  EXPECT_EQ(g.filterSize, c.expectedSize);
  EXPECT_EQ(g.noiseThreshold, c.expectedThreshold);
  // s is checked as well as g, because the gather writes the normalised values back into the
  // settings it is handed.
  EXPECT_EQ(s.filterSize, c.expectedSize);
  EXPECT_EQ(s.noiseThreshold, c.expectedThreshold);
}

// Read off the rows, a size of 0 or less becomes 1, one above 49 becomes 49, and an even one gains
// 1. Then a negative threshold becomes 1, one above F squared becomes F squared minus 1, and F = 1
// forces 1. Traced for INT_MAX, INT_MAX: the size clamps to 49, 49 squared is 2401, and the
// threshold drops to 2400.
INSTANTIATE_TEST_SUITE_P(
    Table, FilterNormalisation,
    ::testing::Values(FilterCase{3, 6, 3, 6},  // defaults stay
                      FilterCase{8, 6, 9, 6},  // even in range: + 1
                      FilterCase{0, 6, 1, 1},  // <= 0 becomes 1, threshold then 1
                      FilterCase{-7, 6, 1, 1}, FilterCase{60, 6, 49, 6},  // above 49 becomes 49
                      FilterCase{49, 2500, 49, 2400},
                      FilterCase{48, 2401, 49, 2401},  // 49^2 survives
                      FilterCase{3, 12, 3, 8},         // above F^2: F^2 - 1
                      FilterCase{3, 9, 3, 9},          // F^2 itself survives
                      FilterCase{3, 10, 3, 8}, FilterCase{3, 0, 3, 0},
                      FilterCase{3, -4, 3, 1},  // negative becomes 1
                      FilterCase{1, 0, 1, 1},   // size 1: always 1
                      FilterCase{1, 500, 1, 1},
                      // The threshold is checked against the size already made
                      // odd: 80 fits 9 x 9 although it would not fit 8 x 8.
                      FilterCase{8, 80, 9, 80}, FilterCase{INT_MAX, INT_MAX, 49, 2400},
                      FilterCase{INT_MIN, INT_MIN, 1, 1}));

TEST(FilterNormalisation, RespectsAnotherLargestSize) {
  // The second argument takes the place of the ceiling of 49: 30 is cut to 25, and 24, being even,
  // gains 1 and lands exactly on it.
  EXPECT_EQ(normaliseFilterSize(30, 25), 25);
  EXPECT_EQ(normaliseFilterSize(24, 25), 25);
  // 46341 squared is 2147488281, which passes INT_MAX, so no threshold that fits in an int can lie
  // above F squared.
  EXPECT_EQ(normaliseNoiseThreshold(INT_MAX, 46341), INT_MAX);  // F^2 beyond int: kept
}

// --- Tolerance ----------------------------------------------------------------

TEST(ToleranceNormalisation, ClampsToZeroToHundred) {
  EXPECT_EQ(normaliseTolerance(-1), 0);
  EXPECT_EQ(normaliseTolerance(0), 0);
  EXPECT_EQ(normaliseTolerance(57), 57);
  EXPECT_EQ(normaliseTolerance(100), 100);
  EXPECT_EQ(normaliseTolerance(101), 100);
  EXPECT_EQ(normaliseTolerance(INT_MIN), 0);
}

// --- Cut value and its distribution -----------------------------------------

struct CutCase {
  EdgeType edgeType;
  CutType cutType;
  CutDirection cutDirection;
  // Copied into inwardCutLimit; the rows show it caps only inward pixel cuts, and that a negative
  // limit caps them at 0.
  int inwardLimit;
  int cutValue;
  int expectedValue;
  // The rows give it as left, right, top, bottom, the order PrintTo labels L R T B.
  SideAmounts expectedSides;
};
void PrintTo(const CutCase& c, std::ostream* os) {
  static const char* kSides[] = {"All", "Left", "Right", "Top", "Bottom"};
  // The bounds check keeps the out-of-range edge type 9 of the last row from reading past kSides;
  // such a value prints as edge ?.
  const int side = toInt(c.edgeType);
  *os << (side >= 0 && side <= 4 ? kSides[side] : "edge ?") << ", "
      << (c.cutType == CutType::kPercent ? "percent" : "pixels") << ", "
      << (c.cutDirection == CutDirection::kInward ? "inward" : "outward") << ", limit "
      << c.inwardLimit << ", value " << c.cutValue << " -> " << c.expectedValue << " (L R T B "
      << c.expectedSides.left << " " << c.expectedSides.right << " " << c.expectedSides.top << " "
      << c.expectedSides.bottom << ")";
}

class CutNormalisation : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutNormalisation, NormalisedValueGoesToTheNamedSides) {
  const CutCase c = GetParam();
  CropSettings s;
  s.edgeType = c.edgeType;
  s.cutType = c.cutType;
  s.cutDirection = c.cutDirection;
  s.inwardCutLimit = c.inwardLimit;
  s.cutValue = c.cutValue;
  s.cutLeft = s.cutRight = s.cutTop = s.cutBottom = 77;  // stale values are replaced
  const CropSettings g = gatherSettings(s);
  EXPECT_EQ(g.cutValue, c.expectedValue);
  EXPECT_EQ(s.cutValue, c.expectedValue);
  EXPECT_EQ(g.cutLeft, c.expectedSides.left);
  EXPECT_EQ(g.cutRight, c.expectedSides.right);
  EXPECT_EQ(g.cutTop, c.expectedSides.top);
  EXPECT_EQ(g.cutBottom, c.expectedSides.bottom);
  // On s only left and bottom are checked, while the returned copy g is checked on all four sides.
  EXPECT_EQ(s.cutLeft, c.expectedSides.left);
  EXPECT_EQ(s.cutBottom, c.expectedSides.bottom);
}

// Read off the rows, a percent value is held to 0 to 100 in either direction, and an inward pixel
// value is held to 0 up to the limit. An outward pixel value is not capped from above, 5000
// included. kAll copies the one value to every side and a single edge gets it alone, so 55 inward
// with limit 40 gives 40 on each side, while 3 inward with limit 0 gives 0.
INSTANTIATE_TEST_SUITE_P(
    Table, CutNormalisation,
    ::testing::Values(
        CutCase{
            EdgeType::kTop, CutType::kPercent, CutDirection::kOutward, 0, 30, 30, {0, 0, 30, 0}},
        CutCase{
            EdgeType::kTop, CutType::kPercent, CutDirection::kInward, 0, 150, 100, {0, 0, 100, 0}},
        CutCase{EdgeType::kAll,
                CutType::kPercent,
                CutDirection::kOutward,
                0,
                100,
                100,
                {100, 100, 100, 100}},
        CutCase{
            EdgeType::kAll, CutType::kPixels, CutDirection::kInward, 40, 55, 40, {40, 40, 40, 40}},
        CutCase{
            EdgeType::kAll, CutType::kPixels, CutDirection::kOutward, 40, 55, 55, {55, 55, 55, 55}},
        CutCase{EdgeType::kLeft,
                CutType::kPixels,
                CutDirection::kOutward,
                0,
                5000,
                5000,
                {5000, 0, 0, 0}},
        CutCase{
            EdgeType::kRight, CutType::kPixels, CutDirection::kInward, 40, 40, 40, {0, 40, 0, 0}},
        CutCase{EdgeType::kBottom, CutType::kPixels, CutDirection::kInward, 0, 3, 0, {0, 0, 0, 0}},
        CutCase{EdgeType::kBottom, CutType::kPixels, CutDirection::kOutward, 0, 3, 3, {0, 0, 0, 3}},
        CutCase{EdgeType::kLeft, CutType::kPercent, CutDirection::kOutward, 0, -5, 0, {0, 0, 0, 0}},
        CutCase{EdgeType::kAll, CutType::kPixels, CutDirection::kInward, -8, 10, 0, {0, 0, 0, 0}},
        // An edge type out of range names no side.
        CutCase{static_cast<EdgeType>(9),
                CutType::kPixels,
                CutDirection::kOutward,
                0,
                12,
                12,
                {0, 0, 0, 0}}));

// The call rewrites every side from cutValue and edgeType: the first gives four sides of 25,
// summing to 100, and after the switch to kRight the three others must fall back to 0 rather than
// keep 25.
TEST(CutDistribution, FollowsAnEdgeTypeChangeWithoutNormalising) {
  CropSettings s;
  s.cutValue = 25;
  s.edgeType = EdgeType::kAll;
  applyCutDistribution(s);
  EXPECT_EQ(s.cutLeft + s.cutRight + s.cutTop + s.cutBottom, 100);
  s.edgeType = EdgeType::kRight;
  applyCutDistribution(s);
  EXPECT_EQ(s.cutLeft, 0);
  EXPECT_EQ(s.cutRight, 25);
  EXPECT_EQ(s.cutTop, 0);
  EXPECT_EQ(s.cutBottom, 0);
}

// --- Spin range of the cut value ---------------------------------------------

TEST(CutSpinRange, DependsOnUnitAndDirection) {
  // A default SpinRange is already the percent range, 0 to 100.
  const SpinRange atStart;
  EXPECT_EQ(atStart.low, 0);
  EXPECT_EQ(atStart.high, 100);
  EXPECT_EQ(cutSpinRange(CutType::kPercent, CutDirection::kInward, 40).high, 100);
  EXPECT_EQ(cutSpinRange(CutType::kPercent, CutDirection::kOutward, 40).high, 100);
  // For inward pixel cuts the top of the range is the limit itself, so a limit of 0 leaves no
  // room; outward pixel cuts get a fixed 1000 and percent cuts 100 either way.
  EXPECT_EQ(cutSpinRange(CutType::kPixels, CutDirection::kInward, 40).high, 40);
  EXPECT_EQ(cutSpinRange(CutType::kPixels, CutDirection::kInward, 0).high, 0);
  EXPECT_EQ(cutSpinRange(CutType::kPixels, CutDirection::kOutward, 40).high, 1000);
  EXPECT_EQ(cutSpinRange(CutType::kPixels, CutDirection::kInward, 40).low, 0);
  // The control holds 16-bit bounds; a negative limit counts as 0.
  EXPECT_EQ(cutSpinRange(CutType::kPixels, CutDirection::kInward, 0x12345).high, 0x2345);
  EXPECT_EQ(cutSpinRange(CutType::kPixels, CutDirection::kInward, -3).high, 0);
}

TEST(InwardCutLimit, NegativeBecomesZero) {
  // Only the low end is clamped: 149 passes unchanged, so no ceiling is applied here.
  EXPECT_EQ(normaliseInwardCutLimit(-1), 0);
  EXPECT_EQ(normaliseInwardCutLimit(0), 0);
  EXPECT_EQ(normaliseInwardCutLimit(149), 149);
}

// --- The gather --------------------------------------------------------------

TEST(Gather, HandsOverEveryComparedField) {
  CropSettings s;
  s.tolerance = 130;
  s.filterSize = 4;
  s.noiseThreshold = 30;
  s.cutValue = 12;
  s.edgeType = EdgeType::kLeft;
  s.cutType = CutType::kPixels;
  s.cutDirection = CutDirection::kOutward;
  s.frameColor = Rgb{1, 2, 3};
  s.backgroundColor = Rgb{4, 5, 6};
  s.canvasColor = Rgb{7, 8, 9};
  s.additive = 1;
  s.autoRotate = 1;
  s.regularRectangle = 1;
  s.splitPhotos = 1;
  s.minPhotoPercent = 250;
  s.honourOrientation = 0;
  s.straightenBy = 2;
  s.contentMargin = 20000;
  // Traced: tolerance 130 clamps to 100; size 4 becomes 5, so 30 is above 25 and becomes 24; 12
  // outward pixels on the left fill cutLeft; 250 percent clamps to 100; and a content margin of
  // 20000 comes back as 10000.
  const CropSettings g = gatherSettings(s);
  EXPECT_EQ(g.tolerance, 100);
  EXPECT_EQ(g.filterSize, 5);
  EXPECT_EQ(g.noiseThreshold, 24);
  EXPECT_EQ(g.cutValue, 12);
  EXPECT_EQ(g.cutLeft, 12);
  EXPECT_EQ(g.edgeType, EdgeType::kLeft);
  EXPECT_EQ(g.cutType, CutType::kPixels);
  EXPECT_EQ(g.cutDirection, CutDirection::kOutward);
  EXPECT_EQ(g.frameColor, (Rgb{1, 2, 3}));
  EXPECT_EQ(g.backgroundColor, (Rgb{4, 5, 6}));
  EXPECT_EQ(g.canvasColor, (Rgb{7, 8, 9}));
  EXPECT_EQ(g.additive, 1);
  EXPECT_EQ(g.autoRotate, 1);
  EXPECT_EQ(g.regularRectangle, 1);
  EXPECT_EQ(g.splitPhotos, 1);
  EXPECT_EQ(g.minPhotoPercent, 100);
  EXPECT_EQ(s.minPhotoPercent, 100);
  EXPECT_EQ(g.honourOrientation, 0);
  EXPECT_EQ(g.straightenBy, 2);
  EXPECT_EQ(g.contentMargin, 10000);
  // A second gather of the normalised values hands over the same copy.
  EXPECT_TRUE(sameGatheredValues(gatherSettings(s), g));
}

TEST(Gather, ComparisonSeesEveryField) {
  const CropSettings base;
  // changed copies the default settings, applies one edit and reports whether sameGatheredValues
  // notices it, so each line below tests one field in isolation.
  auto changed = [&](auto mutate) {
    CropSettings other = base;
    mutate(other);
    return !sameGatheredValues(other, base);
  };
  // An empty edit must compare equal, which rules out a comparison that reports every pair as
  // different.
  EXPECT_FALSE(changed([](CropSettings&) {}));
  EXPECT_TRUE(changed([](CropSettings& g) { g.tolerance = 1; }));
  // 5 rather than 3, since 3 is the default size the first filter row leaves alone.
  EXPECT_TRUE(changed([](CropSettings& g) { g.filterSize = 5; }));
  EXPECT_TRUE(changed([](CropSettings& g) { g.noiseThreshold = 1; }));
  EXPECT_TRUE(changed([](CropSettings& g) { g.cutValue = 1; }));
  EXPECT_TRUE(changed([](CropSettings& g) { g.cutLeft = 1; }));
  EXPECT_TRUE(changed([](CropSettings& g) { g.cutRight = 1; }));
  EXPECT_TRUE(changed([](CropSettings& g) { g.cutTop = 1; }));
  EXPECT_TRUE(changed([](CropSettings& g) { g.cutBottom = 1; }));
  EXPECT_TRUE(changed([](CropSettings& g) { g.edgeType = EdgeType::kRight; }));
  EXPECT_TRUE(changed([](CropSettings& g) { g.cutType = CutType::kPercent; }));
  EXPECT_TRUE(changed([](CropSettings& g) { g.cutDirection = CutDirection::kInward; }));
  EXPECT_TRUE(changed([](CropSettings& g) { g.frameColor.blue = 0; }));
  EXPECT_TRUE(changed([](CropSettings& g) { g.additive = 1; }));
  EXPECT_TRUE(changed([](CropSettings& g) { g.backgroundColor.red = 0; }));
  EXPECT_TRUE(changed([](CropSettings& g) { g.canvasColor.green = 0; }));
  EXPECT_TRUE(changed([](CropSettings& g) { g.autoRotate = 1; }));
  EXPECT_TRUE(changed([](CropSettings& g) { g.regularRectangle = 1; }));
  EXPECT_TRUE(changed([](CropSettings& g) { g.splitPhotos = 1; }));
  EXPECT_TRUE(changed([](CropSettings& g) { g.minPhotoPercent = 5; }));
  // Setting 0 counts as a change only because honourOrientation does not default to 0, unlike the
  // flags above that are set to 1.
  EXPECT_TRUE(changed([](CropSettings& g) { g.honourOrientation = 0; }));
  EXPECT_TRUE(changed([](CropSettings& g) { g.straightenBy = 1; }));
  EXPECT_TRUE(changed([](CropSettings& g) { g.contentMargin = 3; }));
  EXPECT_TRUE(changed([](CropSettings& g) { g.autoBackground = 1; }));
  EXPECT_TRUE(changed([](CropSettings& g) { g.photoEdge = 1; }));
  EXPECT_TRUE(changed([](CropSettings& g) { g.splitPages = 1; }));
}

// A damaged profile's measure falls back to the outline.
TEST(Gather, UnknownStraightenByIsTheOutline) {
  // 2 is kept by the gather test above; -1 lies below 0, 3 just above 2 and 99 far above, and each
  // must come back as 0, while a negative content margin is raised to 0 in the same pass.
  for (int stored : {-1, 3, 99}) {
    CropSettings s;
    s.straightenBy = stored;
    s.contentMargin = -5;
    const CropSettings g = gatherSettings(s);
    EXPECT_EQ(g.straightenBy, 0) << stored;
    EXPECT_EQ(g.contentMargin, 0);
  }
}

// What has commands of its own (the manual rectangle, turns, flips, fixed
// size, output) must not make a gather run the preview again.
TEST(Gather, ComparisonIgnoresWhatIsAppliedOtherwise) {
  const CropSettings base;
  auto changed = [&](auto mutate) {
    CropSettings other = base;
    mutate(other);
    return !sameGatheredValues(other, base);
  };
  // Each edit here must leave the two settings equal under sameGatheredValues, so none of these
  // fields can by itself make a gather count as new.
  EXPECT_FALSE(changed([](CropSettings& s) { s.croppingMode = CroppingMode::kManual; }));
  EXPECT_FALSE(changed([](CropSettings& s) { s.cropX = 40; }));
  EXPECT_FALSE(changed([](CropSettings& s) { s.rotationDegree = 12.5f; }));
  EXPECT_FALSE(changed([](CropSettings& s) { s.flipHorizontal = 1; }));
  EXPECT_FALSE(changed([](CropSettings& s) { s.fixedSize = 1; }));
  EXPECT_FALSE(changed([](CropSettings& s) { s.edgeCheck = 1; }));
  EXPECT_FALSE(changed([](CropSettings& s) { s.outputFormat = OutputFormat::kPng; }));
  // A limit that lowers an inward pixel cut is still seen, because the gather then changes
  // cutValue and the sides, which the comparison checks.
  EXPECT_FALSE(changed([](CropSettings& s) { s.inwardCutLimit = 9; }));
  EXPECT_FALSE(changed([](CropSettings& s) { s.imageSeen = 1; }));
}

TEST(Gather, TheSmallestPhotoIsAPercentage) {
  // Clamped to 0 to 100, the same bounds the gather applied to 250 above.
  EXPECT_EQ(normaliseMinPhotoPercent(-3), 0);
  EXPECT_EQ(normaliseMinPhotoPercent(0), 0);
  EXPECT_EQ(normaliseMinPhotoPercent(57), 57);
  EXPECT_EQ(normaliseMinPhotoPercent(101), 100);
}

}  // namespace
}  // namespace trimlet
