// The skew of a page by its content: known answers on generated pages of
// each kind, turned by known angles, and "too little to tell" where a page
// has no lines to go by.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/detect/content_skew.h"
#include "engine/detect/turn.h"
#include "tests/support/document_page.h"

namespace trimlet {
namespace {

using test::DocumentKind;
using test::DocumentRecipe;

struct SkewCase {
  DocumentKind kind;
  double degrees;  // the page is turned clockwise by this much
  double tolerance;
  bool blur = false;
  int noise = 0;
  int border = 0;
};

std::ostream& operator<<(std::ostream& os, const SkewCase& c) {
  return os << test::documentKindName(c.kind) << " turned " << c.degrees
            << (c.blur ? " blurred" : "") << (c.noise ? " noisy" : "")
            << (c.border ? " bordered" : "");
}

ImageBuffer pageFor(const SkewCase& c, uint32_t seed = 3) {
  DocumentRecipe recipe;
  recipe.kind = c.kind;
  recipe.degrees = c.degrees;
  recipe.seed = seed;
  recipe.blur = c.blur;
  recipe.noise = c.noise;
  recipe.border = c.border;
  if (c.kind == DocumentKind::kReceipt) recipe.width = 600;
  return test::makeDocumentPage(recipe);
}

class ContentSkewKnown : public ::testing::TestWithParam<SkewCase> {};

// The straightening turn is the page's turn undone.
TEST_P(ContentSkewKnown, FindsTheTurnThatUndoesThePages) {
  const SkewCase& c = GetParam();
  const ImageBuffer page = pageFor(c);
  ASSERT_FALSE(page.empty());
  auto skew = measureContentSkew(page, ContentSkewOptions{});
  ASSERT_TRUE(skew.ok()) << skew.reason();
  EXPECT_EQ(skew->verdict, ContentVerdict::kMeasured) << "prominence " << skew->prominence;
  EXPECT_NEAR(skew->degrees, -c.degrees, c.tolerance) << "prominence " << skew->prominence;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ContentSkewKnown,
    ::testing::Values(
        SkewCase{DocumentKind::kText, 0, 0.05}, SkewCase{DocumentKind::kText, 3.3, 0.1},
        SkewCase{DocumentKind::kText, -12.5, 0.1}, SkewCase{DocumentKind::kText, 19.7, 0.15},
        SkewCase{DocumentKind::kText, -37, 0.2}, SkewCase{DocumentKind::kText, 44.5, 0.3},
        SkewCase{DocumentKind::kText, 6.4, 0.15, true, 12, 30},
        SkewCase{DocumentKind::kTable, -8.2, 0.1}, SkewCase{DocumentKind::kStaves, 4.6, 0.1},
        SkewCase{DocumentKind::kReceipt, -2.7, 0.15},
        SkewCase{DocumentKind::kPhotoAndText, 9.1, 0.15},
        SkewCase{DocumentKind::kPhotoAndText, -15.0, 0.15, false, 0, 40},
        SkewCase{DocumentKind::kHandwriting, 5.5, 0.3}));

// A page lying on its side is measured by its lines, which then run down the
// page: the turn is the small one, not the quarter turn plus it.
TEST(ContentSkew, PageOnItsSideIsMeasuredByItsLines) {
  const ImageBuffer upright = pageFor(SkewCase{DocumentKind::kText, 0, 0});
  auto onSide = turnImage(upright, 90, Rgb{255, 255, 255}, false, 1);
  ASSERT_TRUE(onSide.ok());
  auto turned = turnImage(*onSide, -7, Rgb{255, 255, 255}, false, 1);
  ASSERT_TRUE(turned.ok());
  auto skew = measureContentSkew(*turned, ContentSkewOptions{});
  ASSERT_TRUE(skew.ok());
  EXPECT_EQ(skew->verdict, ContentVerdict::kMeasured);
  EXPECT_TRUE(skew->byColumns);
  EXPECT_NEAR(skew->degrees, 7, 0.15);
}

// Turning a page by the reading makes it straight: the sign is the one the
// turn takes.
TEST(ContentSkew, TurningByTheReadingStraightensThePage) {
  const ImageBuffer page = pageFor(SkewCase{DocumentKind::kText, -6, 0});
  auto skew = measureContentSkew(page, ContentSkewOptions{});
  ASSERT_TRUE(skew.ok());
  auto straight = turnImage(page, skew->degrees, Rgb{255, 255, 255}, false, 1);
  ASSERT_TRUE(straight.ok());
  auto again = measureContentSkew(*straight, ContentSkewOptions{});
  ASSERT_TRUE(again.ok());
  EXPECT_NEAR(again->degrees, 0, 0.1);
}

class ContentSkewRefused : public ::testing::TestWithParam<SkewCase> {};

TEST_P(ContentSkewRefused, SaysTooLittleToTell) {
  const SkewCase& c = GetParam();
  for (uint32_t seed : {1u, 2u, 3u}) {
    auto skew = measureContentSkew(pageFor(c, seed), ContentSkewOptions{});
    ASSERT_TRUE(skew.ok()) << skew.reason();
    EXPECT_EQ(skew->verdict, ContentVerdict::kTooLittle)
        << "seed " << seed << " prominence " << skew->prominence << " at " << skew->degrees;
    EXPECT_EQ(skew->degrees, 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, ContentSkewRefused,
                         ::testing::Values(SkewCase{DocumentKind::kBlank, 0, 0},
                                           SkewCase{DocumentKind::kBlank, 0, 0, true, 10, 30},
                                           SkewCase{DocumentKind::kOnePicture, 0, 0},
                                           SkewCase{DocumentKind::kOnePicture, 11, 0},
                                           SkewCase{DocumentKind::kOnePicture, -4, 0, false, 8, 30},
                                           SkewCase{DocumentKind::kNoise, 0, 0},
                                           SkewCase{DocumentKind::kNoise, 0, 0, true, 10, 0}));

TEST(ContentSkew, BadInputFailsWithAReason) {
  auto grey = ImageBuffer::create(40, 30, 1);
  ASSERT_TRUE(grey.ok());
  EXPECT_FALSE(measureContentSkew(*grey, ContentSkewOptions{}).ok());
  EXPECT_FALSE(measureContentSkew(ImageBuffer(), ContentSkewOptions{}).ok());
  ContentSkewOptions options;
  options.minInkShare = 2;
  const ImageBuffer page = pageFor(SkewCase{DocumentKind::kText, 0, 0});
  EXPECT_FALSE(measureContentSkew(page, options).ok());
  options = ContentSkewOptions{};
  options.ink.windowRadius = 0;
  EXPECT_FALSE(measureContentSkew(page, options).ok());
}

// A strip one pixel tall and a tiny picture are measured without fault.
TEST(ContentSkew, TinyPicturesAreTooLittle) {
  for (auto [w, h] : {std::pair{1, 1}, std::pair{5000, 1}, std::pair{1, 3000}, std::pair{7, 9},
                      std::pair{1, 70000}, std::pair{2300, 2}}) {
    const uint8_t black[3] = {0, 0, 0};
    auto image = ImageBuffer::filled(w, h, 3, black);
    ASSERT_TRUE(image.ok());
    auto skew = measureContentSkew(*image, ContentSkewOptions{});
    ASSERT_TRUE(skew.ok()) << skew.reason();
    EXPECT_EQ(skew->verdict, ContentVerdict::kTooLittle) << w << " x " << h;
  }
}

}  // namespace
}  // namespace trimlet
