// Joining the parts of a print that a sleeve's glare core cut apart, on
// hand-made grids: a leaf, the core and the veil taken for the bed, and the
// candidates on either side of it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/album/album_pieces.h"

namespace trimlet {
namespace {

struct Block {
  int x0, y0, x1, y1;  // cells, end exclusive
};

struct CoreCase {
  const char* name;
  std::vector<Block> parts;  // the candidates
  std::vector<Block> bed;    // the core and the veil taken for the bed
  size_t expected;           // candidates after the join
};

std::ostream& operator<<(std::ostream& o, const CoreCase& c) { return o << c.name; }

const CoreCase kCases[] = {
    // A print cut across by an upright core: both parts keep its top and
    // bottom edge.
    {"printCutAcrossIsJoined", {{20, 20, 80, 100}, {92, 20, 150, 100}}, {{80, 10, 92, 110}}, 1},
    // A tilted core: the parts' ends differ by a few cells, and still line up.
    {"printCutByATiltedCoreIsJoined",
     {{20, 20, 80, 100}, {92, 21, 150, 101}},
     {{80, 10, 92, 110}},
     1},
    // A tall print and a short one beside it, the veil above and below the
    // short one: their edges do not run on across the core.
    {"printsOfDifferentHeightsStayApart",
     {{20, 20, 80, 100}, {92, 36, 150, 84}},
     {{80, 10, 92, 110}, {92, 20, 150, 36}, {92, 84, 150, 100}},
     2},
    // The same one above the other, the core running across.
    {"printsOfDifferentWidthsStayApart",
     {{20, 10, 120, 50}, {36, 62, 104, 110}},
     {{10, 50, 130, 62}, {20, 62, 36, 110}, {104, 62, 120, 110}},
     2},
};

class AlbumGlareJoin : public ::testing::TestWithParam<CoreCase> {};

TEST_P(AlbumGlareJoin, JoinsOnlyPartsThatLineUp) {
  const CoreCase& c = GetParam();
  AlbumGrid g;
  g.width = 170, g.height = 120, g.hasLeaf = true;
  const size_t n = size_t(g.width) * g.height;
  g.rgb.assign(n * 3, 150), g.background.assign(n, 1), g.platen.assign(n, 0);
  auto fill = [&](const Block& b, auto&& set) {
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x) set(size_t(y) * g.width + x);
  };
  for (const Block& b : c.bed) fill(b, [&](size_t i) { g.platen[i] = 1; });
  std::vector<PrintCandidate> prints(c.parts.size());
  for (size_t k = 0; k < c.parts.size(); ++k) {
    fill(c.parts[k], [&](size_t i) {
      g.background[i] = g.platen[i] = 0;
      prints[k].cells.push_back(int32_t(i));
    });
    prints[k].frame = enclosingFrame(g, prints[k].cells);
  }
  std::vector<std::vector<int32_t>> pieces;
  std::vector<uint8_t> mine(n, 0);
  joinAcrossGlare(g, prints, pieces, 400, mine);
  std::string found;
  for (const PrintCandidate& p : prints)
    found += "\n  " + std::to_string(p.frame.width) + " x " + std::to_string(p.frame.height);
  EXPECT_EQ(prints.size(), c.expected) << found;
}

INSTANTIATE_TEST_SUITE_P(Grids, AlbumGlareJoin, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trimlet
