// View <-> image mapping of the image views (see view_mapping.h).
#include "preview/model/view_mapping.h"

#include <algorithm>
#include <cmath>

namespace trimlet {

namespace {

// An image coordinate brought to an int index within 0 .. limit, NaN to 0.
int clampIndex(double value, int limit) {
  // The negated test sends NaN, zero and negatives alike to 0, since any comparison with NaN is
  // false.
  if (!(value > 0)) return 0;
  // The limit itself is returned, not limit - 1, because ImagePart's right and bottom are
  // exclusive ends: ceil(812.3) = 813 in an 800-wide image gives 800.
  if (value >= limit) return limit;
  return static_cast<int>(value);
}

// Zero, negative or NaN scales, or an image without pixels, make pixelAt return nothing and
// visibleImagePart return an empty part.
bool usable(const ViewMapping& m) {
  return m.scaleX > 0 && m.scaleY > 0 && m.imageWidth > 0 && m.imageHeight > 0;
}

}  // namespace

PointF ViewMapping::imageToView(PointF image) const {
  return {originX + image.x * scaleX, originY + image.y * scaleY};
}

PointF ViewMapping::viewToImage(PointF view) const {
  // A scale not above 0 (NaN included) skips the division and only takes the origin away, so no
  // infinity or NaN comes out, though this is then not the inverse of imageToView.
  if (!(scaleX > 0) || !(scaleY > 0)) return {view.x - originX, view.y - originY};
  return {(view.x - originX) / scaleX, (view.y - originY) / scaleY};
}

std::optional<ImagePixel> ViewMapping::pixelAt(int viewX, int viewY) const {
  if (!usable(*this)) return std::nullopt;
  // Scale 2, origin 10: view pixel 13 is judged at 13.5, giving (13.5 - 10) / 2 = 1.75, so column
  // 1.
  const PointF p = viewToImage({viewX + 0.5, viewY + 0.5});
  const double column = std::floor(p.x);
  const double row = std::floor(p.y);
  // Written as one positive test so that a NaN coordinate also fails it.
  if (!(column >= 0 && column < imageWidth && row >= 0 && row < imageHeight)) return std::nullopt;
  return ImagePixel{static_cast<int>(column), static_cast<int>(row)};
}

ImagePart ViewMapping::visibleImagePart(int left, int top, int width, int height) const {
  if (!usable(*this) || width <= 0 || height <= 0) return {};
  const PointF a = viewToImage({static_cast<double>(left), static_cast<double>(top)});
  const PointF b =
      viewToImage({static_cast<double>(left) + width, static_cast<double>(top) + height});
  ImagePart part;
  // Floor at the top-left and ceil at the bottom-right keep partly covered edge pixels: scale 2,
  // origin 0, view x 3 wide 4 gives 1.5 to 3.5, so pixels 1 .. 3.
  part.left = clampIndex(std::floor(a.x), imageWidth);
  part.top = clampIndex(std::floor(a.y), imageHeight);
  part.right = clampIndex(std::ceil(b.x), imageWidth);
  part.bottom = clampIndex(std::ceil(b.y), imageHeight);
  // A rectangle wholly off the image clamps to an empty part and comes back as the default.
  if (part.isEmpty()) return {};
  return part;
}

}  // namespace trimlet
