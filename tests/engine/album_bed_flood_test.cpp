// Following the bed over the album finder's grid, on small grids with known
// answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>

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

// A grey bed with a bright patch of light (soft, the bed's tint) in the gap
// between two prints and over their sides: a pale wall print of the bed's
// tint and a darker one. The bed's cells outside the patch start as platen,
// the patch and the prints do not.
struct PatchPage {
  AlbumGrid g;
  bool inPale(int x, int y) const { return x >= 8 && x < 44 && y >= 14 && y < 46; }
  bool inDark(int x, int y) const { return x >= 56 && x < 92 && y >= 14 && y < 46; }
};

PatchPage brightPatchBetweenPrints(int wall) {
  PatchPage p;
  AlbumGrid& g = p.g;
  g.width = 100;
  g.height = 60;
  g.rgb.resize(size_t(g.width) * g.height * 3);
  g.background.assign(size_t(g.width) * g.height, 1);
  g.platen.assign(size_t(g.width) * g.height, 1);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const size_t i = size_t(y) * g.width + x;
      // The patch brightens the bed by up to 30, a little at each cell.
      const int dx = std::abs(2 * x - 99), dy = std::abs(2 * y - 59);
      const int lift = std::max(0, 30 - std::max(0, dx - 20) - std::max(0, dy - 30));
      int v[3] = {205 + lift, 205 + lift, 200 + lift};
      if (p.inPale(x, y)) v[0] = wall, v[1] = wall, v[2] = wall - 5;
      if (p.inDark(x, y)) v[0] = 150, v[1] = 120, v[2] = 90;
      for (int k = 0; k < 3; ++k) g.rgb[i * 3 + k] = uint8_t(v[k] + ((x * 7 + y * 3 + k) % 3) - 1);
      if (lift > 8 || p.inPale(x, y) || p.inDark(x, y)) g.platen[i] = 0, g.background[i] = 0;
    }
  return p;
}

struct PatchCase {
  const char* name;
  int wall;       // the pale print's grey
  bool gapIsBed;  // the patch between the prints becomes platen
};

void PrintTo(const PatchCase& c, std::ostream* os) { *os << c.name; }

class AlbumBrightPatch : public testing::TestWithParam<PatchCase> {};

TEST_P(AlbumBrightPatch, IsBedWhileThePrintsStayForeground) {
  PatchPage p = brightPatchBetweenPrints(GetParam().wall);
  AlbumGrid& g = p.g;
  retestByTiles(g, 22, 22);
  int gap = 0, gapPlaten = 0, paleInside = 0, palePlaten = 0, darkPlaten = 0;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const bool platen = g.platen[size_t(y) * g.width + x] != 0;
      if (p.inPale(x, y) && x >= 10 && x < 42 && y >= 16 && y < 44)
        ++paleInside, palePlaten += platen ? 1 : 0;
      else if (p.inDark(x, y))
        darkPlaten += platen ? 1 : 0;
      else if (x >= 47 && x < 53 && y >= 20 && y < 40)
        ++gap, gapPlaten += platen ? 1 : 0;
    }
  if (GetParam().gapIsBed) {
    EXPECT_GE(gapPlaten * 10, gap * 9) << "of " << gap << " cells in the gap between the prints";
  }
  EXPECT_EQ(palePlaten, 0) << "of " << paleInside << " cells inside the pale print";
  EXPECT_EQ(darkPlaten, 0);
}

// A wall a step brighter than the patch keeps its edge; one as bright as
// the patch shows no edge where they meet, and the flood that enters it
// there must not take it (nor, then, the patch).
INSTANTIATE_TEST_SUITE_P(AlbumBedFlood, AlbumBrightPatch,
                         testing::Values(PatchCase{"WallAStepAbove", 244, true},
                                         PatchCase{"WallAsBrightAsThePatch", 235, false}),
                         [](const testing::TestParamInfo<PatchCase>& i) { return i.param.name; });

// A cream bed with a sleeve's glare running down it and across the left of
// a print whose upper half is a pale blue sky, brighter than the bed: the
// glare washes the print's edge out, and the sky ramps out of the core with
// no step. The bed's cells away from the band start as platen; the sky must
// not become bed, the bed beside the band stays so.
TEST(AlbumBedFlood, GlareOnATintedBedDoesNotRunIntoAWashedSky) {
  AlbumGrid g;
  g.width = 100;
  g.height = 60;
  g.rgb.resize(size_t(g.width) * g.height * 3);
  g.background.assign(size_t(g.width) * g.height, 1);
  g.platen.assign(size_t(g.width) * g.height, 1);
  auto inPrint = [](int x, int y) { return x >= 40 && x < 85 && y >= 15 && y < 45; };
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const size_t i = size_t(y) * g.width + x;
      const double a = std::max(0.0, 1 - std::abs(x - 40) / 10.0) * 0.9;
      int v[3] = {237, 234, 219};
      if (inPrint(x, y) && y < 30) v[0] = 226, v[1] = 236, v[2] = 250;
      if (inPrint(x, y) && y >= 30) v[0] = 60, v[1] = 110, v[2] = 50;
      for (int k = 0; k < 3; ++k)
        g.rgb[i * 3 + k] = uint8_t(std::lround(v[k] + a * (255 - v[k])) - ((x + y + k) % 2));
      if (a > 0.2 || inPrint(x, y)) g.platen[i] = 0, g.background[i] = 0;
    }
  g.found.push_back(AlbumBackground{});
  g.found.back().colour = Rgb{237, 234, 219};
  retestByTiles(g, 50, 22);
  int sky = 0, skyPlaten = 0, bed = 0, bedPlaten = 0;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const bool platen = g.platen[size_t(y) * g.width + x] != 0;
      if (inPrint(x, y) && y < 30 && x >= 52)
        ++sky, skyPlaten += platen ? 1 : 0;
      else if (!inPrint(x, y) && (x < 25 || x >= 55))
        ++bed, bedPlaten += platen ? 1 : 0;
    }
  EXPECT_EQ(skyPlaten, 0) << "of " << sky << " cells of the sky";
  EXPECT_GE(bedPlaten * 100, bed * 99) << "of " << bed << " cells of the bed beside the band";
}

// The inline rounding the bed's models use gives what std::lround gives, at
// halves, just below them and at the top of a channel's range.
TEST(AlbumRounding, MatchesTheLibrarysRoundingForValuesOfZeroOrMore) {
  const double values[] = {0.0,   0.25,  0.49999999999999994, 0.5,      0.5000000000000001,
                           1.5,   2.5,   127.49999999999999,  127.5,    254.5,
                           254.9, 255.0, 255.49999999999997,  1e6 + .5, 2147483646.4};
  for (const double v : values) EXPECT_EQ(roundNonNegative(v), std::lround(v)) << "at " << v;
}

}  // namespace
}  // namespace trimlet
