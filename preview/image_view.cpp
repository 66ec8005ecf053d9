// The image view control (see image_view.h).
#include "preview/image_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

#include "preview/model/view_controls_store.h"
#include "preview/photo_box_overlay.h"
#include "preview/preview_pictures.h"
#include "preview/qt_view_key.h"
#include "preview/view_painter.h"

namespace trimlet {

namespace {

// Copies x and y into the model's point type; every mouse position reaches the model through this
// in control pixels.
ViewPoint toViewPoint(QPoint p) { return {p.x(), p.y()}; }

}  // namespace

// The cursor target starts as the view itself and the pick cursor is loaded once here, so
// cursorFor never loads it again.
CImageView::CImageView(ImageViewHost& host, bool hideSelection, ProfileStore* store,
                       QWidget* parent)
    : QWidget(parent),
      model_(host, hideSelection),
      store_(store),
      cursorTarget_(this),
      pickCursor_(loadPickCursor()) {
  // Qt then skips erasing the background before each paint, so anything paintEvent leaves
  // unpainted keeps its old pixels.
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (store_ != nullptr) {
    // The flags are restored before the first layout; with a null store the model keeps its
    // defaults.
    const ViewControlFlags flags = readViewControls(*store_);
    model_.restoreFlags(flags.keyControll, flags.wholeSelect);
  }
  // Records the starting size in laidOutSize_ and gives the model its client size, so
  // ensureLaidOut has a size to compare against.
  relayout();
}

CImageView::~CImageView() {
  // Writes back the same two flags the constructor read; a null store writes nothing.
  if (store_ != nullptr) writeViewControls(*store_, {model_.keyControll(), model_.wholeSelect()});
}

bool CImageView::SetImage(int width, int height, const uint8_t* pixels, int bytesPerPixel) {
  // On a refusal this returns before rows_ or image_ change, so the previous picture stays on
  // screen.
  Result<DisplayRows> made = makeDisplayRows(pixels, width, height, bytesPerPixel);
  if (!made) return false;
  // Lays out first so that model_.setImage fits the picture into the current size and not a stale
  // one, as with a hidden widget that was resized.
  ensureLaidOut();
  // The old buffer is replaced here, so image_, which points into rows_, must be rebuilt on the
  // next line before anything paints.
  rows_ = made.take();
  // The QImage only looks at the rows; they stay in rows_ until the next image.
  image_ =
      QImage(rows_.bytes.data(), rows_.width, rows_.height, static_cast<qsizetype>(rows_.stride),
             rows_.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_BGR888);
  // Width and height are at least 1 after a successful conversion, so the model does not refuse
  // them.
  model_.setImage(rows_.width, rows_.height);
  update();
  return true;
}

void CImageView::ClearView() {
  model_.clearView();
  update();
}

// Any mode other than 0 or 1 returns false without a repaint.
bool CImageView::SetPickMode(int mode) {
  if (!model_.setPickMode(mode)) return false;
  update();
  return true;
}

void CImageView::SetSelectionFromCrop(int x, int y, int width, int height) {
  respond(model_.setSelectionFromCrop(x, y, width, height));
}

void CImageView::relayout() {
  // The size is stored before the model is told, so later ensureLaidOut calls compare against this
  // layout.
  laidOutSize_ = size();
  respond(model_.resize(width(), height()));
}

void CImageView::ensureLaidOut() {
  // Lays out again only when the size differs from the last layout.
  if (size() != laidOutSize_) relayout();
}

// Each input function hands the model's response to respond, which repaints and sets the cursor as
// the model asks.
void CImageView::mouseMoveAt(QPoint p) { respond(model_.mouseMove(toViewPoint(p))); }
void CImageView::leftButtonDownAt(QPoint p) { respond(model_.leftButtonDown(toViewPoint(p))); }
void CImageView::leftButtonUpAt(QPoint p) { respond(model_.leftButtonUp(toViewPoint(p))); }
void CImageView::rightButtonDownAt(QPoint p) { respond(model_.rightButtonDown(toViewPoint(p))); }
void CImageView::keyDown(ViewKey key, bool shift) { respond(model_.keyDown(key, shift)); }

// update() only schedules a paint; a null cursor target drops the cursor the model asked for.
void CImageView::respond(const ViewResponse& response) {
  if (response.repaint) update();
  if (response.cursor && cursorTarget_ != nullptr) {
    cursorTarget_->setCursor(cursorFor(*response.cursor));
  }
}

QCursor CImageView::cursorFor(CursorShape shape) const {
  // The crosshair is the fallback after the switch, so kCross and any unlisted shape get it.
  switch (shape) {
    case CursorShape::kDiagonalNwSe: return QCursor(Qt::SizeFDiagCursor);
    case CursorShape::kVertical: return QCursor(Qt::SizeVerCursor);
    case CursorShape::kDiagonalNeSw: return QCursor(Qt::SizeBDiagCursor);
    case CursorShape::kHorizontal: return QCursor(Qt::SizeHorCursor);
    case CursorShape::kMove: return QCursor(Qt::SizeAllCursor);
    case CursorShape::kPick: return pickCursor_;
    case CursorShape::kCross: break;
  }
  return QCursor(Qt::CrossCursor);
}

void CImageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // An empty blank_ function counts as not blank.
  const bool blank = blank_ && blank_();
  paintImageView(painter, rect(), image_, model_, blank);
  // Photo boxes take the place of the outlines: the return skips drawing them.
  if (boxes_ != nullptr && !blank && model_.hasImage()) {
    paintPhotoBoxes(painter, *boxes_, boxViewTransform(model_));
    return;
  }
  if (outlines_.empty() || !model_.hasImage() || model_.imageWidth() <= 0) return;
  // The photos a split found, placed like the image.
  painter.setPen(QPen(QColor(220, 40, 40), 2));
  for (const auto& corners : outlines_) {
    QPolygonF shape;
    // Each corner goes through the model's mapping, so the outlines follow the current zoom and
    // pan.
    for (const QPointF& c : corners) shape << imageToWidget(c);
    painter.drawPolygon(shape);
  }
}

void CImageView::resizeEvent(QResizeEvent*) { relayout(); }

QPointF CImageView::imageToWidget(QPointF image) const {
  const PointF p = model_.mapping().imageToView({image.x(), image.y()});
  return {p.x, p.y};
}

QPointF CImageView::widgetToImage(QPointF widget) const {
  const PointF p = model_.mapping().viewToImage({widget.x(), widget.y()});
  return {p.x, p.y};
}

void CImageView::zoom(ZoomCommand command) { respondToZoom(model_.zoomCommand(command)); }

void CImageView::zoomByNotches(int notches, QPointF at) {
  respondToZoom(model_.zoomByNotches(notches, at.x(), at.y()));
}

void CImageView::panBy(QPoint delta) { respondToZoom(model_.panBy(delta.x(), delta.y())); }

// Unlike respond, this ignores any cursor and calls zoomChanged_ only when the model reports a
// change, so a zoom or pan that does nothing leaves the status bar alone.
void CImageView::respondToZoom(const ViewResponse& response) {
  if (!response.repaint) return;
  update();
  if (zoomChanged_) zoomChanged_();
}

// Only the left and right buttons reach the model here; other buttons do nothing in this widget.
void CImageView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    leftButtonDownAt(event->position().toPoint());
  } else if (event->button() == Qt::RightButton) {
    rightButtonDownAt(event->position().toPoint());
  }
}

void CImageView::mouseMoveEvent(QMouseEvent* event) { mouseMoveAt(event->position().toPoint()); }

void CImageView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) leftButtonUpAt(event->position().toPoint());
}

void CImageView::keyPressEvent(QKeyEvent* event) {
  const ViewKey key = viewKeyOf(event->key());
  // Keys that are not selection keys go to QWidget's handler, which passes them on to the parent.
  if (!isSelectionKey(key)) {
    QWidget::keyPressEvent(event);
    return;
  }
  keyDown(key, (event->modifiers() & Qt::ShiftModifier) != 0);
}

}  // namespace trimlet
