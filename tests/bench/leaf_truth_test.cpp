// The leaves the bench expects of "Split Pages": the leaf cut at the scan's
// edge, a spread's two leaves meeting at the binding, none on a bare platen.
#include "album/leaf_truth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trimlet::album {
namespace {

PagePlan leafPlan(double cx, double cy, double w, double h, double angle) {
  PagePlan plan;
  plan.width = 1400;
  plan.height = 1000;
  plan.leaf = true;
  plan.leafRect = {cx, cy, w, h, angle};
  return plan;
}

TEST(LeafTruth, ALeafInsideTheScanIsItself) {
  const auto leaves = leafTruth(leafPlan(700, 500, 1200, 900, 0.4));
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_DOUBLE_EQ(leaves[0].cx, 700);
  EXPECT_DOUBLE_EQ(leaves[0].width, 1200);
  EXPECT_DOUBLE_EQ(leaves[0].height, 900);
  EXPECT_DOUBLE_EQ(leaves[0].angle, 0.4);
}

TEST(LeafTruth, ALeafRunningPastTheScanIsCutAtItsEdge) {
  // 28 pixels past the left edge and 10 past the bottom.
  const auto leaves = leafTruth(leafPlan(672, 520, 1400, 980, 0.0));
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_DOUBLE_EQ(leaves[0].width, 1372);
  EXPECT_DOUBLE_EQ(leaves[0].height, 970);
  EXPECT_DOUBLE_EQ(leaves[0].cx, 686);
  EXPECT_DOUBLE_EQ(leaves[0].cy, 515);
}

TEST(LeafTruth, ASpreadIsTwoLeavesMeetingAtTheBinding) {
  PagePlan plan = leafPlan(700, 500, 1300, 900, 0.0);
  plan.spread = true;
  plan.bindingX = 720;
  const auto leaves = leafTruth(plan);
  ASSERT_EQ(leaves.size(), 2u);
  EXPECT_DOUBLE_EQ(leaves[0].cx - leaves[0].width / 2, 50);
  EXPECT_DOUBLE_EQ(leaves[0].cx + leaves[0].width / 2, 720);
  EXPECT_DOUBLE_EQ(leaves[1].cx - leaves[1].width / 2, 720);
  EXPECT_DOUBLE_EQ(leaves[1].cx + leaves[1].width / 2, 1350);
}

TEST(LeafTruth, PrintsOnTheBarePlatenHaveNoLeaf) { EXPECT_TRUE(leafTruth(PagePlan()).empty()); }

TEST(LeafTruth, PageNamesGiveTheirCategoryAndIndex) {
  const Category* c = nullptr;
  int index = -1;
  ASSERT_TRUE(pageOfName("sleeve-glare-03.jpg", &c, &index));
  EXPECT_STREQ(c->name, "sleeve-glare");
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(pageOfName("sleeve-03.jpg", &c, &index));
  EXPECT_FALSE(pageOfName("blank.jpg", &c, &index));
}

}  // namespace
}  // namespace trimlet::album
