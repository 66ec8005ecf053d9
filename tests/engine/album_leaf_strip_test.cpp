// A white leaf on a dark bed holding one bordered print: the leaf shades
// off along its right edge, a scuff runs along its foot and dust lies on it.
// The shade, the scuff and the specks outline a long thin strip of the bare
// leaf, which is no pale print however well its outline would fit one.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/album/album_finder.h"
#include "tests/support/album_page.h"

namespace trimlet {
namespace {

struct StripCase {
  const char* name;
  int shadeWidth;  // of the shade along the leaf's right edge
  int shade;       // how much darker it is at the edge
  int lineX;       // where the scuff along the leaf's foot starts
  int grain;       // of the leaf's texture
  int specks;      // how many, strewn over the leaf right of the print
};

std::ostream& operator<<(std::ostream& o, const StripCase& c) { return o << c.name; }

void dot(ImageBuffer& page, int x0, int y0, int w, int h, uint8_t grey) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      uint8_t* px = page.at(x, y);
      px[0] = px[1] = px[2] = grey;
    }
}

class AlbumLeafStrip : public ::testing::TestWithParam<StripCase> {};

TEST_P(AlbumLeafStrip, TheStripIsNoPhoto) {
  const StripCase& c = GetParam();
  test::AlbumRecipe r;
  r.platen = Rgb{15, 15, 17};
  r.leaf = true;
  r.leafRect = ScreenRect{350, 245, 660, 460, 0.3};
  r.leafColour = Rgb{242, 243, 238};
  r.leafGrain = c.grain;
  test::AlbumPrint p;
  p.picture = ScreenRect{372, 243, 330, 330, 1.3};
  p.border = 11;
  r.prints = {p};
  ImageBuffer page = test::makeAlbumPage(r);
  // The leaf bends away from the glass along its right edge, its last
  // stretch shading off by up to `shade`; dust strewn over the bare leaf.
  for (int y = 0; y < 500; ++y)
    for (int x = 680 - c.shadeWidth; x < 700; ++x) {
      uint8_t* px = page.at(x, y);
      if (px[0] < 150) continue;  // the bed
      const int d = c.shade * (x - (680 - c.shadeWidth)) / c.shadeWidth;
      for (int k = 0; k < 3; ++k) px[k] = uint8_t(std::max(0, px[k] - d));
    }
  // A scuff along the leaf's foot ends the strip at its left.
  dot(page, c.lineX, 471, 625 - c.lineX, 2, 200);
  uint32_t seed = 12345;
  for (int k = 0; k < c.specks; ++k) {
    seed = seed * 1664525u + 1013904223u;
    const int x = 560 + int((seed >> 8) % 115u);
    seed = seed * 1664525u + 1013904223u;
    const int y = 22 + int((seed >> 8) % 450u);
    dot(page, x, y, 2, 2, 110);
  }
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  std::ostringstream all;
  for (const AlbumPhoto& f : found->photos)
    all << "\n  (" << f.rect.cx << ", " << f.rect.cy << ") " << f.rect.width << " x "
        << f.rect.height;
  ASSERT_EQ(found->photos.size(), 1u) << all.str();
  EXPECT_NEAR(found->photos[0].rect.cx, 372, 4) << all.str();
  EXPECT_NEAR(found->photos[0].rect.cy, 243, 4) << all.str();
}

INSTANTIATE_TEST_SUITE_P(Pages, AlbumLeafStrip,
                         ::testing::Values(StripCase{"wide_shade", 110, 30, 575, 8, 40},
                                           StripCase{"deep_shade", 100, 45, 575, 8, 40},
                                           StripCase{"four_to_one", 110, 30, 565, 8, 40},
                                           StripCase{"grainy_leaf", 110, 30, 575, 14, 60}),
                         [](const ::testing::TestParamInfo<StripCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace trimlet
