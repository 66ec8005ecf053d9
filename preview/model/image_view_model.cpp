// ImageViewModel: image, layout, modes, placement and what to draw. The mouse
// handlers are in image_view_mouse.cpp, the keys in image_view_keys.cpp.
#include "preview/model/image_view_model.h"

#include "preview/model/selection_keys.h"

namespace trimlet {

ImageViewModel::ImageViewModel(ImageViewHost& host, bool hideSelection)
    : host_(host), hideSelection_(hideSelection) {}

// Non-positive sizes are refused and the previous image and layout stay.
bool ImageViewModel::setImage(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  imageWidth_ = width;
  imageHeight_ = height;
  hasImage_ = true;
  layOut();
  return true;
}

ViewResponse ImageViewModel::resize(int clientWidth, int clientHeight) {
  clientWidth_ = clientWidth;
  clientHeight_ = clientHeight;
  layOut();
  // A resize moves the picture's rectangle, so the selection is placed again from the host's crop.
  placeSelectionFromCrop();
  return {true, std::nullopt};
}

void ImageViewModel::placeSelectionFromCrop() {
  // Without an image there is no D to place the selection in.
  if (!hideSelection_ && host_.firstFolderShown() && !layout_.image.isEmpty()) {
    setCorners(cornersFromCropInside(host_.crop(), layout_.image, scale().s));
  }
}

bool ImageViewModel::setPickMode(int mode) {
  if (mode != 0 && mode != 1) return false;
  // Other values return false and leave the mode as it was.
  pickMode_ = mode == 1;
  return true;
}

void ImageViewModel::restoreFlags(bool keyControll, bool wholeSelect) {
  keyControll_ = keyControll;
  wholeSelect_ = wholeSelect;
}

ViewResponse ImageViewModel::setSelectionFromCrop(int x, int y, int width, int height) {
  // Unlike placeSelectionFromCrop, this places the corners without checking hideSelection_ or the
  // host.
  setCorners(cornersFromCrop({x, y, width, height}, layout_.image, scale().s));
  return {true, std::nullopt};
}

ViewResponse ImageViewModel::fitSelectionSize(int width, int height) {
  if (!hasImage_ || imageWidth_ <= 0) return {false, std::nullopt};
  // s is view pixels per image pixel: a 1000-pixel-wide image shown 250 wide gives 0.25, so a 400
  // by 300 size becomes 100 by 75.
  const float s = static_cast<float>(layout_.image.width()) / static_cast<float>(imageWidth_);
  const ViewRect current = ViewRect::spanning(p1_, p2_);
  // The top-left of the current selection stays put; only the size changes, truncated to whole
  // pixels.
  const ViewPoint corner{current.left, current.top};
  setCorners({corner, ViewPoint{corner.x + static_cast<int>(static_cast<float>(width) * s),
                                corner.y + static_cast<int>(static_cast<float>(height) * s)}});
  return {true, std::nullopt};
}

void ImageViewModel::placeSelection(const ViewRect& rect) {
  selection_ = rect;
  p1_ = rect.topLeft();
  p2_ = rect.bottomRight();
}

SelectionDrawing ImageViewModel::drawing() const {
  SelectionDrawing d;
  // In pick mode, or when the selection is hidden, nothing is drawn and the other fields keep
  // their defaults.
  d.visible = !pickMode_ && !hideSelection_;
  if (!d.visible) return d;
  d.outline = ViewRect::spanning(p1_, p2_);
  d.handles = selectionHandles(p1_, p2_, layout_.image, host_.imageSeen());
  return d;
}

bool ImageViewModel::canEdit() const {
  // Editing needs both a source size from the host and a picture laid out in the view.
  return host_.sourceSize().present() && !layout_.image.isEmpty();
}

DragFrame ImageViewModel::dragFrame() const {
  DragFrame f;
  f.d = layout_.image;
  f.k = scale().k;
  f.r = ratio_;
  f.imageWidth = imageWidth_;
  f.imageHeight = imageHeight_;
  return f;
}

// p1_ and p2_ keep the order given, while selection_ is the rectangle spanning both points.
void ImageViewModel::setCorners(const Corners& c) {
  p1_ = c.p1;
  p2_ = c.p2;
  selection_ = ViewRect::spanning(c.p1, c.p2);
}

}  // namespace trimlet
