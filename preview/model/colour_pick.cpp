// Source pixel of a crop-colour pick.
#include "preview/model/colour_pick.h"

#include <algorithm>

namespace trimlet {

std::optional<PickedPixel> pickedPixel(const ViewRect& d, int imageWidth, int imageHeight,
                                       ViewPoint p) {
  if (imageWidth <= 0 || imageHeight <= 0 || d.isEmpty()) return std::nullopt;
  // The left and top edges are excluded and the right and bottom included: with d.left 10, a click
  // at x 11 gives column 0.
  if (!(d.left < p.x && p.x <= d.right && d.top < p.y && p.y <= d.bottom)) return std::nullopt;
  int px = p.x - d.left - 1;
  int py = p.y - d.top - 1;
  const int dw = d.width();
  // The sum is taken in 64 bits so a very wide d cannot overflow. With a 1000-pixel image shown
  // 200 wide, 205 < 1000, f is 5 and px 40 becomes 200.
  if (int64_t(dw) + 5 < imageWidth) {
    const double f = static_cast<double>(imageWidth) / dw;
    px = truncToInt(px * f);
    py = truncToInt(py * f);
  }
  PickedPixel picked;
  picked.column = std::clamp(px, 0, imageWidth - 1);
  picked.topRow = std::clamp(py, 0, imageHeight - 1);
  // Flips to the bottom-up buffer: in a 100-row image topRow 0 is bufferRow 99.
  picked.bufferRow = imageHeight - picked.topRow - 1;
  return picked;
}

std::optional<PickedPixel> pickedPixel(const ViewMapping& mapping, ViewPoint p) {
  const std::optional<ImagePixel> pixel = mapping.pixelAt(p.x, p.y);
  if (!pixel) return std::nullopt;
  PickedPixel picked;
  picked.column = pixel->column;
  picked.topRow = pixel->row;
  picked.bufferRow = mapping.imageHeight - pixel->row - 1;
  return picked;
}

}  // namespace trimlet
