#pragma once
// ReviewPass: the window's review of a batch report (batch_report.h), a page
// at a time. The view opens each page's source with its boxes shown, lets
// them be corrected, and accepts.
//
//   open         reads the report (readReportBoxes); a report that cannot
//                be read gives its reason and no pass. The report's
//                relative paths are taken from the report's own folder when
//                its SOURCE is there, else from the working folder.
//   pages        flagged only (the finder's "review" flag) or all, in the
//                report's order; setFlaggedOnly keeps the page on show when
//                the new list holds it, else shows the first.
//   next, previous  Page Down and Page Up: one page on, one back; false
//                at either end (nothing changes).
//   pageText     "Page 3 of 12" (the place in the list shown); "No page to
//                review" for an empty list.
//   accept       the page on show cut with `boxes` (drawn on a picture of
//                width x height) on the batch's road (processBatchFile with
//                given boxes): its pieces written with the batch's naming,
//                read from the targets the report holds (prefix or
//                postfix, format, numbering; else the job's own) on Auto
//                Crop's road whatever the job's mode, into the folder the
//                batch wrote it to; the pieces the batch wrote for the page
//                are replaced, any other file that exists is left to
//                `policy`. Then the page is stored back into the report
//                (storePageBoxes: whole or not at all), the batch's own
//                numbered pieces of the page that were not written again
//                (fewer photos accepted than found) are removed, and the
//                pass steps on to the next page (it stays on the last). A read, cut or
//                write that fails, a piece the policy kept, or a report
//                that cannot be stored gives the reason and leaves the
//                report as it was (pieces written before a failure stay).

#include <cstddef>
#include <string>
#include <vector>

#include "engine/result.h"
#include "output/batch/batch_file.h"
#include "output/batch/overwrite_check.h"
#include "output/batch/report_boxes.h"

namespace trimlet {

class ReviewPass {
 public:
  static Result<ReviewPass> open(const std::string& reportPath, bool flaggedOnly = true);

  bool flaggedOnly() const { return flaggedOnly_; }
  void setFlaggedOnly(bool flaggedOnly);

  size_t count() const { return list_.size(); }
  bool empty() const { return list_.empty(); }
  // The place in the list shown, from 0; meaningless when empty.
  size_t position() const { return position_; }
  bool next();
  bool previous();
  std::string pageText() const;

  // The page on show (nullptr when the list is empty), its index among the
  // report's pages, and where its source and pieces are.
  const ReportPage* current() const;
  size_t pageIndex() const { return list_.empty() ? 0 : list_[position_]; }
  std::string sourceFolder() const;  // the page's folder, ending with "/"
  std::string sourceName() const;    // its file name
  std::string outputFolder() const;  // where its pieces go, ending with "/"
  const std::string& reportPath() const { return path_; }
  // Whether the batch turned photos upright (a piece with an angle).
  bool straightened() const;

  Result<BatchFileResult> accept(const std::vector<GivenBox>& boxes, int width, int height,
                                 BatchJob job, OverwritePolicy& policy);

 private:
  void buildList(size_t keepPage);
  // The page's path below the report's SOURCE, split into folder and name.
  std::string relativeFolder() const;

  std::string path_;
  std::string base_;  // what the report's relative paths are relative to ("" or ending "/")
  ReportBoxes report_;
  bool flaggedOnly_ = true;
  std::vector<size_t> list_;  // indexes into report_.pages
  size_t position_ = 0;
};

}  // namespace trimlet
