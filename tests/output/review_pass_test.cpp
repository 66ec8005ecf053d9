// The review of a batch report: the pages flagged or all, stepping, the page
// text, and Accept writing the page's pieces with the batch's names and
// storing its boxes back, or nothing when it cannot.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "imagefile/image_format.h"
#include "output/model/review_pass.h"
#include "tests/support/album_page.h"
#include "tests/support/test_support.h"

namespace trimlet {
namespace {

namespace fs = std::filesystem;

using test::textOf;
using test::writeText;
// One page of the report: its source, review flag and a piece per target.
std::string pageJson(const std::string& name, bool review,
                     const std::vector<std::string>& targets) {
  // Every piece gets the same rect and confidence 0.300. The exact text layout matters: a later
  // test looks for a whole page, as built here, inside the rewritten report.
  std::string pieces;
  for (size_t i = 0; i < targets.size(); ++i)
    pieces += std::string(i ? ",\n" : "") +
              "        {\n          \"number\": " + std::to_string(i + 1) +
              ",\n          \"target\": \"" + targets[i] +
              "\",\n          \"status\": \"written\",\n          \"rect\": {\n"
              "            \"cx\": 180.000,\n            \"cy\": 250.000,\n"
              "            \"width\": 240.000,\n            \"height\": 180.000,\n"
              "            \"angle\": -3.000\n          },\n          \"confidence\": 0.300\n"
              "        }";
  return "    {\n      \"source\": \"src/" + name +
         "\",\n      \"width\": 700,\n      \"height\": 500,\n      \"status\": \"written\",\n"
         "      \"backgrounds\": [],\n      \"review\": " +
         (review ? "true" : "false") + ",\n      \"pieces\": [\n" + pieces + "\n      ]\n    }";
}
std::string pageJson(const std::string& name, bool review, const std::string& target) {
  return pageJson(name, review, std::vector<std::string>{target});
}

class ReviewPassTest : public ::testing::Test {
 protected:
  // Writes three album pages with one print each, then a report where a and c are flagged for
  // review and b is not. Its paths are relative to the report's folder.
  void SetUp() override {
    fs::create_directories(dir.file("src"));
    test::AlbumRecipe r;
    test::AlbumPrint print;
    print.picture = ScreenRect{180, 250, 240, 180, -3.0};
    r.prints = {print};
    for (const char* name : {"a.png", "b.png", "c.png"})
      ASSERT_TRUE(writeImageFile(SourceFormat::kPng, dir.file(std::string("src/") + name),
                                 test::makeAlbumPage(r), WriteOptions())
                      .ok());
    report =
        "{\n  \"source\": \"src/\",\n  \"output\": \"out/\",\n  \"dryRun\": false,\n"
        "  \"files\": [\n" +
        pageJson("a.png", true, "out/a_c_1.png") + ",\n" +
        pageJson("b.png", false, "out/b_c_1.png") + ",\n" +
        pageJson("c.png", true, "out/c_c_1.png") + "\n  ]\n}\n";
    std::FILE* f = std::fopen(path().c_str(), "wb");
    std::fwrite(report.data(), 1, report.size(), f);
    std::fclose(f);
  }
  std::string path() const { return dir.file("r.json"); }
  // Rotation, splitting and background detection are all on for the pieces that accept cuts.
  BatchJob job() const {
    CropSettings s;
    s.autoRotate = 1;
    s.splitPhotos = 1;
    s.autoBackground = 1;
    return makeBatchJob(s, false, false);
  }

  test::TempDir dir;
  std::string report;
};

// Keeps every existing file and records each path it is asked about, so a test can tell whether
// accept asked at all.
class KeepAll : public OverwritePolicy {
 public:
  bool keepExisting(std::string& path) override {
    asked.push_back(path);
    return true;
  }
  std::vector<std::string> asked;
};

// With flagged pages only, a and c make pages 1 and 2; previous fails on the first and next fails
// on the last.
TEST_F(ReviewPassTest, StepsThroughTheFlaggedPagesOrAll) {
  auto pass = ReviewPass::open(path());
  ASSERT_TRUE(pass) << pass.reason();
  EXPECT_EQ(pass->pageText(), "Page 1 of 2");
  EXPECT_EQ(pass->sourceName(), "a.png");
  EXPECT_FALSE(pass->previous());
  EXPECT_TRUE(pass->next());
  EXPECT_EQ(pass->sourceName(), "c.png");
  EXPECT_EQ(pass->pageText(), "Page 2 of 2");
  EXPECT_FALSE(pass->next());
  // All pages: the page on show stays, in its place among all.
  pass->setFlaggedOnly(false);
  EXPECT_EQ(pass->sourceName(), "c.png");
  EXPECT_EQ(pass->pageText(), "Page 3 of 3");
  EXPECT_TRUE(pass->previous());
  EXPECT_EQ(pass->sourceName(), "b.png");
  // Back to the flagged: b is not among them, the first is shown.
  pass->setFlaggedOnly(true);
  EXPECT_EQ(pass->sourceName(), "a.png");
  // The report's relative folders are resolved against the folder holding the report, ending in a
  // slash.
  EXPECT_EQ(pass->sourceFolder(), dir.path() + "/src/");
  EXPECT_EQ(pass->outputFolder(), dir.path() + "/out/");
  ASSERT_NE(pass->current(), nullptr);
  // 0.3 is the confidence pageJson gave every piece.
  EXPECT_DOUBLE_EQ(pass->current()->page.boxes.at(0).confidence, 0.3);
}

TEST_F(ReviewPassTest, AcceptWritesThePiecesStoresTheBoxesAndStepsOn) {
  auto pass = ReviewPass::open(path());
  ASSERT_TRUE(pass) << pass.reason();
  KeepAll keep;
  // An existing piece of the batch's own is replaced without asking.
  fs::create_directories(dir.file("out"));
  std::fclose(std::fopen(dir.file("out/a_c_1.png").c_str(), "wb"));
  // Two boxes on the 700 by 500 page: the first, rotated by -3, becomes a_c_1 again, and the
  // second is a new piece that must be named a_c_2.
  const std::vector<GivenBox> boxes{{ScreenRect{180, 250, 200, 150, -3.0}, 1.0},
                                    {ScreenRect{500, 200, 100, 80, 0.0}, 1.0}};
  auto accepted = pass->accept(boxes, 700, 500, job(), keep);
  ASSERT_TRUE(accepted) << accepted.reason();
  EXPECT_TRUE(keep.asked.empty());
  auto first = readImageFile(SourceFormat::kPng, dir.file("out/a_c_1.png"));
  ASSERT_TRUE(first) << first.reason();
  // The piece is about as wide as its box, 200, with 1 pixel either way allowed for rounding.
  EXPECT_NEAR(first->width(), 200, 1);
  EXPECT_TRUE(fs::exists(dir.file("out/a_c_2.png")));
  EXPECT_EQ(pass->sourceName(), "c.png");  // stepped on

  auto stored = readReportBoxes(path());
  ASSERT_TRUE(stored) << stored.reason();
  const ReportPage& a = stored->pages[0];
  EXPECT_TRUE(a.reviewed);
  ASSERT_EQ(a.page.boxes.size(), 2u);
  // The stored box is the accepted 200-wide one, not the report's original 240.
  EXPECT_DOUBLE_EQ(a.page.boxes[0].rect.width, 200);
  EXPECT_EQ(a.targets[1], "out/a_c_2.png");  // named as the batch names them
  EXPECT_EQ(a.source, "src/a.png");
  // The other pages are as they were.
  const std::string text = textOf(path());
  const std::string rest = pageJson("b.png", false, "out/b_c_1.png");
  // Page b's text, exactly as pageJson builds it, must still be in the file.
  EXPECT_NE(text.find(rest), std::string::npos) << text;
}

TEST_F(ReviewPassTest, FewerPhotosAcceptedRemoveOnlyTheBatchsLeftPieces) {
  // The batch wrote three photos of a.png; a crafted entry names another file.
  report =
      "{\n  \"source\": \"src/\",\n  \"output\": \"out/\",\n  \"dryRun\": false,\n"
      "  \"counts\": {\n    \"files\": 1,\n    \"written\": 4,\n    \"skipped\": 0,\n"
      "    \"failed\": 0,\n    \"review\": 1\n  },\n  \"files\": [\n" +
      pageJson("a.png", true, {"out/a_c_1.png", "out/a_c_2.png", "out/a_c_3.png", "out/keep.png"}) +
      "\n  ]\n}\n";
  writeText(path(), report);
  fs::create_directories(dir.file("out"));
  // a_c_9 exists on disk but the report does not list it; keep.png is listed but does not follow
  // the page's naming.
  for (const char* name : {"a_c_1.png", "a_c_2.png", "a_c_3.png", "keep.png", "a_c_9.png"})
    writeText(dir.file(std::string("out/") + name), "x");
  auto pass = ReviewPass::open(path());
  ASSERT_TRUE(pass) << pass.reason();
  KeepAll keep;
  // One box where the report lists four pieces: of the leftovers, only a_c_2 and a_c_3 are the
  // page's own names, and they are removed.
  auto accepted =
      pass->accept({{ScreenRect{180, 250, 200, 150, -3.0}, 1.0}}, 700, 500, job(), keep);
  ASSERT_TRUE(accepted) << accepted.reason();
  EXPECT_TRUE(accepted->warnings.empty());
  EXPECT_NE(textOf(dir.file("out/a_c_1.png")), "x");  // written again
  EXPECT_FALSE(fs::exists(dir.file("out/a_c_2.png")));
  EXPECT_FALSE(fs::exists(dir.file("out/a_c_3.png")));
  EXPECT_TRUE(fs::exists(dir.file("out/keep.png")));   // not a name of the page's
  EXPECT_TRUE(fs::exists(dir.file("out/a_c_9.png")));  // not listed by the report
  // The counts follow: one piece written where four were.
  EXPECT_NE(textOf(path()).find("\"written\": 1,"), std::string::npos) << textOf(path());
}

// Three failed accepts in a row; after all of them the report must still be byte for byte what
// SetUp wrote.
TEST_F(ReviewPassTest, AFailedAcceptLeavesTheReport) {
  auto pass = ReviewPass::open(path());
  ASSERT_TRUE(pass);
  KeepAll keep;
  fs::remove(dir.file("src/a.png"));
  // The source a.png has been removed, so there is nothing to cut.
  EXPECT_FALSE(pass->accept({{ScreenRect{180, 250, 200, 150, 0}, 1.0}}, 700, 500, job(), keep));
  // Drawn on a picture of another size.
  ASSERT_TRUE(pass->next());
  // 800 by 500 is not the page's 700 by 500, so boxes drawn at that size are refused.
  EXPECT_FALSE(pass->accept({{ScreenRect{180, 250, 200, 150, 0}, 1.0}}, 800, 500, job(), keep));
  // A file that is not the page's own and is kept: not accepted.
  fs::create_directories(dir.file("out"));
  // c's entry lists only c_c_1, so c_c_2 is not the page's own. The policy is asked about it once
  // and keeps it, and accept fails.
  std::fclose(std::fopen(dir.file("out/c_c_2.png").c_str(), "wb"));
  auto kept = pass->accept(
      {{ScreenRect{180, 250, 200, 150, 0}, 1.0}, {ScreenRect{500, 200, 90, 80, 0}, 1.0}}, 700, 500,
      job(), keep);
  EXPECT_FALSE(kept);
  EXPECT_EQ(keep.asked, std::vector<std::string>{dir.file("out/c_c_2.png")});
  EXPECT_EQ(textOf(path()), report);
  // A failed accept does not step on to another page.
  EXPECT_EQ(pass->sourceName(), "c.png");
}

TEST_F(ReviewPassTest, NoFlaggedPageAndBadReports) {
  // The same text appears twice because each replace changes only the first remaining flag: a's on
  // the first pass, then c's.
  for (const char* from : {"\"review\": true", "\"review\": true"}) {
    const size_t at = report.find(from);
    report.replace(at, std::string(from).size(), "\"review\": false");
  }
  std::FILE* f = std::fopen(path().c_str(), "wb");
  std::fwrite(report.data(), 1, report.size(), f);
  std::fclose(f);
  auto pass = ReviewPass::open(path());
  ASSERT_TRUE(pass);
  EXPECT_EQ(pass->pageText(), "No page to review");
  EXPECT_EQ(pass->current(), nullptr);
  EXPECT_FALSE(pass->next());
  KeepAll keep;
  // With no page on show, accept fails even when given no boxes.
  EXPECT_FALSE(pass->accept({}, 700, 500, job(), keep));
  pass->setFlaggedOnly(false);
  // Showing all pages brings back a, b and c.
  EXPECT_EQ(pass->pageText(), "Page 1 of 3");
  // A report file that does not exist opens to no pass.
  EXPECT_FALSE(ReviewPass::open(dir.file("none.json")));
}

}  // namespace
}  // namespace trimlet
