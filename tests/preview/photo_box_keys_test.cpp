// Keyboard editing of the photo boxes: focus, moving, resizing, turning,
// deleting and adding, and the undo steps each key asks for.
#include "preview/model/photo_box_keys.h"

#include <gtest/gtest.h>

namespace trimlet {
namespace {

// Box 2 (index 1) is centred at (200, 150) and is 80 x 40, so it spans 160 to 240 across and 130
// to 170 down. The resize and delete cases rely on these edges.
PhotoPage threeBoxes() {
  return {400, 300, {{50, 50, 40, 20, 0, 1}, {200, 150, 80, 40, 0, 1}, {300, 200, 60, 60, 0, 1}}};
}

// focus is the index before the key, with -1 for none, and expected is the index after it.
struct FocusCase {
  const char* name;
  int focus;
  bool shift;
  int expected;
};
void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class TabFocus : public ::testing::TestWithParam<FocusCase> {};

// Tab only moves the focus, so it is handled but the page is not changed. A focus of 9, past the
// three boxes, counts as none.
TEST_P(TabFocus, WrapsAroundTheBoxes) {
  PhotoPage page = threeBoxes();
  const BoxKeyResult r = applyBoxKey(page, GetParam().focus, BoxKey::kTab, GetParam().shift, false);
  EXPECT_TRUE(r.handled);
  EXPECT_FALSE(r.changed);
  EXPECT_EQ(r.focus, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, TabFocus,
                         ::testing::Values(FocusCase{"Tab from none", -1, false, 0},
                                           FocusCase{"Shift+Tab from none", -1, true, 2},
                                           FocusCase{"Tab to the next", 0, false, 1},
                                           FocusCase{"Tab wraps", 2, false, 0},
                                           FocusCase{"Shift+Tab wraps", 0, true, 2},
                                           FocusCase{"stale focus counts as none", 9, false, 0}));

// With no boxes there is nothing to focus, so Tab is reported as not handled.
TEST(BoxKeys, TabOnAPageWithoutBoxesIsLeftToTheWindow) {
  PhotoPage page{400, 300, {}};
  EXPECT_FALSE(applyBoxKey(page, -1, BoxKey::kTab, false, false).handled);
}

TEST(BoxKeys, ArrowsMoveTheFocusedBox) {
  PhotoPage page = threeBoxes();
  // A plain arrow moves the box by 1 page pixel, from 200 to 201. With Shift (the fourth argument)
  // Up moves it by 10, from 150 to 140.
  BoxKeyResult r = applyBoxKey(page, 1, BoxKey::kRight, false, false);
  EXPECT_TRUE(r.changed);
  EXPECT_EQ(r.stepName, "Move Photo 2");
  EXPECT_DOUBLE_EQ(page.boxes[1].cx, 201);
  r = applyBoxKey(page, 1, BoxKey::kUp, true, false);
  EXPECT_DOUBLE_EQ(page.boxes[1].cy, 140);
  // Moves of the same box share a mergeKey, which lets the history fold a run of them into one
  // undo step.
  EXPECT_EQ(r.mergeKey, applyBoxKey(page, 1, BoxKey::kLeft, false, false).mergeKey)
      << "moves of one box merge into one undo step";
  EXPECT_NE(r.mergeKey, applyBoxKey(page, 0, BoxKey::kLeft, false, false).mergeKey)
      << "moves of another box do not";
}

TEST(BoxKeys, ArrowAtThePageEdgeChangesNothing) {
  // The centre is at 20 and the width is 40, so the left side already sits at 0.
  PhotoPage page{400, 300, {{20, 150, 40, 20, 0, 1}}};  // touching the left edge
  // Shift+Left would move the box 10 past the edge. The key is still handled, but since nothing
  // changed there is no undo step.
  const BoxKeyResult r = applyBoxKey(page, 0, BoxKey::kLeft, true, false);
  EXPECT_TRUE(r.handled);
  EXPECT_FALSE(r.changed);
  EXPECT_DOUBLE_EQ(page.boxes[0].cx, 20);
}

TEST(BoxKeys, ArrowsWithoutFocusAreNotTaken) {
  PhotoPage page = threeBoxes();
  EXPECT_FALSE(applyBoxKey(page, -1, BoxKey::kRight, false, false).handled);
  // Arrows need a focused box, and kOther is not taken even when a box has focus.
  EXPECT_FALSE(applyBoxKey(page, 0, BoxKey::kOther, false, false).handled);
}

TEST(BoxKeys, CtrlArrowsResizeAlongTheBoxAxes) {
  PhotoPage page = threeBoxes();
  // Ctrl (the fifth argument) resizes instead of moving. With Shift the right side moves out by
  // 10.
  BoxKeyResult r = applyBoxKey(page, 1, BoxKey::kRight, true, true);
  EXPECT_EQ(r.stepName, "Resize Photo 2");
  // Wider by 10 with the left side kept at 160.
  EXPECT_DOUBLE_EQ(page.boxes[1].width, 90);
  EXPECT_DOUBLE_EQ(page.boxes[1].cx, 205);
  // Ctrl+Up pulls the bottom side up by 1. The height goes from 40 to 39 with the top kept at 130,
  // so cy becomes 149.5.
  applyBoxKey(page, 1, BoxKey::kUp, false, true);
  EXPECT_DOUBLE_EQ(page.boxes[1].height, 39);
  EXPECT_DOUBLE_EQ(page.boxes[1].cy, 149.5);
  // Turned a quarter, the width runs downward.
  PhotoPage turned{400, 300, {{200, 150, 80, 40, 90, 1}}};
  // At 90 degrees the box's left side lies above the centre. Growing the width by 1 keeps that
  // side fixed, so the centre moves down by 0.5.
  applyBoxKey(turned, 0, BoxKey::kRight, false, true);
  EXPECT_NEAR(turned.boxes[0].width, 81, 1e-9);
  EXPECT_NEAR(turned.boxes[0].cx, 200, 1e-9);
  EXPECT_NEAR(turned.boxes[0].cy, 150.5, 1e-9);
}

TEST(BoxKeys, ShrinkingStopsAtTheLeastSize) {
  PhotoPage page{400, 300, {{200, 150, kMinBoxSide, 40, 0, 1}}};
  // The box is already at the least width, so narrowing it further changes nothing.
  EXPECT_FALSE(applyBoxKey(page, 0, BoxKey::kLeft, false, true).changed);
  EXPECT_DOUBLE_EQ(page.boxes[0].width, kMinBoxSide);
}

TEST(BoxKeys, BracketsTurnByATenth) {
  PhotoPage page = threeBoxes();
  // Each bracket turns the box by 0.1 degree, with clockwise being positive. The checks use a
  // tolerance because tenths are not exact in binary.
  BoxKeyResult r = applyBoxKey(page, 2, BoxKey::kTurnClockwise, false, false);
  EXPECT_EQ(r.stepName, "Turn Photo 3");
  EXPECT_NEAR(page.boxes[2].angle, 0.1, 1e-12);
  applyBoxKey(page, 2, BoxKey::kTurnAnticlockwise, false, false);
  applyBoxKey(page, 2, BoxKey::kTurnAnticlockwise, false, false);
  EXPECT_NEAR(page.boxes[2].angle, -0.1, 1e-12);
}

TEST(BoxKeys, DeleteRemovesAndPassesTheFocusOn) {
  PhotoPage page = threeBoxes();
  // Deleting index 1 shifts the box at x 300 down into index 1, and the focus stays on that index.
  BoxKeyResult r = applyBoxKey(page, 1, BoxKey::kDelete, false, false);
  EXPECT_EQ(r.stepName, "Delete Photo 2");
  ASSERT_EQ(page.boxes.size(), 2u);
  EXPECT_DOUBLE_EQ(page.boxes[1].cx, 300);
  EXPECT_EQ(r.focus, 1) << "the box that took its number";
  // Deleting the last of two boxes moves the focus to the new last one, and deleting the only box
  // leaves no focus.
  EXPECT_EQ(applyBoxKey(page, 1, BoxKey::kDelete, false, false).focus, 0) << "the new last one";
  EXPECT_EQ(applyBoxKey(page, 0, BoxKey::kDelete, false, false).focus, -1) << "none left";
  EXPECT_TRUE(page.boxes.empty());
  EXPECT_FALSE(applyBoxKey(page, -1, BoxKey::kDelete, false, false).handled);
}

TEST(BoxKeys, InsertAddsAFocusedBoxInTheMiddle) {
  PhotoPage page = threeBoxes();
  // Insert needs no focus. The new box is appended, focused, centred on the 400 x 300 page at half
  // its size, and upright.
  const BoxKeyResult r = applyBoxKey(page, -1, BoxKey::kInsert, false, false);
  EXPECT_EQ(r.stepName, "Add Photo");
  // An empty mergeKey keeps an added box from folding into any other undo step.
  EXPECT_TRUE(r.mergeKey.empty());
  EXPECT_EQ(r.focus, 3);
  ASSERT_EQ(page.boxes.size(), 4u);
  const PhotoBox& b = page.boxes[3];
  EXPECT_DOUBLE_EQ(b.cx, 200);
  EXPECT_DOUBLE_EQ(b.cy, 150);
  EXPECT_DOUBLE_EQ(b.width, 200);
  EXPECT_DOUBLE_EQ(b.height, 150);
  EXPECT_DOUBLE_EQ(b.angle, 0);
  // A page smaller than the least size gets a box of the whole page.
  PhotoPage tiny{5, 12, {}};
  // Half of this page, 2.5 x 6, is below the least side. The expected result shows each side
  // raised toward kMinBoxSide but kept within the page, so the width stops at 5.
  applyBoxKey(tiny, -1, BoxKey::kInsert, false, false);
  EXPECT_DOUBLE_EQ(tiny.boxes[0].width, 5);
  EXPECT_DOUBLE_EQ(tiny.boxes[0].height, kMinBoxSide);
  PhotoPage none{0, 0, {}};
  // A page of zero size takes no box, so the key is not handled.
  EXPECT_FALSE(applyBoxKey(none, -1, BoxKey::kInsert, false, false).handled);
  EXPECT_TRUE(none.boxes.empty());
}

}  // namespace
}  // namespace trimlet
