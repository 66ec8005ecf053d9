#pragma once
// The album bench's printed results: the table per category and page size,
// the review flags and confidence against the pages that were wrong, the
// totals against the targets, the worst pages, and a CSV line per page.

#include <map>
#include <string>
#include <vector>

#include "album_score.h"
#include "album_truth.h"

namespace trimlet::album {

// One page as scored.
struct PageResult {
  const PageTruth* truth = nullptr;
  PageScore score;
  std::string status;  // the report's, or "missing from the report"
  bool review = false;
  std::vector<RotatedRect> found;
  std::vector<double> confidence;  // per found photo, -1 when not given
};

// The figures of a set of pages: a category, a page size, all.
struct Figures {
  ScoreTotals totals;
  double cpu = 0;       // seconds of the batch process
  bool failed = false;  // the batch failed or left no readable report
};

// `rows` by category name, printed in the order of categories().
void printTable(const std::map<std::string, Figures>& rows, const Figures& small,
                const Figures& large, const Figures& all);
void printFlagsAndConfidence(const std::vector<PageResult>& results);
void printTargets(const Figures& small, const Figures& large, const Figures& all);
// The `count` pages of lowest box quality, with their files in `pagesDir`.
void printWorst(const std::vector<PageResult>& results, int count, bool details,
                const std::string& pagesDir);
std::string csvText(const std::vector<PageResult>& results);

}  // namespace trimlet::album
