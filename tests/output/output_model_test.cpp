// The window's output rules without windows: Save Image's names and writers,
// the option panel by file type, the output format choice, the batch
// dialog's folder checks and the window's batch a file a step.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "imagefile/image_format.h"
#include "output/model/batch_folders.h"
#include "output/model/output_format_choice.h"
#include "output/model/save_image.h"
#include "output/model/window_batch.h"
#include "tests/support/test_support.h"

namespace trimlet {
namespace {

// The last four characters are cut whatever they are: "scan.jpeg" keeps its dot, and "a.b", only
// three characters, gives an empty name.
TEST(SaveImage, ProposesTheNameWithoutItsLastFourCharacters) {
  EXPECT_EQ(proposedSaveName("holiday.jpg"), "holiday");
  EXPECT_EQ(proposedSaveName("scan.jpeg"), "scan.");
  EXPECT_EQ(proposedSaveName("a.b"), "");
}

// Only the lowercase jpg, tga, bmp and png pick a writer; "JPG" and "jpeg" pick none. A dot in a
// folder name is no extension, so "/t.d/holiday" has an empty one.
TEST(SaveImage, TheExtensionIsComparedExactly) {
  EXPECT_EQ(writerForSave(saveExtension("/t/holiday.jpg")), SourceFormat::kJpeg);
  EXPECT_EQ(writerForSave(saveExtension("/t/holiday.tga")), SourceFormat::kTarga);
  EXPECT_EQ(writerForSave(saveExtension("/t/holiday.bmp")), SourceFormat::kBitmap);
  EXPECT_EQ(writerForSave(saveExtension("/t/holiday.png")), SourceFormat::kPng);
  EXPECT_FALSE(writerForSave(saveExtension("/t/holiday.JPG")));
  EXPECT_FALSE(writerForSave(saveExtension("/t/holiday.jpeg")));
  EXPECT_FALSE(writerForSave(saveExtension("/t.d/holiday")));
  EXPECT_EQ(saveExtension("/t.d/holiday"), "");
}

// The result is empty when the extension picks no writer, and then no file is made. A missing
// folder still picks a writer and gives a failed result.
TEST(SaveImage, SavesByTheExtensionOnlyAndSaysWhyAWriteFailed) {
  test::TempDir dir;
  const ImageBuffer image = test::solidImage(3, 2, {1, 2, 3});
  const auto written = saveByExtension(dir.file("a.bmp"), image, WriteOptions(), ImageMetadata());
  ASSERT_TRUE(written);
  EXPECT_TRUE(written->ok());
  EXPECT_TRUE(test::fileExists(dir.file("a.bmp")));
  EXPECT_FALSE(saveByExtension(dir.file("a.BMP"), image, WriteOptions(), ImageMetadata()));
  EXPECT_FALSE(test::fileExists(dir.file("a.BMP")));
  const auto missing =
      saveByExtension(dir.file("no/a.png"), image, WriteOptions(), ImageMetadata());
  ASSERT_TRUE(missing);
  EXPECT_FALSE(missing->ok());
  // The trailing newline of the reason is dropped after the fixed text.
  EXPECT_EQ(writeFailureText("/t/a.png", "No room.\n"),
            "The file\n\n/t/a.png\n\ncould not be written.\n\nNo room.");
}

// The panel starts on the quality control. Type 2 shows the run-length option, and type 4 hides
// the label and both controls. Type 9, beyond the four listed types, changes nothing.
TEST(SaveImage, TheOptionPanelFollowsTheFileType) {
  SaveOptionPanel panel;
  EXPECT_STREQ(panel.labelText(), "Image quality:");
  EXPECT_TRUE(panel.qualityShown());
  EXPECT_FALSE(panel.runLengthShown());
  panel.chooseType(2);
  EXPECT_STREQ(panel.labelText(), "Targa option:");
  EXPECT_FALSE(panel.qualityShown());
  EXPECT_TRUE(panel.runLengthShown());
  panel.chooseType(4);
  EXPECT_FALSE(panel.labelShown());
  EXPECT_FALSE(panel.qualityShown());
  EXPECT_FALSE(panel.runLengthShown());
  panel.chooseType(9);  // nothing changes
  EXPECT_FALSE(panel.labelShown());
  ASSERT_EQ(saveFileTypes().size(), 4u);
  EXPECT_STREQ(saveFileTypes()[3].description, "Portable Network Graphics [*.png] ");
}

// Only JPEG enables quality and only Targa enables run length; Bitmap, Same and PNG enable
// neither.
TEST(OutputFormat, EnablesQualityForJpegAndRunLengthForTarga) {
  EXPECT_TRUE(formatControls(OutputFormat::kJpeg).quality);
  EXPECT_FALSE(formatControls(OutputFormat::kJpeg).runLength);
  EXPECT_TRUE(formatControls(OutputFormat::kTarga).runLength);
  EXPECT_FALSE(formatControls(OutputFormat::kTarga).quality);
  for (OutputFormat f : {OutputFormat::kBitmap, OutputFormat::kSame, OutputFormat::kPng}) {
    EXPECT_FALSE(formatControls(f).quality);
    EXPECT_FALSE(formatControls(f).runLength);
  }
  EXPECT_EQ(formatCaption(OutputFormat::kSame), "Same as source");
  EXPECT_EQ(formatCaption(OutputFormat::kPng), "PNG");
}

// Checks and creates real folders, answers every question with the value of yes, and records each
// creation, question and message. With failCreate set it reports failure without touching the
// disk. create_directory makes one level only.
class ScriptedFolders : public BatchFolderHost {
 public:
  bool folderExists(const std::string& path) override {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
  }
  bool createFolder(const std::string& path) override {
    created.push_back(path);
    std::error_code ec;
    return failCreate ? false : std::filesystem::create_directory(path, ec);
  }
  bool askYesNo(const std::string& text) override {
    questions.push_back(text);
    return yes;
  }
  void showMessage(const std::string& text) override { messages.push_back(text); }
  bool yes = true;
  bool failCreate = false;
  std::vector<std::string> created, questions, messages;
};

// An empty output means the source folder, and both come back with a trailing slash. A relative
// "out" resolves below the source; the user is asked once, and the folder is then created.
TEST(BatchFolders, AnEmptyOutputIsTheSourceAndARelativeOneLiesBelowIt) {
  test::TempDir dir;
  ScriptedFolders host;
  auto same = checkBatchFolders(dir.path(), "", host);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->source, dir.path() + "/");
  EXPECT_EQ(same->output, dir.path() + "/");
  auto below = checkBatchFolders(dir.path() + "/", "out", host);
  ASSERT_TRUE(below);
  EXPECT_EQ(below->output, dir.path() + "/out/");
  ASSERT_EQ(host.questions.size(), 1u);
  EXPECT_EQ(host.questions[0],
            "The folder:\n\n'" + dir.path() +
                "/out/'\n\ndoes not exist. Do you want the folder to be created?");
  EXPECT_TRUE(test::fileExists(dir.path() + "/out"));
}

// Answering no gives no result and creates nothing. A failed creation shows
// kDirectoryCreationFailed and also gives no result.
TEST(BatchFolders, NoKeepsTheDialogAndAFailedCreationSaysSo) {
  test::TempDir dir;
  ScriptedFolders host;
  host.yes = false;
  EXPECT_FALSE(checkBatchFolders(dir.path(), dir.path() + "/new", host));
  EXPECT_FALSE(test::fileExists(dir.path() + "/new"));
  host.yes = true;
  host.failCreate = true;
  EXPECT_FALSE(checkBatchFolders(dir.path(), dir.path() + "/new", host));
  EXPECT_EQ(host.messages, std::vector<std::string>{kDirectoryCreationFailed});
  // One level only: a missing parent is not made.
  host.failCreate = false;
  EXPECT_FALSE(checkBatchFolders(dir.path(), dir.path() + "/a/b", host));
  EXPECT_FALSE(test::fileExists(dir.path() + "/a"));
}

// A missing source is reported alone, before any question about the output folder.
TEST(BatchFolders, AMissingSourceIsNoImageFile) {
  ScriptedFolders host;
  EXPECT_FALSE(checkBatchFolders("/nonexistent/trimlet/", "", host));
  EXPECT_EQ(host.messages, std::vector<std::string>{"No image file or invalid directory."});
  EXPECT_TRUE(host.questions.empty());
}

// Never keeps an existing file, so the batch may write over any target.
class KeepNothing : public OverwritePolicy {
 public:
  bool keepExisting(std::string&) override { return false; }
};

// Two bitmaps, each a page with one block, are cropped to PNG in the same folder. Each step yields
// an item numbered from 1 and a status containing four spaces then "n/2", before process writes
// the file.
TEST(WindowBatch, WorksAFileAStepWithItsStatus) {
  test::TempDir dir;
  for (const char* name : {"a.bmp", "b.bmp"})
    ASSERT_TRUE(writeImageFile(SourceFormat::kBitmap, dir.file(name),
                               test::pageWithBlock(20, 10, 2, 2, 5, 5), WriteOptions())
                    .ok());
  CropSettings s;
  s.tolerance = 20;
  s.outputFormat = OutputFormat::kPng;
  BatchJob job = makeBatchJob(s, false, false);
  KeepNothing policy;
  WindowBatch batch(job, dir.path() + "/", dir.path() + "/", false, policy);
  EXPECT_EQ(batch.start(), 2);
  BatchItem item;
  std::string status;
  int done = 0;
  while (batch.next(item, status)) {
    ++done;
    EXPECT_EQ(item.number, done);
    EXPECT_NE(status.find("    " + std::to_string(done) + "/2"), std::string::npos) << status;
    EXPECT_EQ(batch.process(item).outcome.kind, FileOutcome::Kind::kWritten);
  }
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(test::fileExists(dir.file("a.png")));
  EXPECT_TRUE(test::fileExists(dir.file("b.png")));
  EXPECT_TRUE(batch.failures().empty());
  const BatchSummary done2 = batch.summary(false);
  EXPECT_EQ(done2.text(), "Cropping completed.\n\n2 files written, 0 skipped, 0 failed.");
  EXPECT_EQ(done2.icon(), SummaryIcon::kInformation);
  // summary(true) reports a cancelled run; rfind from position 0 tests whether the text starts
  // with that heading.
  EXPECT_EQ(batch.summary(true).text().rfind("Batch process cancelled.\n\n", 0), 0u);
}

// Runs a batch over `bad` unreadable bitmaps and one good one; returns the
// batch's closing summary after it.
BatchSummary endOfBatchWithFailures(int bad, std::vector<std::string>& failures) {
  test::TempDir dir;
  EXPECT_TRUE(writeImageFile(SourceFormat::kBitmap, dir.file("good.bmp"),
                             test::pageWithBlock(20, 10, 2, 2, 5, 5), WriteOptions())
                  .ok());
  for (int i = 0; i < bad; ++i) {
    // Names bad00 to bad09, then bad10 and bad11, all have the same width, so ordering by name
    // matches ordering by number.
    const std::string name = (i < 10 ? "bad0" : "bad") + std::to_string(i) + ".bmp";
    // Five bytes cannot hold a whole bitmap, so each of these reads fails.
    test::writeFileBytes(dir.file(name), {0x42, 0x4D, 1, 2, 3});
  }
  CropSettings s;
  s.outputFormat = OutputFormat::kPng;
  KeepNothing policy;
  WindowBatch batch(makeBatchJob(s, false, false), dir.path() + "/", dir.path() + "/", false,
                    policy);
  // start returns the number of files found: the bad ones plus good.bmp.
  EXPECT_EQ(batch.start(), bad + 1);
  BatchItem item;
  std::string status;
  while (batch.next(item, status)) batch.process(item);
  failures = batch.failures();
  return batch.summary(false);
}

TEST(WindowBatch, SaysWhichFilesFailedAndWhy) {
  std::vector<std::string> failures;
  const BatchSummary summary = endOfBatchWithFailures(2, failures);
  ASSERT_EQ(failures.size(), 2u);
  for (const std::string& f : failures) {
    EXPECT_NE(f.find("bad0"), std::string::npos) << f;
    EXPECT_NE(f.find(".bmp: "), std::string::npos) << f;
    // Cutting after the last character that is neither a space nor a newline must change nothing,
    // so no failure line ends in either.
    EXPECT_EQ(f, f.substr(0, f.find_last_not_of(" \n") + 1)) << "not trimmed: " << f;
  }
  EXPECT_EQ(summary.text(), "Cropping completed.\n\n1 file written, 0 skipped, 2 failed.");
  EXPECT_EQ(summary.icon(), SummaryIcon::kWarning);
  // The details are the failure lines in the order failures() gives them, each followed by a
  // newline.
  EXPECT_EQ(summary.details(), failures[0] + "\n" + failures[1] + "\n");
}

TEST(WindowBatch, ListsEveryFailureInTheDetails) {
  std::vector<std::string> failures;
  const BatchSummary summary = endOfBatchWithFailures(12, failures);
  ASSERT_EQ(failures.size(), 12u);
  EXPECT_EQ(summary.failed(), 12);
  // With 12 failures the details still hold the last one, so the list is not cut short.
  EXPECT_NE(summary.details().find(failures[11]), std::string::npos);
}

}  // namespace
}  // namespace trimlet
