/*
 * Formats the scored benchmark pages for the terminal and as CSV. The table and targets read the
 * ScoreTotals ratios of per-category, per-size and overall Figures, while the flag, confidence,
 * CSV and worst-page outputs walk the PageResult list, whose truth pointers must stay valid while
 * they run. Per-page cost is each Figures' batch CPU seconds divided by its page count.
 */
#include "bench_results.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "album_pages.h"

namespace trimlet::album {

namespace {

void printRects(const char* label, const std::vector<RotatedRect>& rects) {
  std::printf("           %s:", label);
  if (rects.empty()) std::printf(" none");
  for (const RotatedRect& r : rects)
    std::printf("  (%.1f, %.1f) %.1f x %.1f %+.2f deg", r.cx, r.cy, r.width, r.height, r.angle);
  std::printf("\n");
}

// The last column is milliseconds per page: cpu 2.4 s over 30 pages prints 80; a set with no pages
// prints 0 instead of dividing by zero.
void printRow(const char* name, const Figures& r) {
  std::printf("  %-15s %5d %7.1f %7.1f %7.1f %7.1f %6ld %6ld %9.0f\n", name, r.totals.pages,
              100 * r.totals.countAccuracy(), 100 * r.totals.f1At50(), 100 * r.totals.f1At85(),
              100 * r.totals.boxQuality(), r.totals.expected, r.totals.found,
              r.totals.pages ? 1000 * r.cpu / r.totals.pages : 0.0);
  if (r.failed)
    std::printf("  %-15s (the batch failed here: its pages count as nothing found)\n", "");
}

const char* verdict(bool ok) { return ok ? "met" : "NOT MET"; }

}  // namespace

void printTable(const std::map<std::string, Figures>& rows, const Figures& small,
                const Figures& large, const Figures& all) {
  std::printf("\n  %-15s %5s %7s %7s %7s %7s %6s %6s %9s\n", "category", "pages", "count%", "F1@.5",
              "F1@.85", "boxQ%", "true", "found", "ms/page");
  // Categories absent from rows are left out, and rows keyed by a name not in categories() are
  // never printed.
  for (const Category& c : categories())
    if (rows.count(c.name)) printRow(c.name, rows.at(c.name));
  std::printf("  %s\n", std::string(84, '-').c_str());
  if (small.totals.pages) printRow("1400x1000", small);
  if (large.totals.pages) printRow("12 MP", large);
  printRow("all", all);
}

void printFlagsAndConfidence(const std::vector<PageResult>& results) {
  int flagged = 0, wrong = 0, wrongFlagged = 0;
  for (const PageResult& r : results) {
    // A page counts as wrong when the counts differ or fewer true photos reached IoU 0.85 than
    // exist: 3 expected, 3 found and 2 hits at 0.85 is wrong.
    const bool isWrong = r.score.expected != r.score.found || r.score.hits85 < r.score.expected;
    flagged += r.review;
    wrong += isWrong;
    wrongFlagged += isWrong && r.review;
  }
  std::printf(
      "\nReview flags: %d pages flagged; %d of the %d pages with a wrong count or a photo"
      " under IoU 0.85 were flagged\n",
      flagged, wrongFlagged, wrong);
  // How well the confidence tells right photos (IoU 0.5 or more) from wrong ones.
  double sum[2] = {0, 0};
  int count[2] = {0, 0};
  for (const PageResult& r : results)
    for (size_t k = 0; k < r.confidence.size() && k < r.score.foundIous.size(); ++k) {
      if (r.confidence[k] < 0) continue;
      const int right = r.score.foundIous[k] >= 0.5 ? 1 : 0;
      sum[right] += r.confidence[k];
      ++count[right];
    }
  if (count[0] + count[1] > 0)
    std::printf("Confidence: right photos %.2f on average (%d), wrong ones %.2f (%d)\n",
                count[1] ? sum[1] / count[1] : 0.0, count[1], count[0] ? sum[0] / count[0] : 0.0,
                count[0]);
}

void printTargets(const Figures& small, const Figures& large, const Figures& all) {
  const ScoreTotals& t = all.totals;
  std::printf("\nTargets:\n");
  std::printf("  count accuracy  %6.1f %%  (at least 98 %%)   %s\n", 100 * t.countAccuracy(),
              verdict(t.countAccuracy() >= 0.98));
  std::printf("  F1 at IoU 0.5   %6.1f %%  (at least 99 %%)   %s\n", 100 * t.f1At50(),
              verdict(t.f1At50() >= 0.99));
  std::printf("  F1 at IoU 0.85  %6.1f %%  (at least 90 %%)   %s\n", 100 * t.f1At85(),
              verdict(t.f1At85() >= 0.90));
  std::printf("  box quality     %6.1f %%  (at least 93 %%)   %s\n", 100 * t.boxQuality(),
              verdict(t.boxQuality() >= 0.93));
  // Speed targets are checked only for sizes that had pages; the quality targets use the overall
  // totals alone.
  if (small.totals.pages) {
    const double ms = 1000 * small.cpu / small.totals.pages;
    std::printf("  1400 x 1000     %6.0f ms per page (at most 80)    %s\n", ms, verdict(ms <= 80));
  }
  if (large.totals.pages) {
    const double ms = 1000 * large.cpu / large.totals.pages;
    std::printf("  12 MP           %6.0f ms per page (at most 400)   %s\n", ms, verdict(ms <= 400));
  }
  std::printf("  (CPU time of the batch process, start and decoding included, one job)\n");
}

std::string csvText(const std::vector<PageResult>& results) {
  std::string text = "page,category,true,found,box_quality,hits50,hits85,review,ious\n";
  char buf[160];
  for (const PageResult& r : results) {
    // The fixed columns come first, then the per-true-photo IoUs follow in the last column,
    // separated by spaces so they stay one CSV field.
    std::snprintf(buf, sizeof buf, "%s,%s,%d,%d,%.4f,%d,%d,%d,", r.truth->name.c_str(),
                  r.truth->category.c_str(), r.score.expected, r.score.found, pageQuality(r.score),
                  r.score.hits50, r.score.hits85, r.review ? 1 : 0);
    text += buf;
    for (size_t k = 0; k < r.score.pairIous.size(); ++k) {
      std::snprintf(buf, sizeof buf, "%s%.3f", k ? " " : "", r.score.pairIous[k]);
      text += buf;
    }
    text += "\n";
  }
  return text;
}

void printWorst(const std::vector<PageResult>& results, int count, bool details,
                const std::string& pagesDir) {
  // Sorts pointers into results rather than copies, so results must outlive the loop below.
  std::vector<const PageResult*> order;
  for (const PageResult& r : results) order.push_back(&r);
  // Lowest box quality first; on equal quality the larger gap between true and found counts comes
  // first, and stable_sort keeps the input order for the remaining ties.
  std::stable_sort(order.begin(), order.end(), [](const PageResult* a, const PageResult* b) {
    const double qa = pageQuality(a->score), qb = pageQuality(b->score);
    if (qa != qb) return qa < qb;
    return std::abs(a->score.expected - a->score.found) >
           std::abs(b->score.expected - b->score.found);
  });
  std::printf("\nWorst pages (box quality, true / found, IoU of each true photo):\n");
  for (int i = 0; i < count && i < int(order.size()); ++i) {
    const PageResult& r = *order[size_t(i)];
    std::printf("  %5.1f %%  %d / %d  %s/%s  [", 100 * pageQuality(r.score), r.score.expected,
                r.score.found, pagesDir.c_str(), r.truth->name.c_str());
    for (size_t k = 0; k < r.score.pairIous.size(); ++k)
      std::printf("%s%.2f", k ? " " : "", r.score.pairIous[k]);
    // Only the "missing from the report" status is shown, after two spaces; any other status
    // prints nothing.
    std::printf("]%s%s\n", r.status == "missing from the report" ? "  " : "",
                r.status == "missing from the report" ? r.status.c_str() : "");
    if (details) {
      printRects("true ", r.truth->photos);
      printRects("found", r.found);
    }
  }
}

}  // namespace trimlet::album
