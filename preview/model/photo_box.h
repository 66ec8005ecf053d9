#pragma once
// A photo found on a page (or drawn by hand) as a turned rectangle, the list
// of them for one page, and the texts that describe them.
//
// Coordinates are source pixels of the picture as shown: origin at the
// top-left corner, x to the right, y downward; pixel (i, j) covers
// [i, i+1) x [j, j+1). A box is the axis-aligned width x height rectangle
// centred at (cx, cy), turned by `angle` degrees clockwise on screen about its
// centre. Its own axes: u along the width (to the right at angle 0), v along
// the height (downward at angle 0). Angles are kept in (-90, 90]: a turn by
// 180 degrees gives the same rectangle. Confidence is 0-1; a box drawn by
// hand has 1.

#include <array>
#include <string>
#include <vector>

namespace trimlet {

// Boxes below this confidence are drawn in the warning colour.
constexpr double kLowConfidence = 0.5;
// The smallest side a box can be edited down to, in source pixels.
constexpr double kMinBoxSide = 8.0;

struct BoxPoint {
  double x = 0.0;
  double y = 0.0;
};

struct PhotoBox {
  double cx = 0.0;
  double cy = 0.0;
  double width = 0.0;
  double height = 0.0;
  double angle = 0.0;  // degrees, clockwise on screen
  double confidence = 1.0;
};

// The boxes of one page, in the order they are numbered ("Photo 1" first).
struct PhotoPage {
  int width = 0;  // the picture's size in source pixels
  int height = 0;
  std::vector<PhotoBox> boxes;
};

// The angle brought into (-90, 90] by whole half turns; NaN gives 0.
double normalizeBoxAngle(double degrees);

// Box-local (u, v), relative to the centre along the box's own axes, to page
// coordinates, and back.
BoxPoint boxToPage(const PhotoBox& box, BoxPoint local);
BoxPoint pageToBox(const PhotoBox& box, BoxPoint page);

// The corners in the order top-left, top-right, bottom-right, bottom-left of
// the unturned box, each turned with it.
std::array<BoxPoint, 4> boxCorners(const PhotoBox& box);

// How far the box's corners reach past the page's edges, the largest of the
// four overshoots; 0 when the box lies wholly on the page, infinity when a
// corner is not a finite point.
double pageOverflow(const PhotoBox& box, int pageWidth, int pageHeight);

// A confidence that is missing (NaN) counts as low: the box wants a look.
bool isLowConfidence(const PhotoBox& box);

// Every number finite and both sides above 0: a box from a report or a
// finder that fails this is left out rather than edited.
bool isUsableBox(const PhotoBox& box);

// "Photo N" for the box at `index` (counted from 0).
std::string photoName(int index);
// Size rounded to whole pixels and the angle to one decimal:
// "412 × 276, turned 1.9°", "412 × 276, turned -0.5°", or "412 × 276, not
// turned" when the angle rounds to 0.0.
std::string photoDescription(const PhotoBox& box);
// The status bar's count: "no photos", "1 photo", "4 photos".
std::string photoCountText(int count);

}  // namespace trimlet
