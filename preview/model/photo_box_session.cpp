// The source view's boxes, focus, drag and undo history together.
#include "preview/model/photo_box_session.h"

#include <algorithm>
#include <utility>

namespace trimlet {

void PhotoBoxSession::setPage(PhotoPage page) {
  page_ = std::move(page);
  // Broken numbers from a report cannot be drawn or edited: such boxes are
  // left out, the others keep their order.
  auto& boxes = page_.boxes;
  // Drops unusable boxes; remove_if keeps the survivors in their order.
  boxes.erase(
      std::remove_if(boxes.begin(), boxes.end(), [](const PhotoBox& b) { return !isUsableBox(b); }),
      boxes.end());
  for (PhotoBox& b : boxes) b.angle = normalizeBoxAngle(b.angle);
  // The focus, drag and drawing refer to the old image's boxes, and undo steps would put the old
  // boxes back, so all of them are reset.
  focus_ = -1;
  dragging_ = false;
  drawing_.reset();
  history_.clear();
}

// Filters boxes like setPage but keeps the history. Ending the merge stops a later key press from
// joining a step recorded against the old boxes.
void PhotoBoxSession::replaceBoxes(std::vector<PhotoBox> boxes) {
  boxes.erase(
      std::remove_if(boxes.begin(), boxes.end(), [](const PhotoBox& b) { return !isUsableBox(b); }),
      boxes.end());
  for (PhotoBox& b : boxes) b.angle = normalizeBoxAngle(b.angle);
  applyBoxes(boxes);
  history_.endMerge();
}

void PhotoBoxSession::applyBoxes(const std::vector<PhotoBox>& boxes) {
  page_.boxes = boxes;
  // The focus is pulled back onto the last box that remains; with no boxes left it becomes -1.
  if (focus_ >= int(page_.boxes.size())) focus_ = int(page_.boxes.size()) - 1;
  dragging_ = false;
  drawing_.reset();
}

void PhotoBoxSession::recordBoxes(const std::string& name, const std::vector<PhotoBox>& before,
                                  const std::string& mergeKey) {
  // Each step holds copies of the boxes before and after. Undo and redo apply them through the
  // captured `this`.
  history_.record(snapshotStep<std::vector<PhotoBox>>(
      name, before, page_.boxes, [this](const std::vector<PhotoBox>& b) { applyBoxes(b); },
      mergeKey));
}

BoxHit PhotoBoxSession::press(BoxPoint view) {
  grabbed_ = hitTestPage(page_, view_, view, focus_);
  pressed_ = view;
  atPress_ = page_.boxes;
  drawing_.reset();
  const BoxPoint source = viewToSource(view_, view);
  // A press outside the page that misses every box starts nothing, so move and release then return
  // false.
  const bool onPage =
      source.x >= 0 && source.y >= 0 && source.x <= page_.width && source.y <= page_.height;
  dragging_ = grabbed_.index >= 0 || onPage;
  // A press on empty page sets the focus to -1.
  focus_ = grabbed_.index;
  return grabbed_;
}

bool PhotoBoxSession::move(BoxPoint view, bool fine) {
  if (!dragging_) return false;
  if (grabbed_.index < 0) {
    // Stays empty while drawnBox finds the rectangle too small.
    drawing_ = drawnBox(view_, pressed_, view, page_.width, page_.height);
    return true;
  }
  if (grabbed_.index >= int(atPress_.size())) return false;
  // The box is always recomputed from its state at the press plus the whole offset. Moving 30 px
  // right and then 10 px back gives the press box moved 20 px.
  page_.boxes[grabbed_.index] =
      dragBox(atPress_[grabbed_.index], grabbed_.part, view_, pressed_, view.x - pressed_.x,
              view.y - pressed_.y, fine, page_.width, page_.height);
  return true;
}

bool PhotoBoxSession::release(BoxPoint view, bool fine) {
  if (!dragging_) return false;
  // The release point counts as a final move.
  move(view, fine);
  dragging_ = false;
  history_.endMerge();
  if (grabbed_.index < 0) {
    if (!drawing_) return false;
    // The snapper's box is kept only if usable; otherwise the box is added as drawn.
    PhotoBox added = snap_ ? snap_(*drawing_) : *drawing_;
    if (!isUsableBox(added)) added = *drawing_;
    page_.boxes.push_back(added);
    drawing_.reset();
    focus_ = int(page_.boxes.size()) - 1;
    recordBoxes(boxEditName(BoxEdit::kAdd, focus_), atPress_, {});
    return true;
  }
  const PhotoBox& a = atPress_[grabbed_.index];
  const PhotoBox& b = page_.boxes[grabbed_.index];
  // A drag that left the box exactly as it was records nothing and returns false.
  if (a.cx == b.cx && a.cy == b.cy && a.width == b.width && a.height == b.height &&
      a.angle == b.angle) {
    return false;
  }
  recordBoxes(boxEditName(editForPart(grabbed_.part), grabbed_.index), atPress_, {});
  return true;
}

bool PhotoBoxSession::snapAt(BoxPoint view) {
  if (dragging_ || !snap_) return false;
  const BoxHit hit = hitTestPage(page_, view_, view, focus_);
  if (hit.index < 0) return false;
  focus_ = hit.index;
  const std::vector<PhotoBox> before = page_.boxes;
  PhotoBox& box = page_.boxes[hit.index];
  const PhotoBox snapped = snap_(box);
  // Still returns true, because the focus may have moved to this box and the view must repaint.
  if (!isUsableBox(snapped) ||
      (snapped.cx == box.cx && snapped.cy == box.cy && snapped.width == box.width &&
       snapped.height == box.height && snapped.angle == box.angle)) {
    return true;  // focused, nothing to record
  }
  box = snapped;
  box.angle = normalizeBoxAngle(box.angle);
  history_.endMerge();
  recordBoxes(boxEditName(BoxEdit::kSnap, hit.index), before, {});
  return true;
}

bool PhotoBoxSession::cancelDrag() {
  if (!dragging_) return false;
  dragging_ = false;
  drawing_.reset();
  // Puts back every box as it was at the press, including the one being dragged.
  page_.boxes = atPress_;
  return true;
}

bool PhotoBoxSession::key(BoxKey key, bool shift, bool ctrl) {
  if (dragging_) return false;  // one edit at a time
  const std::vector<PhotoBox> before = page_.boxes;
  const BoxKeyResult r = applyBoxKey(page_, focus_, key, shift, ctrl);
  // A focus change ends the merge run. Moving box 1, tabbing away and back, then moving box 1
  // again therefore gives two steps, even though both use the key "move 1".
  if (r.focus != focus_) history_.endMerge();
  focus_ = r.focus;
  if (r.changed) recordBoxes(r.stepName, before, r.mergeKey);
  return r.handled;
}

}  // namespace trimlet
