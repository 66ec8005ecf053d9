// Geometry and texts of the turned photo boxes.
#include "preview/model/photo_box.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace trimlet {
namespace {

constexpr double kPi = 3.14159265358979323846;

double radians(double degrees) { return degrees * kPi / 180.0; }

}  // namespace

// std::fmod keeps the sign, so 200 gives 20 and -100 gives 80. Exactly 90 stays 90, and -90
// becomes 90. Infinite input gives 0 as well.
double normalizeBoxAngle(double degrees) {
  if (!std::isfinite(degrees)) return 0.0;
  double a = std::fmod(degrees, 180.0);  // (-180, 180)
  if (a <= -90.0) a += 180.0;
  if (a > 90.0) a -= 180.0;
  return a;
}

// A plain rotation by the angle. With y downward, a positive angle turns clockwise on screen: at
// 90 degrees, local (1, 0) maps to (cx, cy + 1).
BoxPoint boxToPage(const PhotoBox& box, BoxPoint local) {
  const double c = std::cos(radians(box.angle));
  const double s = std::sin(radians(box.angle));
  return {box.cx + local.x * c - local.y * s, box.cy + local.x * s + local.y * c};
}

// The transpose of the rotation in boxToPage(), so the two functions undo each other.
BoxPoint pageToBox(const PhotoBox& box, BoxPoint page) {
  const double c = std::cos(radians(box.angle));
  const double s = std::sin(radians(box.angle));
  const double dx = page.x - box.cx;
  const double dy = page.y - box.cy;
  return {dx * c + dy * s, -dx * s + dy * c};
}

std::array<BoxPoint, 4> boxCorners(const PhotoBox& box) {
  const double hw = box.width / 2.0;
  const double hh = box.height / 2.0;
  return {boxToPage(box, {-hw, -hh}), boxToPage(box, {hw, -hh}), boxToPage(box, {hw, hh}),
          boxToPage(box, {-hw, hh})};
}

// over starts at 0, so a box wholly on the page gives 0. A corner at x = -3 gives 3.
double pageOverflow(const PhotoBox& box, int pageWidth, int pageHeight) {
  double over = 0.0;
  for (const BoxPoint& p : boxCorners(box)) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return HUGE_VAL;
    over = std::max({over, -p.x, -p.y, p.x - pageWidth, p.y - pageHeight});
  }
  return over;
}

// The negated comparison makes NaN count as low, because every comparison with NaN is false.
bool isLowConfidence(const PhotoBox& box) { return !(box.confidence >= kLowConfidence); }

bool isUsableBox(const PhotoBox& box) {
  return std::isfinite(box.cx) && std::isfinite(box.cy) && std::isfinite(box.angle) &&
         std::isfinite(box.width) && std::isfinite(box.height) && box.width > 0 && box.height > 0;
}

std::string photoName(int index) { return "Photo " + std::to_string(index + 1); }

std::string photoDescription(const PhotoBox& box) {
  const std::string size =
      std::to_string(std::lround(box.width)) + " \u00d7 " + std::to_string(std::lround(box.height));
  // Tenths as an integer, so that -0.04 reads as "not turned" and not "-0.0".
  const long tenths = std::lround(normalizeBoxAngle(box.angle) * 10.0);
  if (tenths == 0) return size + ", not turned";
  // The magnitude is printed from integer tenths with the sign written once: -5 gives "-0.5" and
  // 19 gives "1.9".
  char angle[32];
  std::snprintf(angle, sizeof angle, "%s%ld.%ld", tenths < 0 ? "-" : "", std::labs(tenths) / 10,
                std::labs(tenths) % 10);
  return size + ", turned " + angle + "\u00b0";
}

std::string photoCountText(int count) {
  // Negative counts also read as "no photos".
  if (count <= 0) return "no photos";
  if (count == 1) return "1 photo";
  return std::to_string(count) + " photos";
}

}  // namespace trimlet
