// Resize cursors that follow the box's turn.
#include "preview/model/photo_box_cursor.h"

#include <cmath>

namespace trimlet {
namespace {

// The direction a part moves in at angle 0, in degrees clockwise from the
// x axis, folded into a half turn (a side moves both ways along one line).
double baseDirection(BoxPart part) {
  switch (part) {
    case BoxPart::kLeft:
    case BoxPart::kRight: return 0.0;
    case BoxPart::kTopLeft:
    case BoxPart::kBottomRight: return 45.0;
    case BoxPart::kTop:
    case BoxPart::kBottom: return 90.0;
    default:  // top-right and bottom-left
      return 135.0;
  }
}

}  // namespace

CursorShape cursorForBoxPart(BoxPart part, double angle) {
  switch (part) {
    case BoxPart::kInside: return CursorShape::kMove;
    case BoxPart::kNone:
    case BoxPart::kRotate: return CursorShape::kCross;
    default: break;
  }
  const double turned = baseDirection(part) + (std::isfinite(angle) ? angle : 0.0);
  double folded = std::fmod(turned, 180.0);
  if (folded < 0) folded += 180.0;
  // The nearest of the four lines; a direction halfway between rounds up.
  const long sector = std::lround(std::floor(folded / 45.0 + 0.5)) % 4;
  switch (sector) {
    case 0: return CursorShape::kHorizontal;
    case 1: return CursorShape::kDiagonalNwSe;
    case 2: return CursorShape::kVertical;
    default: return CursorShape::kDiagonalNeSw;
  }
}

}  // namespace trimlet
