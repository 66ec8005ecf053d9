#pragma once
// A crop session without a panel (its record gathered as it stands) and a
// recording host, over files written into a temporary folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imagefile/image_format.h"
#include "pipeline/crop_session.h"
#include "pipeline/image_pipeline.h"
#include "tests/support/test_support.h"

namespace trimlet::test {

class RecordingHost : public PipelineView, public FailureReports {
 public:
  void showSource(const ImageBuffer& image) override {
    ++sourcesShown;
    sourceWidth = image.width();
  }
  void showResult(const ImageBuffer&) override { ++resultsShown; }
  void clearViews() override { ++clears; }
  void imageOpened(const std::string& name) override { opened = name; }
  void previewCleared() override { opened.clear(); }
  void reportMissingFile() override { ++missingReports; }
  void reportReadFailure(const std::string& path, SourceFormat,
                         const std::string& reason) override {
    readFailures.push_back(path + ": " + reason);
  }
  bool wholeSelect() const override { return whole; }
  bool chosenFileExists() override { return chosenExists; }

  int sourcesShown = 0;
  int sourceWidth = 0;
  int resultsShown = 0;
  int clears = 0;
  std::string opened;
  int missingReports = 0;
  std::vector<std::string> readFailures;
  bool whole = false;
  bool chosenExists = true;
};

// The settings panel over the session's record: gathers it plainly, takes
// the inward-cut limit, counts its shows and remembers being disabled.
class RecordingPanel : public SettingsPanelPort {
 public:
  explicit RecordingPanel(CropSettings& record) : record_(record) {}
  CropSettings gather() override { return gatherSettings(record_); }
  void setInwardCutLimit(int limit) override {
    record_.inwardCutLimit = normaliseInwardCutLimit(limit);
    ++limitsTaken;
  }
  void showFields() override { ++shows; }
  void disableAll() override { disabled = true; }

  int shows = 0;
  int limitsTaken = 0;
  bool disabled = false;

 private:
  CropSettings& record_;
};

class PipelineTest : public ::testing::Test {
 protected:
  PipelineTest() {
    session.attachPreview(&host, &host);
    session.attachPanel(&panel);
    pipeline.setCurrentFolder(dir.path() + "/");
  }

  CropSettings& fields() { return session.settings(); }

  // Writes `image` as `name` (format by its ending) into the folder.
  void writeImage(const std::string& name, const ImageBuffer& image) {
    Status written = writeImageFile(sourceFormatOf(name), dir.file(name), image, WriteOptions());
    ASSERT_TRUE(written.ok()) << written.reason();
  }

  // Gathers the record into the pipeline's copy and opens the file.
  void open(const std::string& name) {
    session.applyPanel();
    session.openImage(name);
  }

  TempDir dir;
  RecordingHost host;
  CropSession session;
  RecordingPanel panel{session.settings()};
  ImagePipeline& pipeline = session.pipeline();
};

}  // namespace trimlet::test
