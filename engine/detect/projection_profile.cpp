// Projection profiles of a page's ink (see projection_profile.h).
#include "engine/detect/projection_profile.h"

#include <algorithm>
#include <cmath>

namespace trimlet {

InkPoints collectInk(const InkMap& map, int rowStep) {
  InkPoints points;
  points.width = map.width;
  points.height = map.height;
  for (int y = 0; y < map.height; y += rowStep) {
    const uint8_t* ink = map.ink.data() + map.index(0, y);
    for (int x = 0; x < map.width; ++x) {
      if (!ink[x]) continue;
      points.x.push_back(int16_t(x));
      points.y.push_back(int16_t(y));
      points.ink.push_back(ink[x]);
      points.total += ink[x];
    }
  }
  return points;
}

double profileScore(const InkPoints& points, ProfileFamily family, double t, int binShift,
                    std::vector<int32_t>& bins) {
  // Fixed point with 8 fraction bits: bin = (along * 256 + offset[across]) >> (8 + shift),
  // where `across` is the coordinate the shear moves by.
  const bool rows = family == ProfileFamily::kRows;
  const int across = rows ? points.width : points.height;
  const int along = rows ? points.height : points.width;
  const double slope = rows ? -t : t;
  // Every bin index is >= 0: the most negative offset is raised to 0.
  const int base = int(std::ceil(std::fabs(t) * across)) + 1;
  std::vector<int32_t> offset(static_cast<size_t>(across));
  for (int i = 0; i < across; ++i)
    offset[size_t(i)] = int32_t(std::lround((slope * i + base) * 256.0));
  const size_t count = size_t((along + 2 * base + 2) >> binShift) + 2;
  bins.assign(count, 0);
  const int16_t* a = rows ? points.y.data() : points.x.data();
  const int16_t* c = rows ? points.x.data() : points.y.data();
  const uint8_t* ink = points.ink.data();
  if (binShift == 0) {
    // Each point shared between the two bins it falls across, so that the
    // profile changes smoothly with the angle: with whole bins it would stay
    // the same while the shear moves the lines by less than a pixel.
    for (size_t i = 0, n = points.size(); i < n; ++i) {
      const int32_t position = int32_t(a[i]) * 256 + offset[size_t(c[i])];
      const int32_t fraction = position & 255;
      int32_t* bin = &bins[size_t(position >> 8)];
      bin[0] += ink[i] * (256 - fraction);
      bin[1] += ink[i] * fraction;
    }
  } else {
    const int shift = 8 + binShift;
    for (size_t i = 0, n = points.size(); i < n; ++i)
      bins[size_t((int32_t(a[i]) * 256 + offset[size_t(c[i])]) >> shift)] += ink[i];
  }
  double score = 0;
  for (size_t i = 1; i < count; ++i) {
    const double d = double(bins[i] - bins[i - 1]);
    score += d * d;
  }
  return score;
}

}  // namespace trimlet
