// Cutting thin strips off a region, on hand-made regions of the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/album/album_thin_arms.h"

namespace trimlet {
namespace {

struct Block {
  int x0, y0, x1, y1;  // cells, the end exclusive
};

struct ArmsCase {
  std::string name;
  std::vector<Block> region;  // the region's cells
  std::vector<Block> others;  // other regions' foreground
  size_t parts;               // 0: nothing cut off
  size_t firstPart;           // cells of the first part's block
};

std::ostream& operator<<(std::ostream& os, const ArmsCase& c) { return os << c.name; }

class AlbumThinArms : public ::testing::TestWithParam<ArmsCase> {};

TEST_P(AlbumThinArms, CutsOffOnlyStripsReachingOverOtherPrints) {
  const ArmsCase& c = GetParam();
  AlbumGrid g;
  g.width = 120, g.height = 60;
  g.background.assign(size_t(g.width) * g.height, 1);
  std::vector<int32_t> cells;
  for (const Block& b : c.region)
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x) {
        const int32_t i = y * g.width + x;
        if (std::find(cells.begin(), cells.end(), i) == cells.end()) cells.push_back(i);
        g.background[size_t(i)] = 0;
      }
  for (const Block& b : c.others)
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x) g.background[size_t(y) * g.width + x] = 0;
  std::vector<std::vector<int32_t>> rest;
  const auto parts = withoutThinArms(g, cells, 200, rest);
  ASSERT_EQ(parts.size(), c.parts);
  if (c.parts == 0) {
    EXPECT_TRUE(rest.empty());
    return;
  }
  // The block, less a few cells at its corners (the diamond's reach).
  EXPECT_LE(parts.front().size(), c.firstPart);
  EXPECT_GE(parts.front().size() + 30, c.firstPart);
  size_t total = 0;
  for (const auto& p : parts) total += p.size();
  for (const auto& r : rest) total += r.size();
  EXPECT_EQ(total, cells.size());  // every cell goes somewhere, once
}

INSTANTIATE_TEST_SUITE_P(Regions, AlbumThinArms,
                         ::testing::Values(
                             // A print and the shadow's line along the bottom of its neighbour
                             // (a white print whose border went to the bed): the print alone.
                             ArmsCase{"line under a neighbour",
                                      {{5, 10, 35, 40}, {35, 38, 100, 40}},
                                      {{40, 12, 98, 36}},
                                      1,
                                      900},
                             // The same line between two prints, the neighbour between them.
                             ArmsCase{"line bridging two prints",
                                      {{5, 10, 35, 40}, {35, 38, 70, 40}, {70, 10, 100, 40}},
                                      {{38, 12, 67, 36}},
                                      2,
                                      900},
                             // A pale picture's dark band and its own edges around its pale
                             // area, which went to the bed: its outline, kept whole.
                             ArmsCase{
                                 "pale picture's edges",
                                 {{5, 30, 80, 45}, {5, 5, 7, 30}, {78, 5, 80, 30}, {5, 5, 80, 7}},
                                 {{40, 15, 46, 22}},
                                 0,
                                 0},
                             // A solid print is left alone.
                             ArmsCase{"solid print", {{5, 10, 60, 50}}, {}, 0, 0}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           std::replace(n.begin(), n.end(), '\'', '_');
                           return n;
                         });

}  // namespace
}  // namespace trimlet
