#pragma once
// The photo boxes as screen readers and UI automation see them: the source
// view's accessible interface has one child per box, named "Photo N" and
// described by its size and angle ("412 × 276, turned 1.9°"), its rectangle
// the box's extent on the screen, focused while it is the focused box.
//
// installPhotoBoxAccessibility() adds, once per program, the factory that
// gives an image view showing photo boxes (CImageView::setPhotoBoxes) this
// interface; any other view keeps the toolkit's own. The children are read
// live from the view's boxes: an index past the last box is no longer valid.
// notifyPhotoBoxFocus() tells assistive technology which box has the focus.

class QWidget;

namespace trimlet {

class CImageView;

void installPhotoBoxAccessibility();
// The view's box `index` (-1: none) took the focus.
void notifyPhotoBoxFocus(CImageView* view, int index);
// The boxes were added, removed or changed.
void notifyPhotoBoxesChanged(CImageView* view);

}  // namespace trimlet
