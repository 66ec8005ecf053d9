#pragma once
// What the album finder reports about one scanned page, and the options it
// takes. Shared by the finder's steps (album_*.h) and its callers.
//
// Coordinates: screen pixel-corner coordinates of the page as displayed,
// x to the right and y downward from the top-left corner; pixel (i, j) covers
// [i, i+1) x [j, j+1). A rectangle is the axis-aligned width x height
// rectangle centred on (cx, cy) turned by `degrees` clockwise as displayed
// about its centre; `degrees` lies in (-45, 45] for the finder's results (a
// print laid at 45 degrees or more comes back with its sides swapped).

#include <cstdint>
#include <vector>

#include "engine/image/color.h"

namespace trimlet {

struct ScreenRect {
  double cx = 0;
  double cy = 0;
  double width = 0;
  double height = 0;
  double degrees = 0;  // clockwise as displayed
  double area() const { return width * height; }
};

struct AlbumOptions {
  double minPhotoPercent = 2.0;  // 0 .. 100: the smallest photo, of the page's area
  bool wholePrint = false;       // keep a print's paper border ("Photo Edge" 1)
};

// A background the finder told apart: the platen (the scanner's bed around
// everything) or a leaf lying on it.
struct AlbumBackground {
  enum class Kind { kPlaten, kLeaf };
  Kind kind = Kind::kPlaten;
  Rgb colour;
  double noise = 0;  // the spread of its pixels around `colour`, sum of three channels
};

struct AlbumPhoto {
  ScreenRect rect;          // the photo (its picture, or the whole print)
  ScreenRect print;         // the whole print with its border
  double confidence = 1.0;  // 0 .. 1
};

struct AlbumPage {
  std::vector<AlbumBackground> backgrounds;  // the platen first, then a leaf when found
  std::vector<AlbumPhoto> photos;            // in reading order
  std::vector<ScreenRect> leaves;            // the leaf, or the two leaves of a spread
  bool review = false;                       // the finder is unsure of this page
};

}  // namespace trimlet
