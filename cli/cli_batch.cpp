#include "cli/cli_batch.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "cli/run_checks.h"
#include "engine/image/buffer_pool.h"
#include "imagefile/atomic_file.h"
#include "output/batch/batch_file.h"
#include "output/batch/batch_lossless.h"
#include "output/batch/batch_report.h"
#include "output/batch/batch_text.h"
#include "output/batch/batch_walk.h"
#include "output/batch/folder_scan.h"
#include "output/batch/memory_budget.h"
#include "output/batch/target_clashes.h"
#include "output/batch/up_to_date.h"
#include "output/batch/walk_files.h"
#include "pipeline/album_road.h"

namespace trimlet {

namespace {

// Hands out turns 1, 2, 3, ... in order: the holder of turn n may look at
// and change what the other files see (the targets, the decision, the
// messages).
class TurnOrder {
 public:
  void acquire(int turn) {
    std::unique_lock<std::mutex> lock(mutex_);
    ready_.wait(lock, [&] { return next_ == turn; });
  }
  void release(int turn) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      next_ = turn + 1;
    }
    ready_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  int next_ = 1;
};

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.pop_back();
  return text;
}

// The targets being written: a file whose target an earlier file is still
// writing waits for that write, so the later file's content is what stays.
class TargetsInFlight {
 public:
  void waitUntilFree(const std::string& path) {
    std::unique_lock<std::mutex> lock(mutex_);
    freed_.wait(lock,
                [&] { return std::find(paths_.begin(), paths_.end(), path) == paths_.end(); });
  }
  void claim(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    paths_.push_back(path);
  }
  void release(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (const std::string& path : paths) {
        auto it = std::find(paths_.begin(), paths_.end(), path);
        if (it != paths_.end()) paths_.erase(it);
      }
    }
    freed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::string> paths_;
};

struct Shared {
  const BatchRequest& request;
  BatchJob job;
  OverwriteCheck overwrite;
  FILE* out;
  FILE* err;
  bool progress;
  const std::atomic<bool>& cancel;
  std::mutex walkMutex;
  std::vector<ListedFile> files;  // the walk's or the list's, settled
  size_t nextListed = 0;
  TurnOrder checks;   // the overwrite checks, file by file
  TurnOrder reports;  // the messages and the summary, file by file
  TargetsInFlight inFlight;
  MemoryBudget budget;
  BatchSummary summary;
  std::vector<BatchFileResult> results;  // by number, for the report
};

// One job's overwrite policy. The checks come in the order of the files.
// While the decision may still ask, a file keeps its check turn until it is
// reported, so every question sees what the files before it wrote and
// follows their messages. Once the decision is overwrite all or skip all
// nothing is asked any more: a file gives its turn on after its check and
// encodes while the next file checks; only a write to a target an earlier
// file is still writing waits. (A split writes several targets: its turn is
// kept, so its later pieces are checked before the next file's.)
class TurnPolicy : public OverwritePolicy {
 public:
  explicit TurnPolicy(Shared& shared)
      : shared_(shared),
        split_(((shared.job.gathered.splitPhotos || shared.job.gathered.splitPages) &&
                shared.job.settings.croppingMode == CroppingMode::kAuto) ||
               shared.job.givenBoxes) {}
  void begin(int number, std::string source) {
    number_ = number;
    source_ = std::move(source);
    checked_ = false;
    holding_ = false;
    claimed_.clear();
    upToDate_.clear();
  }
  // Marks the pieces kept as newer than their source.
  void markUpToDate(BatchFileResult& result) const {
    for (BatchPieceRecord& piece : result.pieces)
      if (piece.kind == FileOutcome::Kind::kSkipped &&
          std::find(upToDate_.begin(), upToDate_.end(), piece.target) != upToDate_.end())
        piece.upToDate = true;
  }
  // The file's check turn, unless it had it already.
  void takeCheckTurn() {
    if (checked_) return;
    shared_.checks.acquire(number_);
    checked_ = true;
    holding_ = true;
  }
  // After the file is reported: its targets are written, its turn goes on.
  void finish() {
    takeCheckTurn();
    shared_.inFlight.release(claimed_);
    claimed_.clear();
    if (holding_) shared_.checks.release(number_);
    holding_ = false;
  }
  bool keepExisting(std::string& path) override {
    takeCheckTurn();
    // (A target of this file's own is never waited for: its write is done.)
    if (std::find(claimed_.begin(), claimed_.end(), path) == claimed_.end())
      shared_.inFlight.waitUntilFree(path);
    const bool keep = upToDate(path) || shared_.overwrite.CheckOverwrite(path);
    if (!keep) {
      shared_.inFlight.claim(path);
      claimed_.push_back(path);
    }
    const OverwriteChoice decision = shared_.overwrite.decision();
    const bool settled =
        decision == OverwriteChoice::kOverwriteAll || decision == OverwriteChoice::kSkipAll;
    if (holding_ && settled && !split_) {
      shared_.checks.release(number_);
      holding_ = false;
    }
    return keep;
  }

 private:
  bool upToDate(const std::string& path) {
    if (shared_.request.overwrite != OverwriteMode::kNewer || !targetUpToDate(source_, path))
      return false;
    upToDate_.push_back(path);
    return true;
  }

  Shared& shared_;
  const bool split_;
  int number_ = 0;
  std::string source_;
  std::vector<std::string> upToDate_;
  bool checked_ = false;  // the check turn was taken
  bool holding_ = false;  // and is still held
  std::vector<std::string> claimed_;
};

void clearProgress(Shared& shared) {
  if (shared.progress) std::fprintf(shared.err, "\r\033[K");
}

// "x,y w x h" of a box from the picture's top-left.
std::string boxText(const PixelBox& b) {
  return std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.width) + " x " +
         std::to_string(b.height);
}

// One line a piece: the source, the box (and angle) found, the result, the
// lossless cut's box, and the target.
std::string describeDryRun(const BatchFileResult& r, const BatchPieceRecord& p) {
  std::string line = r.source + ": " + std::to_string(r.sourceWidth) + " x " +
                     std::to_string(r.sourceHeight) + ", ";
  line += p.number > 0 ? "photo " + std::to_string(p.number) : std::string("crop");
  line += " " + boxText(pictureBox(p.box, r.sourceHeight));
  if (std::fabs(p.degrees) >= 0.005) {
    char angle[48];
    std::snprintf(angle, sizeof angle, ", turned %.2f degrees", p.degrees);
    line += angle;
  }
  if (p.method != TiltMethod::kNone) {
    line += p.method == TiltMethod::kTooLittle ? ", "
            : std::fabs(p.degrees) >= 0.005    ? " by "
                                               : ", straight by ";
    line += tiltMethodText(p.method);
  }
  line += ", result " + std::to_string(p.resultWidth) + " x " + std::to_string(p.resultHeight);
  if (p.lossless) line += ", lossless " + boxText(*p.lossless);
  if (!p.note.empty()) line += ", " + p.note;
  std::error_code ec;
  const bool exists = std::filesystem::exists(p.target, ec);
  return line + " -> " + p.target + (exists ? " (exists)" : "");
}

// The message of a failed file: the file and the reason.
std::string failureText(const BatchFileResult& r) {
  const FileOutcome& o = r.outcome;
  if (o.kind == FileOutcome::Kind::kWriteFailed)
    return o.target + ": cannot write: " + trimmed(o.reason);
  return r.source + ": " + trimmed(o.reason);
}

// Reports one finished file, in turn order.
void finishFile(Shared& shared, TurnPolicy& policy, const BatchItem& item,
                const BatchFileResult& r) {
  policy.takeCheckTurn();
  shared.reports.acquire(item.number);
  BatchSummary& s = shared.summary;
  clearProgress(shared);
  const FileOutcome& outcome = r.outcome;
  for (const std::string& warning : r.warnings)
    std::fprintf(shared.err, "trimlet-batch: %s: warning: %s\n", r.source.c_str(),
                 trimmed(warning).c_str());
  for (const BatchPieceRecord& piece : r.pieces) {
    if (piece.kind == FileOutcome::Kind::kWritten) ++s.written;
    if (piece.kind == FileOutcome::Kind::kSkipped) {
      ++s.skipped;
      if (piece.upToDate) ++s.upToDate;
      std::fprintf(shared.err, "trimlet-batch: %s: %s, skipped\n", piece.target.c_str(),
                   piece.upToDate ? "up to date" : "already exists");
    }
    if (shared.request.dryRun) {
      std::fprintf(shared.out, "%s\n", describeDryRun(r, piece).c_str());
      continue;
    }
    if (!piece.note.empty())
      std::fprintf(shared.err, "trimlet-batch: %s: %s\n", piece.target.c_str(),
                   trimmed(piece.note).c_str());
    for (const std::string& warning : piece.warnings)
      std::fprintf(shared.err, "trimlet-batch: %s: warning: %s\n", piece.target.c_str(),
                   trimmed(warning).c_str());
  }
  if (r.noPhoto) {
    ++s.noPhoto;
    std::fprintf(shared.err, "trimlet-batch: %s: %s\n", r.source.c_str(), kNoPhotoFound);
  }
  if (r.review) s.review.push_back(r.source);
  if (outcome.ok()) {
    ++s.processed;
  } else {
    ++s.failed;
    std::fprintf(shared.err, "trimlet-batch: %s\n", failureText(r).c_str());
  }
  if (!shared.request.report.empty() && item.number >= 1 &&
      size_t(item.number) <= shared.results.size())
    shared.results[size_t(item.number - 1)] = r;
  if (shared.progress)
    std::fprintf(shared.err, "%s",
                 statusText(item.folder + item.name, item.number, s.total).c_str());
  std::fflush(shared.out);
  std::fflush(shared.err);
  shared.reports.release(item.number);
  policy.finish();
}

// A file that cannot be processed: a failure naming it.
BatchFileResult failedResult(const BatchItem& item, const std::string& problem) {
  BatchFileResult r;
  r.source = item.folder + item.name;
  r.outcome.kind = FileOutcome::Kind::kReadFailed;
  r.outcome.reason = problem;
  return r;
}

BatchFileResult problemResult(const ListedFile& listed) {
  return failedResult(listed.item, listed.problem);
}

// Makes a file's output folder (with its parents); the reason when it
// cannot be had.
std::string makeOutputFolder(const std::string& folder) {
  const std::string problem = makeFolder(folder);
  return problem.empty() ? problem : folder + ": " + problem;
}

// The next file of the walk or the list; false when there is none.
bool nextFile(Shared& shared, BatchItem& item, const ListedFile** listed) {
  *listed = nullptr;
  if (shared.nextListed >= shared.files.size()) return false;
  *listed = &shared.files[shared.nextListed++];
  item = (*listed)->item;
  return true;
}

// With --overwrite newer, a file with one target that is up to date is
// skipped before it is read. Otherwise the target is checked (and claimed)
// here as the write would check it, and false is returned.
bool skippedUnread(Shared& shared, TurnPolicy& policy, const BatchItem& item,
                   BatchFileResult& result) {
  const BatchJob& job = shared.job;
  const bool split = ((job.gathered.splitPhotos || job.gathered.splitPages) &&
                      job.settings.croppingMode == CroppingMode::kAuto) ||
                     job.givenBoxes;
  if (shared.request.overwrite != OverwriteMode::kNewer || job.dryRun || split) return false;
  std::string target =
      targetPathFor(outputPathFor(item.outputFolder, item.name, job.affix, job.affixPosition),
                    job.settings.outputFormat);
  if (!policy.keepExisting(target)) return false;
  result.source = item.folder + item.name;
  result.target = target;
  result.outcome.kind = FileOutcome::Kind::kSkipped;
  result.outcome.target = target;
  BatchPieceRecord piece;
  piece.target = target;
  piece.kind = FileOutcome::Kind::kSkipped;
  result.pieces.push_back(piece);
  return true;
}

// One file: its size from its header against the cap and the memory
// budget, its output folder, then the batch road.
BatchFileResult processWithinBudget(Shared& shared, const BatchItem& item, TurnPolicy& policy) {
  const bool workingCopy =
      (shared.job.settings.croppingMode == CroppingMode::kAuto &&
       (shared.job.gathered.splitPhotos || shared.job.gathered.autoRotate ||
        shared.job.gathered.autoBackground || shared.job.gathered.splitPages)) ||
      shared.job.givenBoxes;
  const FileNeed need =
      memoryNeed(item, shared.request.maxPixels > 0 ? shared.request.maxPixels : builtInMaxPixels(),
                 workingCopy);
  if (!need.problem.empty()) {
    shared.budget.pass(item.number);
    return failedResult(item, need.problem);
  }
  if (!shared.budget.reserve(item.number, need.bytes))
    return failedResult(item, "the picture needs about " + memoryText(need.bytes) +
                                  ", more than the memory limit of " +
                                  memoryText(shared.budget.limit()) + "; not read");
  std::string folderProblem;
  if (!shared.request.dryRun) folderProblem = makeOutputFolder(item.outputFolder);
  BatchFileResult result = folderProblem.empty() ? processBatchFile(shared.job, item, policy)
                                                 : failedResult(item, folderProblem);
  shared.budget.release(need.bytes);
  return result;
}

void runJob(Shared& shared) {
  // The files of one job are mostly of one size: their large buffers are
  // reused from file to file instead of being faulted in afresh each time.
  BufferPoolScope pool;
  TurnPolicy policy(shared);
  for (;;) {
    BatchItem item;
    const ListedFile* listed = nullptr;
    {
      std::lock_guard<std::mutex> lock(shared.walkMutex);
      if (shared.cancel.load()) {
        shared.summary.cancelled = true;
        return;
      }
      if (!nextFile(shared, item, &listed)) return;
    }
    policy.begin(item.number, item.folder + item.name);
    BatchFileResult result;
    if (listed && !listed->problem.empty()) {
      shared.budget.pass(item.number);
      result = problemResult(*listed);
    } else if (skippedUnread(shared, policy, item, result)) {
      // Up to date: nothing is read, and the next file's memory turn comes.
      shared.budget.pass(item.number);
    } else {
      result = processWithinBudget(shared, item, policy);
    }
    policy.markUpToDate(result);
    finishFile(shared, policy, item, result);
  }
}

void writeReport(Shared& shared) {
  const BatchRequest& request = shared.request;
  std::vector<BatchFileResult> done;
  BatchReportHeader header{request.source, request.output, request.dryRun};
  header.shard = request.shard;
  for (size_t i = 0; i < shared.results.size(); ++i) {
    BatchFileResult& r = shared.results[i];
    if (!r.source.empty()) {
      done.push_back(std::move(r));
    } else if (request.fromList && i < request.listed.size()) {
      const BatchItem& item = request.listed[i].item;
      header.unfinished.push_back(item.folder.empty() ? request.listed[i].entry
                                                      : item.folder + item.name);
    }
  }
  const std::string text = batchReportJson(header, done);
  Status written = writeBatchReport(request.report, text);
  if (!written) {
    shared.summary.reportFailed = true;
    std::fprintf(shared.err, "trimlet-batch: %s: cannot write the report: %s\n",
                 request.report.c_str(), trimmed(written.reason()).c_str());
  }
}

void writeReviewList(Shared& shared) {
  std::string text;
  for (const std::string& name : shared.summary.review) text += name + "\n";
  auto file = AtomicFile::open(shared.request.reviewList);
  Status written = file ? Status::success() : Status::failure(file.reason());
  if (file && std::fwrite(text.data(), 1, text.size(), file->stream()) != text.size())
    written = Status::failure("a write failed");
  if (written && file) written = file->commit();
  if (!written) {
    shared.summary.reviewFailed = true;
    std::fprintf(shared.err, "trimlet-batch: %s: cannot write the review list: %s\n",
                 shared.request.reviewList.c_str(), trimmed(written.reason()).c_str());
  }
}

}  // namespace

BatchSummary runCliBatch(const BatchRequest& request, const BatchSettings& settings,
                         OverwritePrompt& prompt, FILE* out, FILE* err, bool progress,
                         const std::atomic<bool>& cancel) {
  BatchJob job = makeBatchJob(settings.settings, settings.wholeSelect, settings.manualRectValid);
  job.affix = request.affix;
  job.affixPosition = request.affixPosition;
  job.dryRun = request.dryRun;
  job.givenBoxes = request.givenBoxes;
  Shared shared{request,
                std::move(job),
                OverwriteCheck(prompt),
                out,
                err,
                progress,
                cancel,
                {},
                {},
                0,
                {},
                {},
                {},
                MemoryBudget(request.memoryLimit > 0 ? request.memoryLimit : defaultMemoryLimit()),
                {},
                {}};
  // The whole run is known before the first write: clashing targets fail
  // before any of them is written.
  if (request.fromList) {
    shared.files = request.listed;
  } else {
    WalkedFiles walked = walkSourceFiles(request.source, request.output, request.recurse);
    shared.files = std::move(walked.files);
    for (const std::string& note : walked.notes)
      std::fprintf(err, "trimlet-batch: %s\n", note.c_str());
    shared.summary.notImages = walked.notImages;
    shared.summary.notRegular = walked.notRegular;
    shared.summary.linkedFolders = walked.linkedFolders;
  }
  TargetRules rules;
  rules.affix = request.affix;
  rules.affixPosition = request.affixPosition;
  rules.format = shared.job.settings.outputFormat;
  rules.output = request.output;
  rules.split = (shared.job.gathered.splitPhotos &&
                 shared.job.settings.croppingMode == CroppingMode::kAuto) ||
                request.givenBoxes != nullptr;
  shared.summary.resultsLeftOut = settleTargets(shared.files, rules);
  const int total = int(shared.files.size());
  if (!request.report.empty()) shared.results.resize(size_t(total));
  shared.summary.total = total;
  // (newer: whatever is not up to date is replaced)
  if (request.overwrite == OverwriteMode::kAll || request.overwrite == OverwriteMode::kNewer)
    shared.overwrite.setDecision(OverwriteChoice::kOverwriteAll);
  if (request.overwrite == OverwriteMode::kNone)
    shared.overwrite.setDecision(OverwriteChoice::kSkipAll);
  if (total == 0) {
    shared.summary.cancelled = cancel.load();
    if (!request.report.empty()) writeReport(shared);
    return shared.summary;
  }

  const int jobs = std::max(1, std::min(request.jobs, total));
  std::vector<std::thread> workers;
  for (int i = 1; i < jobs; ++i) workers.emplace_back(runJob, std::ref(shared));
  runJob(shared);
  for (auto& worker : workers) worker.join();
  clearProgress(shared);
  if (!request.report.empty()) writeReport(shared);
  if (!request.reviewList.empty()) writeReviewList(shared);
  return shared.summary;
}

}  // namespace trimlet
