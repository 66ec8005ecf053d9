// The session between the panel and the pipeline: a run returns what the
// record must take, the session writes it and has the panel show it, and a
// file that cannot be shown disables the panel before it is reported.
#include <gtest/gtest.h>

#include "tests/pipeline/pipeline_fixture.h"

namespace trimlet {
namespace {

using test::pageWithBlock;
using test::PipelineTest;

using CropSessionTest = PipelineTest;

// Inward, in pixels, on the left side only: 400 is more than a 300 x 200
// picture allows.
void askTooDeepALeftCut(CropSettings& f) {
  f.edgeCheck = 1;
  f.cutDirection = CutDirection::kInward;
  f.cutType = CutType::kPixels;
  f.edgeType = EdgeType::kLeft;
  f.cutValue = 400;
  f.inwardCutLimit = 1000;
}

TEST_F(CropSessionTest, ThePipelineReturnsWhatTheRecordTakesAndLeavesTheRecordAlone) {
  writeImage("page.bmp", pageWithBlock(300, 200, 0, 0, 0, 0));
  askTooDeepALeftCut(fields());
  host.whole = true;
  const CropSettings gathered = gatherSettings(fields());
  const CropSettings before = fields();
  pipeline.setImageShown(true);
  pipeline.setCurrentFileName("page.bmp");
  const PanelUpdate update = pipeline.ApplySettings(gathered, fields());
  EXPECT_EQ(pipeline.result().width(), 300 - 99);
  ASSERT_TRUE(update.crop.has_value());
  EXPECT_EQ(update.crop->width, 300);
  EXPECT_EQ(update.crop->height, 200);
  EXPECT_EQ(update.cutLeft, std::optional<int>(99));
  EXPECT_EQ(update.cutRight, std::nullopt);  // the copy already holds 0
  EXPECT_EQ(update.cutValue, std::optional<int>(99));
  EXPECT_EQ(update.inwardCutLimit, std::optional<int>(99));
  EXPECT_TRUE(update.showsFields());
  // The road is one way: nothing of the run is in the record yet.
  EXPECT_EQ(fields().cropWidth, before.cropWidth);
  EXPECT_EQ(fields().cutLeft, before.cutLeft);
  EXPECT_EQ(fields().inwardCutLimit, 1000);
  EXPECT_EQ(panel.shows, 0);
  EXPECT_EQ(panel.limitsTaken, 0);
  // The copy is lowered with the run: the same snapshot again runs anew.
  EXPECT_EQ(pipeline.settingsCopy().cutLeft, 99);
}

TEST_F(CropSessionTest, TheSessionWritesTheRunBackAndThePanelShowsItOnce) {
  writeImage("page.bmp", pageWithBlock(300, 200, 0, 0, 0, 0));
  askTooDeepALeftCut(fields());
  open("page.bmp");
  EXPECT_EQ(fields().cutLeft, 99);
  EXPECT_EQ(fields().cutValue, 99);
  EXPECT_EQ(fields().inwardCutLimit, 99);
  EXPECT_EQ(fields().imageSeen, 1);
  EXPECT_EQ(panel.shows, 1);
  EXPECT_EQ(panel.limitsTaken, 1);
}

TEST_F(CropSessionTest, ARunThatChangesNoShownValueDoesNotShowTheRecord) {
  // Showing the record drops what the user typed and has not committed.
  writeImage("page.bmp", pageWithBlock(60, 40, 10, 5, 20, 15));
  fields().tolerance = 20;
  open("page.bmp");
  session.applyCrop();
  EXPECT_EQ(panel.shows, 0);
  EXPECT_EQ(panel.limitsTaken, 2);
  EXPECT_EQ(fields().inwardCutLimit, 6);  // min(20, 15) / 2 - 1
}

TEST_F(CropSessionTest, WithoutAPanelTheRecordTakesTheNormalisedLimit) {
  session.attachPanel(nullptr);
  writeImage("dot.bmp", pageWithBlock(1, 1, 0, 0, 1, 1));
  fields().inwardCutLimit = 50;
  open("dot.bmp");
  ASSERT_FALSE(pipeline.result().empty());
  EXPECT_EQ(fields().inwardCutLimit, 0);  // 1 / 2 - 1 is below 0
  EXPECT_EQ(panel.limitsTaken, 0);
}

// Whether the panel was disabled when each report reached the preview.
class OrderedReports : public test::RecordingHost {
 public:
  explicit OrderedReports(const test::RecordingPanel& panel) : panel_(panel) {}
  void reportMissingFile() override { disabledAtReport.push_back(panel_.disabled); }
  void reportReadFailure(const std::string&, SourceFormat, const std::string&) override {
    disabledAtReport.push_back(panel_.disabled);
  }
  std::vector<bool> disabledAtReport;

 private:
  const test::RecordingPanel& panel_;
};

TEST_F(CropSessionTest, AFileThatCannotBeShownDisablesThePanelBeforeTheReport) {
  OrderedReports reports(panel);
  session.attachPreview(&host, &reports);
  test::writeFileBytes(dir.file("broken.bmp"), {'B', 'M', 1, 2, 3});
  open("broken.bmp");
  panel.disabled = false;
  writeImage("gone.bmp", pageWithBlock(30, 20, 5, 5, 3, 3));
  host.chosenExists = false;
  session.openImage("gone.bmp");
  EXPECT_EQ(reports.disabledAtReport, (std::vector<bool>{true, true}));
  EXPECT_TRUE(host.readFailures.empty());  // the session passed them on to `reports` only
}

TEST_F(CropSessionTest, ClearingThePreviewDisablesThePanel) {
  writeImage("page.bmp", pageWithBlock(30, 20, 5, 5, 3, 3));
  open("page.bmp");
  ASSERT_FALSE(panel.disabled);
  session.clearPreview();
  EXPECT_TRUE(panel.disabled);
  EXPECT_TRUE(pipeline.source().empty());
  EXPECT_TRUE(pipeline.currentFileName().empty());
}

}  // namespace
}  // namespace trimlet
