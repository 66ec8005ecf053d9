// The preview pane: zoom and pan of its two views by the wheel, the middle
// button, Space with the left button, Alt with the arrow keys and the View
// menu (see form_rlower.h).
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

#include "preview/form_rlower.h"
#include "preview/image_view.h"

namespace trimlet {

namespace {

// Plain wheel scrolling: the usual three lines of 20 pixels per notch.
constexpr int kScrollPerNotch = 60;

bool isActualSizeKey(const QKeyEvent* event) {
  return event->key() == Qt::Key_1 &&
         (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

}  // namespace

CImageView* CFormRLower::viewAt(QPoint p, QPointF* inView) const {
  for (CImageView* view : {source_, result_}) {
    if (view == nullptr || !view->geometry().contains(p)) continue;
    if (inView != nullptr) *inView = QPointF(p - view->pos());
    return view;
  }
  return nullptr;
}

CImageView* CFormRLower::zoomTarget() const {
  CImageView* under = viewAt(mapFromGlobal(QCursor::pos()), nullptr);
  return under != nullptr ? under : source_;
}

bool CFormRLower::panKey(QKeyEvent* event) {
  if (!(event->modifiers() & Qt::AltModifier)) return false;
  QPoint toward;
  switch (event->key()) {
    case Qt::Key_Left: toward = QPoint(-1, 0); break;
    case Qt::Key_Right: toward = QPoint(1, 0); break;
    case Qt::Key_Up: toward = QPoint(0, -1); break;
    case Qt::Key_Down: toward = QPoint(0, 1); break;
    default: return false;
  }
  CImageView* view = zoomTarget();
  if (view == nullptr || !view->model().canPan()) return true;
  // An eighth of the view per press, the whole view with Shift; the view
  // moves toward the arrow, so the picture moves the other way.
  const bool page = (event->modifiers() & Qt::ShiftModifier) != 0;
  const int stepX = page ? view->width() : std::max(1, view->width() / 8);
  const int stepY = page ? view->height() : std::max(1, view->height() / 8);
  view->panBy(QPoint(-toward.x() * stepX, -toward.y() * stepY));
  return true;
}

void CFormRLower::Zoom(ZoomCommand command) {
  if (CImageView* view = zoomTarget()) view->zoom(command);
}

bool CFormRLower::startPan(QMouseEvent* event) {
  // A pan under way takes every other press; a selection drag under way
  // keeps the mouse until its release.
  if (panning_ != nullptr) return true;
  if (sourceHoldsMouse_) return false;
  const bool middle = event->button() == Qt::MouseButton::MiddleButton;
  const bool spaceDrag = event->button() == Qt::LeftButton && spaceHeld_;
  if (!middle && !spaceDrag) return false;
  CImageView* view = viewAt(event->position().toPoint(), nullptr);
  if (view == nullptr || !view->model().canPan()) return spaceDrag;  // Space never selects
  panning_ = view;
  panButton_ = event->button();
  panFrom_ = event->position().toPoint();
  setCursor(Qt::ClosedHandCursor);
  return true;
}

bool CFormRLower::continuePan(QMouseEvent* event) {
  if (panning_ == nullptr) return false;
  const QPoint p = event->position().toPoint();
  panning_->panBy(p - panFrom_);
  panFrom_ = p;
  return true;
}

bool CFormRLower::endPan(QMouseEvent* event) {
  if (panning_ == nullptr) return false;
  if (event->button() != panButton_) return true;  // another button: the pan goes on
  panning_ = nullptr;
  showPanCursor();
  return true;
}

void CFormRLower::showPanCursor() {
  if (panning_ != nullptr) return;
  CImageView* view = viewAt(mapFromGlobal(QCursor::pos()), nullptr);
  if (spaceHeld_ && view != nullptr && view->model().canPan()) {
    setCursor(Qt::OpenHandCursor);
  } else {
    unsetCursor();  // the next move shows the view's own cursor
  }
}

void CFormRLower::wheelEvent(QWheelEvent* event) {
  QPointF at;
  CImageView* view = viewAt(event->position().toPoint(), &at);
  if (view == nullptr) {
    QWidget::wheelEvent(event);
    return;
  }
  if (event->modifiers() & Qt::ControlModifier) {
    const int notches = wheelNotches(&wheelRest_, event->angleDelta().y());
    if (notches != 0) view->zoomByNotches(notches, at);
    event->accept();
    return;
  }
  if (!view->model().canPan()) {
    QWidget::wheelEvent(event);
    return;
  }
  // Pixel deltas from a touchpad as they come; wheel notches in steps.
  QPoint delta = event->pixelDelta();
  if (delta.isNull()) delta = event->angleDelta() * kScrollPerNotch / 120;
  if (event->modifiers() & Qt::ShiftModifier) delta = QPoint(delta.y(), delta.x());
  view->panBy(delta);
  event->accept();
}

bool CFormRLower::event(QEvent* event) {
  // While the pane has the focus Ctrl+1 is 1:1, not the window's Large Icon.
  if (event->type() == QEvent::ShortcutOverride &&
      isActualSizeKey(static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

void CFormRLower::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    spaceHeld_ = false;
    showPanCursor();
    return;
  }
  QWidget::keyReleaseEvent(event);
}

void CFormRLower::focusOutEvent(QFocusEvent* event) {
  // The release of Space goes elsewhere now: a later left press selects.
  spaceHeld_ = false;
  showPanCursor();
  QWidget::focusOutEvent(event);
}

}  // namespace trimlet
