#pragma once
// The command-line batch: the batch walk over SOURCE, each file through the
// batch road (output/batch/batch_file.h), with one or more jobs.
//
// With several jobs the files are decoded and cropped at the same time, but
// everything that is seen or decided happens in the order of the files: the
// overwrite check, the write and the messages of file n come after those of
// file n - 1. The files written are therefore byte-identical to a one-job
// run, and prompts come one at a time.
//
// The files come from the walk over SOURCE (walk_files.h) or, with a list
// (file_list.h), in the list's order; all of them are gathered and their
// targets settled (target_clashes.h) before the first file is read. An
// entry that cannot be processed fails alone, named with its problem. A
// file's output folder is made (with its parents) before its result is
// written; a folder that cannot be made fails the file with the reason.
// With a report path the batch's record (batch_report.h) is written there
// at the end, files in their order (the same with any number of jobs),
// also after a dry run or a cancel (with the files done so far; the listed
// files not reached are named as unfinished).
// With --overwrite newer a target at least as new as its source is kept as
// up to date; a file that gives one target (no split) is then not even read.

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/batch_settings.h"
#include "cli/cli_options.h"
#include "output/batch/batch_report.h"
#include "output/batch/file_list.h"
#include "output/batch/output_name.h"
#include "output/batch/overwrite_check.h"

namespace trimlet {

struct BatchSummary {
  int total = 0;      // image files found
  int processed = 0;  // cropped (written, skipped or, in a dry run, shown)
  int written = 0;
  int skipped = 0;
  int upToDate = 0;  // of the skipped: newer than their source
  int failed = 0;
  bool cancelled = false;
  bool reportFailed = false;        // the report could not be written (said on `err`)
  int noPhoto = 0;                  // pages on which the album finder found no photo (no failure)
  std::vector<std::string> review;  // the pages it is unsure of, in file order
  bool reviewFailed = false;        // the review list could not be written (said on `err`)
  // What the walk did not take (each named on `err` before the run).
  int notImages = 0;       // files that are not image files
  int notRegular = 0;      // image names that are not regular files
  int linkedFolders = 0;   // linked folders, not followed
  int resultsLeftOut = 0;  // files this run names as its results
};

struct BatchRequest {
  std::string source;  // ending with "/"
  std::string output;  // ending with "/"
  bool recurse = false;
  bool dryRun = false;
  int jobs = 1;
  std::string affix;
  AffixPosition affixPosition = AffixPosition::kPrefix;
  OverwriteMode overwrite = OverwriteMode::kAsk;
  bool fromList = false;  // take `listed` instead of walking `source`
  std::vector<ListedFile> listed;
  // Each listed file cut with its page's boxes instead of searched (--boxes).
  std::shared_ptr<const BoxesBySource> givenBoxes;
  std::string report;  // where the JSON record goes; empty: none
  ReportShard shard;   // the part of a sharded run `listed` is, for the report
  // Where the names of the pages to review go (one a line, as given to the
  // batch, written whole at the end, also when empty); empty: none.
  std::string reviewList;
  // Pictures over maxPixels fail before they are decoded; the jobs' pictures
  // together stay within memoryLimit bytes (memory_budget.h).
  int64_t maxPixels = 0;    // 0: the built-in cap
  int64_t memoryLimit = 0;  // 0: half of the machine's memory
};

// Runs the batch. `prompt` answers existing targets in ask mode. File lines
// of a dry run go to `out`; errors, skips and progress (when `progress`) to
// `err`. `cancel` is polled between files.
BatchSummary runCliBatch(const BatchRequest& request, const BatchSettings& settings,
                         OverwritePrompt& prompt, FILE* out, FILE* err, bool progress,
                         const std::atomic<bool>& cancel);

}  // namespace trimlet
