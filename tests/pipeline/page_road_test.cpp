// The page road of Auto Crop: a page straightened by its lines of ink and cut
// to its content, "too little to tell" cut as it lies, and the automatic
// choice going to the outline for a photograph on the lid.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/detect/content_skew.h"
#include "pipeline/crop_road.h"
#include "tests/support/document_page.h"
#include "tests/support/scan_page.h"

namespace trimlet {
namespace {

CropInputs pageInputs(int straightenBy, int margin = 0) {
  CropInputs in;
  in.settings.tolerance = 20;
  in.settings.filterSize = 5;
  in.settings.noiseThreshold = 7;
  in.settings.autoRotate = 1;
  in.settings.straightenBy = straightenBy;
  in.settings.contentMargin = margin;
  in.gathered = gatherSettings(in.settings);
  in.rotationWorkers = 1;
  return in;
}

ImageBuffer textPage(double degrees, test::DocumentKind kind = test::DocumentKind::kText) {
  test::DocumentRecipe recipe;
  recipe.kind = kind;
  recipe.degrees = degrees;
  recipe.width = 600;
  recipe.height = 800;
  return test::makeDocumentPage(recipe);
}

TEST(PageRoad, ContentStraightensThePageAndCutsItToTheText) {
  const ImageBuffer page = textPage(8);
  for (int margin : {0, 15}) {
    auto out = cropImage(page, pageInputs(1, margin));
    ASSERT_TRUE(out.ok()) << out.reason();
    ASSERT_EQ(out->pieces.size(), 1u);
    const CropPiece& piece = out->pieces.front();
    EXPECT_EQ(piece.method, TiltMethod::kContent);
    EXPECT_NEAR(piece.degrees, -8, 0.15);
    // The text block of the upright page is 480 pixels wide (a tenth of the
    // width each side is margin); ragged line ends may fall short a little.
    EXPECT_NEAR(out->result.width(), 480 + 2 * margin, 12) << margin;
    EXPECT_LT(out->result.height(), 800 * 0.9 + 2 * margin);
    // On the source the cut leans as the page does.
    EXPECT_NEAR(piece.outline.degrees, -8, 0.15);
    auto again = measureContentSkew(out->result, ContentSkewOptions{});
    ASSERT_TRUE(again.ok());
    EXPECT_NEAR(again->degrees, 0, 0.15);
  }
}

// A turn that would move no corner by half a pixel is not made.
TEST(PageRoad, StraightPageIsNotResampled) {
  const ImageBuffer page = textPage(0, test::DocumentKind::kTable);
  auto out = cropImage(page, pageInputs(1));
  ASSERT_TRUE(out.ok());
  EXPECT_EQ(out->pieces.front().method, TiltMethod::kContent);
  EXPECT_EQ(out->pieces.front().degrees, 0.0);
}

TEST(PageRoad, TooLittleToTellIsCutAsItLies) {
  const ImageBuffer blank = textPage(0, test::DocumentKind::kBlank);
  auto out = cropImage(blank, pageInputs(1));
  ASSERT_TRUE(out.ok());
  EXPECT_EQ(out->pieces.front().method, TiltMethod::kTooLittle);
  EXPECT_EQ(out->pieces.front().degrees, 0.0);
  CropInputs plain = pageInputs(1);
  plain.settings.autoRotate = 0;
  plain.gathered = gatherSettings(plain.settings);
  auto asItLies = cropImage(blank, plain);
  ASSERT_TRUE(asItLies.ok());
  EXPECT_EQ(out->result.width(), asItLies->result.width());
  EXPECT_EQ(out->result.height(), asItLies->result.height());
  EXPECT_STREQ(tiltMethodText(out->pieces.front().method), "too little to tell");
}

// A photograph on the lid: content has too little to tell, automatic goes by
// the outline, as straightening always has.
TEST(PageRoad, AutomaticGoesByTheOutlineForAPhotograph) {
  test::PageRecipe recipe;
  recipe.width = 900;
  recipe.height = 700;
  recipe.photos = 1;
  recipe.seed = 4;
  const test::ScanPage scan = test::makeScanPage(recipe);
  auto automatic = cropImage(scan.image, pageInputs(2));
  ASSERT_TRUE(automatic.ok()) << automatic.reason();
  auto outline = cropImage(scan.image, pageInputs(0));
  ASSERT_TRUE(outline.ok());
  EXPECT_EQ(automatic->pieces.front().method, TiltMethod::kOutline);
  EXPECT_EQ(outline->pieces.front().method, TiltMethod::kOutline);
  EXPECT_DOUBLE_EQ(automatic->pieces.front().degrees, outline->pieces.front().degrees);
  EXPECT_NEAR(automatic->pieces.front().degrees, scan.photos[0].degrees, 0.3);
  EXPECT_EQ(automatic->result.width(), outline->result.width());

  auto byContent = cropImage(scan.image, pageInputs(1));
  ASSERT_TRUE(byContent.ok());
  EXPECT_EQ(byContent->pieces.front().method, TiltMethod::kTooLittle);
}

TEST(PageRoad, AutomaticGoesByTheLinesOfAPage) {
  auto out = cropImage(textPage(-5), pageInputs(2));
  ASSERT_TRUE(out.ok());
  EXPECT_EQ(out->pieces.front().method, TiltMethod::kContent);
  EXPECT_NEAR(out->pieces.front().degrees, 5, 0.15);
}

}  // namespace
}  // namespace trimlet
