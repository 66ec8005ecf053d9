// Cutting a region at gutters and seams, on hand-made regions of the grid:
// prints apart or touching are cut, one picture whose band or bare part went
// to the background is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/album/album_region_cuts.h"

namespace trimlet {
namespace {

constexpr uint8_t kGrey[3] = {120, 110, 100};
constexpr uint8_t kBlue[3] = {40, 60, 160};

struct CutsCase {
  std::string name;
  int width, height;
  // Whether cell (x, y) is the region's, and its colour when it is.
  std::function<bool(int x, int y)> member;
  std::function<const uint8_t*(int x, int y)> colour;
  size_t parts;
};

std::ostream& operator<<(std::ostream& os, const CutsCase& c) { return os << c.name; }

bool inside(int x, int y, int x0, int y0, int x1, int y1) {
  return x >= x0 && x < x1 && y >= y0 && y < y1;
}

// A region 200 x 260 cells crossed by a band of background 10 cells high
// whose top follows `top(x)`.
CutsCase banded(const std::string& name, std::function<double(int)> top, size_t parts) {
  auto member = [top](int x, int y) {
    return inside(x, y, 20, 20, 220, 280) && !(y >= top(x) && y < top(x) + 10);
  };
  return {name, 240, 300, member, [](int, int) { return kGrey; }, parts};
}

// A grey print 90 x 160 cells on the right; on its left a blue part along
// the top half of its side, 15 cells wide, and `dots` cells further left
// (2 x 2, every 6 cells) over the whole height, as of a picture whose pale
// area went to the background.
CutsCase besideSeam(const std::string& name, bool dots, int blueWidth, size_t parts) {
  auto member = [dots, blueWidth](int x, int y) {
    if (inside(x, y, 110, 20, 200, 180)) return true;
    if (inside(x, y, 110 - blueWidth, 20, 110, 100)) return true;
    return dots && inside(x, y, 20, 20, 110 - blueWidth, 180) && x % 6 < 2 && y % 6 < 2;
  };
  auto colour = [](int x, int) { return x >= 110 ? kGrey : kBlue; };
  return {name, 240, 200, member, colour, parts};
}

std::vector<CutsCase> cases() {
  return {
      banded(
          "straight_gutter", [](int) { return 145.0; }, 2),
      banded(
          "gutter_tilted_half_a_degree", [](int x) { return 144.0 + x / 120.0; }, 2),
      banded(
          "wavy_band_of_one_picture", [](int x) { return 145.0 + 4 * std::sin(x * 0.3); }, 1),
      besideSeam("prints_of_two_heights_touching", false, 90, 2),
      besideSeam("seam_beside_a_bare_part", true, 15, 1),
  };
}

class AlbumRegionCuts : public ::testing::TestWithParam<CutsCase> {};

TEST_P(AlbumRegionCuts, CutsPrintsApartAndKeepsOnePictureWhole) {
  const CutsCase& c = GetParam();
  AlbumGrid g;
  g.width = c.width, g.height = c.height;
  const size_t n = size_t(g.width) * g.height;
  g.background.assign(n, 1);
  g.platen.assign(n, 1);
  g.rgb.assign(n * 3, 250);
  std::vector<int32_t> cells;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      if (!c.member(x, y)) continue;
      const size_t i = size_t(y) * g.width + x;
      g.background[i] = 0, g.platen[i] = 0;
      for (int k = 0; k < 3; ++k) g.rgb[i * 3 + size_t(k)] = c.colour(x, y)[k];
      cells.push_back(int32_t(i));
    }
  std::vector<uint8_t> mine(n, 0);
  std::vector<PrintCandidate> out;
  splitRegion(g, cells, 500, 0, false, false, mine, out);
  std::string parts;
  for (const PrintCandidate& p : out)
    parts += "\n  " + std::to_string(p.cells.size()) + " cells, " +
             std::to_string(int(p.frame.width)) + " x " + std::to_string(int(p.frame.height));
  EXPECT_EQ(out.size(), c.parts) << parts;
  EXPECT_EQ(std::count(mine.begin(), mine.end(), 1), 0);  // the scratch is left clean
}

INSTANTIATE_TEST_SUITE_P(Regions, AlbumRegionCuts, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace trimlet
