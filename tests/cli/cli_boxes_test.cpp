// trimlet-batch --boxes: the pages of a report cut again with the boxes it
// holds; an edited box gives exactly its own cut and the others the same
// bytes; missing or changed sources and bad reports fail with a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/settings/crop_settings.h"
#include "output/batch/report_boxes.h"
#include "pipeline/album_road.h"
#include "tests/cli/batch_program.h"
#include "tests/support/album_page.h"

namespace trimlet {
namespace {

using namespace test;

const std::vector<std::string> kAlbum{"--split", "--straighten", "--auto-background", "--format",
                                      "png"};

// The error message in AMissingOrChangedSourceFailsAlone shows that this page is 700 x 500.
AlbumRecipe twoPrints() {
  AlbumRecipe r;
  r.platen = Rgb{24, 24, 26};
  AlbumPrint a, b;
  a.picture = ScreenRect{180, 250, 240, 180, -3.0};
  b.picture = ScreenRect{510, 250, 220, 160, 1.3};
  b.pattern = 2;
  r.prints = {a, b};
  return r;
}

using test::textOf;
using test::writeText;
// The report's first "rect" object replaced by `rect`.
std::string withFirstRect(std::string report, const std::string& rect) {
  // This replaces the text from the first "rect": { up to its first closing brace, so it relies on
  // the rect object holding no nested braces.
  const size_t at = report.find("\"rect\": {");
  const size_t end = report.find('}', at);
  report.replace(at, end + 1 - at, "\"rect\": " + rect);
  return report;
}

class BoxesBatch : public BatchProgram {
 protected:
  // Each test starts from one batch run with -r, which also walks into src/sub, and from its
  // report r.json. The run writes page_1 and page_2 into out and finds no photo on sub/blank.png.
  void SetUp() override {
    writeImage("src/page.png", makeAlbumPage(twoPrints()));
    AlbumRecipe blank = twoPrints();
    blank.prints.clear();
    writeImage("src/sub/blank.png", makeAlbumPage(blank));
    const Outcome first =
        run(kAlbum + std::vector<std::string>{"-r", "--report", "r.json", "src", "out"});
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_TRUE(fs::exists(root() + "out/page_2.png")) << first.output;
  }
};

TEST_F(BoxesBatch, AnEditedBoxIsCutAsItStandsAndTheOthersAsBefore) {
  const ScreenRect edited{200.5, 240.25, 150, 100, 4.5};
  writeText(root() + "edited.json",
            withFirstRect(textOf(root() + "r.json"),
                          "{\"cx\": 200.5, \"cy\": 240.25, \"width\": 150, \"height\": 100, "
                          "\"angle\": 4.5}"));
  // Rerunning with the edited report gives two pieces, with the blank page again counted as having
  // no photo.
  const Outcome r = run(kAlbum + std::vector<std::string>{"--boxes", "edited.json", "--report",
                                                          "again.json", "src", "again"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("2 processed, 2 written, 0 skipped, 0 failed"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("1 without a photo"), std::string::npos) << r.output;
  // The box that was not edited is written byte for byte as in the first run.
  EXPECT_EQ(textOf(root() + "again/page_2.png"), textOf(root() + "out/page_2.png"));
  EXPECT_FALSE(fs::exists(root() + "again/sub/blank_1.png"));

  // The edited piece is the box's own cut, as the road cuts a given box.
  CropSettings s;
  // These settings match the batch options in kAlbum, with batch set, so cropGivenBoxes cuts the
  // box the same way as the run.
  s.autoRotate = 1;
  s.splitPhotos = 1;
  s.autoBackground = 1;
  CropInputs in;
  in.settings = s;
  in.gathered = gatherSettings(s);
  in.batch = true;
  // The fill of a turn's corners is the report's platen, as in the run.
  auto report = readReportBoxes(root() + "r.json");
  ASSERT_TRUE(report) << report.reason();
  GivenPage page;
  for (const ReportPage& p : report->pages)
    if (p.source == "src/page.png") page.backgrounds = p.page.backgrounds;
  ASSERT_FALSE(page.backgrounds.empty());
  // The edited box alone is cut.
  page.boxes = {{edited, 1.0}};
  auto direct = cropGivenBoxes(read("src/page.png"), in, page);
  ASSERT_TRUE(direct) << direct.reason();
  const ImageBuffer written = read("again/page_1.png");
  ASSERT_EQ(written.width(), direct->result.width());
  ASSERT_EQ(written.height(), direct->result.height());
  EXPECT_NEAR(written.width(), 150, 1);
  EXPECT_NEAR(written.height(), 100, 1);
  // Every pixel's first three channels must match exactly.
  int differing = 0;
  for (int y = 0; y < written.height(); ++y)
    for (int x = 0; x < written.width(); ++x)
      for (int c = 0; c < 3; ++c) differing += written.at(x, y)[c] != direct->result.at(x, y)[c];
  EXPECT_EQ(differing, 0);

  // The new report holds the boxes again, the edited one as given.
  const std::string again = textOf(root() + "again.json");
  // The new report writes numbers with three decimals, so 200.5 appears as "200.500".
  EXPECT_NE(again.find("\"cx\": 200.500"), std::string::npos) << again;
  EXPECT_NE(again.find("\"angle\": 4.500"), std::string::npos) << again;
}

// Cutting again from the unedited report, here with two jobs, gives files identical to the first
// run.
TEST_F(BoxesBatch, TheSameReportGivesTheSameFiles) {
  const Outcome r =
      run(kAlbum + std::vector<std::string>{"--boxes", "r.json", "src", "same", "--jobs", "2"});
  ASSERT_EQ(r.status, 0) << r.output;
  for (const char* name : {"page_1.png", "page_2.png"})
    EXPECT_EQ(textOf(root() + "same/" + name), textOf(root() + "out/" + name)) << name;
}

// Making the page 10 pixels wider (710 against 700) and deleting blank.png makes each page fail
// with its own reason. The run still reports both, writes nothing, and ends with status 1.
TEST_F(BoxesBatch, AMissingOrChangedSourceFailsAlone) {
  AlbumRecipe bigger = twoPrints();
  bigger.width += 10;
  fs::remove(root() + "src/sub/blank.png");
  writeImage("src/page.png", makeAlbumPage(bigger));
  const Outcome r = run(kAlbum + std::vector<std::string>{"--boxes", "r.json", "src", "changed"});
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("page.png: the picture is 710 x 500, its boxes were drawn on 700 x 500"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("blank.png"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("0 written"), std::string::npos) << r.output;
}

struct BadReport {
  const char* name;
  // The file's text; nullptr means the file is never written.
  const char* text;  // nullptr: no file at all
};

class BoxesRefused : public BatchProgram, public ::testing::WithParamInterface<BadReport> {};

// Each bad report gives status 2, names the file, and creates no output folder.
TEST_P(BoxesRefused, IsAUsageErrorThatCreatesNothing) {
  writeImage("src/page.png", makeAlbumPage(twoPrints()));
  if (GetParam().text) writeText(root() + "bad.json", GetParam().text);
  const Outcome r = run(kAlbum + std::vector<std::string>{"--boxes", "bad.json", "src", "out"});
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("bad.json"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(root() + "out"));
}

// The three cases are a missing file, truncated JSON, and JSON with no "files". The name of each
// case becomes its test name.
INSTANTIATE_TEST_SUITE_P(Reports, BoxesRefused,
                         ::testing::Values(BadReport{"missing", nullptr},
                                           BadReport{"not_json", "{\"files\": [ {"},
                                           BadReport{"no_files", "{\"source\": \"src/\"}"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxesBatch, TakesNoFolderWalkOptions) {
  // --boxes takes its pages from the report, so a folder walk option such as -r is a usage error.
  const Outcome r = run({"--boxes", "r.json", "-r", "src", "x"});
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_FALSE(fs::exists(root() + "x"));
}

}  // namespace
}  // namespace trimlet
