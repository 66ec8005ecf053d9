// The album road: which inputs take it, the page's content cut out of any
// platen, a page without a photo in a batch and in the preview.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/settings/crop_settings.h"
#include "pipeline/album_road.h"
#include "pipeline/crop_road.h"
#include "tests/support/album_page.h"

namespace trimlet {
namespace {

// One row of the road table: the settings written into a CropInputs, and whether usesAlbumFinder
// is expected to pick the album finder for them. The name becomes the case's test name.
struct RoadChoice {
  const char* name;
  CroppingMode mode;
  int tolerance;
  int split;
  int pages;
  int autoBackground;
  bool album;
};

class AlbumRoadChoice : public ::testing::TestWithParam<RoadChoice> {};

TEST_P(AlbumRoadChoice, TakesTheFinderOnlyWhereTheColourRoadCannotServe) {
  const RoadChoice& c = GetParam();
  CropInputs in;
  in.settings.croppingMode = c.mode;
  in.settings.tolerance = c.tolerance;
  in.settings.splitPhotos = c.split;
  in.settings.splitPages = c.pages;
  in.settings.autoBackground = c.autoBackground;
  // gatherSettings runs only after every field is set, so the gathered copy agrees with the
  // settings the choice is made from.
  in.gathered = gatherSettings(in.settings);
  EXPECT_EQ(usesAlbumFinder(in), c.album);
}

// Auto background alone takes the finder. Split photos or split pages take it only with the stored
// tolerance of 0, not a tuned 20. The manual row stays off it even with split and auto background
// on.
INSTANTIATE_TEST_SUITE_P(
    Settings, AlbumRoadChoice,
    ::testing::Values(RoadChoice{"plain_auto_crop", CroppingMode::kAuto, 0, 0, 0, 0, false},
                      RoadChoice{"auto_background", CroppingMode::kAuto, 20, 0, 0, 1, true},
                      RoadChoice{"split_stored_default", CroppingMode::kAuto, 0, 1, 0, 0, true},
                      RoadChoice{"split_tuned_tolerance", CroppingMode::kAuto, 20, 1, 0, 0, false},
                      RoadChoice{"pages_stored_default", CroppingMode::kAuto, 0, 0, 1, 0, true},
                      RoadChoice{"manual_crop", CroppingMode::kManual, 0, 1, 0, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Auto background and auto rotate are always on here. `batch` decides whether a page without a
// photo succeeds with noPhoto or fails with a reason.
CropInputs albumInputs(bool split, bool batch) {
  CropInputs in;
  in.settings.autoBackground = 1;
  in.settings.autoRotate = 1;
  in.settings.splitPhotos = split ? 1 : 0;
  in.gathered = gatherSettings(in.settings);
  in.batch = batch;
  return in;
}

// A single 420 x 300 print turned 2 degrees on a near-black platen. The piece should come out
// straightened at about the print's own size, within 5 and 4 pixels.
TEST(AlbumRoad, AutoBackgroundAloneCutsTheContentOutOfADarkPlaten) {
  test::AlbumRecipe r;
  r.platen = Rgb{20, 20, 22};
  test::AlbumPrint print;
  print.picture = ScreenRect{350, 250, 420, 300, 2.0};
  r.prints = {print};
  auto out = cropImage(test::makeAlbumPage(r), albumInputs(false, true));
  ASSERT_TRUE(out) << out.reason();
  ASSERT_EQ(out->pieces.size(), 1u);
  EXPECT_NEAR(out->result.width(), 420, 5);
  EXPECT_NEAR(out->result.height(), 300, 4);
}

// The default recipe has no prints. The same page succeeds in a batch, still recording the
// platen's backgrounds, and fails in the preview.
TEST(AlbumRoad, ABlankPageIsNoPhotoInABatchAndAReasonInThePreview) {
  test::AlbumRecipe r;
  const ImageBuffer page = test::makeAlbumPage(r);
  auto batch = cropImage(page, albumInputs(true, true));
  ASSERT_TRUE(batch) << batch.reason();
  EXPECT_TRUE(batch->noPhoto);
  EXPECT_TRUE(batch->pieces.empty());
  ASSERT_FALSE(batch->backgrounds.empty());
  auto preview = cropImage(page, albumInputs(true, false));
  ASSERT_FALSE(preview);
  EXPECT_NE(preview.reason().find("No photo"), std::string::npos);
}

TEST(AlbumRoad, EveryPieceRecordsItsRectangleAndOutline) {
  test::AlbumRecipe r;
  test::AlbumPrint a, b;
  a.picture = ScreenRect{180, 250, 240, 180, -3.0};
  b.picture = ScreenRect{510, 250, 220, 160, 0.0};
  b.pattern = 2;
  r.prints = {a, b};
  CropInputs in = albumInputs(true, true);
  // Composite asks for the side-by-side result checked at the end.
  in.composite = true;
  auto out = cropImage(test::makeAlbumPage(r), in);
  ASSERT_TRUE(out) << out.reason();
  ASSERT_EQ(out->pieces.size(), 2u);
  for (const CropPiece& p : out->pieces) {
    ASSERT_TRUE(p.found);
    // The outline is the same rectangle in the buffer's upward coordinates.
    EXPECT_NEAR(p.outline.centerY, r.height - p.found->cy, 1e-9);
    // Flipping the vertical axis reverses the turning sense, so the outline's angle is the found
    // angle negated.
    EXPECT_NEAR(p.outline.degrees, -p.found->degrees, 1e-9);
    EXPECT_NEAR(p.image.width(), p.found->width, 1.5);
    EXPECT_NEAR(p.image.height(), p.found->height, 1.5);
  }
  // The first piece is expected to be the left print, drawn at -3 degrees, found to within 0.2.
  EXPECT_NEAR(out->pieces[0].found->degrees, -3.0, 0.2);
  EXPECT_FALSE(out->result.empty());  // the preview's side-by-side view
}

}  // namespace
}  // namespace trimlet
