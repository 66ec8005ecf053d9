#pragma once
// Targets decided before the first write: a run never lets one of its files
// replace another's result or another of its sources.
//
// settleTargets looks at every file of a run at once (a walk's or a list's,
// before any work) and:
//   1. leaves out the files that this run itself names as results, when
//      results carry an affix or a photo number: with OUTPUT = SOURCE and the
//      postfix _c, a_c.jpg is a_c.jpg's source's result, not a new source
//      (no a_c_c.jpg on the next run); with a split, a_1.jpg is a's photo 1.
//      Their number is returned; the rest are numbered 1..N again.
//   2. fails every file whose target another file of the run makes too
//      ("a.jpg and a.png both make out/a.png"): neither is written, whatever
//      the overwrite answer, so no result silently replaces another and no
//      source is replaced by another's picture;
//   3. fails a file whose target is another source of the run ("its result
//      x.png would replace the source x.png of this run");
//   4. fails a file whose output folder leads out of the output folder
//      through a link (out/sub -> /elsewhere): a run writes only into its
//      own tree.
// A file whose target is its own source (same format, no affix) is not a
// clash: whether it is replaced is the overwrite decision's.
// Paths are compared with their folders resolved (src and ./src are one
// folder) and the last four characters, the extension, without regard to
// case, so g.jpg and g.JPG make the same g.png; two files that each replace
// only themselves (g.jpg and g.JPG with "same as the source") do not clash.
// Files that already carry a problem are left as they are.

#include <string>
#include <vector>

#include "engine/settings/setting_codes.h"
#include "output/batch/file_list.h"
#include "output/batch/output_name.h"

namespace trimlet {

struct TargetRules {
  std::string affix;
  AffixPosition affixPosition = AffixPosition::kPrefix;
  OutputFormat format = OutputFormat::kSame;
  bool split = false;  // every photo to the target numbered _1, _2 ...
  std::string output;  // the output folder; empty: not checked (4.)
};

// Returns the number of files left out as results of this run.
int settleTargets(std::vector<ListedFile>& files, const TargetRules& rules);

}  // namespace trimlet
