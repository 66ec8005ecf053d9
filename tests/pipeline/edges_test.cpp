// Percent amounts, the inward cut box, added edges and the frame list.
#include <gtest/gtest.h>

#include "pipeline/edges.h"
#include "pipeline/frame_list.h"
#include "pipeline/percent.h"
#include "tests/support/test_support.h"

namespace trimlet {
namespace {

// One row of the percent table: an amount in percent, the size it is taken of, and the whole
// number expected.
struct PercentCase {
  int amount, size, expected;
};
void PrintTo(const PercentCase& c, std::ostream* os) {
  *os << c.amount << "% of " << c.size << " -> " << c.expected;
}
class Percent : public ::testing::TestWithParam<PercentCase> {};
// Every whole product lands one lower: 10 % of 500 gives 49, 25 % of 1000 gives 249, and 100 % of
// 1 gives 0. Fractions truncate, so 3 % of 7 (0.21) gives 0. This fits a product with the float
// 0.01, which is just under one hundredth, cut to an integer.
TEST_P(Percent, UsesTheSinglePrecisionHundredth) {
  EXPECT_EQ(percentOf(GetParam().amount, GetParam().size), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Amounts, Percent,
                         ::testing::Values(PercentCase{10, 500, 49}, PercentCase{50, 200, 99},
                                           PercentCase{0, 500, 0}, PercentCase{100, 1, 0},
                                           PercentCase{100, 100, 99}, PercentCase{3, 7, 0},
                                           PercentCase{33, 300, 98}, PercentCase{25, 1000, 249}));

TEST(InwardCut, PercentCutsBottomRowsFromTheLowBufferRows) {
  // 10 % top of 100 rows: the picture's top 9 rows (buffer rows 91..99) go.
  const CropBox box = inwardCutBox(500, 100, SideAmounts{10, 0, 10, 20}, true);
  // 10 % of the 500 columns is 49. With no right cut, the exclusive right end stays at 500.
  EXPECT_EQ(box.left, 49);
  EXPECT_EQ(box.right, 500);
  EXPECT_EQ(box.bottomRow, 19);  // pct(20, 100) = 19 rows removed at the bottom
  EXPECT_EQ(box.rowEnd, 91);     // pct(10, 100) = 9 rows removed at the top
}

TEST(InwardCut, KeepsAtLeastOnePixelWhenPercentsOverlap) {
  // 60 + 60 % of the width and 100 + 100 % of the height ask for more than the picture. The box
  // must still keep a pixel and stay inside it.
  const CropBox box = inwardCutBox(100, 100, SideAmounts{60, 60, 100, 100}, true);
  EXPECT_GE(box.width(), 1);
  EXPECT_GE(box.height(), 1);
  EXPECT_GE(box.left, 0);
  EXPECT_LE(box.right, 100);
}

TEST(InwardCut, LoweringHoldsNegativeLimitsAtZero) {
  // Each side is held at the limit: 400 becomes 99, while 5 and 99 are kept.
  const SideAmounts lowered = limitInwardSides(SideAmounts{400, 5, 0, 99}, 99);
  EXPECT_EQ(lowered.left, 99);
  EXPECT_EQ(lowered.right, 5);
  EXPECT_EQ(lowered.bottom, 99);
  // A negative limit clears every side to 0 rather than leaving negative amounts.
  const SideAmounts none = limitInwardSides(SideAmounts{3, 3, 3, 3}, -1);
  EXPECT_EQ(none.left + none.right + none.top + none.bottom, 0);
}

TEST(AddEdge, FramesWithTheColourAndPlacesTheImage) {
  ImageBuffer image = test::solidImage(2, 1, {1, 2, 3});
  // Left 1, right 2, top 3, bottom 4 around a 2 x 1 image give 1 + 2 + 2 = 5 columns and 1 + 3 + 4
  // = 8 rows.
  auto framed = addEdge(image, 1, 2, 3, 4, Rgb{9, 8, 7});
  ASSERT_TRUE(framed.ok());
  EXPECT_EQ(framed->width(), 5);
  EXPECT_EQ(framed->height(), 8);
  // Bottom amount 4: the old row sits at buffer row 4, from column 1.
  EXPECT_EQ(test::pixelAt(*framed, 1, 4), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(test::pixelAt(*framed, 2, 4), (std::vector<uint8_t>{1, 2, 3}));
  // The pixels left, right, below and above the copied row all carry the frame colour.
  EXPECT_EQ(test::pixelAt(*framed, 0, 4), (std::vector<uint8_t>{9, 8, 7}));
  EXPECT_EQ(test::pixelAt(*framed, 3, 4), (std::vector<uint8_t>{9, 8, 7}));
  EXPECT_EQ(test::pixelAt(*framed, 1, 3), (std::vector<uint8_t>{9, 8, 7}));
  EXPECT_EQ(test::pixelAt(*framed, 1, 5), (std::vector<uint8_t>{9, 8, 7}));
}

// The frame is the colour the user chose, so it is written opaque; the
// picture inside keeps its own alpha.
TEST(AddEdge, FourChannelFramesAreOpaque) {
  ImageBuffer image = test::solidImage(1, 1, {1, 2, 3, 200});
  auto framed = addEdge(image, 1, 0, 0, 0, Rgb{9, 8, 7});
  ASSERT_TRUE(framed.ok());
  EXPECT_EQ(test::pixelAt(*framed, 0, 0), (std::vector<uint8_t>{9, 8, 7, 255}));
  EXPECT_EQ(test::pixelAt(*framed, 1, 0), (std::vector<uint8_t>{1, 2, 3, 200}));
}

// Builds settings as the panel would with additive on. The per-side cuts come from distributeCut,
// so they agree with the side and value.
CropSettings additive(EdgeType edgeType, int cutValue, Rgb colour = Rgb{}) {
  CropSettings g;
  g.additive = 1;
  g.edgeType = edgeType;
  g.cutValue = cutValue;
  const SideAmounts sides = distributeCut(edgeType, cutValue);
  g.cutLeft = sides.left;
  g.cutRight = sides.right;
  g.cutTop = sides.top;
  g.cutBottom = sides.bottom;
  g.frameColor = colour;
  return g;
}

// updateFrameList takes the previous settings, then the new ones. Turning additive on pushes a
// layer with the new side, amount and colour; turning it off clears the list.
TEST(FrameList, SwitchingAdditiveOnStartsWithOneLayerAndOffEmptiesIt) {
  std::vector<FrameLayer> layers;
  CropSettings off;
  updateFrameList(layers, off, additive(EdgeType::kLeft, 10));
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_EQ(layers[0], (FrameLayer{EdgeType::kLeft, 10, Rgb{}}));
  updateFrameList(layers, additive(EdgeType::kLeft, 10), off);
  EXPECT_TRUE(layers.empty());
}

TEST(FrameList, NewSideAppendsAndNewAmountAdjustsTheLastLayer) {
  std::vector<FrameLayer> layers{FrameLayer{EdgeType::kLeft, 10, Rgb{}}};
  const Rgb red{255, 0, 0};
  // A new side appends a layer with the new colour.
  updateFrameList(layers, additive(EdgeType::kLeft, 10), additive(EdgeType::kAll, 10, red));
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[1], (FrameLayer{EdgeType::kAll, 10, red}));
  // A new amount on the same side rewrites the last layer instead of adding one.
  updateFrameList(layers, additive(EdgeType::kAll, 10, red), additive(EdgeType::kAll, 25, red));
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[1].amount, 25);
  // A single side takes its own amount.
  updateFrameList(layers, additive(EdgeType::kAll, 25, red), additive(EdgeType::kTop, 25, red));
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[2], (FrameLayer{EdgeType::kTop, 25, red}));
}

TEST(FrameList, ZeroOnAllStartsAgain) {
  std::vector<FrameLayer> layers{FrameLayer{EdgeType::kLeft, 10, Rgb{}},
                                 FrameLayer{EdgeType::kAll, 5, Rgb{}}};
  // An amount of 0 on All resets the whole list to a single All layer of 0.
  updateFrameList(layers, additive(EdgeType::kAll, 5), additive(EdgeType::kAll, 0));
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_EQ(layers[0], (FrameLayer{EdgeType::kAll, 0, Rgb{}}));
  // Changing to All with value 0 empties the list first.
  std::vector<FrameLayer> more{FrameLayer{EdgeType::kLeft, 10, Rgb{}}};
  // The reset also happens when the side changes to All with 0, not only when the amount changes.
  updateFrameList(more, additive(EdgeType::kLeft, 0), additive(EdgeType::kAll, 0));
  ASSERT_EQ(more.size(), 1u);
  EXPECT_EQ(more[0].side, EdgeType::kAll);
}

TEST(FrameList, NothingChangesWithoutAdditiveOrWithoutChange) {
  std::vector<FrameLayer> layers{FrameLayer{EdgeType::kLeft, 10, Rgb{}}};
  // Identical previous and new settings leave the list untouched.
  updateFrameList(layers, additive(EdgeType::kLeft, 10), additive(EdgeType::kLeft, 10));
  EXPECT_EQ(layers.size(), 1u);
  std::vector<FrameLayer> none;
  CropSettings a, b;
  b.cutValue = 7;
  // With additive off in both, a changed cut value adds no layer.
  updateFrameList(none, a, b);
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace trimlet
