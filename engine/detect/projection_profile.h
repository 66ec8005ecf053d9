#pragma once
// Projection profiles of a page's ink along sheared lines, scored by how
// sharply they rise and fall: the measure of how well a direction lines up
// with the page's text lines, rules and staves.
//
// InkPoints: the working pixels with ink (ink_map.h), their coordinates and
// ink. A direction is the slope `t` = tan(angle) of the lines counted:
//   kRows     lines y = x t + c: bin c = y - x t (text lines, rules);
//   kColumns  lines x = -y t + c: bin c = x + y t (the same direction turned
//             a quarter: columns of a page lying on its side, table rules).
// A turn by the angle makes such lines horizontal (kRows) or vertical
// (kColumns). Bins are 2^binShift working pixels tall; `t` in -1 .. 1.
// With binShift 0 each point's ink is shared between the two bins its
// position falls across, in proportion, so that the score follows angles
// finer than a pixel across the page.
//
// The score is the energy of the profile's differences, the sum of
// (bin[i + 1] - bin[i])^2: lines of ink lying in one bin give tall,
// narrow steps; the same ink smeared over many bins gives small ones.

#include <cstdint>
#include <vector>

#include "engine/detect/ink_map.h"

namespace trimlet {

enum class ProfileFamily { kRows, kColumns };

struct InkPoints {
  std::vector<int16_t> x;
  std::vector<int16_t> y;
  std::vector<uint8_t> ink;
  int width = 0;
  int height = 0;
  double total = 0;  // the sum of `ink`
  size_t size() const { return x.size(); }
};

// The ink of the map's pixels (every `rowStep`-th row), in row order.
// Throws std::bad_alloc when memory runs out.
InkPoints collectInk(const InkMap& map, int rowStep = 1);

// Scores the profile of `points` along slope t. `bins` is scratch space,
// grown as needed.
double profileScore(const InkPoints& points, ProfileFamily family, double t, int binShift,
                    std::vector<int32_t>& bins);

}  // namespace trimlet
