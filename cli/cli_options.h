#pragma once
// The command line of trimlet-batch:
//   trimlet-batch [options] SOURCE [OUTPUT]
//   trimlet-batch --merge-reports OUT.json REPORT.json...
// SOURCE is a folder; OUTPUT the output folder (default SOURCE), both
// relative to the current directory when not absolute. The second form joins
// the reports of several runs (report_merge.h) and takes no other option.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "output/batch/output_name.h"

namespace trimlet {

// kNewer: write a target only when it is missing or older than its source
// (up_to_date.h), so that a killed run can be started again.
enum class OverwriteMode { kAsk, kAll, kNone, kNewer };

struct CliOptions {
  std::string source;
  std::string output;             // empty: the source folder
  std::string profile;            // empty: the window's own settings store
  std::vector<std::string> sets;  // "Section/Value name=VALUE"
  std::optional<int> format;      // OutputFormat 0..4
  std::optional<int> quality;     // 0..100
  std::optional<bool> rle;
  std::string affix;
  AffixPosition affixPosition = AffixPosition::kPrefix;
  bool recurse = false;
  OverwriteMode overwrite = OverwriteMode::kAsk;
  bool dryRun = false;
  int jobs = 1;
  // The photo and file options, on top of the stored settings.
  bool straighten = false;
  bool split = false;
  std::optional<int> minPhotoPercent;  // 0..100
  bool noOrientation = false;
  bool lossless = false;
  std::string report;                     // a JSON record of the batch, when not empty
  std::string filesFrom;                  // a list of files ("-": standard input) instead of a walk
  std::string boxes;                      // a report whose pages are cut with its boxes
  std::string shard;                      // "K/N", "auto" or "auto/N" (shard.h); empty: every file
  std::vector<std::string> mergeReports;  // OUT.json, then the reports to join
  // How Auto Rotate measures (0 outline, 1 content, 2 automatic; any value
  // turns straightening on) and the margin around a page's content.
  std::optional<int> straightenBy;
  std::optional<int> contentMargin;  // 0..10000 pixels
  bool autoBackground = false;       // find the platen, a leaf and the photos on their own
  std::optional<int> photoEdge;      // 0 picture, 1 whole print
  bool pages = false;                // the album leaves are the results
  std::string reviewList;            // the pages the finder is unsure of go here, when not empty
  int64_t maxPixels = 0;             // the largest picture taken; 0: the built-in cap
  std::string memoryLimit;           // what the jobs may take together; empty: half the memory
};

// Parses the arguments. Returns -1 to go on; otherwise the exit status
// (0 after --help or --version, 2 for bad usage), with what to print in
// `message` and whether it goes to standard error in `toError`.
int parseCommandLine(int argc, const char* const* argv, CliOptions& options, std::string& message,
                     bool& toError);

}  // namespace trimlet
