/*
 * Derives the expected split-page rectangles of a generated page from its plan, and maps a page
 * file name back to its category and index.
 */
#include "leaf_truth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace trimlet::album {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The part [u0, u1] x [v0, v1] of the leaf's frame as a rectangle.
RotatedRect part(const RotatedRect& leaf, double u0, double u1, double v0, double v1) {
  // The frame offset (mu, mv) of the part's centre is turned by the leaf angle and added to the
  // leaf centre; at angle 0, u from -100 to 0 gives a centre 50 left of the leaf's and width 100.
  const double a = leaf.angle * kPi / 180, c = std::cos(a), s = std::sin(a);
  const double mu = (u0 + u1) / 2, mv = (v0 + v1) / 2;
  return RotatedRect{leaf.cx + mu * c - mv * s, leaf.cy + mu * s + mv * c, u1 - u0, v1 - v0,
                     leaf.angle};
}

}  // namespace

std::vector<RotatedRect> leafTruth(const PagePlan& plan) {
  if (!plan.leaf) return {};
  const RotatedRect& leaf = plan.leafRect;
  // Scan edges are clipped in the leaf's own frame as if it were unturned: cx 700, width 1500 on a
  // 1400-wide page gives u from -700 to 700.
  const double u0 = std::max(-leaf.width / 2, -leaf.cx);
  const double u1 = std::min(leaf.width / 2, plan.width - leaf.cx);
  const double v0 = std::max(-leaf.height / 2, -leaf.cy);
  const double v1 = std::min(leaf.height / 2, plan.height - leaf.cy);
  if (!plan.spread) return {part(leaf, u0, u1, v0, v1)};
  // A binding outside the clipped leaf is clamped to its edge, leaving one part of zero width.
  const double at = std::clamp(plan.bindingX - leaf.cx, u0, u1);
  return {part(leaf, u0, at, v0, v1), part(leaf, at, u1, v0, v1)};
}

bool pageOfName(const std::string& name, const Category** category, int* index) {
  const size_t dash = name.rfind('-');
  if (dash == std::string::npos || name.size() < dash + 2) return false;
  // atoi reads the leading digits after the last dash, so "abc-03.jpg" gives index 2 if a category
  // is named exactly "abc"; 0 or no digits is refused.
  const int number = std::atoi(name.c_str() + dash + 1);
  if (number < 1) return false;
  for (const Category& c : categories())
    if (name.compare(0, dash, c.name) == 0 && dash == std::string(c.name).size()) {
      *category = &c;
      *index = number - 1;
      return true;
    }
  return false;
}

}  // namespace trimlet::album
