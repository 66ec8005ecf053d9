// trimlet-batch: crops every image file of a folder (and, with -r, of its
// subfolders) with the settings that Trimlet stored, from a terminal.
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "cli/batch_settings.h"
#include "cli/cli_batch.h"
#include "cli/cli_options.h"
#include "cli/merge_command.h"
#include "cli/run_checks.h"
#include "cli/shard_select.h"
#include "cli/stop_signals.h"
#include "cli/terminal_prompt.h"
#include "imagefile/atomic_file.h"
#include "output/batch/batch_text.h"
#include "output/batch/folder_scan.h"
#include "output/batch/report_boxes.h"
#include "settings/store/qsettings_profile_store.h"

namespace {

// The summary's lines about what the walk did not take, when there is any.
void printNotTaken(const trimlet::BatchSummary& s) {
  // Prints nothing for a zero count and uses the singular text for exactly one: 1 gives "1 file
  // was not an image file", 3 gives "3 files were not image files".
  auto line = [](int count, const char* one, const char* many) {
    if (count > 0) std::printf("%d %s\n", count, count == 1 ? one : many);
  };
  line(s.notImages, "file was not an image file", "files were not image files");
  line(s.notRegular, "image name was not a regular file", "image names were not regular files");
  line(s.linkedFolders, "linked folder was not followed", "linked folders were not followed");
  line(s.resultsLeftOut, "result of this run was not taken as a source",
       "results of this run were not taken as sources");
}

// Returns 2, the same bad-usage status that parseCommandLine gives.
int usageError(const std::string& text) {
  std::fprintf(stderr, "trimlet-batch: %s\n", text.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace trimlet;
  namespace fs = std::filesystem;

  CliOptions options;
  std::string message;
  bool toError = false;
  // A status of 0 or more ends the program here, with the message printed to the stream that
  // toError names.
  const int parsed = parseCommandLine(argc, argv, options, message, toError);
  if (parsed >= 0) {
    std::fputs(message.c_str(), toError ? stderr : stdout);
    return parsed;
  }
  // The merge form is handled before any folder check, because it has no SOURCE.
  if (!options.mergeReports.empty()) return runMergeReports(options.mergeReports, stdout, stderr);
  std::optional<Shard> shard;
  if (!options.shard.empty()) {
    // resolveShard is given getenv, so an "auto" shard is read from the environment; a failure is
    // reported as bad usage.
    auto resolved = resolveShard(options.shard,
                                 [](const char* name) -> const char* { return std::getenv(name); });
    if (!resolved) return usageError(resolved.reason());
    shard = *resolved;
  }

  // Before anything is read: a stop asked for while the list is read still
  // gives a whole report and a summary.
  const std::atomic<bool>& stop = installStopSignals();

  // Every check comes before any work: bad usage creates nothing.
  std::error_code ec;
  // The error_code overloads do not throw; a failed query simply reads as "not a folder".
  if (!fs::is_directory(options.source, ec)) return usageError(options.source + ": no such folder");
  const std::string output = options.output.empty() ? options.source : options.output;
  // Also decides, further down, whether the folder is made; that only happens outside a dry run.
  const bool outputMissing = !fs::is_directory(output, ec);
  // Asked again after finding something there: another run started at the
  // same moment may just have made the folder.
  if (outputMissing && fs::exists(fs::symlink_status(output, ec)) && !fs::is_directory(output, ec))
    return usageError(output + ": not a folder");
  // Left at 0 when not given, which the request reads as half of the machine's memory.
  int64_t memoryLimit = 0;
  if (!options.memoryLimit.empty() && !parseMemorySize(options.memoryLimit, &memoryLimit))
    return usageError("--memory-limit " + options.memoryLimit +
                      ": not a size (a number of bytes, or with K, M or G: 512M, 4G)");
  if (!options.report.empty()) {
    const std::string problem = reportPathProblem(options.report);
    if (!problem.empty()) return usageError(options.report + ": " + problem);
  }

  std::unique_ptr<QSettingsProfileStore> store;
  if (!options.profile.empty()) {
    // A profile must be an existing regular file; without --profile the store's default is used.
    if (!fs::is_regular_file(options.profile, ec))
      return usageError(options.profile + ": no such profile file");
    store = std::make_unique<QSettingsProfileStore>(options.profile);
  } else {
    store = std::make_unique<QSettingsProfileStore>();
  }
  auto settings = loadBatchSettings(*store, options);
  if (!settings) return usageError(settings.reason());
  const CropSettings& chosen = settings->settings;
  // Only a warning: the run goes on with settings that may not apply these options.
  if ((chosen.autoRotate || chosen.splitPhotos || chosen.autoBackground || chosen.splitPages) &&
      chosen.croppingMode != CroppingMode::kAuto)
    std::fprintf(stderr,
                 "trimlet-batch: warning: straightening and splitting photos work in Auto Crop "
                 "mode; the settings choose Manual Crop\n");

  BatchRequest request;
  // BatchRequest expects both folders to end with "/".
  request.source = withTrailingSlash(options.source);
  request.output = withTrailingSlash(output);
  request.recurse = options.recurse;
  request.dryRun = options.dryRun;
  request.jobs = options.jobs;
  request.affix = options.affix;
  request.affixPosition = options.affixPosition;
  request.overwrite = options.overwrite;
  request.report = options.report;
  request.reviewList = options.reviewList;
  request.maxPixels = options.maxPixels;
  request.memoryLimit = memoryLimit;
  const bool listFromInput = options.filesFrom == "-";
  if (!options.filesFrom.empty()) {
    FILE* list = listFromInput ? stdin : std::fopen(options.filesFrom.c_str(), "r");
    if (!list) return usageError(options.filesFrom + ": cannot open the list of files");
    auto names = readFileList(list);
    // Only a file opened here is closed; standard input stays open.
    if (!listFromInput) std::fclose(list);
    if (!names) return usageError(options.filesFrom + ": " + names.reason());
    request.fromList = true;
    request.listed = listedFiles(request.source, request.output, *names);
  }
  if (!options.boxes.empty()) {
    auto report = readReportBoxes(options.boxes);
    if (!report) return usageError(report.reason());
    request.fromList = true;
    // The parser refused --boxes together with --files-from, so request.listed is still empty when
    // it is passed here.
    request.givenBoxes = givenBoxesOf(*report, request.source, request.output, request.listed);
  }
  // Applied once the list and the boxes have been read into the request.
  if (shard) applyShard(*shard, request);

  if (outputMissing && !options.dryRun) {
    // An empty problem text means the folder was made.
    const std::string problem = makeFolder(output);
    if (!problem.empty()) return usageError(output + ": " + problem);
  }
  // A report whose writer was killed while renaming it into place left its
  // temporary file beside it.
  if (!options.report.empty()) {
    // A report path without a folder means the current directory. A failure to remove is ignored
    // because it does not stop the run.
    const std::string reportFolder = fs::path(options.report).parent_path().string();
    (void)removeStaleTemporaryFiles(reportFolder.empty() ? "." : reportFolder);
  }

  // Standard input that holds the list cannot answer questions too.
  const bool terminalIn = !listFromInput && isatty(STDIN_FILENO) != 0;
  // Progress goes to standard error only when it is a terminal.
  const bool progress = isatty(STDERR_FILENO) != 0;
  TerminalPrompt terminal(stdin, stderr);
  SilentPrompt silent;
  // Existing targets are asked about on the terminal only when standard input is a terminal that
  // does not hold the list; otherwise the silent prompt answers.
  OverwritePrompt& prompt = terminalIn ? static_cast<OverwritePrompt&>(terminal) : silent;

  const BatchSummary summary =
      runCliBatch(request, *settings, prompt, stdout, stderr, progress, stop);

  // With no files found, only an unwritten report or a cancel makes the status 1.
  if (summary.total == 0) {
    std::printf("%s\n", kNoImageFileMessage);
    printNotTaken(summary);
    return summary.reportFailed || summary.cancelled ? 1 : 0;
  }
  std::printf("%s\n", summary.cancelled ? kBatchCancelledMessage : kBatchCompletedMessage);
  std::printf("%d processed, %d written, %d skipped, %d failed\n", summary.processed,
              summary.written, summary.skipped, summary.failed);
  if (summary.upToDate > 0)
    std::printf("%d of the skipped are up to date (not older than their source).\n",
                summary.upToDate);
  if (summary.noPhoto > 0) std::printf("%d without a photo\n", summary.noPhoto);
  if (!summary.review.empty()) std::printf("%d to review\n", int(summary.review.size()));
  printNotTaken(summary);
  // The hint is shown only in ask mode without a terminal, where existing targets were kept
  // instead of asked about.
  if (summary.skipped > 0 && request.overwrite == OverwriteMode::kAsk && !terminalIn)
    std::printf(
        "Existing files were kept: there is no terminal to ask. "
        "Use --overwrite all to replace them.\n");
  // Status 1 for any failed file, a cancel, or a report or review list that could not be written;
  // otherwise 0.
  return summary.failed > 0 || summary.cancelled || summary.reportFailed || summary.reviewFailed
             ? 1
             : 0;
}
