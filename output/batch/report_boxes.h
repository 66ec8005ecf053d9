#pragma once
// The boxes a batch report (batch_report.h) holds, read back so that a batch
// can be cut again with them (trimlet-batch --boxes) or reviewed page by page
// in the window, and a page's corrected boxes written back into it.
//
//   readReportBoxes  the report at `path`: its "source" and "output", and per
//                    entry of "files" its source, size, status, the pieces'
//                    "rect" and "confidence", "backgrounds" and "review".
//                    A report larger than kMaxReportBytes, not JSON, without
//                    a "files" array or with an entry that is not an object
//                    naming its "source" is refused with a reason, and
//                    nothing is returned. A page whose boxes cannot be used
//                    (it failed, was not read, has a piece without a
//                    rectangle, a number that is not finite, a colour that
//                    is not #rrggbb) keeps its `problem` and fails alone.
//   relativeName     a page's source below the report's "source" folder (as
//                    the run named it), else the source as it stands.
//   reportNaming     how the run named its targets, read from the targets
//                    it wrote: the prefix or postfix, the output format by
//                    the extension, and whether photos were numbered. None
//                    when no page has a target that shows it.
//   givenBoxesOf     the report's pages as the files of a batch over
//                    `sourceFolder` (each by relativeName, checked as a list
//                    of files is: file_list.h) and the boxes of each by its
//                    path, for BatchJob::givenBoxes.
//   storePageBoxes   page `index` of the report at `path` replaced by what
//                    a new cut of it gave (`result`: its status, pieces with
//                    their boxes and targets), marked "reviewed": true; the
//                    "counts" move by what the page now adds (pieces
//                    written, no photo, ...); the other pages and the rest
//                    of the header stay byte for byte. The page must still
//                    name the same source. The
//                    report is rewritten whole through AtomicFile, or left
//                    as it was.
// Numbers: the rectangles as written (three decimals), confidence clamped
// into 0 .. 1 (1 when absent); a page without "pieces" has no box.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/album/album_page.h"
#include "engine/result.h"
#include "engine/settings/crop_settings.h"
#include "output/batch/batch_file.h"
#include "output/batch/file_list.h"
#include "output/batch/output_name.h"
#include "pipeline/album_road.h"

namespace trimlet {

constexpr size_t kMaxReportBytes = size_t(512) << 20;

struct ReportPage {
  std::string source;  // as the report names it
  int width = 0;       // 0 when the run did not read it
  int height = 0;
  std::string status;  // "written", "skipped", "dry run", "failed", "no photo" ...
  GivenPage page;      // the boxes with their confidence, backgrounds, review flag
  bool reviewed = false;
  std::vector<std::string> targets;  // of its pieces, in order
  std::vector<int> numbers;          // of its pieces ("number")
  bool turned = false;               // a piece was turned upright ("angle" not 0)
  std::string problem;               // why its boxes cannot be used; empty when they can
};

struct ReportBoxes {
  std::string source;  // the run's SOURCE and OUTPUT, ending with "/"
  std::string output;
  std::vector<ReportPage> pages;
};

Result<ReportBoxes> readReportBoxes(const std::string& path);
Result<ReportBoxes> parseReportBoxes(const std::string& text);

std::string relativeName(const ReportBoxes& report, const ReportPage& page);

struct ReportNaming {
  std::string affix;
  AffixPosition position = AffixPosition::kPrefix;
  OutputFormat format = OutputFormat::kJpeg;
  bool numbered = false;  // photos numbered _1, _2 ... (a split), also a single one
};
std::optional<ReportNaming> reportNaming(const ReportBoxes& report);

std::shared_ptr<const BoxesBySource> givenBoxesOf(const ReportBoxes& report,
                                                  const std::string& sourceFolder,
                                                  const std::string& outputFolder,
                                                  std::vector<ListedFile>& listed);

Status storePageBoxes(const std::string& path, size_t index, const BatchFileResult& result);

}  // namespace trimlet
