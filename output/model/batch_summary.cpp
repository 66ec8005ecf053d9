// The batch's end message (see batch_summary.h).
#include "output/model/batch_summary.h"

#include "output/batch/batch_text.h"

namespace trimlet {

namespace {

std::string trimmed(std::string text) {
  // Trailing newlines, carriage returns and spaces are cut so that the reason fits on one details
  // line.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.pop_back();
  return text;
}

}  // namespace

void BatchSummary::add(const BatchFileResult& result) {
  // A source added again is ignored, so the first result for it is the one counted.
  if (!seen_.insert(result.source).second) return;
  const FileOutcome& outcome = result.outcome;
  switch (outcome.kind) {
    case FileOutcome::Kind::kWritten: ++written_; return;
    case FileOutcome::Kind::kSkipped: ++skipped_; return;
    // A processed file counts in none of the totals. Every other kind is listed as a failure.
    case FileOutcome::Kind::kProcessed: return;
    default: break;
  }
  // A failed write with a known target is named by that target, and anything else by its source.
  const std::string& where =
      outcome.kind == FileOutcome::Kind::kWriteFailed && !outcome.target.empty() ? outcome.target
                                                                                 : result.source;
  const std::string reason = trimmed(outcome.reason);
  failures_.push_back(reason.empty() ? where : where + ": " + reason);
}

std::string BatchSummary::text() const {
  std::string text = cancelled_ ? kBatchCancelledMessage : kBatchCompletedMessage;
  // Only the written count's noun changes with the number: "1 file written" but "0 skipped".
  text += "\n\n" + std::to_string(written_) + (written_ == 1 ? " file" : " files") + " written, " +
          std::to_string(skipped_) + " skipped, " + std::to_string(failed()) + " failed.";
  return text;
}

SummaryIcon BatchSummary::icon() const {
  // A warning icon appears whenever at least one failure was recorded.
  return failures_.empty() ? SummaryIcon::kInformation : SummaryIcon::kWarning;
}

std::string BatchSummary::details() const {
  std::string text;
  for (const std::string& line : failures_) text += line + "\n";
  return text;
}

}  // namespace trimlet
