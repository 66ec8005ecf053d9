// Painting the photo boxes over the source view (see photo_box_overlay.h).
#include "preview/photo_box_overlay.h"

#include <QPainter>
#include <QPolygonF>

namespace trimlet {
namespace {

QPointF toView(const BoxViewTransform& t, BoxPoint source) {
  const BoxPoint v = sourceToView(t, source);
  return {v.x, v.y};
}

QPolygonF outline(const PhotoBox& box, const BoxViewTransform& t) {
  QPolygonF shape;
  // Corners are taken in boxCorners' order. The handles and the number rely on shape[0] to
  // shape[1] being the top side.
  for (const BoxPoint& c : boxCorners(box)) shape << toView(t, c);
  return shape;
}

void paintHandle(QPainter& painter, QPointF centre) {
  // With kBoxHandleHalf 3 the square is 7 pixels a side, 3 to each side of the centre pixel.
  const QRectF square(centre.x() - kBoxHandleHalf, centre.y() - kBoxHandleHalf,
                      2 * kBoxHandleHalf + 1, 2 * kBoxHandleHalf + 1);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  painter.drawRect(square);
}

// The handles of the focused box: corners, the middles of the sides, and
// the rotation handle on its stalk above the top side.
void paintHandles(QPainter& painter, const PhotoBox& box, const BoxViewTransform& t,
                  const QColor& colour) {
  const QPolygonF shape = outline(box, t);
  // The stalk runs from the top side's middle to the rotation handle's centre, drawn before the
  // handle so the circle covers its end.
  const QPointF topMiddle = (shape[0] + shape[1]) / 2;
  const BoxPoint r = rotateHandleCentre(box, t);
  const QPointF rotate(r.x, r.y);
  painter.setPen(QPen(colour, 1));
  painter.drawLine(topMiddle, rotate);
  painter.setBrush(Qt::white);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawEllipse(rotate, kRotateHandleRadius, kRotateHandleRadius);
  // Each pass paints corner i and the middle of side i to i + 1, with % 4 closing the last side:
  // eight squares in all.
  for (int i = 0; i < 4; ++i) {
    paintHandle(painter, shape[i]);
    paintHandle(painter, (shape[i] + shape[(i + 1) % 4]) / 2);
  }
}

void paintNumber(QPainter& painter, const QPolygonF& shape, int index, const QColor& colour) {
  // The label shows index + 1, so the first box reads 1, matching "Photo N".
  const QString text = QString::number(index + 1);
  const QFontMetrics metrics(painter.font());
  // The label is the text's width plus 6 pixels, placed at the first corner and moved 2 pixels
  // right and down.
  QRectF label(shape[0], QSizeF(metrics.horizontalAdvance(text) + 6, metrics.height()));
  label.translate(2, 2);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawRect(label);
  painter.setPen(Qt::white);
  painter.drawText(label, Qt::AlignCenter, text);
}

}  // namespace

BoxViewTransform boxViewTransform(const ImageViewModel& view) {
  BoxViewTransform t;
  // Without an image or with zero width, the default BoxViewTransform is returned.
  if (!view.hasImage() || view.imageWidth() <= 0) return t;
  // The view's one mapping, so the boxes stay on their photos at any zoom
  // and pan (a fitted picture keeps its aspect: one scale serves both axes).
  const ViewMapping m = view.mapping();
  t.scale = m.scaleX;
  t.offsetX = m.originX;
  t.offsetY = m.originY;
  return t;
}

void paintPhotoBoxes(QPainter& painter, const PhotoBoxSession& boxes, const BoxViewTransform& t) {
  // save and restore keep the antialiasing, pen and brush set here from reaching later painting.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  const std::vector<PhotoBox>& all = boxes.page().boxes;
  for (int i = 0; i < int(all.size()); ++i) {
    const PhotoBox& box = all[size_t(i)];
    const bool low = isLowConfidence(box);
    const QColor colour = low ? kLowConfidenceColour : kBoxColour;
    // A focus of -1 matches no box.
    const bool focused = i == boxes.focus();
    const QPolygonF shape = outline(box, t);
    painter.setBrush(Qt::NoBrush);
    // The focused box is drawn 3 pixels wide against 2, and low confidence is dashed.
    painter.setPen(QPen(colour, focused ? 3 : 2, low ? Qt::DashLine : Qt::SolidLine));
    painter.drawPolygon(shape);
    paintNumber(painter, shape, i, colour);
  }
  // Handles go after every outline and number so no other box covers them. Focus is bounds-checked
  // because it can be -1 or past the last box.
  const int focus = boxes.focus();
  if (focus >= 0 && focus < int(all.size())) {
    const PhotoBox& box = all[size_t(focus)];
    paintHandles(painter, box, t, isLowConfidence(box) ? kLowConfidenceColour : kBoxColour);
  }
  if (const std::optional<PhotoBox>& drawn = boxes.drawing()) {
    // A solid white pass under a dashed black one leaves white in the dash gaps, visible on dark
    // and light pictures alike.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawPolygon(outline(*drawn, t));
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawPolygon(outline(*drawn, t));
  }
  painter.restore();
}

}  // namespace trimlet
