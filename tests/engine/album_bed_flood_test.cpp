// Following the bed over the album finder's grid, on small grids with known
// answers.
#include <gtest/gtest.h>

#include "engine/album/album_backdrop.h"
#include "engine/album/album_bed_flood.h"

namespace trimlet {
namespace {

// A white bed whose light falls off towards the right (all three channels
// alike), with a cream patch in the middle within the wide tolerance of
// the bed's colour; the bed's cells start as platen.
AlbumGrid fallingLightWithCreamPatch(int* creamCells) {
  AlbumGrid g;
  g.width = 80;
  g.height = 60;
  g.rgb.resize(size_t(g.width) * g.height * 3);
  g.background.assign(size_t(g.width) * g.height, 1);
  g.platen.assign(size_t(g.width) * g.height, 1);
  *creamCells = 0;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      uint8_t* c = &g.rgb[(size_t(y) * g.width + x) * 3];
      const int dim = x / 2;  // 0 .. 39 darker towards the right
      const bool cream = x >= 25 && x < 55 && y >= 20 && y < 40;
      c[0] = uint8_t((cream ? 230 : 242) - dim);
      c[1] = uint8_t((cream ? 221 : 242) - dim);
      c[2] = uint8_t((cream ? 191 : 238) - dim);
      *creamCells += cream ? 1 : 0;
      if (cream) g.platen[size_t(y) * g.width + x] = 0, g.background[size_t(y) * g.width + x] = 0;
    }
  return g;
}

TEST(AlbumBedFlood, TheWideTestFollowsFallingLightButNotACreamTint) {
  int cream = 0;
  AlbumGrid g = fallingLightWithCreamPatch(&cream);
  retestByTiles(g, 90);
  int creamPlaten = 0, bedPlaten = 0, bed = 0;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const bool isCream = x >= 25 && x < 55 && y >= 20 && y < 40;
      const bool platen = g.platen[size_t(y) * g.width + x] != 0;
      if (isCream)
        creamPlaten += platen ? 1 : 0;
      else
        bed += 1, bedPlaten += platen ? 1 : 0;
    }
  EXPECT_EQ(creamPlaten, 0) << "of " << cream << " cream cells";
  EXPECT_GE(bedPlaten * 100, bed * 99) << "of " << bed << " bed cells";
}

}  // namespace
}  // namespace trimlet
