// A pale print a faint step off the leaf, seen only by its window: grown to
// the outline around the window when all four sides step, left alone when
// the window lies on bare leaf (a small print of its own).
#include <gtest/gtest.h>

#include "engine/album/album_faint_outline.h"

namespace trimlet {
namespace {

struct Rect {
  int x0, y0, x1, y1;
};

// A 240 x 180 grid of leaf (230, 222, 200) with every cell background but
// the windows', and, when `wall`, a wall (233, 229, 222) around them: within
// the leaf's tolerance, a step of tint off it.
AlbumGrid pageWith(const std::vector<Rect>& windows, const Rect* wall) {
  AlbumGrid g;
  g.width = 240, g.height = 180;
  const size_t n = size_t(g.width) * g.height;
  g.rgb.resize(n * 3);
  g.background.assign(n, 1);
  g.platen.assign(n, 0);
  g.hasLeaf = true;
  AlbumBackground leaf;
  leaf.kind = AlbumBackground::Kind::kLeaf;
  leaf.colour = Rgb{230, 222, 200};
  g.found = {AlbumBackground{}, leaf};
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      uint8_t* c = &g.rgb[(size_t(y) * g.width + x) * 3];
      const int jitter = (x * 7 + y * 13) % 3 - 1;  // a leaf's grain, in green
      c[0] = 230, c[1] = uint8_t(222 + jitter), c[2] = 200;
      if (wall && x >= wall->x0 && x < wall->x1 && y >= wall->y0 && y < wall->y1)
        c[0] = 233, c[1] = uint8_t(229 + jitter), c[2] = 222;
      for (const Rect& window : windows)
        if (x >= window.x0 && x < window.x1 && y >= window.y0 && y < window.y1) {
          c[0] = 150, c[1] = 190, c[2] = 220;
          g.background[size_t(y) * g.width + x] = 0;
        }
    }
  return g;
}

std::vector<PrintCandidate> windowsAsCandidates(const AlbumGrid& g,
                                                const std::vector<Rect>& windows) {
  std::vector<PrintCandidate> all;
  for (const Rect& w : windows) {
    PrintCandidate c;
    for (int y = w.y0; y < w.y1; ++y)
      for (int x = w.x0; x < w.x1; ++x) c.cells.push_back(int32_t(y * g.width + x));
    c.frame = enclosingFrame(g, c.cells);
    all.push_back(std::move(c));
  }
  return all;
}

TEST(AlbumFaintOutline, AWindowGrowsToTheWallAroundIt) {
  const Rect window{110, 50, 130, 90}, wall{60, 30, 170, 150};
  const AlbumGrid g = pageWith({window}, &wall);
  std::vector<PrintCandidate> prints = windowsAsCandidates(g, {window});
  std::vector<uint8_t> mine(size_t(g.width) * g.height, 0);
  growToFaintOutlines(g, prints, {}, mine);
  ASSERT_EQ(prints.size(), 1u);
  const ScreenRect& f = prints[0].frame;
  EXPECT_TRUE(prints[0].sparse);
  EXPECT_NEAR(f.cx, 115, 1.5);
  EXPECT_NEAR(f.cy, 90, 1.5);
  EXPECT_NEAR(f.width, 110, 3);
  EXPECT_NEAR(f.height, 120, 3);
}

TEST(AlbumFaintOutline, APrintOnBareLeafStaysAsItIs) {
  const Rect window{110, 50, 150, 110};
  const AlbumGrid g = pageWith({window}, nullptr);
  std::vector<PrintCandidate> prints = windowsAsCandidates(g, {window});
  std::vector<uint8_t> mine(size_t(g.width) * g.height, 0);
  growToFaintOutlines(g, prints, {}, mine);
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_FALSE(prints[0].sparse);
  EXPECT_NEAR(prints[0].frame.width, 40, 1);
}

// Two prints on a shade of the leaf are no parts of one pale picture: each
// alone is small beside the shade, together they fill over a third of it.
TEST(AlbumFaintOutline, TwoPrintsOnAShadeDoNotGrowIntoOne) {
  const std::vector<Rect> both{{65, 35, 105, 90}, {115, 95, 165, 145}};
  const Rect shade{60, 30, 170, 150};
  const AlbumGrid g = pageWith(both, &shade);
  std::vector<PrintCandidate> prints = windowsAsCandidates(g, both);
  std::vector<uint8_t> mine(size_t(g.width) * g.height, 0);
  growToFaintOutlines(g, prints, {}, mine);
  ASSERT_EQ(prints.size(), 2u);
  EXPECT_FALSE(prints[0].sparse);
  EXPECT_FALSE(prints[1].sparse);
}

}  // namespace
}  // namespace trimlet
