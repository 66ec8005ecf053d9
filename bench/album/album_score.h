#pragma once
// The album benchmark's arithmetic: how well the photos found on a page match
// the photos that are really there.
//
// Rectangles are in picture pixels, origin at the top-left corner as seen on
// screen, x to the right, y downward; `angle` is in degrees, clockwise as seen
// on screen: the rectangle is the axis-aligned width x height rectangle
// centred at (cx, cy), turned by `angle` about its centre.
//
// A page is scored by pairing found and true photos one to one so that the
// sum of their overlaps (intersection over union) is as large as possible;
// a pair whose overlap reaches a threshold is a hit at that threshold. Over
// a set of pages (sums of all pages, not a mean of per-page figures):
//   F1 at t        = 2 * hits(t) / (expected + found)
//   box quality    = 2 * sum of the pairs' overlaps / (expected + found)
//   count accuracy = pages whose found count equals the true count / pages
// A set with nothing expected and nothing found scores 1 on F1 and box
// quality (there was nothing to get wrong). No Qt, no engine: the benchmark
// and its test share these sources.

#include <array>
#include <vector>

namespace trimlet::album {

struct Point {
  double x = 0;
  double y = 0;
};

struct RotatedRect {
  double cx = 0;
  double cy = 0;
  double width = 0;
  double height = 0;
  double angle = 0;  // degrees clockwise on screen
};

// The four corners, in order around the rectangle (clockwise on screen).
std::array<Point, 4> corners(const RotatedRect& r);
double area(const RotatedRect& r);

// Area of a simple polygon (positive whatever the winding).
double polygonArea(const std::vector<Point>& polygon);
// The intersection of two convex polygons (either winding); empty when they
// do not overlap.
std::vector<Point> convexIntersection(const std::vector<Point>& a, const std::vector<Point>& b);

// Intersection over union, 0 .. 1; 0 when either rectangle has no area.
double rectIou(const RotatedRect& a, const RotatedRect& b);

// One-to-one assignment maximising the summed weight (weights >= 0). rows x
// columns matrix given as weight[row][column]; returns for every row the
// column paired with it or -1. Rows and columns may differ in number.
std::vector<int> bestAssignment(const std::vector<std::vector<double>>& weight);

struct PageScore {
  int expected = 0;
  int found = 0;
  double iouSum = 0;              // over the assigned pairs
  int hits50 = 0;                 // pairs with IoU >= 0.5
  int hits85 = 0;                 // pairs with IoU >= 0.85
  std::vector<double> pairIous;   // per true photo, 0 when unpaired
  std::vector<double> foundIous;  // per found photo, 0 when unpaired
};

PageScore scorePage(const std::vector<RotatedRect>& truth, const std::vector<RotatedRect>& found);

// Box quality of one page (1 for an empty page answered with nothing).
double pageQuality(const PageScore& s);

struct ScoreTotals {
  int pages = 0;
  int countRight = 0;
  long expected = 0;
  long found = 0;
  long hits50 = 0;
  long hits85 = 0;
  double iouSum = 0;

  void add(const PageScore& s);
  double countAccuracy() const;
  double f1At50() const;
  double f1At85() const;
  double boxQuality() const;
};

}  // namespace trimlet::album
