// The undo and redo history: named steps, menu texts, merging runs of key
// edits, dropping redo after a new edit, and snapshots of boxes and settings.
#include "preview/model/edit_history.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/settings/crop_settings.h"
#include "preview/model/photo_box.h"
#include "preview/model/photo_box_keys.h"

namespace trimlet {
namespace {

// A page and a settings record edited through the history as the window
// would: change, then record the step with both snapshots.
struct Document {
  // The second box carries confidence 0.4, which the undo test checks to see a deleted box come
  // back with its fields intact.
  PhotoPage page{400, 300, {{100, 100, 80, 40, 0, 1}, {250, 150, 60, 60, 2, 0.4}}};
  CropSettings settings;
  EditHistory history;

  // This is the restore function that undo and redo call. It writes the boxes back and then
  // records an echo step, and the history must drop that step, so the redo count stays at 2.
  std::function<void(const std::vector<PhotoBox>&)> applyBoxes() {
    return [this](const std::vector<PhotoBox>& boxes) {
      page.boxes = boxes;
      // A window that records every change it sees must not record this one.
      history.record(snapshotStep<int>("echo", 0, 0, [](const int&) {}));
    };
  }

  void key(int focus, BoxKey k, bool shift = false, bool ctrl = false) {
    const std::vector<PhotoBox> before = page.boxes;
    const BoxKeyResult r = applyBoxKey(page, focus, k, shift, ctrl);
    // A key that changes nothing leaves no step, and the merge key lets consecutive steps that
    // share it fold into one.
    if (r.changed) {
      history.record(snapshotStep(r.stepName, before, page.boxes, applyBoxes(), r.mergeKey));
    }
  }

  void setTolerance(int value) {
    const CropSettings before = settings;
    settings.tolerance = value;
    history.record(snapshotStep<CropSettings>("Tolerance", before, settings,
                                              [this](const CropSettings& s) { settings = s; }));
  }
};

TEST(EditHistory, EmptyHistoryOffersNothing) {
  EditHistory h;
  EXPECT_FALSE(h.canUndo());
  EXPECT_FALSE(h.canRedo());
  EXPECT_EQ(h.undoText(), "Undo");
  EXPECT_EQ(h.redoText(), "Redo");
  EXPECT_FALSE(h.undo());
  EXPECT_FALSE(h.redo());
}

TEST(EditHistory, UndoAndRedoBoxAndSettingsStepsInOrder) {
  Document d;
  // Focus is counted from zero and step names from one, so focus 1 is "Photo 2".
  d.key(1, BoxKey::kDelete);
  d.setTolerance(20);
  EXPECT_EQ(d.history.undoText(), "Undo Tolerance");
  ASSERT_TRUE(d.history.undo());
  EXPECT_EQ(d.settings.tolerance, 0);
  EXPECT_EQ(d.history.undoText(), "Undo Delete Photo 2");
  EXPECT_EQ(d.history.redoText(), "Redo Tolerance");
  ASSERT_TRUE(d.history.undo());
  ASSERT_EQ(d.page.boxes.size(), 2u);
  EXPECT_DOUBLE_EQ(d.page.boxes[1].confidence, 0.4);
  EXPECT_EQ(d.history.redoCount(), 2u) << "the undo's own change was not recorded";
  ASSERT_TRUE(d.history.redo());
  EXPECT_EQ(d.page.boxes.size(), 1u);
  ASSERT_TRUE(d.history.redo());
  EXPECT_EQ(d.settings.tolerance, 20);
  EXPECT_FALSE(d.history.canRedo());
}

TEST(EditHistory, ARunOfKeyMovesOfOneBoxIsOneStep) {
  Document d;
  for (int i = 0; i < 5; ++i) d.key(0, BoxKey::kRight);
  // Each plain Right moves 1 and the shifted Down moves 10 (cy 100 to 110), yet all six presses
  // fold into one step because they share the box and the kind of move.
  d.key(0, BoxKey::kDown, true);
  EXPECT_EQ(d.history.undoCount(), 1u);
  EXPECT_EQ(d.history.undoText(), "Undo Move Photo 1");
  d.history.undo();
  EXPECT_DOUBLE_EQ(d.page.boxes[0].cx, 100);
  EXPECT_DOUBLE_EQ(d.page.boxes[0].cy, 100);
  d.history.redo();
  EXPECT_DOUBLE_EQ(d.page.boxes[0].cx, 105);
  EXPECT_DOUBLE_EQ(d.page.boxes[0].cy, 110);
}

TEST(EditHistory, RunsEndAtAnotherBoxAnotherKindAnUndoOrEndMerge) {
  Document d;
  d.key(0, BoxKey::kRight);
  d.key(1, BoxKey::kRight);               // another box
  d.key(1, BoxKey::kRight, false, true);  // a resize, not a move
  d.key(1, BoxKey::kRight, false, true);
  EXPECT_EQ(d.history.undoCount(), 3u);
  d.history.endMerge();  // e.g. a mouse edit or the focus moved
  d.key(1, BoxKey::kRight, false, true);
  EXPECT_EQ(d.history.undoCount(), 4u);
  d.history.undo();
  d.key(1, BoxKey::kRight, false, true);
  // Counting: move box 0, move box 1, two merged resizes make 3; after endMerge a resize makes 4.
  // The undo drops back to 3, and the next resize opens a new step rather than joining the undone
  // one, giving 4 again.
  EXPECT_EQ(d.history.undoCount(), 4u) << "after an undo the next press starts a new step";
}

TEST(EditHistory, ANewEditDropsTheRedo) {
  Document d;
  d.setTolerance(10);
  d.setTolerance(20);
  d.history.undo();
  EXPECT_TRUE(d.history.canRedo());
  d.key(0, BoxKey::kInsert);
  EXPECT_FALSE(d.history.canRedo());
  EXPECT_EQ(d.history.undoText(), "Undo Add Photo");
  // The two undos take back "Add Photo" and the Tolerance 10 step; the Tolerance 20 step went with
  // the dropped redo, so the value returns to 0.
  d.history.undo();
  d.history.undo();
  EXPECT_EQ(d.settings.tolerance, 0);
}

TEST(EditHistory, AnotherImageClearsIt) {
  Document d;
  d.setTolerance(10);
  d.history.undo();
  d.setTolerance(20);
  d.history.clear();
  EXPECT_FALSE(d.history.canUndo());
  EXPECT_FALSE(d.history.canRedo());
  d.key(0, BoxKey::kLeft);
  d.history.clear();
  d.key(0, BoxKey::kLeft);
  EXPECT_EQ(d.history.undoCount(), 1u) << "a run does not continue across a clear";
}

TEST(EditHistory, KeepsTheNewestStepsUpToItsLimit) {
  int value = 0;
  EditHistory h(3);
  for (int i = 1; i <= 5; ++i) {
    const int before = value;
    value = i;
    h.record(snapshotStep<int>("Step " + std::to_string(i), before, value,
                               [&value](const int& v) { value = v; }));
  }
  EXPECT_EQ(h.undoCount(), 3u);
  while (h.undo()) {
  }
  // With a limit of 3 only steps 3 to 5 remain, and undoing all of them restores step 3's before
  // value, 2.
  EXPECT_EQ(value, 2) << "the two oldest steps are gone";
  EXPECT_EQ(h.redoText(), "Redo Step 3");
}

TEST(EditHistory, StepsWithoutFunctionsAreIgnored) {
  EditHistory h;
  // A step with a null function slot is not recorded.
  h.record(EditStep{"Broken", nullptr, [] {}, {}});
  EXPECT_FALSE(h.canUndo());
}

}  // namespace
}  // namespace trimlet
