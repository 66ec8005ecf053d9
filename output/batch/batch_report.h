#pragma once
// The record of a batch as JSON, for archives processed in bulk: what was
// found in each source and what became of it.
//
// Layout (UTF-8 text as the names are; numbers plain; keys always in this
// order, so that the same batch gives the same bytes whatever the number of
// jobs):
//   { "source": SOURCE, "output": OUTPUT, "dryRun": bool,
//     "shard": { "index": K, "count": N, "files": all shards' files }
//              (of a run over one shard, shard.h),
//     "counts": { "files", "written", "skipped", "upToDate", "failed",
//                 "noPhoto", "review" (the last three only when not 0) },
//     "unfinished": [ the sources the run was given but did not reach (a
//                     cancelled run over a list or a shard), when any ],
//     "files": [ one object per source, in the order of the batch:
//       { "source": path, "width", "height" (when it was read),
//         "status": "written" | "skipped" | "up to date" | "failed" |
//                   "dry run" | "no photo",
//         "reason" (of a failure), "note": "no photo found" (no photo),
//         "warnings": [ metadata left out ],
//         after the album finder: "backgrounds": [ { "kind": "platen" |
//           "leaf", "colour": "#rrggbb", "noise" } ], "review": bool,
//         "pieces": [ { "number" (of a split, else 0),
//                       "box": { "x", "y", "width", "height" } on the source,
//                              from its top-left corner (for a straightened
//                              picture the box around it),
//                       "angle": degrees turned (two decimals),
//                       "method": how the angle was found, when Auto Rotate
//                              looked: "outline", "content" or "too little
//                              to tell",
//                       "tilt": the measurement's verdict (when measured),
//                       "result": { "width", "height" } of the file,
//                       (box, angle and result are left out of a target
//                        found up to date before its source was read),
//                       "target": path, "status", "reason",
//                       "lossless": { "x", "y", "width", "height" } (the box
//                              the lossless cut writes, when it does),
//                       "note", "warnings",
//                       after the album finder: "rect": { "cx", "cy",
//                         "width", "height", "angle" } the photo's rotated
//                         rectangle in source pixels from the picture's
//                         top-left corner (y down, pixel corners; the angle
//                         in degrees clockwise as displayed), "confidence"
//                         0 .. 1 (three decimals) } ] } ] }
// "written" counts the files written (the pieces of a split each), "skipped"
// the targets kept, "upToDate" those of them kept as newer than their source
// (--overwrite newer), "failed" the sources that failed or had a failed
// write. A source is "up to date" when every target it has was.
// Strings are escaped as JSON requires (quotes, backslashes, control
// characters); bytes that are not valid UTF-8 are written as U+FFFD.
//
// writeBatchReport writes the text through AtomicFile: the report is the
// whole new one or the old one, never a torn file.

#include <string>
#include <utility>
#include <vector>

#include "engine/result.h"
#include "output/batch/batch_file.h"

namespace trimlet {

struct ReportShard {
  int index = 0;  // K of N; 0: the run was not sharded
  int count = 0;
  int files = 0;  // the files of all shards together
};

struct BatchReportHeader {
  BatchReportHeader() = default;
  BatchReportHeader(std::string source_, std::string output_, bool dryRun_)
      : source(std::move(source_)), output(std::move(output_)), dryRun(dryRun_) {}
  std::string source;
  std::string output;
  bool dryRun = false;
  ReportShard shard;
  std::vector<std::string> unfinished;
};

std::string batchReportJson(const BatchReportHeader& header,
                            const std::vector<BatchFileResult>& files);

Status writeBatchReport(const std::string& path, const std::string& text);

}  // namespace trimlet
