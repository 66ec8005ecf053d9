// The skew of a page by its content (see content_skew.h).
#include "engine/detect/content_skew.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/detect/min_area_rect.h"
#include "engine/detect/projection_profile.h"

namespace trimlet {
namespace {

constexpr double kCoarseStep = 0.5;
constexpr int kCoarseShift = 2;
constexpr double kColumnsMargin = 1.5;
constexpr double kLimit = 45.0;

double slopeOf(double degrees) { return std::tan(degrees / kDegreesPerRadian); }

// The vertex of the parabola through (-1, a), (0, b), (1, c), as an offset
// in -0.5 .. 0.5 (0 when b is not a maximum).
double parabolaPeak(double a, double b, double c) {
  const double curve = a - 2 * b + c;
  if (curve >= 0) return 0;
  return std::clamp(0.5 * (a - c) / curve, -0.5, 0.5);
}

struct Peak {
  double degrees = 0;
  double score = 0;
};

// The best of the angles centre + i * step, |i| <= reach, sharpened by a
// parabola; angles are kept within -limit .. limit.
Peak searchAround(const InkPoints& points, ProfileFamily family, double centre, double step,
                  int reach, int binShift, std::vector<int32_t>& bins) {
  std::vector<double> scores(size_t(2 * reach + 1));
  for (int i = -reach; i <= reach; ++i) {
    const double degrees = std::clamp(centre + i * step, -kLimit, kLimit);
    scores[size_t(i + reach)] = profileScore(points, family, slopeOf(degrees), binShift, bins);
  }
  const size_t best = size_t(std::max_element(scores.begin(), scores.end()) - scores.begin());
  double offset = 0;
  if (best > 0 && best + 1 < scores.size())
    offset = parabolaPeak(scores[best - 1], scores[best], scores[best + 1]);
  Peak peak;
  peak.degrees = std::clamp(centre + (double(best) - reach + offset) * step, -kLimit, kLimit);
  peak.score = scores[best];
  return peak;
}

struct Coarse {
  Peak peak;
  double prominence = 0;
};

Coarse coarseSearch(const InkPoints& points, ProfileFamily family, std::vector<int32_t>& bins) {
  const int reach = int(kLimit / kCoarseStep);
  std::vector<double> scores(size_t(2 * reach + 1));
  for (int i = -reach; i <= reach; ++i)
    scores[size_t(i + reach)] =
        profileScore(points, family, slopeOf(i * kCoarseStep), kCoarseShift, bins);
  const size_t best = size_t(std::max_element(scores.begin(), scores.end()) - scores.begin());
  std::vector<double> sorted = scores;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  const double median = sorted[sorted.size() / 2];
  Coarse coarse;
  coarse.peak.degrees = (double(best) - reach) * kCoarseStep;
  coarse.peak.score = scores[best];
  coarse.prominence = median > 0 ? scores[best] / median - 1 : 0;
  return coarse;
}

}  // namespace

const char* contentVerdictText(ContentVerdict verdict) {
  return verdict == ContentVerdict::kMeasured ? "content" : "too little to tell";
}

Result<ContentSkew> measureContentSkew(const InkMap& map, const ContentSkewOptions& options) {
  if (!(options.minInkShare >= 0 && options.minInkShare <= 1) || !(options.minProminence >= 0))
    return Result<ContentSkew>::failure("A setting of the content's skew is out of its range.");
  ContentSkew skew;
  try {
    // The coarse search reads every other row: the peaks it looks for are
    // half a degree wide at least, and it is most of the work.
    const InkPoints sparse = collectInk(map, 2);
    skew.inkPixels = sparse.size() * 2;
    const double pixels = double(map.width) * double(map.height);
    if (double(skew.inkPixels) < options.minInkShare * pixels || skew.inkPixels < 64) return skew;
    std::vector<int32_t> bins;
    const Coarse rows = coarseSearch(sparse, ProfileFamily::kRows, bins);
    const Coarse columns = coarseSearch(sparse, ProfileFamily::kColumns, bins);
    // Text lines are the page's strongest direction; rows win unless the
    // columns are clearly stronger (a page on its side).
    const bool byColumns = columns.peak.score > kColumnsMargin * rows.peak.score;
    const Coarse& coarse = byColumns ? columns : rows;
    skew.prominence = coarse.prominence;
    skew.byColumns = byColumns;
    if (coarse.prominence < options.minProminence) return skew;

    const ProfileFamily family = byColumns ? ProfileFamily::kColumns : ProfileFamily::kRows;
    const InkPoints points = collectInk(map, 1);
    Peak peak = searchAround(points, family, coarse.peak.degrees, 0.1, 8, 0, bins);
    peak = searchAround(points, family, peak.degrees, 0.02, 6, 0, bins);
    // Lines at slope t as displayed (y down) lean clockwise by atan(t); the
    // straightening turn is the opposite.
    double degrees = -peak.degrees;
    if (degrees <= -kLimit) degrees += 90;
    skew.degrees = degrees == 0 ? 0 : degrees;
    skew.verdict = ContentVerdict::kMeasured;
  } catch (const std::bad_alloc&) {
    return Result<ContentSkew>::failure("There is not enough memory to measure the page's skew.");
  }
  return skew;
}

Result<ContentSkew> measureContentSkew(const ImageBuffer& image,
                                       const ContentSkewOptions& options) {
  auto map = makeInkMap(image, options.ink);
  if (!map) return Result<ContentSkew>::failure(map.reason());
  return measureContentSkew(*map, options);
}

}  // namespace trimlet
