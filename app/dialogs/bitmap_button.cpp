/*
 * Draws a push button that shows only a picture. setPicture scales the resource image to the given
 * size and keeps its key colour. makePictures then derives two pixmaps from it: one with the key
 * replaced by the palette's button colour, and one with it replaced by white. paintEvent draws the
 * style's bevel, the pixmap for the current state centred, and the focus rectangle. A palette
 * change runs makePictures again, so the face colour follows the system colours.
 */
#include "app/dialogs/bitmap_button.h"

#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace trimlet {

namespace {

QPixmap withKeyReplaced(const QImage& source, QRgb key, QColor by) {
  // Converting to ARGB32 makes every scanline an array of 32-bit QRgb values, which the cast below
  // relies on.
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((row[x] & 0xFFFFFF) == (key & 0xFFFFFF)) row[x] = by.rgba();
  }
  return QPixmap::fromImage(image);
}

}  // namespace

CBitmapButton::CBitmapButton(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::StrongFocus);
}

void CBitmapButton::setPicture(const QString& resource, int width, int height, QRgb key) {
  source_ = QImage(resource).scaled(width, height);
  size_ = QSize(width, height);
  key_ = key;
  makePictures();
  update();
}

int CBitmapButton::focusInset(QSize size) {
  const int side = std::min(size.width(), size.height());
  // The smaller side decides: 12x12 gives 12/4 = 3, 8x20 gives 8/4 = 2, and 40x21 gives 3.
  return side <= 15 ? side / 4 : 3;
}

void CBitmapButton::makePictures() {
  // A picture that failed to load, or none set yet, leaves both pixmaps empty, so nothing is drawn
  // over the bevel.
  if (source_.isNull()) return;
  normal_ = withKeyReplaced(source_, key_, palette().color(QPalette::Button));
  disabled_ = withKeyReplaced(source_, key_, Qt::white);
}

void CBitmapButton::changeEvent(QEvent* event) {
  // The system colours changed: the pictures are made again.
  if (event->type() == QEvent::PaletteChange) makePictures();
  QAbstractButton::changeEvent(event);
}

void CBitmapButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QStyleOptionButton frame;
  frame.initFrom(this);
  frame.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
  style()->drawControl(QStyle::CE_PushButtonBevel, &frame, &p, this);
  const int shift = isDown() ? 1 : 0;
  // Centred in the button: a 16x15 picture in a 23x21 button lands at (3,3), and at (4,4) while
  // held down.
  const QPoint at((width() - size_.width()) / 2 + shift, (height() - size_.height()) / 2 + shift);
  if (isEnabled()) {
    p.drawPixmap(at, normal_);
  } else {
    // The white-keyed pixmap also goes through the style's disabled rendering.
    p.drawPixmap(at, QIcon(disabled_).pixmap(size_, QIcon::Disabled));
  }
  if (hasFocus() && isEnabled()) {
    const int inset = focusInset(size());
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(inset, inset, -inset, -inset);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
  }
}

}  // namespace trimlet
