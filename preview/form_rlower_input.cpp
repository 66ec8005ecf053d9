// The preview pane: layout, and how the mouse and the keys reach the source
// view (see form_rlower.h).
#include <QKeyEvent>
#include <QMouseEvent>

#include "preview/form_rlower.h"
#include "preview/image_view.h"
#include "preview/model/preview_pane_layout.h"
#include "preview/qt_view_key.h"
#include "preview/transparent_bitmap.h"

namespace trimlet {

namespace {

QRect toQRect(const ViewRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// Where the source view sits in the pane; a view that holds the mouse gets
// every position relative to it.
constexpr int kSourceOffset = 5;

}  // namespace

// Each view that has been built gets its rectangle from layoutPreviewPane for the pane's size and
// the arrow's size, then is told to lay itself out. The status bar is updated last, after the
// views have their new sizes.
void CFormRLower::Layout() {
  const PaneLayout layout = layoutPreviewPane(width(), height(), arrowWidth_, arrowHeight_);
  if (source_ != nullptr) {
    source_->setGeometry(toQRect(layout.sourceView));
    source_->ensureLaidOut();
  }
  if (result_ != nullptr) {
    result_->setGeometry(toQRect(layout.resultView));
    result_->ensureLaidOut();
  }
  if (arrow_ != nullptr) arrow_->setGeometry(toQRect(layout.arrow));
  reportStatus();
}

void CFormRLower::reportStatus() { updateStatus(pipeline_.statusSizes()); }

void CFormRLower::resizeEvent(QResizeEvent*) { Layout(); }

// forwardToSourceView decides from the pane position and the source view's size whether the mouse
// belongs to the source view. It returns the point in the view's own coordinates, or nothing when
// the point lies outside it.
std::optional<QPoint> CFormRLower::sourcePoint(QPoint p) const {
  const std::optional<ViewPoint> q =
      forwardToSourceView({p.x(), p.y()}, source_->width(), source_->height());
  if (!q) return std::nullopt;
  return QPoint(q->x, q->y);
}

// The order matters here. A pan in progress takes the move first. Then a held Space shows the pan
// cursor and does nothing else. Only after that do the boxes or the selection get the move.
void CFormRLower::mouseMoveEvent(QMouseEvent* event) {
  if (continuePan(event)) return;
  if (spaceHeld_) {
    showPanCursor();
    return;
  }
  const QPoint p = event->position().toPoint();
  if (boxMode()) {
    const bool fine = (event->modifiers() & Qt::ShiftModifier) != 0;
    // While the mouse is held, the offset is subtracted without an area check, so a drag out of
    // the view still reaches it. For example, pane point (3, 200) becomes (-2, 195).
    if (sourceHoldsMouse_) {
      boxMove(p - QPoint(kSourceOffset, kSourceOffset), fine);
    } else if (const std::optional<QPoint> q = sourcePoint(p)) {
      boxMove(*q, fine);
    } else {
      unsetCursor();
    }
    return;
  }
  if (sourceHoldsMouse_) {
    source_->mouseMoveAt(p - QPoint(kSourceOffset, kSourceOffset));
  } else if (const std::optional<QPoint> q = sourcePoint(p)) {
    source_->mouseMoveAt(*q);
  } else {
    unsetCursor();
  }
}

void CFormRLower::mousePressEvent(QMouseEvent* event) {
  if (startPan(event)) return;
  const QPoint p = event->position().toPoint();
  const std::optional<QPoint> q = sourcePoint(p);
  // A left press is never passed to QWidget, even when it lands outside the source view.
  if (event->button() == Qt::LeftButton) {
    if (q) {
      sourceHoldsMouse_ = true;
      if (boxMode()) {
        boxPress(*q);
      } else {
        source_->leftButtonDownAt(*q);
      }
    }
    return;
  }
  // A right press is forwarded and is still handed to QWidget's own handler.
  if (event->button() == Qt::RightButton && q) source_->rightButtonDownAt(*q);
  QWidget::mousePressEvent(event);
}

void CFormRLower::mouseReleaseEvent(QMouseEvent* event) {
  if (endPan(event)) return;
  if (event->button() != Qt::LeftButton) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  const QPoint p = event->position().toPoint();
  if (boxMode()) {
    // In box mode, only a release that ends a held press does anything.
    if (sourceHoldsMouse_) {
      sourceHoldsMouse_ = false;
      boxRelease(p - QPoint(kSourceOffset, kSourceOffset),
                 (event->modifiers() & Qt::ShiftModifier) != 0);
    }
    return;
  }
  if (sourceHoldsMouse_) {
    sourceHoldsMouse_ = false;
    source_->leftButtonUpAt(p - QPoint(kSourceOffset, kSourceOffset));
  } else if (const std::optional<QPoint> q = sourcePoint(p)) {
    source_->leftButtonUpAt(*q);
  }
}

void CFormRLower::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space) {
    // Auto-repeats are ignored, so the pan cursor is set once per press.
    if (!event->isAutoRepeat()) {
      spaceHeld_ = true;  // a left drag pans while Space is down
      showPanCursor();
    }
    return;
  }
  if (event->key() == Qt::Key_1 && event->modifiers() & Qt::ControlModifier) {
    Zoom(ZoomCommand::kActual);
    return;
  }
  // Alt+arrows are checked before the box keys, and the box keys before the selection keys. A
  // focused box therefore takes the plain arrows before the selection does.
  if (panKey(event)) return;
  if (boxKey(event)) return;
  const ViewKey key = translateArrowKey(viewKeyOf(event->key()));
  if (!isSelectionKey(key)) {
    QWidget::keyPressEvent(event);
    return;
  }
  source_->keyDown(key, (event->modifiers() & Qt::ShiftModifier) != 0);
}

}  // namespace trimlet
