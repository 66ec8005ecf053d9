#pragma once
// The window's batch ends with one message: what became of the files and,
// in a details area that can be copied, which failed and why.
//
//   BatchSummary::add  one file's outcome: written, skipped (the overwrite
//                      policy kept the target) or failed; a dry run's
//                      "processed" counts as none of them. A failure is named
//                      by the target when the write failed, else by the
//                      source, with the reason's trailing blanks and line
//                      ends trimmed. A file is counted once: a second
//                      outcome for the same source is ignored.
//   text()             "Cropping completed." (or "Batch process cancelled.")
//                      followed by a blank line and the counts:
//                      "3 files written, 1 skipped, 0 failed." ("1 file ..."
//                      for one).
//   icon()             information when nothing failed, else warning.
//   details()          the failed files, one line each, "NAME: REASON", in
//                      the order they failed; empty when none failed.

#include <set>
#include <string>
#include <vector>

#include "output/batch/batch_file.h"

namespace trimlet {

enum class SummaryIcon { kInformation, kWarning };

class BatchSummary {
 public:
  void add(const BatchFileResult& result);
  void setCancelled(bool cancelled) { cancelled_ = cancelled; }

  int written() const { return written_; }
  int skipped() const { return skipped_; }
  int failed() const { return static_cast<int>(failures_.size()); }
  std::string text() const;
  SummaryIcon icon() const;
  std::string details() const;

 private:
  bool cancelled_ = false;
  int written_ = 0;
  int skipped_ = 0;
  std::set<std::string> seen_;
  std::vector<std::string> failures_;
};

}  // namespace trimlet
