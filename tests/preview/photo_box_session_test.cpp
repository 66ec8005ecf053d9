// The source view's box session: mouse drags and drawing through to the undo
// steps they leave, keys, and a new image.
#include "preview/model/photo_box_session.h"

#include <gtest/gtest.h>

#include <limits>

namespace trimlet {
namespace {

// The view draws page point (x, y) at (10 + x/2, 10 + y/2). Box 1's centre (100, 100) therefore
// lands at (60, 60), and the 400 x 300 page covers view 10 to 210 by 10 to 160.
class BoxSession : public ::testing::Test {
 protected:
  void SetUp() override {
    // Shown at half size, 10 view pixels in from the control's corner.
    session.setView({0.5, 10, 10});
    session.setPage({400, 300, {{100, 100, 80, 40, 0, 1}, {300, 200, 60, 60, 0, 1}}});
  }
  PhotoBoxSession session;
};

TEST_F(BoxSession, DragInsideIsOneUndoableMove) {
  // Box 1's centre is drawn at (60, 60).
  const BoxHit hit = session.press({60, 60});
  EXPECT_EQ(hit.index, 0);
  EXPECT_EQ(hit.part, BoxPart::kInside);
  EXPECT_EQ(session.focus(), 0);
  // The pointer moves a total of (10, 5) view pixels. At half scale that is (20, 10) on the page,
  // so the centre ends at (120, 110). Release records the whole drag as one undo step.
  EXPECT_TRUE(session.move({65, 60}, false));
  EXPECT_TRUE(session.move({70, 65}, false));
  EXPECT_TRUE(session.release({70, 65}, false));
  EXPECT_DOUBLE_EQ(session.page().boxes[0].cx, 120);
  EXPECT_DOUBLE_EQ(session.page().boxes[0].cy, 110);
  EXPECT_EQ(session.history().undoCount(), 1u);
  EXPECT_EQ(session.history().undoText(), "Undo Move Photo 1");
  ASSERT_TRUE(session.undo());
  EXPECT_DOUBLE_EQ(session.page().boxes[0].cx, 100);
  ASSERT_TRUE(session.redo());
  EXPECT_DOUBLE_EQ(session.page().boxes[0].cx, 120);
}

TEST_F(BoxSession, AClickWithoutMovingRecordsNothing) {
  session.press({60, 60});
  // A release where the press happened changes nothing, so it returns false and leaves no step.
  EXPECT_FALSE(session.release({60, 60}, false));
  EXPECT_FALSE(session.history().canUndo());
}

TEST_F(BoxSession, DrawingOnAnEmptyPlaceAddsAFocusedBox) {
  // View point (110, 30) is page point (200, 40), which is outside both boxes, so the drag draws a
  // new box.
  EXPECT_EQ(session.press({110, 30}).index, -1);
  EXPECT_EQ(session.focus(), -1);
  session.move({130, 50}, false);
  ASSERT_TRUE(session.drawing());
  // Releasing at (140, 60) gives page point (260, 100). The box spans 200 to 260 and 40 to 100, so
  // it is 60 x 60 centred at (230, 70).
  EXPECT_TRUE(session.release({140, 60}, false));
  EXPECT_FALSE(session.drawing());
  ASSERT_EQ(session.page().boxes.size(), 3u);
  const PhotoBox& b = session.page().boxes[2];
  EXPECT_DOUBLE_EQ(b.cx, 230);
  EXPECT_DOUBLE_EQ(b.cy, 70);
  EXPECT_DOUBLE_EQ(b.width, 60);
  EXPECT_DOUBLE_EQ(b.height, 60);
  EXPECT_EQ(session.focus(), 2);
  EXPECT_EQ(session.statusText(), "3 photos");
  EXPECT_EQ(session.history().undoText(), "Undo Add Photo");
  // Undo removes the added box, and the focus on index 2 drops to the new last index, 1.
  session.undo();
  EXPECT_EQ(session.statusText(), "2 photos");
  EXPECT_EQ(session.focus(), 1) << "the focus follows the box count down";
}

TEST_F(BoxSession, TooSmallADrawingAddsNothing) {
  session.press({110, 30});
  // Two view pixels are four page pixels, which is below the least side, so no box is added.
  EXPECT_FALSE(session.release({112, 32}, false));
  EXPECT_EQ(session.page().boxes.size(), 2u);
  EXPECT_FALSE(session.history().canUndo());
  // Outside the page nothing starts at all.
  session.press({0, 0});
  EXPECT_FALSE(session.move({100, 100}, false));
}

TEST_F(BoxSession, AMouseEditEndsARunOfKeys) {
  session.press({60, 60});
  session.release({60, 60}, false);
  // The plain click before this left no step. These two Right presses merge into one step.
  EXPECT_TRUE(session.key(BoxKey::kRight, false, false));
  session.key(BoxKey::kRight, false, false);
  // The five-pixel mouse drag is its own step and ends the run of keys, so the next Right starts a
  // third step. Undoing all three brings cx back to 100.
  session.press({61, 60});
  session.release({66, 60}, false);
  session.key(BoxKey::kRight, false, false);
  EXPECT_EQ(session.history().undoCount(), 3u);
  session.undo();
  session.undo();
  session.undo();
  EXPECT_DOUBLE_EQ(session.page().boxes[0].cx, 100);
}

TEST_F(BoxSession, CancelledDragPutsTheBoxBack) {
  session.press({60, 60});
  session.move({90, 90}, false);
  // Keys are refused while a drag is in progress.
  EXPECT_FALSE(session.key(BoxKey::kRight, false, false)) << "no key edits during a drag";
  // Cancelling puts the box back where it was before the press.
  EXPECT_TRUE(session.cancelDrag());
  EXPECT_DOUBLE_EQ(session.page().boxes[0].cx, 100);
  // After a cancel, release has no drag left to finish, and a second cancel returns false.
  EXPECT_FALSE(session.release({90, 90}, false));
  EXPECT_FALSE(session.history().canUndo());
  EXPECT_FALSE(session.cancelDrag());
}

TEST_F(BoxSession, AnotherImageStartsAfresh) {
  session.key(BoxKey::kInsert, false, false);
  session.press({60, 60});
  // A new page drops the history, the focus and the drag that was pressed on the old one.
  session.setPage({200, 100, {}});
  EXPECT_FALSE(session.history().canUndo());
  EXPECT_EQ(session.focus(), -1);
  EXPECT_FALSE(session.move({70, 70}, false)) << "the drag on the old image is gone";
  EXPECT_EQ(session.statusText(), "no photos");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The box with a NaN centre is dropped, and 181 degrees is brought back to 1.
  session.setPage({200, 100, {{nan, 50, 10, 10, 0, 1}, {50, 50, 10, 10, 181, 1}}});
  ASSERT_EQ(session.page().boxes.size(), 1u) << "the broken box is left out";
  EXPECT_DOUBLE_EQ(session.page().boxes[0].angle, 1);
}

TEST_F(BoxSession, SnappingADrawnBoxAndABoxAgain) {
  // The snapper stands in for the album finder: it shrinks a box by 10.
  session.setSnapper([](const PhotoBox& b) {
    PhotoBox s = b;
    s.width -= 10;
    s.height -= 10;
    s.angle = 1.5;
    s.confidence = 0.4;
    return s;
  });
  // This drag draws a 60 x 60 page box, which is snapped to 50 before it is added, still as a
  // single Add step.
  session.press({110, 30});
  session.release({140, 60}, false);
  ASSERT_EQ(session.page().boxes.size(), 3u);
  EXPECT_DOUBLE_EQ(session.page().boxes[2].width, 50)
      << "a drawn box is snapped before it is added";
  EXPECT_DOUBLE_EQ(session.page().boxes[2].angle, 1.5);
  EXPECT_EQ(session.history().undoText(), "Undo Add Photo");
  // A double click on box 1 (drawn at (60, 60)) snaps it again.
  EXPECT_TRUE(session.snapAt({60, 60}));
  EXPECT_EQ(session.focus(), 0);
  EXPECT_DOUBLE_EQ(session.page().boxes[0].width, 70);
  EXPECT_EQ(session.history().undoText(), "Undo Snap Photo 1");
  session.undo();
  EXPECT_DOUBLE_EQ(session.page().boxes[0].width, 80);
  EXPECT_FALSE(session.snapAt({5, 5})) << "no box there";
  // A snapper that finds nothing leaves the box and records nothing.
  session.setSnapper([](const PhotoBox& b) { return b; });
  const size_t steps = session.history().undoCount();
  EXPECT_TRUE(session.snapAt({60, 60}));
  EXPECT_EQ(session.history().undoCount(), steps);
}

TEST_F(BoxSession, BoxesFoundAgainKeepTheHistory) {
  // Tab focuses box 1, and Right then makes one move step.
  session.key(BoxKey::kTab, false, false);
  session.key(BoxKey::kRight, false, false);
  // The box at 270 degrees is kept at 90, the zero-width box is dropped, and the undo count stays
  // at 1 across the replacement.
  session.replaceBoxes({{50, 50, 20, 20, 270, 1}, {0, 0, 0, 10, 0, 1}});
  ASSERT_EQ(session.page().boxes.size(), 1u) << "an empty box is left out";
  EXPECT_DOUBLE_EQ(session.page().boxes[0].angle, 90);
  EXPECT_EQ(session.focus(), 0);
  EXPECT_EQ(session.history().undoCount(), 1u);
  // The replacement ends the run of keys, so this Right opens a new step.
  session.key(BoxKey::kRight, false, false);
  EXPECT_EQ(session.history().undoCount(), 2u) << "keys after new boxes are a step of their own";
  session.replaceBoxes({});
  // With no boxes left, the focus is cleared.
  EXPECT_EQ(session.focus(), -1);
}

}  // namespace
}  // namespace trimlet
