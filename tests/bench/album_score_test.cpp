// The album bench's arithmetic: rotated-rectangle overlap, the best
// one-to-one pairing, the page and set figures, and reading the batch's
// report and the pages' truth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "album/album_score.h"
#include "album/album_truth.h"
#include "album/report_reader.h"
#include "album/shell_words.h"

namespace trimlet::album {
namespace {

// A pair of rectangles given as centre, width, height and angle in degrees, with their known IoU.
struct IouCase {
  const char* name;
  RotatedRect a, b;
  double iou;
};

class RectIou : public testing::TestWithParam<IouCase> {};

// Both argument orders are checked.
TEST_P(RectIou, KnownAnswer) {
  const IouCase& c = GetParam();
  EXPECT_NEAR(rectIou(c.a, c.b), c.iou, 1e-9);
  EXPECT_NEAR(rectIou(c.b, c.a), c.iou, 1e-9) << "the overlap is symmetric";
}

const double kHalfRoot2 = std::sqrt(0.5);

// half_shifted overlaps 5 x 10 = 50 over a union of 100 + 100 - 50 = 150, giving 1/3. half_inside
// puts 50 inside 100, giving 0.5. The diamond has sides of 10 times root one half, so its area is
// 50 inside 100. A rectangle of no area or with a negative side gives 0.
INSTANTIATE_TEST_SUITE_P(
    AlbumScore, RectIou,
    testing::Values(
        IouCase{"identical", {50, 40, 30, 20, 7.5}, {50, 40, 30, 20, 7.5}, 1.0},
        IouCase{"disjoint", {10, 10, 10, 10, 0}, {40, 10, 10, 10, 30}, 0.0},
        IouCase{"touching_edges", {10, 10, 10, 10, 0}, {20, 10, 10, 10, 0}, 0.0},
        // Shifted by half a side: overlap 50, union 150.
        IouCase{"half_shifted", {10, 10, 10, 10, 0}, {15, 10, 10, 10, 0}, 1.0 / 3},
        // One half of the other, inside it.
        IouCase{"half_inside", {10, 10, 10, 10, 0}, {10, 12.5, 10, 5, 0}, 0.5},
        // A square at 45 degrees with its corners on the sides of the
        // square around it: half the area.
        IouCase{"diamond_in_square",
                {0, 0, 10, 10, 0},
                {0, 0, 10 * kHalfRoot2, 10 * kHalfRoot2, 45},
                0.5},
        // The same square turned by 45 degrees: a regular octagon of
        // 2 (sqrt 2 - 1) s^2 in common, IoU sqrt(1/2).
        IouCase{"square_and_itself_at_45", {0, 0, 10, 10, 0}, {0, 0, 10, 10, 45}, kHalfRoot2},
        // The same rectangle written two ways: sides swapped and a quarter
        // turn, or half a turn.
        IouCase{"quarter_turn_swapped_sides", {100, 80, 60, 20, 10}, {100, 80, 20, 60, -80}, 1.0},
        IouCase{"half_turn", {100, 80, 60, 20, 10}, {100, 80, 60, 20, 190}, 1.0},
        IouCase{"no_area", {10, 10, 0, 10, 0}, {10, 10, 0, 10, 0}, 0.0},
        IouCase{"negative_side", {10, 10, -5, 10, 0}, {10, 10, 10, 10, 0}, 0.0}),
    [](const testing::TestParamInfo<IouCase>& info) { return std::string(info.param.name); });

TEST(AlbumScore, CornersTurnClockwiseOnScreen) {
  // y grows downward: the right-hand end of a horizontal bar turned by 90
  // degrees clockwise points down.
  const auto c = corners({0, 0, 10, 2, 90});
  // A 10 by 2 bar turned 90 degrees reaches 5 above and 5 below its centre.
  const double maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  EXPECT_NEAR(maxY, 5, 1e-9);
  EXPECT_NEAR(c[1].y, 5, 1e-9) << "the top-right corner of the bar goes to the bottom";
  // The area is width times height at any angle: 10 x 2 = 20.
  EXPECT_NEAR(area({0, 0, 10, 2, 33}), 20, 1e-12);
}

TEST(AlbumScore, ConvexIntersectionOfEitherWinding) {
  const std::vector<Point> a = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  std::vector<Point> b = {{2, 2}, {6, 2}, {6, 6}, {2, 6}};
  // Two 4 by 4 squares offset by 2 share a 2 by 2 square, area 4, whichever way b winds.
  EXPECT_NEAR(polygonArea(convexIntersection(a, b)), 4, 1e-12);
  std::reverse(b.begin(), b.end());
  EXPECT_NEAR(polygonArea(convexIntersection(a, b)), 4, 1e-12);
  // Disjoint shapes give an empty polygon, and so does a two-point shape.
  EXPECT_TRUE(convexIntersection(a, {{10, 10}, {11, 10}, {11, 11}}).empty());
  EXPECT_TRUE(convexIntersection(a, {{1, 1}, {2, 2}}).empty()) << "a segment has no area";
}

// Tries every ordering of max(rows, cols) column numbers; row i takes column perm[i] when it is
// below cols and stays unpaired otherwise, so non-square matrices work too. Needs at least one
// row, and its cost grows factorially.
double bruteForceBest(const std::vector<std::vector<double>>& w) {
  const size_t rows = w.size(), cols = w[0].size();
  std::vector<int> perm(std::max(rows, cols));
  std::iota(perm.begin(), perm.end(), 0);
  double best = 0;
  do {
    double sum = 0;
    for (size_t i = 0; i < rows; ++i)
      if (size_t(perm[i]) < cols) sum += w[i][size_t(perm[i])];
    best = std::max(best, sum);
  } while (std::next_permutation(perm.begin(), perm.end()));
  return best;
}

// Sums the weights of the paired cells; -1 marks a row left unpaired.
double total(const std::vector<std::vector<double>>& w, const std::vector<int>& pairs) {
  double sum = 0;
  for (size_t i = 0; i < pairs.size(); ++i)
    if (pairs[i] >= 0) sum += w[i][size_t(pairs[i])];
  return sum;
}

TEST(AlbumScore, AssignmentTakesTheLargestTotalNotTheGreedyPair) {
  // Greedy would pair (0, 0) = 0.9 and leave 0; the best is 0.8 + 0.8.
  const std::vector<std::vector<double>> w = {{0.9, 0.8}, {0.8, 0.0}};
  // Entry i is the column paired with row i: 0.8 + 0.8 = 1.6 beats 0.9 + 0.0.
  EXPECT_EQ(bestAssignment(w), (std::vector<int>{1, 0}));
}

TEST(AlbumScore, AssignmentIsOneToOneForAnyShape) {
  // A fixed seed makes the trials repeatable. The shapes run from 1 by 1 to 5 by 5, and about 30%
  // of the cells are zero.
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(0, 1);
  for (int trial = 0; trial < 60; ++trial) {
    const size_t rows = 1 + size_t(trial % 5), cols = 1 + size_t((trial / 5) % 5);
    std::vector<std::vector<double>> w(rows, std::vector<double>(cols));
    for (auto& r : w)
      for (double& v : r) v = u(gen) < 0.3 ? 0.0 : u(gen);
    const std::vector<int> pairs = bestAssignment(w);
    ASSERT_EQ(pairs.size(), rows);
    std::vector<int> used;
    for (int p : pairs)
      if (p >= 0) {
        EXPECT_LT(p, int(cols));
        used.push_back(p);
      }
    std::sort(used.begin(), used.end());
    EXPECT_EQ(std::adjacent_find(used.begin(), used.end()), used.end()) << "a column paired twice";
    EXPECT_NEAR(total(w, pairs), bruteForceBest(w), 1e-9)
        << rows << " x " << cols << ", trial " << trial;
  }
  // An empty matrix gives no pairs, and rows with no columns all give -1.
  EXPECT_TRUE(bestAssignment({}).empty());
  EXPECT_EQ(bestAssignment({{}, {}}), (std::vector<int>{-1, -1}));
}

TEST(AlbumScore, PageAndSetFigures) {
  const RotatedRect a{100, 100, 80, 60, 2}, b{300, 100, 80, 60, -3};
  ScoreTotals set;
  // Both photos found exactly.
  PageScore exact = scorePage({a, b}, {b, a});
  EXPECT_EQ(exact.hits50, 2);
  EXPECT_EQ(exact.hits85, 2);
  EXPECT_NEAR(pageQuality(exact), 1.0, 1e-9);
  set.add(exact);
  // One photo found a third too wide (IoU 0.75: a hit at 0.5, not at
  // 0.85), the other missed, and a speck reported.
  RotatedRect wide = a;
  // wide is 80 x 4 / 3 = 106.67 across with the same centre, so it holds all of a: 4800 / 6400 =
  // 0.75.
  wide.width = a.width * 4 / 3;
  const PageScore rough = scorePage({a, b}, {wide, {500, 500, 5, 5, 0}});
  EXPECT_EQ(rough.hits50, 1);
  EXPECT_EQ(rough.hits85, 0);
  EXPECT_NEAR(rough.iouSum, 0.75, 1e-9);
  EXPECT_NEAR(rough.pairIous[0], 0.75, 1e-9);
  EXPECT_EQ(rough.pairIous[1], 0.0);
  ASSERT_EQ(rough.foundIous.size(), 2u);
  EXPECT_NEAR(rough.foundIous[0], 0.75, 1e-9);
  EXPECT_EQ(rough.foundIous[1], 0.0) << "the speck is paired with nothing it overlaps";
  // The quality is twice the IoU sum over expected plus found: 2 x 0.75 / (2 + 2).
  EXPECT_NEAR(pageQuality(rough), 2 * 0.75 / 4, 1e-9);
  set.add(rough);
  // A blank page answered with nothing, and one answered with a photo.
  EXPECT_NEAR(pageQuality(scorePage({}, {})), 1.0, 1e-12);
  set.add(scorePage({}, {}));
  set.add(scorePage({}, {a}));

  // Expected is 2 + 2 + 0 + 0 = 4 and found is 2 + 2 + 0 + 1 = 5. Counts match on three of the
  // four pages (rough reports 2 for 2). F1 at 0.5 is 2 x (2 + 1) / 9, F1 at 0.85 is 2 x 2 / 9, and
  // box quality is 2 x (2 + 0.75) / 9.
  EXPECT_EQ(set.pages, 4);
  EXPECT_EQ(set.expected, 4);
  EXPECT_EQ(set.found, 5);
  EXPECT_NEAR(set.countAccuracy(), 0.75, 1e-12);  // the blank page with a photo is wrong
  EXPECT_NEAR(set.f1At50(), 2.0 * 3 / 9, 1e-12);
  EXPECT_NEAR(set.f1At85(), 2.0 * 2 / 9, 1e-12);
  EXPECT_NEAR(set.boxQuality(), 2 * 2.75 / 9, 1e-9);

  // With nothing expected and nothing found every figure is 1 rather than zero over zero.
  const ScoreTotals none;
  EXPECT_EQ(none.f1At50(), 1.0);
  EXPECT_EQ(none.boxQuality(), 1.0);
}

TEST(AlbumReport, RectsAndBoxesAreRead) {
  const std::string json = R"({"source": "/p", "files": [
    {"source": "/p/a \"one\".jpg", "width": 1400, "height": 1000, "status": "dry run", "review": true,
     "pieces": [{"number": 1, "rect": {"cx": 10.5, "cy": 20.25, "width": 30, "height": 40, "angle": -4.5},
                 "confidence": 0.9},
                {"number": 2, "box": {"x": 100, "y": 50, "width": 20, "height": 10}, "angle": 0.00}]},
    {"source": "/p/b.jpg", "status": "failed", "reason": "unreadable"},
    {"source": "/p/c.jpg", "status": "dry run", "pieces": [], "note": "no photo found"}]})";
  std::vector<ReportFile> files;
  std::string error;
  ASSERT_TRUE(readReport(json, &files, &error)) << error;
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].source, "/p/a \"one\".jpg");
  EXPECT_EQ(files[0].width, 1400);
  EXPECT_TRUE(files[0].review);
  ASSERT_EQ(files[0].pieces.size(), 2u);
  EXPECT_DOUBLE_EQ(files[0].pieces[0].cx, 10.5);
  EXPECT_DOUBLE_EQ(files[0].pieces[0].angle, -4.5);
  // The box becomes the rectangle around the same pixels, unturned.
  EXPECT_DOUBLE_EQ(files[0].pieces[1].cx, 110);
  EXPECT_DOUBLE_EQ(files[0].pieces[1].cy, 55);
  EXPECT_DOUBLE_EQ(files[0].pieces[1].width, 20);
  EXPECT_DOUBLE_EQ(files[0].pieces[1].angle, 0);
  // Confidence is kept per piece, with -1 where a piece has none; piecesFromBox counts the pieces
  // read from a box.
  EXPECT_EQ(files[0].confidence, (std::vector<double>{0.9, -1}));
  EXPECT_EQ(files[0].piecesFromBox, 1);
  EXPECT_EQ(files[1].status, "failed");
  EXPECT_TRUE(files[1].pieces.empty());
  EXPECT_TRUE(files[2].pieces.empty());
}

TEST(AlbumReport, BrokenReportsAreRefused) {
  // Refused in turn: empty text, a cut object, a broken array, "files" not an array, a top level
  // that is not an object, trailing text, and a raw newline inside a string.
  for (const char* text : {"", "{", "{\"files\": [}", "{\"files\": 3}", "[]", "{\"files\": []} x",
                           "{\"files\": [{\"source\": \"a\nb\"}]}"}) {
    // files starts with one entry so the test can see that a refused read leaves it untouched.
    std::vector<ReportFile> files = {ReportFile{}};
    std::string error;
    EXPECT_FALSE(readReport(text, &files, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(files.size(), 1u) << "nothing is returned from a refused report";
  }
  std::string deep(10000, '[');
  std::vector<ReportFile> files;
  std::string error;
  EXPECT_FALSE(readReport(deep, &files, &error)) << "deep nesting is refused, not a crash";
}

TEST(AlbumTruth, RoundTripAndVersion) {
  PageTruth a{"spread-01.jpg",
              "spread",
              1400,
              1000,
              {{100.5, 200.25, 300, 200, -2.5}, {900, 500, 250, 180, 44}}};
  PageTruth blank{"blank-01.jpg", "blank", 1400, 1000, {}};
  // Truth is written with a generator tag that readTruth must match; positions are compared within
  // a tolerance, not exactly.
  const std::string text = truthText({a, blank}, "gen 3");
  std::vector<PageTruth> back;
  std::string error;
  ASSERT_TRUE(readTruth(text, "gen 3", &back, &error)) << error;
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].name, "spread-01.jpg");
  ASSERT_EQ(back[0].photos.size(), 2u);
  EXPECT_NEAR(rectIou(back[0].photos[0], a.photos[0]), 1.0, 1e-6);
  EXPECT_NEAR(back[0].photos[1].angle, 44, 1e-4);
  EXPECT_TRUE(back[1].photos.empty());
  EXPECT_FALSE(readTruth(text, "gen 4", &back, &error))
      << "pages of another generator are made anew";
  // Lines whose fields do not fit the format are refused.
  EXPECT_FALSE(readTruth("# gen 3\nx.jpg\tc\t10\t10\t2\t1 2 3 4 5\n", "gen 3", &back, &error));
  EXPECT_FALSE(readTruth("# gen 3\nx.jpg\tc\n", "gen 3", &back, &error));
}

}  // namespace
}  // namespace trimlet::album

namespace trimlet::album {
namespace {

// Words split on runs of spaces and tabs. Single quotes keep their text as it is, double quotes
// allow \", and a backslash escapes a space. Quoted parts join their neighbours, so x'y'z gives
// xyz. '' gives an empty word, an unclosed quote takes the rest of the line, and blank text gives
// no words.
TEST(AlbumFlags, SplitAsAShellWould) {
  using W = std::vector<std::string>;
  EXPECT_EQ(shellWords("--split  --straighten\t--auto-background "),
            (W{"--split", "--straighten", "--auto-background"}));
  EXPECT_EQ(shellWords("--set 'Auto Crop Info/Tolerance=20' --jobs 1"),
            (W{"--set", "Auto Crop Info/Tolerance=20", "--jobs", "1"}));
  EXPECT_EQ(shellWords(R"(--set "Background Option/Red, Green, Blue=0" a\ b)"),
            (W{"--set", "Background Option/Red, Green, Blue=0", "a b"}));
  EXPECT_EQ(shellWords(R"("say \"hi\"" '' x'y'z)"), (W{"say \"hi\"", "", "xyz"}));
  EXPECT_EQ(shellWords("'unterminated quote"), (W{"unterminated quote"}));
  EXPECT_TRUE(shellWords("   ").empty());
}

}  // namespace
}  // namespace trimlet::album
