// Cutting a region at a narrow neck, on hand-made regions of the grid.
#include <gtest/gtest.h>

#include <vector>

#include "engine/album/album_necks.h"

namespace trimlet {
namespace {

AlbumGrid grid(int w, int h) {
  AlbumGrid g;
  g.width = w;
  g.height = h;
  return g;
}

void addBlock(const AlbumGrid& g, int x0, int y0, int x1, int y1, std::vector<int32_t>& cells) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) cells.push_back(int32_t(y * g.width + x));
}

// Two 20 x 20 blocks joined by a bridge two cells thick.
std::vector<int32_t> twoBlocksBridged(const AlbumGrid& g) {
  std::vector<int32_t> cells;
  addBlock(g, 2, 2, 22, 22, cells);
  addBlock(g, 22, 11, 30, 13, cells);
  addBlock(g, 30, 2, 50, 22, cells);
  return cells;
}

TEST(AlbumNecks, TwoBlocksJoinedByABridgeAreCutApart) {
  const AlbumGrid g = grid(60, 30);
  const auto parts = splitAtNecks(g, twoBlocksBridged(g), 100);
  ASSERT_EQ(parts.size(), 2u);
  for (const auto& p : parts) {
    EXPECT_GE(p.size(), 360u);  // the block, less a few corner cells
    EXPECT_LE(p.size(), 410u);  // and little of the bridge
  }
}

TEST(AlbumNecks, ACellJoinedOnlyAtACornerBelongsToNoPart) {
  // A region counted 8-connected holds a cell touching it at a corner
  // alone: no core grows into it, and it must not be filed under a part.
  const AlbumGrid g = grid(60, 30);
  std::vector<int32_t> cells = twoBlocksBridged(g);
  cells.push_back(int32_t(1 * g.width + 1));    // beside the first block's corner (2, 2)
  cells.push_back(int32_t(22 * g.width + 50));  // beside the second's corner (49, 21)
  const auto parts = splitAtNecks(g, cells, 100);
  ASSERT_EQ(parts.size(), 2u);
  for (const auto& p : parts)
    for (int32_t i : p) EXPECT_TRUE(i != 1 * g.width + 1 && i != 22 * g.width + 50);
}

TEST(AlbumNecks, OneBlockIsNotCut) {
  const AlbumGrid g = grid(30, 30);
  std::vector<int32_t> cells;
  addBlock(g, 2, 2, 25, 25, cells);
  EXPECT_TRUE(splitAtNecks(g, cells, 100).empty());
}

}  // namespace
}  // namespace trimlet
