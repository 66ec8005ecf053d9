// The window's batch, a file a step (see window_batch.h).
#include "output/model/window_batch.h"

#include <utility>

#include "output/batch/batch_text.h"
#include "output/batch/folder_scan.h"

namespace trimlet {

WindowBatch::WindowBatch(BatchJob job, std::string source, std::string output, bool recurse,
                         OverwritePolicy& policy)
    : job_(std::move(job)),
      source_(std::move(source)),
      output_(std::move(output)),
      recurse_(recurse),
      policy_(policy) {}

int WindowBatch::start() {
  // The queue is emptied and the walk rebuilt, so calling start again begins from the first file.
  // The walk is also given the negation of the job's dry-run flag.
  queue_.clear();
  total_ = CountImageFiles(source_, recurse_, queue_);
  walk_ = std::make_unique<BatchWalk>(source_, output_, queue_, !job_.dryRun);
  return total_;
}

bool WindowBatch::next(BatchItem& item, std::string& status) {
  // Before start there is no walk, so next returns false.
  if (!walk_ || !walk_->next(item)) return false;
  status = statusText(item.folder + item.name, item.number, total_);
  return true;
}

namespace {

// Leading and trailing white space off, as the failure list shows it.
std::string trimmed(const std::string& text) {
  const char* const kSpace = " \t\n\v\f\r";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string::npos) return std::string();
  // The last non-blank character exists because a first one was found: "  a.jpg: bad \n" becomes
  // "a.jpg: bad".
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

BatchFileResult WindowBatch::process(const BatchItem& item) {
  BatchFileResult result = processBatchFile(job_, item, policy_);
  summary_.add(result);
  if (!result.outcome.ok()) {
    const std::string& where = result.outcome.kind == FileOutcome::Kind::kWriteFailed
                                   ? result.outcome.target
                                   : result.source;
    // The whole "where: reason" line is trimmed at both ends, so a blank reason leaves no trailing
    // ": ".
    failures_.push_back(trimmed(where + ": " + result.outcome.reason));
  }
  return result;
}

BatchSummary WindowBatch::summary(bool cancelled) const {
  // The stored summary is copied, so setting the cancel flag here never changes summary_, and
  // summary can be asked for again.
  BatchSummary summary = summary_;
  summary.setCancelled(cancelled);
  return summary;
}

}  // namespace trimlet
