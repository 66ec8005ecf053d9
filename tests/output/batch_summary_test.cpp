// The batch's end message: the counts, the icon and the failed files, each
// named once.
#include <gtest/gtest.h>

#include <string>

#include "output/model/batch_summary.h"

namespace trimlet {
namespace {

// Builds one file's result. Reason and target default to empty, and only a write failure's target
// appears in the details.
BatchFileResult outcome(const std::string& source, FileOutcome::Kind kind,
                        const std::string& reason = std::string(),
                        const std::string& target = std::string()) {
  BatchFileResult r;
  r.source = source;
  r.outcome.kind = kind;
  r.outcome.reason = reason;
  r.outcome.target = target;
  return r;
}

using Kind = FileOutcome::Kind;

// A skipped file is counted in the text but neither sets the warning icon nor appears in the
// details.
TEST(BatchSummary, NothingFailedIsInformation) {
  BatchSummary summary;
  summary.add(outcome("/in/a.jpg", Kind::kWritten));
  summary.add(outcome("/in/b.jpg", Kind::kSkipped));
  summary.add(outcome("/in/c.jpg", Kind::kWritten));
  EXPECT_EQ(summary.text(), "Cropping completed.\n\n2 files written, 1 skipped, 0 failed.");
  EXPECT_EQ(summary.icon(), SummaryIcon::kInformation);
  EXPECT_EQ(summary.details(), "");
}

TEST(BatchSummary, EveryFileFailedIsAWarningWithTheReasons) {
  BatchSummary summary;
  // The reason's trailing newline is dropped, and a failure with no reason is listed by its path
  // alone.
  summary.add(outcome("/in/a.jpg", Kind::kReadFailed, "Not a JPEG file.\n"));
  summary.add(outcome("/in/b.png", Kind::kWriteFailed, "No room.", "/out/b.png"));
  summary.add(outcome("/in/c.bmp", Kind::kCropFailed));
  EXPECT_EQ(summary.text(), "Cropping completed.\n\n0 files written, 0 skipped, 3 failed.");
  EXPECT_EQ(summary.icon(), SummaryIcon::kWarning);
  // A write failure names the target, any other the source.
  EXPECT_EQ(summary.details(), "/in/a.jpg: Not a JPEG file.\n/out/b.png: No room.\n/in/c.bmp\n");
}

TEST(BatchSummary, ACancelledRunSaysSoAndCountsEachFileOnce) {
  BatchSummary summary;
  summary.setCancelled(true);
  summary.add(outcome("/in/a.jpg", Kind::kWritten));
  summary.add(outcome("/in/b.jpg", Kind::kReadFailed, "Broken."));
  // A source added again is not counted again, whether written or failed; one written file gives
  // the singular "file".
  summary.add(outcome("/in/b.jpg", Kind::kReadFailed, "Broken."));  // the same file again
  summary.add(outcome("/in/a.jpg", Kind::kWritten));
  // kProcessed raises none of the three counts.
  summary.add(outcome("/in/d.jpg", Kind::kProcessed));  // a dry run: none of the three
  EXPECT_EQ(summary.text(), "Batch process cancelled.\n\n1 file written, 0 skipped, 1 failed.");
  EXPECT_EQ(summary.details(), "/in/b.jpg: Broken.\n");
  EXPECT_EQ(summary.written(), 1);
  EXPECT_EQ(summary.failed(), 1);
}

// With nothing added, every count is 0 and the icon stays information.
TEST(BatchSummary, AnEmptyRunCountsNothing) {
  BatchSummary summary;
  EXPECT_EQ(summary.text(), "Cropping completed.\n\n0 files written, 0 skipped, 0 failed.");
  EXPECT_EQ(summary.icon(), SummaryIcon::kInformation);
}

}  // namespace
}  // namespace trimlet
