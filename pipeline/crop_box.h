#pragma once
// CropBox: a rectangle in buffer coordinates of an image: columns from the
// left, rows counted up from the picture's bottom row (the buffer is stored
// bottom-up). bottomRow is the picture's lowest row in the box; right and
// rowEnd are exclusive, rowEnd being one past the box's top row.
//
// manualCropBox turns a manual rectangle (image pixels from the picture's
// top-left) into a box inside a W x H source: a rectangle wider than the
// image spans it, one that overhangs is moved back inside without shrinking;
// the same vertically; then rows are flipped to the bottom-up buffer.
// fitBoxInto does the same for a box already in buffer coordinates.

#include "engine/settings/crop_settings.h"

namespace trimlet {

struct CropBox {
  int left = 0;
  int bottomRow = 0;
  int right = 0;
  int rowEnd = 0;
  int width() const { return right - left; }
  int height() const { return rowEnd - bottomRow; }
  bool operator==(const CropBox& o) const {
    return left == o.left && bottomRow == o.bottomRow && right == o.right && rowEnd == o.rowEnd;
  }
};

CropBox manualCropBox(const CropRect& rect, int imageWidth, int imageHeight);
CropBox fitBoxInto(const CropBox& box, int imageWidth, int imageHeight);

}  // namespace trimlet
