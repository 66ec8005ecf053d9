// ImageViewModel: zoom and pan. Fitted, D is layoutImage()'s; zoomed, D
// follows the zoom state, whose origin is kept on whole control pixels so
// that D's top-left and the mapping's origin are the same point.
#include <cmath>

#include "preview/model/image_view_model.h"

namespace trimlet {

namespace {

// Rounds half up to a whole control pixel: 12.5 becomes 13 and -12.5 becomes -12.
double roundToPixel(double value) { return std::floor(value + 0.5); }

}  // namespace

// Zoomed, k and s come from the zoom alone, so zoom 2 gives {0.5, 2}.
ScaleFactors ImageViewModel::scale() const {
  if (zoom_.fit) return scaleFactors(imageWidth_, imageHeight_, layout_.image);
  return {1.0 / zoom_.zoom, zoom_.zoom};
}

// Zoomed, a view without an image reports 0, the same as the fitted case.
int ImageViewModel::displayScale() const {
  if (zoom_.fit) return trimlet::displayScale(layout_.image.width(), imageWidth_);
  return imageWidth_ > 0 ? zoomPercent(zoom_.zoom) : 0;
}

ViewMapping ImageViewModel::mapping() const {
  ViewMapping m;
  m.imageWidth = imageWidth_;
  m.imageHeight = imageHeight_;
  const ViewRect& d = layout_.image;
  // With no image size or an empty D, the mapping carries only the image size and keeps its
  // default origin and scales.
  if (imageWidth_ <= 0 || imageHeight_ <= 0 || d.isEmpty()) return m;
  m.originX = d.left;
  m.originY = d.top;
  // Fitted, each axis gets its own scale. For example, D 400 pixels wide over a 1000-pixel-wide
  // image gives scaleX 0.4.
  if (zoom_.fit) {
    m.scaleX = static_cast<double>(d.width()) / imageWidth_;
    m.scaleY = static_cast<double>(d.height()) / imageHeight_;
  } else {
    m.scaleX = m.scaleY = zoom_.zoom;
  }
  return m;
}

// The inner area is always taken from the fitted layout. Zoomed, the pan is clamped first and only
// then rounded, so the stored origin is whole.
void ImageViewModel::layOut() {
  const ImageLayout fitted = layoutImage(clientWidth_, clientHeight_, imageWidth_, imageHeight_);
  if (zoom_.fit || imageWidth_ <= 0 || imageHeight_ <= 0) {
    layout_ = fitted;
    return;
  }
  const ZoomSize view{clientWidth_, clientHeight_};
  const ZoomSize image{imageWidth_, imageHeight_};
  zoom_ = clampPan(zoom_, view, image);
  zoom_.originX = roundToPixel(zoom_.originX);
  zoom_.originY = roundToPixel(zoom_.originY);
  const DrawnImage drawn = drawnImage(zoom_, image);
  layout_.inner = fitted.inner;
  // The right and bottom edges add the rounded drawn size to the left and top, so D's width is the
  // drawn width rounded to a whole pixel.
  layout_.image = {truncToInt(drawn.left), truncToInt(drawn.top),
                   truncToInt(drawn.left + roundToPixel(drawn.width)),
                   truncToInt(drawn.top + roundToPixel(drawn.height))};
}

// layOut() may clamp the requested state, so the comparison uses zoom_ after it. When nothing
// changed there is no repaint and the selection is not placed again.
ViewResponse ImageViewModel::changedZoom(const ZoomState& next) {
  const ViewRect before = layout_.image;
  const ZoomState previous = zoom_;
  zoom_ = next;
  layOut();
  if (layout_.image == before && zoom_.fit == previous.fit && zoom_.zoom == previous.zoom) {
    return {};
  }
  placeSelectionFromCrop();
  return {true, std::nullopt};
}

ViewResponse ImageViewModel::zoomCommand(ZoomCommand command) {
  // Commands zoom about the control's centre: a client area of 800 x 600 gives (400, 300).
  const double cx = clientWidth_ / 2.0;
  const double cy = clientHeight_ / 2.0;
  // The current zoom is read from mapping(), so a fitted view steps from the scale it is drawn at
  // rather than from the stored zoom.
  const double current = mapping().scaleX;
  switch (command) {
    case ZoomCommand::kIn: return zoomTo(zoomStepIn(current), cx, cy);
    case ZoomCommand::kOut: return zoomTo(zoomStepOut(current), cx, cy);
    case ZoomCommand::kFit: return fitToView();
    case ZoomCommand::kActual: return zoomTo(1.0, cx, cy);
  }
  return {};
}

ViewResponse ImageViewModel::zoomByNotches(int notches, double x, double y) {
  double zoom = mapping().scaleX;
  // One step per notch: 3 steps in three times, and -2 steps out twice.
  for (int i = 0; i < notches; ++i) zoom = zoomStepIn(zoom);
  for (int i = 0; i > notches; --i) zoom = zoomStepOut(zoom);
  if (notches == 0) return {};
  return zoomTo(zoom, x, y);
}

ViewResponse ImageViewModel::zoomTo(double zoom, double x, double y) {
  if (!hasImage_ || dragging_ || layout_.image.isEmpty()) return {};
  // From a fitted view, the zoom and origin it is drawn with now.
  const ViewMapping m = mapping();
  ZoomState from = zoom_;
  from.zoom = m.scaleX;
  from.originX = m.originX;
  from.originY = m.originY;
  return changedZoom(
      zoomAbout(from, zoom, x, y, {clientWidth_, clientHeight_}, {imageWidth_, imageHeight_}));
}

ViewResponse ImageViewModel::fitToView() {
  // An already fitted view stays as it is.
  if (zoom_.fit || dragging_) return {};
  ZoomState next;
  next.fit = true;
  return changedZoom(next);
}

ViewResponse ImageViewModel::panBy(double dx, double dy) {
  if (!canPan() || dragging_) return {};
  return changedZoom(
      trimlet::panBy(zoom_, dx, dy, {clientWidth_, clientHeight_}, {imageWidth_, imageHeight_}));
}

bool ImageViewModel::canPan() const {
  if (zoom_.fit || !hasImage_) return false;
  return layout_.image.width() > clientWidth_ || layout_.image.height() > clientHeight_;
}

}  // namespace trimlet
