// Pictures whose one colour, spread wide by their light, could pass for a
// leaf: on a black bed a lone print, on a white bed two faded prints of one
// sky. A leaf would lie between them and the bed; they meet it directly,
// and each stays a photo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/album/album_finder.h"
#include "tests/support/album_page.h"

namespace trimlet {
namespace {

struct Picture {
  int x0, y0, x1, y1;
  int from[3];  // the colour at its top-left corner
  int to[3];    // and at its bottom-right one
  int band[3];  // a brighter streak across its diagonal, of this colour
};

struct SpreadCase {
  const char* name;
  Rgb bed;
  std::vector<Picture> pictures;
};

std::ostream& operator<<(std::ostream& o, const SpreadCase& c) { return o << c.name; }

// A diagonal wash from one colour to another, with a soft streak along the
// other diagonal covering a sixth of it.
void paint(ImageBuffer& page, const Picture& p) {
  const double w = p.x1 - p.x0, h = p.y1 - p.y0;
  for (int y = p.y0; y < p.y1; ++y)
    for (int x = p.x0; x < p.x1; ++x) {
      const double u = (x - p.x0) / w, v = (y - p.y0) / h;
      const double t = (u + v) / 2, off = std::fabs(u - (1 - v));
      const double streak = std::max(0.0, 1 - off * 12);
      uint8_t* px = page.at(x, y);
      for (int k = 0; k < 3; ++k) {
        const double c = p.from[k] + t * (p.to[k] - p.from[k]);
        px[k] = uint8_t(std::clamp(c + streak * (p.band[k] - c), 0.0, 255.0));
      }
    }
}

class AlbumSpreadColour : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(AlbumSpreadColour, EachPictureIsAPhoto) {
  const SpreadCase& c = GetParam();
  test::AlbumRecipe r;
  r.platen = c.bed;
  ImageBuffer page = test::makeAlbumPage(r);
  for (const Picture& p : c.pictures) paint(page, p);
  auto found = findAlbumPhotos(page, AlbumOptions());
  ASSERT_TRUE(found) << found.reason();
  std::ostringstream all;
  for (const AlbumPhoto& p : found->photos)
    all << "\n  (" << p.rect.cx << ", " << p.rect.cy << ") " << p.rect.width << " x "
        << p.rect.height;
  ASSERT_EQ(found->photos.size(), c.pictures.size()) << all.str();
  for (const Picture& p : c.pictures) {
    bool matched = false;
    for (const AlbumPhoto& f : found->photos)
      matched = matched || (std::fabs(f.rect.cx - (p.x0 + p.x1) / 2.0) < 4 &&
                            std::fabs(f.rect.width - (p.x1 - p.x0)) < 6 &&
                            std::fabs(f.rect.height - (p.y1 - p.y0)) < 6);
    EXPECT_TRUE(matched) << "no photo at x " << p.x0 << ".." << p.x1 << all.str();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, AlbumSpreadColour,
    ::testing::Values(
        SpreadCase{"lone_violet_wash_on_black_bed",
                   Rgb{14, 14, 16},
                   {{110, 90, 590, 410, {80, 50, 120}, {200, 80, 50}, {230, 210, 220}}}},
        SpreadCase{"two_faded_skies_on_white_bed",
                   Rgb{238, 238, 234},
                   {{80, 60, 320, 380, {175, 190, 205}, {165, 170, 140}, {215, 215, 205}},
                    {390, 60, 620, 240, {180, 195, 205}, {160, 168, 135}, {212, 214, 200}}}}),
    [](const ::testing::TestParamInfo<SpreadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trimlet
