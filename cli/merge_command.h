#pragma once
// trimlet-batch --merge-reports OUT.json REPORT.json...: reads the reports,
// joins them (output/batch/report_merge.h), writes OUT.json whole or not at
// all, and prints the totals on `out` and each problem found on `err`.
// Exit status: 0 when the run is complete (every shard there, nothing
// twice, nothing unfinished) and no file failed; 1 when any of that is not
// so or OUT.json cannot be written; 2 when a report cannot be read or is
// not a batch report (nothing is written then).

#include <cstdio>
#include <string>
#include <vector>

namespace trimlet {

// `paths`: OUT.json first, then the reports.
int runMergeReports(const std::vector<std::string>& paths, FILE* out, FILE* err);

}  // namespace trimlet
