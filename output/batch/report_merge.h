#pragma once
// Joining the reports (batch_report.h) of the processes that shared one batch
// (shards, or lists cut by hand) into one record of the whole run.
//
// The merged report:
//   { "source", "output": the first report's, "dryRun": any report's,
//     "reports": how many were joined,
//     "shards": { "count": N, "files": the run's files } (sharded reports),
//     "counts": { "files", "written", "skipped", "upToDate" (when any),
//                 "failed", "noPhoto", "review" (when any) }, each the sum
//                 over the reports,
//     "duplicates": [ sources in more than one report ] (when any),
//     "missing": [ sources a report names as unfinished ] (when any),
//     "problems": [ one sentence each, as printed ] (when any),
//     "files": [ every report's file records, unchanged, in the order of
//                their paths below SOURCE (byte order; a duplicate's records
//                in the order of the reports) ] }
//
// What should be there: a shard's report records its shard K of N and the
// number of files of the whole run, and names the files it was given but did
// not reach. So the merge knows the files of every shard that reported: the
// records plus the unfinished. It names
//   - each source recorded by two reports (a file processed twice, or two
//     reports of one shard),
//   - each unfinished source,
//   - each shard K of N without a report, with the number of the run's
//     files that no report accounts for,
//   - reports that are not shards of one run (another N or another number
//     of files: the folder changed between the tasks' walks), and sharded
//     reports joined with unsharded ones.
// Reports without shards (lists cut by hand) are joined and checked for
// duplicates and unfinished files only.
// A text that is not a batch report fails the merge, naming the report.

#include <string>
#include <vector>

#include "engine/result.h"
#include "output/batch/json_value.h"

namespace trimlet {

struct NamedReport {
  std::string name;  // how messages name it (its path)
  JsonValue root;
};

struct MergedReports {
  std::string text;  // the merged report
  long long files = 0, written = 0, skipped = 0, upToDate = 0, failed = 0;
  long long noPhoto = 0, review = 0;  // pages without a photo, pages to review
  std::vector<std::string> duplicates;
  std::vector<std::string> missing;
  std::vector<std::string> problems;  // every finding, one sentence each
  bool complete() const { return problems.empty(); }
};

Result<MergedReports> mergeReports(const std::vector<NamedReport>& reports);

}  // namespace trimlet
