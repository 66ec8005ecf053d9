// A pale print of a white wall on a cream leaf past the scan's edges: the
// wall lies within the bed's tolerance and went to the bed, so all that
// stands out of it is its edge, a strip of floor and a window. The outline
// is the print; the window is a part of it, whether it stands out as a
// candidate of its own (a large one) or as a piece of the outline (a small
// one, the outline then holding fewer cells than the smallest print); also
// where no line marks the wall's edge and only a faint step of tint does.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/album/album_finder.h"
#include "tests/support/album_page.h"

namespace trimlet {
namespace {

struct WallCase {
  const char* name;
  int x0, y0, x1, y1;  // the print
  int windowW, windowH;
  Rgb leaf = {222, 213, 186};
  Rgb wall = {226, 216, 193};
  bool edgeLines = true;  // the wall's upright edges a shade darker
};

std::ostream& operator<<(std::ostream& o, const WallCase& c) { return o << c.name; }

void fill(ImageBuffer& page, int x0, int y0, int x1, int y1, int r, int g, int b) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      uint8_t* px = page.at(x, y);
      px[0] = uint8_t(r), px[1] = uint8_t(g), px[2] = uint8_t(b);
    }
}

class AlbumPaleWall : public ::testing::TestWithParam<WallCase> {};

TEST_P(AlbumPaleWall, TheWallIsOnePhoto) {
  const WallCase& c = GetParam();
  test::AlbumRecipe r;
  r.platen = c.leaf;
  ImageBuffer page = test::makeAlbumPage(r);
  // The wall a few shades off the leaf, its upright edges a shade darker
  // (its top edge does not show), the floor along its foot and the window
  // in its upper middle.
  fill(page, c.x0, c.y0, c.x1, c.y1, c.wall.red, c.wall.green, c.wall.blue);
  if (c.edgeLines) {
    fill(page, c.x0, c.y0, c.x0 + 3, c.y1, 190, 182, 160);
    fill(page, c.x1 - 3, c.y0, c.x1, c.y1, 190, 182, 160);
  }
  const int floor = (c.y1 - c.y0) / 10;
  fill(page, c.x0, c.y1 - floor, c.x1, c.y1, 100, 76, 56);
  const int wx = (c.x0 + c.x1 - c.windowW) / 2, wy = c.y0 + (c.y1 - c.y0) / 5;
  fill(page, wx, wy, wx + c.windowW, wy + c.windowH, 90, 80, 70);
  fill(page, wx + 3, wy + 3, wx + c.windowW - 3, wy + c.windowH - 3, 165, 195, 215);
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  std::ostringstream all;
  for (const AlbumPhoto& p : found->photos)
    all << "\n  (" << p.rect.cx << ", " << p.rect.cy << ") " << p.rect.width << " x "
        << p.rect.height;
  ASSERT_EQ(found->photos.size(), 1u) << all.str();
  const ScreenRect& f = found->photos[0].rect;
  EXPECT_NEAR(f.cx, (c.x0 + c.x1) / 2.0, 3) << all.str();
  EXPECT_NEAR(f.width, c.x1 - c.x0, 5) << all.str();
  EXPECT_NEAR(f.height, c.y1 - c.y0, 5) << all.str();
}

INSTANTIATE_TEST_SUITE_P(Pages, AlbumPaleWall,
                         ::testing::Values(WallCase{"large_window", 200, 100, 440, 430, 50, 110},
                                           WallCase{"small_window", 400, 150, 540, 270, 12, 16},
                                           // No edge line: the wall is told from the leaf
                                           // only by a faint step of tint all round it.
                                           WallCase{"pink_grey_no_edge_line", 150, 80, 400, 440,
                                                    24, 60, Rgb{239, 233, 219},
                                                    Rgb{230, 221, 216}, false},
                                           WallCase{"white_on_cream_no_edge_line", 250, 120, 520,
                                                    420, 30, 50, Rgb{222, 212, 185},
                                                    Rgb{231, 228, 224}, false}),
                         [](const ::testing::TestParamInfo<WallCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace trimlet
