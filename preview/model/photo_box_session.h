#pragma once
// The boxes of the image on show together with their focus, the drag in
// progress and the undo history: what the source view binds to. The view
// passes mouse points in its own pixels and keys as BoxKey, repaints when a
// call returns true, and reads the boxes, the focus and the texts back.
//
// Mouse: a press on a box focuses it and starts dragging the part under the
// pointer; a press on an empty place of the page clears the focus and starts
// drawing a new box (drawing() while it lasts). Each move recomputes the
// dragged box from the one at the press. The release records one undo step
// ("Move Photo 2", "Resize ...", "Turn ...", "Add Photo" for a drawn box big
// enough to keep); a drag that changed nothing records none.
// Keys: as applyBoxKey; runs of presses on one box undo in one step, and any
// mouse edit ends such a run.
// Snapping ("re-detect here"): with a snapper set, a drawn box is snapped
// before it is added, and snapAt() snaps the box under a point again ("Snap
// Photo 2"; a box the snapper leaves as it is records nothing).
// The same history takes the steps of other edits of the image (the crop
// settings); replaceBoxes() takes boxes found again by such an edit without
// clearing it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "preview/model/edit_history.h"
#include "preview/model/photo_box.h"
#include "preview/model/photo_box_edit.h"
#include "preview/model/photo_box_keys.h"

namespace trimlet {

class PhotoBoxSession {
 public:
  PhotoBoxSession() = default;
  PhotoBoxSession(const PhotoBoxSession&) = delete;  // the history's steps point here
  PhotoBoxSession& operator=(const PhotoBoxSession&) = delete;

  // Another image: its boxes (unusable ones left out, angles brought into
  // (-90, 90]), no focus, no drag, an empty history.
  void setPage(PhotoPage page);
  void setView(const BoxViewTransform& view) { view_ = view; }
  // The page's boxes found again for the same image: the focus stays when
  // its box is still there, a drag in progress is dropped, the history stays.
  void replaceBoxes(std::vector<PhotoBox> boxes);
  // The boxes as an undo or redo puts them back (no step is recorded).
  void restoreBoxes(const std::vector<PhotoBox>& boxes) { applyBoxes(boxes); }
  void setSnapper(std::function<PhotoBox(const PhotoBox&)> snap) { snap_ = std::move(snap); }
  // No box focused (the keyboard leaves the boxes).
  void clearFocus() { focus_ = -1; }
  bool dragging() const { return dragging_; }

  const PhotoPage& page() const { return page_; }
  int focus() const { return focus_; }
  const std::optional<PhotoBox>& drawing() const { return drawing_; }
  EditHistory& history() { return history_; }
  const EditHistory& history() const { return history_; }

  BoxHit press(BoxPoint view);
  bool move(BoxPoint view, bool fine);
  bool release(BoxPoint view, bool fine);
  // Escape, or the view losing the mouse: the dragged box goes back to where
  // it was at the press, the box being drawn is dropped, nothing is recorded.
  bool cancelDrag();
  bool key(BoxKey key, bool shift, bool ctrl);
  // The box under `view` snapped again; true when it changed.
  bool snapAt(BoxPoint view);
  bool undo() { return history_.undo(); }
  bool redo() { return history_.redo(); }

  std::string statusText() const { return photoCountText(int(page_.boxes.size())); }

 private:
  void applyBoxes(const std::vector<PhotoBox>& boxes);
  void recordBoxes(const std::string& name, const std::vector<PhotoBox>& before,
                   const std::string& mergeKey);

  PhotoPage page_;
  int focus_ = -1;
  BoxViewTransform view_;
  EditHistory history_;
  // The drag in progress: the box (or -1 while drawing), the part, the
  // press point and the boxes as they were at the press.
  bool dragging_ = false;
  BoxHit grabbed_;
  BoxPoint pressed_;
  std::vector<PhotoBox> atPress_;
  std::optional<PhotoBox> drawing_;
  std::function<PhotoBox(const PhotoBox&)> snap_;
};

}  // namespace trimlet
