// Boxes given instead of found: a found rectangle given back cuts the same
// bytes, unusable boxes are refused, and the preview shows and keeps them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/settings/crop_settings.h"
#include "pipeline/album_road.h"
#include "pipeline/crop_road.h"
#include "tests/pipeline/pipeline_fixture.h"
#include "tests/support/album_page.h"

namespace trimlet {
namespace {

// A dark platen with two prints turned -3 and 1.3 degrees. The second uses another pattern, so the
// pieces differ in their bytes.
ImageBuffer twoPrintPage() {
  test::AlbumRecipe r;
  r.platen = Rgb{24, 24, 26};
  test::AlbumPrint a, b;
  a.picture = ScreenRect{180, 250, 240, 180, -3.0};
  b.picture = ScreenRect{510, 250, 220, 160, 1.3};
  b.pattern = 2;
  r.prints = {a, b};
  return test::makeAlbumPage(r);
}

// Sizes and channel counts must match first. Then every channel of every pixel is compared,
// stopping at the first difference.
bool samePixels(const ImageBuffer& a, const ImageBuffer& b) {
  if (a.width() != b.width() || a.height() != b.height() || a.channels() != b.channels())
    return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      for (int c = 0; c < a.channels(); ++c)
        if (a.at(x, y)[c] != b.at(x, y)[c]) return false;
  return true;
}

// One output setting under which found boxes given back must cut the same bytes; the name becomes
// the test name.
struct OutputCase {
  const char* name;
  int autoRotate;
  int fixedSize;  // 0, or a fixed 200 x 150 result
  int frame;      // 0, or an outward 6-pixel edge
};

class GivenBoxesCut : public ::testing::TestWithParam<OutputCase> {};

// What the report keeps of a found box (three decimals) cuts what the finder's
// own run cut, whatever the output settings.
TEST_P(GivenBoxesCut, FoundRectanglesGivenBackCutTheSamePixels) {
  const OutputCase& c = GetParam();
  CropInputs in;
  in.settings.autoBackground = 1;
  in.settings.splitPhotos = 1;
  in.settings.autoRotate = c.autoRotate;
  in.settings.photoEdge = 1;  // no effect on given boxes
  if (c.fixedSize) {
    in.settings.fixedSize = 1;
    in.settings.fixedWidth = 200;
    in.settings.fixedHeight = 150;
  }
  if (c.frame) {
    in.settings.edgeCheck = 1;
    in.settings.cutDirection = CutDirection::kOutward;
    in.settings.cutValue = 6;
  }
  in.gathered = gatherSettings(in.settings);
  // Batch mode keeps a page without a photo from failing, though two prints are expected here.
  in.batch = true;
  const ImageBuffer page = twoPrintPage();
  auto found = cropImage(page, in);
  ASSERT_TRUE(found) << found.reason();
  ASSERT_EQ(found->pieces.size(), 2u);

  GivenPage given;
  // The found platen colours are passed on, so the given boxes' turns are filled the same way.
  given.backgrounds = found->backgrounds;
  for (const CropPiece& p : found->pieces) {
    ScreenRect written = *p.found;
    // As the report prints it and a reader parses it back.
    for (double* v : {&written.cx, &written.cy, &written.width, &written.height, &written.degrees})
      *v = std::strtod(std::to_string(std::round(*v * 1000) / 1000).c_str(), nullptr);
    // The confidence is carried unchanged and must come back exactly.
    given.boxes.push_back({written, p.confidence});
  }
  auto again = cropGivenBoxes(page, in, given);
  ASSERT_TRUE(again) << again.reason();
  ASSERT_EQ(again->pieces.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(samePixels(found->pieceImage(i), again->pieceImage(i))) << "piece " << i + 1;
    // Besides the bytes, each piece's recorded box and confidence must equal the finder's.
    EXPECT_EQ(again->pieces[i].box, found->pieces[i].box);
    EXPECT_DOUBLE_EQ(again->pieces[i].confidence, found->pieces[i].confidence);
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, GivenBoxesCut,
                         ::testing::Values(OutputCase{"straightened", 1, 0, 0},
                                           OutputCase{"as_they_lie", 0, 0, 0},
                                           OutputCase{"fixed_size", 1, 1, 0},
                                           OutputCase{"framed", 1, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GivenBoxes, AnEditedBoxIsCutToItsOwnSize) {
  CropInputs in;
  in.settings.autoRotate = 1;
  in.gathered = gatherSettings(in.settings);
  GivenPage given;
  given.boxes = {{ScreenRect{300, 200, 120.4, 80.2, 12.5}, 0.4}};
  auto out = cropGivenBoxes(twoPrintPage(), in, given);
  ASSERT_TRUE(out) << out.reason();
  ASSERT_EQ(out->pieces.size(), 1u);
  EXPECT_NEAR(out->result.width(), 120, 1);
  EXPECT_NEAR(out->result.height(), 80, 1);
  EXPECT_NEAR(out->pieces[0].found->degrees, 12.5, 1e-12);
  EXPECT_DOUBLE_EQ(out->pieces[0].confidence, 0.4);
}

struct BadBox {
  const char* name;
  ScreenRect rect;
};

class GivenBoxesRefused : public ::testing::TestWithParam<BadBox> {};

// The first box is valid and the second is not. The whole call fails, and its reason names the bad
// box counting from 1.
TEST_P(GivenBoxesRefused, NameTheBoxAndCutNothing) {
  CropInputs in;
  in.gathered = gatherSettings(in.settings);
  GivenPage given;
  given.boxes = {{ScreenRect{300, 200, 100, 80, 0}, 1.0}, {GetParam().rect, 1.0}};
  auto out = cropGivenBoxes(twoPrintPage(), in, given);
  ASSERT_FALSE(out);
  EXPECT_NE(out.reason().find("Box 2"), std::string::npos) << out.reason();
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A NaN centre, zero width, negative height, centre left of the page, a width of 1e12 and an angle
// of 1e300 must each be refused.
INSTANTIATE_TEST_SUITE_P(
    Boxes, GivenBoxesRefused,
    ::testing::Values(BadBox{"not_a_number", ScreenRect{kNaN, 200, 100, 80, 0}},
                      BadBox{"no_width", ScreenRect{300, 200, 0, 80, 0}},
                      BadBox{"negative_height", ScreenRect{300, 200, 100, -5, 0}},
                      BadBox{"centre_off_the_page", ScreenRect{-20, 200, 100, 80, 0}},
                      BadBox{"huge", ScreenRect{300, 200, 1e12, 80, 0}},
                      BadBox{"endless_turn", ScreenRect{300, 200, 100, 80, 1e300}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty box list succeeds in a batch with noPhoto, and the page's review flag is carried to the
// result. Outside a batch the same page fails.
TEST(GivenBoxes, NoBoxIsNoPhotoInABatchAndAReasonElsewhere) {
  CropInputs in;
  in.gathered = gatherSettings(in.settings);
  in.batch = true;
  GivenPage none;
  none.review = true;
  auto batch = cropGivenBoxes(twoPrintPage(), in, none);
  ASSERT_TRUE(batch) << batch.reason();
  EXPECT_TRUE(batch->noPhoto);
  EXPECT_TRUE(batch->review);
  in.batch = false;
  EXPECT_FALSE(cropGivenBoxes(twoPrintPage(), in, none));
}

// One output setting under which the piece cache is checked; the name becomes the test name.
struct CacheCase {
  const char* name;
  int autoRotate;
  int frame;
};

class GivenPiecesKept : public ::testing::TestWithParam<CacheCase> {};

// Pieces taken from the cache are the bytes a fresh cut gives; only boxes
// whose rectangle, fill or settings changed are cut again.
TEST_P(GivenPiecesKept, OnlyTheEditedBoxIsCutAgainAndTheBytesStay) {
  CropInputs in;
  in.settings.autoRotate = GetParam().autoRotate;
  if (GetParam().frame) {
    in.settings.edgeCheck = 1;
    in.settings.cutValue = 6;
  }
  in.gathered = gatherSettings(in.settings);
  // Composite makes the cut build the side-by-side result, which must match too.
  in.composite = true;
  const ImageBuffer page = twoPrintPage();
  GivenPage given;
  given.boxes = {{ScreenRect{180, 250, 240, 180, -3.0}, 0.9},
                 {ScreenRect{510, 250, 220, 160, 1.3}, 0.8}};
  GivenPieceCache cache;
  // Each step cuts with the cache and without it. It checks how many pieces came from the cache,
  // that the cache holds one entry per box, and that result, pieces, boxes, given confidences and
  // the cut limit all agree.
  auto expectFreshCut = [&](size_t reused, const char* step) {
    auto kept = cropGivenBoxes(page, in, given, &cache);
    auto fresh = cropGivenBoxes(page, in, given);
    ASSERT_TRUE(kept && fresh) << step;
    EXPECT_EQ(cache.reused(), reused) << step;
    EXPECT_EQ(cache.size(), given.boxes.size()) << step;
    EXPECT_TRUE(samePixels(kept->result, fresh->result)) << step;
    ASSERT_EQ(kept->pieces.size(), fresh->pieces.size()) << step;
    for (size_t i = 0; i < kept->pieces.size(); ++i) {
      EXPECT_TRUE(samePixels(kept->pieceImage(i), fresh->pieceImage(i))) << step << " " << i;
      EXPECT_EQ(kept->pieces[i].box, fresh->pieces[i].box) << step << " " << i;
      EXPECT_DOUBLE_EQ(kept->pieces[i].confidence, given.boxes[i].confidence) << step;
    }
    EXPECT_EQ(kept->resultCutLimit, fresh->resultCutLimit) << step;
  };
  // An empty cache reuses nothing, and a repeat with no change reuses both pieces.
  expectFreshCut(0, "first cut");
  expectFreshCut(2, "nothing changed");
  given.boxes[1].rect.cx += 1;
  given.boxes[1].confidence = 0.2;  // not a pixel of the cut
  expectFreshCut(1, "second box moved");
  given.boxes[0].rect.degrees += 0.1;
  // The second box was cut again in the last step, so it is the one reused now.
  expectFreshCut(1, "first box turned");
  std::swap(given.boxes[0], given.boxes[1]);
  // Swapping the boxes still reuses both, so pieces follow the box, not its place in the list.
  expectFreshCut(2, "boxes reordered");
  given.boxes.push_back(given.boxes[0]);
  // The two known boxes are reused and the repeat is cut again, giving three entries.
  expectFreshCut(2, "a box given twice");
  given.boxes.pop_back();
  given.backgrounds = {AlbumBackground{}};
  given.backgrounds[0].colour = Rgb{200, 0, 0};
  // A new fill reaches only turned pieces. With auto rotate every piece is cut again; as they lie,
  // both are reused.
  expectFreshCut(GetParam().autoRotate ? 0 : 2, "another fill for the turns");
  in.gathered.backgroundColor = Rgb{1, 2, 3};
  // Changed gathered settings invalidate every entry, as does clearing the cache.
  expectFreshCut(0, "settings changed");
  cache.clear();
  expectFreshCut(0, "cleared");
}

// The framed case turns the edge check on with 6 pixels but leaves the cut direction at its
// default.
INSTANTIATE_TEST_SUITE_P(Outputs, GivenPiecesKept,
                         ::testing::Values(CacheCase{"straightened", 1, 0},
                                           CacheCase{"as_they_lie", 0, 0},
                                           CacheCase{"framed", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

class PipelineBoxes : public test::PipelineTest {
 protected:
  // Opens the two-print page with auto background, split and auto rotate on. The finder must give
  // both prints before any box is applied.
  void openPage() {
    writeImage("page.png", twoPrintPage());
    fields().autoBackground = 1;
    fields().splitPhotos = 1;
    fields().autoRotate = 1;
    open("page.png");
    ASSERT_EQ(pipeline.pieces().size(), 2u);
  }
};

TEST_F(PipelineBoxes, GivenBoxesAreThePiecesUntilTheSettingsChange) {
  openPage();
  const int shown = host.resultsShown;
  // A successful applyBoxes shows the result once and replaces the finder's two pieces with the
  // single given box.
  ASSERT_TRUE(session.applyBoxes({{ScreenRect{300, 200, 100, 60, 0}, 0.3}}));
  EXPECT_EQ(host.resultsShown, shown + 1);
  ASSERT_EQ(pipeline.pieces().size(), 1u);
  EXPECT_EQ(pipeline.result().width(), 100);
  EXPECT_EQ(pipeline.result().height(), 60);
  // The page's platen stays for the next edit's turns.
  EXPECT_FALSE(pipeline.pageBackgrounds().empty());

  // A re-run of the crop keeps them.
  session.applyCrop();
  ASSERT_EQ(pipeline.pieces().size(), 1u);
  EXPECT_EQ(pipeline.result().width(), 100);

  // An unusable box changes nothing.
  EXPECT_FALSE(session.applyBoxes({{ScreenRect{300, 200, kNaN, 60, 0}, 1.0}}));
  // A refused list records why and keeps the previous result.
  EXPECT_FALSE(pipeline.boxesFailure().empty());
  EXPECT_EQ(pipeline.result().width(), 100);

  // No box: no result, no piece for Save to write.
  ASSERT_TRUE(session.applyBoxes(std::vector<GivenBox>{}));
  EXPECT_TRUE(pipeline.pieces().empty());
  EXPECT_TRUE(pipeline.result().empty());

  fields().minPhotoPercent = 3;
  // A changed panel setting drops the given boxes, and the finder's two pieces return.
  session.applyPanel();
  EXPECT_FALSE(pipeline.givenBoxes());
  EXPECT_EQ(pipeline.pieces().size(), 2u);
}

TEST_F(PipelineBoxes, AnEditCutsOnlyItsBoxUntilTheSourceIsReadAgain) {
  openPage();
  std::vector<GivenBox> boxes = {{ScreenRect{180, 250, 240, 180, -3.0}, 1.0},
                                 {ScreenRect{510, 250, 220, 160, 1.3}, 1.0}};
  ASSERT_TRUE(session.applyBoxes(boxes));
  boxes[0].rect.cx += 2;
  ASSERT_TRUE(session.applyBoxes(boxes));
  // Only the moved first box is cut again; the second comes from the cache.
  EXPECT_EQ(pipeline.boxPiecesReused(), 1u);
  // The same file written anew on the same platen: only its pixels differ.
  test::AlbumRecipe r;
  r.platen = Rgb{24, 24, 26};
  test::AlbumPrint a, b;
  a.picture = ScreenRect{190, 240, 240, 180, -3.0};
  a.pattern = 3;
  b.picture = ScreenRect{510, 250, 220, 160, 1.3};
  r.prints = {a, b};
  writeImage("page.png", test::makeAlbumPage(r));
  session.openImage("page.png");
  ASSERT_TRUE(session.applyBoxes(boxes));
  // Reading the file again drops the cache, so the same boxes are all cut anew.
  EXPECT_EQ(pipeline.boxPiecesReused(), 0u);
}

TEST_F(PipelineBoxes, AnotherImageDropsTheGivenBoxes) {
  openPage();
  ASSERT_TRUE(session.applyBoxes({{ScreenRect{300, 200, 100, 60, 0}, 1.0}}));
  writeImage("other.png", twoPrintPage());
  // Opening another file, even one with the same pixels, drops the given boxes.
  session.openImage("other.png");
  EXPECT_FALSE(pipeline.givenBoxes());
  EXPECT_EQ(pipeline.pieces().size(), 2u);
}

}  // namespace
}  // namespace trimlet
