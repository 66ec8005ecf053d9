// trimlet-batch --merge-reports (see merge_command.h).
#include "cli/merge_command.h"

#include <cerrno>
#include <cstring>

#include "output/batch/batch_report.h"
#include "output/batch/report_merge.h"

namespace trimlet {

namespace {

// Larger than any report of a batch this program would run.
constexpr long long kMaxReportBytes = 1LL << 31;

// Reads the whole file in 64 KiB chunks. It fails with the path and the errno text when the file
// cannot be opened, with "cannot be read" on a stream error, or with "too large" once more than
// kMaxReportBytes are held. The size is checked after each chunk, so at most one chunk past the
// limit is kept. An empty file yields an empty string.
Result<std::string> readReport(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return Result<std::string>::failure(path + ": " + std::strerror(errno));
  std::string text;
  char chunk[65536];
  size_t n = 0;
  bool tooLarge = false;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    text.append(chunk, n);
    if (static_cast<long long>(text.size()) > kMaxReportBytes) {
      tooLarge = true;
      break;
    }
  }
  // The error flag must be read before fclose, as a closed stream cannot be asked. A read error is
  // reported in place of the size limit.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return Result<std::string>::failure(path + ": cannot be read");
  if (tooLarge) return Result<std::string>::failure(path + ": too large for a report");
  return text;
}

}  // namespace

// Every report is read and parsed before anything is merged or written, so the first bad report
// ends the run with status 2 and no output file.
int runMergeReports(const std::vector<std::string>& paths, FILE* out, FILE* err) {
  const std::string& target = paths.front();
  std::vector<NamedReport> reports;
  for (size_t i = 1; i < paths.size(); ++i) {
    auto text = readReport(paths[i]);
    if (!text) {
      std::fprintf(err, "trimlet-batch: %s\n", text.reason().c_str());
      return 2;
    }
    auto root = parseJson(*text);
    if (!root) {
      std::fprintf(err, "trimlet-batch: %s: not a batch report: %s\n", paths[i].c_str(),
                   root.reason().c_str());
      return 2;
    }
    // Each parsed tree is moved into the list under its own path.
    reports.push_back(NamedReport{paths[i], root.take()});
  }
  auto merged = mergeReports(reports);
  if (!merged) {
    std::fprintf(err, "trimlet-batch: %s\n", merged.reason().c_str());
    return 2;
  }
  // The merge's problems go to err, one per line, before the totals are printed on out.
  for (const std::string& problem : merged->problems)
    std::fprintf(err, "trimlet-batch: %s\n", problem.c_str());
  // A failed write is reported but does not stop the summary; it only changes the exit status.
  Status written = writeBatchReport(target, merged->text);
  if (!written)
    std::fprintf(err, "trimlet-batch: %s: cannot write the report: %s\n", target.c_str(),
                 written.reason().c_str());
  std::fprintf(out, "Merged %zu reports: %lld files, %lld written, %lld skipped, %lld failed\n",
               reports.size(), merged->files, merged->written, merged->skipped, merged->failed);
  if (merged->upToDate > 0)
    std::fprintf(out, "%lld of the skipped are up to date (not older than their source).\n",
                 merged->upToDate);
  if (!merged->complete())
    std::fprintf(out, "The run is not complete: %zu problems (listed above and in %s).\n",
                 merged->problems.size(), target.c_str());
  // For example, a complete merge that was written but has 3 failed files returns 1.
  return !written || !merged->complete() || merged->failed > 0 ? 1 : 0;
}

}  // namespace trimlet
