// Painting of an image view (see view_painter.h).
#include "preview/view_painter.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>

#include "preview/preview_ids.h"

namespace trimlet {

namespace {

const QColor kGrey(preview::kViewGrey, preview::kViewGrey, preview::kViewGrey);

QRect toQRect(const ViewRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// Inverts the one-pixel border of a handle's square, every pixel once.
void invertSquareBorder(QPainter& painter, const ViewRect& square) {
  const int left = square.left;
  const int top = square.top;
  const int w = square.width();
  const int h = square.height();
  if (w <= 0 || h <= 0) return;
  painter.fillRect(left, top, w, 1, Qt::white);
  if (h > 1) painter.fillRect(left, top + h - 1, w, 1, Qt::white);
  if (h > 2) {
    painter.fillRect(left, top + 1, 1, h - 2, Qt::white);
    if (w > 1) painter.fillRect(left + w - 1, top + 1, 1, h - 2, Qt::white);
  }
}

}  // namespace

void paintSelection(QPainter& painter, const SelectionDrawing& drawing) {
  if (!drawing.visible) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  const ViewRect& o = drawing.outline;
  if (o.width() > 0 || o.height() > 0) {
    // Black dots on white gaps: visible on dark and light pictures alike.
    QPen pen(Qt::black, 0, Qt::DotLine);
    painter.setPen(pen);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    painter.setBrush(Qt::NoBrush);
    if (o.width() > 0 && o.height() > 0) {
      // Pixels left .. right - 1 and top .. bottom - 1, like the rectangle's
      // own extent.
      painter.drawRect(o.left, o.top, o.width() - 1, o.height() - 1);
    } else {
      painter.drawLine(o.left, o.top, std::max(o.left, o.right - 1), std::max(o.top, o.bottom - 1));
    }
  }
  // White XOR the picture inverts it; drawn twice a pixel comes back.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  for (const Handle& handle : drawing.handles) invertSquareBorder(painter, handle.square);
  painter.restore();
}

void paintCheckerboard(QPainter& painter, const QRect& area) {
  static const QImage tile = [] {
    QImage t(2 * preview::kCheckerSquare, 2 * preview::kCheckerSquare, QImage::Format_RGB32);
    const QRgb light = qRgb(preview::kCheckerLight, preview::kCheckerLight, preview::kCheckerLight);
    const QRgb dark = qRgb(preview::kCheckerDark, preview::kCheckerDark, preview::kCheckerDark);
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) {
        const bool first = (x < preview::kCheckerSquare) == (y < preview::kCheckerSquare);
        t.setPixel(x, y, first ? light : dark);
      }
    return t;
  }();
  painter.save();
  painter.setBrushOrigin(0, 0);
  painter.fillRect(area, QBrush(tile));
  painter.restore();
}

void paintPicture(QPainter& painter, const QRect& visible, const QImage& rows,
                  const ViewMapping& mapping) {
  const ImagePart part =
      mapping.visibleImagePart(visible.left(), visible.top(), visible.width(), visible.height());
  if (part.isEmpty() || rows.isNull()) return;
  const bool alpha = rows.hasAlphaChannel();
  if (alpha) paintCheckerboard(painter, visible);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setCompositionMode(alpha ? QPainter::CompositionMode_SourceOver
                                   : QPainter::CompositionMode_Source);
  // Image point (u, v), v from the picture's top, lands on the mapping's view
  // point; the first line of `rows` is the picture's bottom, so the rows are
  // turned over on the way. Only the pixels of `part` are drawn: a frame at
  // 1:1 costs the visible area, not the image.
  painter.translate(mapping.originX, mapping.originY + mapping.imageHeight * mapping.scaleY);
  painter.scale(mapping.scaleX, -mapping.scaleY);
  const QRectF source(part.left, mapping.imageHeight - part.bottom, part.right - part.left,
                      part.bottom - part.top);
  painter.drawImage(source, rows, source);
  painter.restore();
}

void paintImageView(QPainter& painter, const QRect& client, const QImage& rows,
                    const ImageViewModel& model, bool blank) {
  const ViewRect& d = model.imageRect();
  if (blank || !model.hasImage() || rows.isNull() || d.isEmpty()) {
    painter.fillRect(client, kGrey);
    return;
  }
  const QRect visible = toQRect(d).intersected(client);
  for (const QRect& margin : QRegion(client).subtracted(QRegion(visible))) {
    painter.fillRect(margin, kGrey);
  }
  paintPicture(painter, visible, rows, model.mapping());
  paintSelection(painter, model.drawing());
}

}  // namespace trimlet
