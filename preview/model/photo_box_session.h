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

#include <optional>
#include <string>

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

  const PhotoPage& page() const { return page_; }
  int focus() const { return focus_; }
  const std::optional<PhotoBox>& drawing() const { return drawing_; }
  EditHistory& history() { return history_; }

  BoxHit press(BoxPoint view);
  bool move(BoxPoint view, bool fine);
  bool release(BoxPoint view, bool fine);
  // Escape, or the view losing the mouse: the dragged box goes back to where
  // it was at the press, the box being drawn is dropped, nothing is recorded.
  bool cancelDrag();
  bool key(BoxKey key, bool shift, bool ctrl);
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
};

}  // namespace trimlet
