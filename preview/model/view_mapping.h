#pragma once
// The one mapping between a view's pixels and its image's pixels, as doubles.
//
// A view draws image pixel column u from view x = originX + u * scaleX to
// originX + (u + 1) * scaleX, and row v (counted from the picture's top) from
// originY + v * scaleY downwards; so image point (u, v) lies at view point
// (originX + u * scaleX, originY + v * scaleY). Fitted, the scales are the
// drawn rectangle's width and height over the image's; zoomed, both are the
// zoom. Everything drawn over the picture (the photo outlines, photo boxes)
// and every position taken from the mouse at a zoom goes through here.
//
//   imageToView / viewToImage   the two directions, exact inverses while
//                               both scales are above 0 (a mapping without
//                               an image has scale 1 and origin 0)
//   pixelAt                     the image pixel that covers view pixel
//                               (x, y), judged at the view pixel's centre;
//                               nothing outside the image
//   visibleImagePart            the image pixels that cover any part of a
//                               view rectangle, clamped to the image: what a
//                               frame has to paint

#include <optional>

namespace trimlet {

struct PointF {
  double x = 0;
  double y = 0;
};

struct ImagePixel {
  int column = 0;  // from the left
  int row = 0;     // from the picture's top
  bool operator==(const ImagePixel& o) const { return column == o.column && row == o.row; }
};

// Image pixels left .. right - 1 and top .. bottom - 1.
struct ImagePart {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool isEmpty() const { return right <= left || bottom <= top; }
  bool operator==(const ImagePart& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

struct ViewMapping {
  double originX = 0;
  double originY = 0;
  double scaleX = 1;  // view pixels per image pixel
  double scaleY = 1;
  int imageWidth = 0;
  int imageHeight = 0;

  PointF imageToView(PointF image) const;
  PointF viewToImage(PointF view) const;
  std::optional<ImagePixel> pixelAt(int viewX, int viewY) const;
  ImagePart visibleImagePart(int left, int top, int width, int height) const;
};

}  // namespace trimlet
