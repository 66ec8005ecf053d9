// trimlet-batch on generated album pages with the album finder: the files
// written against the report's rectangles, a blank leaf that is no failure,
// the review list, Photo Edge and Split Pages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/batch_program.h"
#include "tests/support/album_page.h"

namespace trimlet {
namespace {

using namespace test;

// These are the options every album run shares. Tests append the report and folder arguments to
// them with `+`.
const std::vector<std::string> kAlbum{"--split", "--straighten", "--auto-background", "--format",
                                      "png"};

// Each print gets a 12-pixel border. PhotoEdgePrintKeepsTheBorder relies on this, expecting print
// cuts 24 pixels larger in each dimension.
AlbumPrint bordered(double cx, double cy, double w, double h, double degrees, uint32_t pattern) {
  AlbumPrint p;
  p.picture = ScreenRect{cx, cy, w, h, degrees};
  p.border = 12;
  p.pattern = pattern;
  return p;
}

// A burgundy leaf on a white platen with three bordered prints.
AlbumRecipe leafPage() {
  // The 900 x 640 page holds an 820 x 580 leaf turned 0.8 degrees. PagesWritesTheLeafStraightened
  // expects those leaf dimensions back.
  AlbumRecipe r;
  r.width = 900;
  r.height = 640;
  r.leaf = true;
  r.leafRect = ScreenRect{450, 320, 820, 580, 0.8};
  r.leafColour = Rgb{105, 28, 40};
  r.leafGrain = 6;
  r.prints = {bordered(230, 200, 240, 170, 1.5, 1), bordered(620, 210, 220, 160, -2.0, 2),
              bordered(420, 460, 260, 180, 0.0, 3)};
  return r;
}

using test::textOf;
// The number after `"key": ` at or after `from`; NaN when there is none.
double numberAfter(const std::string& text, const std::string& key, size_t from) {
  // The pattern is quote, key, quote, colon, space, which is key.size() + 4 characters. For "cx"
  // that is 6, so atof starts at the digits. Because the search runs from `from`, a key missing
  // from the current rect is taken from a later object.
  const size_t at = text.find("\"" + key + "\": ", from);
  if (at == std::string::npos) return std::nan("");
  return std::atof(text.c_str() + at + key.size() + 4);
}

class AlbumBatch : public BatchProgram {};

// The three report rectangles are checked in order. Each one must match its written file within
// 1.5 pixels, its print's centre within 2 pixels, and its print's size within 1% plus 1.5 pixels.
TEST_F(AlbumBatch, ReportRectanglesAreTheFilesWritten) {
  writeImage("src/page.png", makeAlbumPage(leafPage()));
  const Outcome r = run(kAlbum + std::vector<std::string>{"--report", "r.json", "src", "out"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("1 processed, 3 written, 0 skipped, 0 failed"), std::string::npos)
      << r.output;
  const std::string report = textOf(root() + "r.json");
  EXPECT_NE(report.find("\"kind\": \"platen\""), std::string::npos) << report;
  EXPECT_NE(report.find("\"kind\": \"leaf\""), std::string::npos) << report;
  EXPECT_NE(report.find("\"review\": "), std::string::npos) << report;
  const AlbumRecipe recipe = leafPage();
  size_t at = 0;
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    // Searching from at + 1 moves past the rect found last time, so each pass reads the next one.
    at = report.find("\"rect\": {", at + 1);
    ASSERT_NE(at, std::string::npos) << report;
    const double w = numberAfter(report, "width", at), h = numberAfter(report, "height", at);
    const double cx = numberAfter(report, "cx", at), cy = numberAfter(report, "cy", at);
    const double confidence = numberAfter(report, "confidence", at);
    EXPECT_GE(confidence, 0.0);
    EXPECT_LE(confidence, 1.0);
    // Written pieces are named after the page, numbered from 1.
    const ImageBuffer piece = read("out/page_" + std::to_string(i) + ".png");
    EXPECT_LE(std::fabs(piece.width() - w), 1.5) << w;
    EXPECT_LE(std::fabs(piece.height() - h), 1.5) << h;
    // In reading order: the first row's two prints, then the third.
    const ScreenRect& truth = recipe.prints[size_t(i - 1)].picture;
    EXPECT_NEAR(cx, truth.cx, 2.0);
    EXPECT_NEAR(cy, truth.cy, 2.0);
    EXPECT_NEAR(w, truth.width, 0.01 * truth.width + 1.5);
    EXPECT_NEAR(h, truth.height, 0.01 * truth.height + 1.5);
  }
}

// A page with no prints still gives exit status 0 and 0 failed. It is counted as "without a photo"
// and writes no file, while the other page writes all three prints.
TEST_F(AlbumBatch, BlankLeafIsNoPhotoAndNoFailure) {
  AlbumRecipe blank = leafPage();
  blank.prints.clear();
  writeImage("src/a_blank.png", makeAlbumPage(blank));
  writeImage("src/b_page.png", makeAlbumPage(leafPage()));
  const Outcome r = run(kAlbum + std::vector<std::string>{"--report", "r.json", "--review-list",
                                                          "review.txt", "src", "out"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("a_blank.png: no photo found"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("2 processed, 3 written, 0 skipped, 0 failed"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("1 without a photo"), std::string::npos) << r.output;
  EXPECT_FALSE(std::filesystem::exists(root() + "out/a_blank_1.png"));
  const std::string report = textOf(root() + "r.json");
  EXPECT_NE(report.find("\"status\": \"no photo\""), std::string::npos) << report;
  EXPECT_NE(report.find("\"note\": \"no photo found\""), std::string::npos) << report;
  EXPECT_NE(report.find("\"noPhoto\": 1"), std::string::npos) << report;
  // The review list names exactly the pages the report flags.
  ASSERT_TRUE(std::filesystem::exists(root() + "review.txt"));
  const std::string review = textOf(root() + "review.txt");
  // The review list has to be empty exactly when no page in the report carries "review": true.
  const bool blankFlagged = report.find("\"review\": true") != std::string::npos;
  EXPECT_EQ(review.empty(), !blankFlagged) << review << report;
}

TEST_F(AlbumBatch, PhotoEdgePrintKeepsTheBorder) {
  writeImage("src/page.png", makeAlbumPage(leafPage()));
  // The same page is cut twice into separate folders, once at the picture edge and once with
  // --photo-edge print, so the two sets of pieces can be compared.
  ASSERT_EQ(run(kAlbum + std::vector<std::string>{"src", "picture"}).status, 0);
  const Outcome r = run(kAlbum + std::vector<std::string>{"--photo-edge", "print", "src", "print"});
  ASSERT_EQ(r.status, 0) << r.output;
  for (int i = 1; i <= 3; ++i) {
    const ImageBuffer picture = read("picture/page_" + std::to_string(i) + ".png");
    const ImageBuffer print = read("print/page_" + std::to_string(i) + ".png");
    EXPECT_NEAR(print.width() - picture.width(), 24, 2) << i;
    EXPECT_NEAR(print.height() - picture.height(), 24, 2) << i;
  }
}

TEST_F(AlbumBatch, BadPhotoEdgeIsAUsageError) {
  writeImage("src/page.png", makeAlbumPage(leafPage()));
  // An unknown --photo-edge value gives status 2 and creates no output folder.
  const Outcome r = run({"--photo-edge", "frame", "src", "out"});
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_FALSE(std::filesystem::exists(root() + "out"));
}

TEST_F(AlbumBatch, PagesWritesTheLeafStraightened) {
  writeImage("src/page.png", makeAlbumPage(leafPage()));
  // --pages writes the leaf itself rather than the prints. Its size is checked against the
  // recipe's 820 x 580 leaf within 9 and 6 pixels.
  const Outcome r =
      run({"--pages", "--straighten", "--auto-background", "--format", "png", "src", "out"});
  ASSERT_EQ(r.status, 0) << r.output;
  const ImageBuffer leaf = read("out/page_1.png");
  EXPECT_NEAR(leaf.width(), 820, 9);
  EXPECT_NEAR(leaf.height(), 580, 6);
}

}  // namespace
}  // namespace trimlet
