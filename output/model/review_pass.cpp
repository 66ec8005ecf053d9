// The review of a batch report a page at a time (see review_pass.h).
#include "output/model/review_pass.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

#include "output/batch/batch_walk.h"
#include "output/batch/output_name.h"

namespace trimlet {

namespace {

namespace fs = std::filesystem;

bool absolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// The folder of a path with its slash ("" for a bare name), and its name.
std::string folderPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
std::string namePart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Replaces the page's own earlier pieces; asks the caller's policy about
// any other file.
class PageTargets : public OverwritePolicy {
 public:
  PageTargets(const std::vector<std::string>& own, OverwritePolicy& others)
      : own_(own), others_(others) {}
  bool keepExisting(std::string& path) override {
    if (std::find(own_.begin(), own_.end(), path) != own_.end()) return false;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return false;
    return others_.keepExisting(path);
  }

 private:
  const std::vector<std::string>& own_;
  OverwritePolicy& others_;
};

// Removes the batch's own pieces of the page that the accepted cut did not
// write again (the batch found more photos than were accepted), so that the
// folder holds the page's photos as accepted. Only a file the report lists
// for the page and that the batch's numbering names for it (`base` with
// "_<n>") goes: a report cannot name any other file for removal. What
// cannot be removed is said in the result's warnings.
void removeLeftPieces(const std::vector<std::string>& own, const std::string& base,
                      BatchFileResult& result) {
  const int limit = int(own.size() + result.pieces.size()) + 1;
  for (const std::string& path : own) {
    bool written = false;
    for (const BatchPieceRecord& piece : result.pieces) written = written || piece.target == path;
    if (written) continue;
    bool numbered = false;
    for (int n = 1; n <= limit && !numbered; ++n) numbered = numberedPath(base, n) == path;
    std::error_code ec;
    if (!numbered || !fs::is_regular_file(fs::symlink_status(path, ec))) continue;
    if (!fs::remove(path, ec) || ec)
      result.warnings.push_back(path + ": the batch's earlier piece could not be removed");
  }
}

}  // namespace

Result<ReviewPass> ReviewPass::open(const std::string& reportPath, bool flaggedOnly) {
  auto report = readReportBoxes(reportPath);
  if (!report) return Result<ReviewPass>::failure(report.reason());
  ReviewPass pass;
  pass.path_ = reportPath;
  pass.report_ = report.take();
  pass.flaggedOnly_ = flaggedOnly;
  // A batch is mostly run beside its report: its relative SOURCE is looked
  // for there first.
  const std::string reportFolder = folderPart(reportPath);
  std::error_code ec;
  if (!absolute(pass.report_.source) && !reportFolder.empty() &&
      fs::is_directory(reportFolder + pass.report_.source, ec))
    pass.base_ = reportFolder;
  pass.buildList(0);
  return pass;
}

void ReviewPass::buildList(size_t keepPage) {
  list_.clear();
  position_ = 0;
  for (size_t i = 0; i < report_.pages.size(); ++i) {
    if (flaggedOnly_ && !report_.pages[i].page.review) continue;
    if (i == keepPage) position_ = list_.size();
    list_.push_back(i);
  }
}

void ReviewPass::setFlaggedOnly(bool flaggedOnly) {
  if (flaggedOnly == flaggedOnly_) return;
  const size_t shown = list_.empty() ? report_.pages.size() : list_[position_];
  flaggedOnly_ = flaggedOnly;
  buildList(shown);
}

bool ReviewPass::straightened() const {
  return std::any_of(report_.pages.begin(), report_.pages.end(),
                     [](const ReportPage& page) { return page.turned; });
}

bool ReviewPass::next() {
  if (list_.empty() || position_ + 1 >= list_.size()) return false;
  ++position_;
  return true;
}

bool ReviewPass::previous() {
  if (list_.empty() || position_ == 0) return false;
  --position_;
  return true;
}

std::string ReviewPass::pageText() const {
  if (list_.empty()) return "No page to review";
  return "Page " + std::to_string(position_ + 1) + " of " + std::to_string(list_.size());
}

const ReportPage* ReviewPass::current() const {
  return list_.empty() ? nullptr : &report_.pages[list_[position_]];
}

std::string ReviewPass::relativeFolder() const {
  const ReportPage* page = current();
  return page ? folderPart(relativeName(report_, *page)) : std::string();
}

std::string ReviewPass::sourceFolder() const {
  const ReportPage* page = current();
  if (!page) return std::string();
  const std::string folder = folderPart(page->source);
  return absolute(folder) ? folder : base_ + folder;
}

std::string ReviewPass::sourceName() const {
  const ReportPage* page = current();
  return page ? namePart(page->source) : std::string();
}

std::string ReviewPass::outputFolder() const {
  const ReportPage* page = current();
  if (!page) return std::string();
  // Where the batch wrote the page's pieces, else where it would have.
  for (const std::string& target : page->targets)
    if (!target.empty()) return absolute(target) ? folderPart(target) : base_ + folderPart(target);
  const std::string output = report_.output.empty() ? report_.source : report_.output;
  return (absolute(output) ? output : base_ + output) + relativeFolder();
}

Result<BatchFileResult> ReviewPass::accept(const std::vector<GivenBox>& boxes, int width,
                                           int height, BatchJob job, OverwritePolicy& policy) {
  const ReportPage* page = current();
  if (!page) return Result<BatchFileResult>::failure("There is no page to accept.");
  BatchItem item;
  item.folder = sourceFolder();
  item.name = sourceName();
  item.outputFolder = outputFolder();
  item.number = 1;
  // The boxes are photos: Auto Crop's road, whatever the window's mode.
  job.settings.croppingMode = CroppingMode::kAuto;
  if (auto naming = reportNaming(report_)) {
    job.affix = naming->affix;
    job.affixPosition = naming->position;
    job.settings.outputFormat = naming->format;
    // Photos numbered as the batch numbered them, also a page's only one.
    if (naming->numbered) job.settings.splitPhotos = job.gathered.splitPhotos = 1;
  }
  auto given = std::make_shared<BoxesBySource>();
  PageBoxes& mine = (*given)[item.folder + item.name];
  mine.width = width;
  mine.height = height;
  mine.page.boxes = boxes;
  mine.page.backgrounds = page->page.backgrounds;
  mine.page.review = page->page.review;
  job.givenBoxes = given;
  job.dryRun = false;

  std::error_code ec;
  fs::create_directories(item.outputFolder, ec);
  if (!fs::is_directory(item.outputFolder, ec))
    return Result<BatchFileResult>::failure(item.outputFolder + ": cannot create the folder");
  std::vector<std::string> own;
  for (const std::string& target : page->targets)
    if (!target.empty()) own.push_back(absolute(target) ? target : base_ + target);
  PageTargets targets(own, policy);
  BatchFileResult result = processBatchFile(job, item, targets);
  if (!result.outcome.ok()) {
    const std::string where = result.outcome.kind == FileOutcome::Kind::kWriteFailed
                                  ? result.outcome.target
                                  : result.source;
    return Result<BatchFileResult>::failure(where + ": " + result.outcome.reason);
  }
  for (const BatchPieceRecord& piece : result.pieces)
    if (piece.kind != FileOutcome::Kind::kWritten)
      return Result<BatchFileResult>::failure(piece.target +
                                              " was kept: the page is not stored as accepted.");
  // The report names the page and its targets as the batch did.
  BatchFileResult stored = result;
  stored.source = page->source;
  for (BatchPieceRecord& piece : stored.pieces)
    if (!base_.empty() && piece.target.compare(0, base_.size(), base_) == 0)
      piece.target = piece.target.substr(base_.size());
  Status written = storePageBoxes(path_, pageIndex(), stored);
  if (!written) return Result<BatchFileResult>::failure(written.reason());
  removeLeftPieces(
      own,
      targetPathFor(outputPathFor(item.outputFolder, item.name, job.affix, job.affixPosition),
                    job.settings.outputFormat),
      result);
  auto reread = readReportBoxes(path_);
  if (reread) {
    const size_t count = report_.pages.size();
    report_ = reread.take();
    if (report_.pages.size() != count) buildList(0);
  }
  next();
  return result;
}

}  // namespace trimlet
