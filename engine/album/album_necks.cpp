// Prints joined by a narrow bridge, cut apart at it (see album_necks.h).
#include "engine/album/album_necks.h"

#include <algorithm>

#include "engine/album/album_region_depth.h"

namespace trimlet {

std::vector<std::vector<int32_t>> splitAtNecks(const AlbumGrid& g,
                                               const std::vector<int32_t>& cells,
                                               int64_t minCells) {
  if (cells.empty()) return {};
  const RegionDepth frame = regionDepth(g, cells);
  const std::vector<int32_t>& depth = frame.depth;
  const int w = frame.w;
  auto local = [&](int32_t i) { return frame.local(i); };
  const int32_t deepest = frame.deepest;
  const int32_t core = std::max<int32_t>(3, deepest / 4);
  // Label the cores: 0 outside the region, -1 in it and not yet reached.
  std::vector<int32_t> label(depth.size(), 0);
  for (int32_t i : cells) label[local(i)] = -1;
  const int step[4] = {-1, 1, -w, w};
  std::vector<size_t> front, stack;
  int kept = 0;
  for (size_t s = 0; s < depth.size(); ++s) {
    if (label[s] != -1 || depth[s] <= core) continue;
    std::vector<size_t> members{s};
    label[s] = -2;
    for (size_t k = 0; k < members.size(); ++k)
      for (int d : step) {
        const size_t n = size_t(int64_t(members[k]) + d);
        if (label[n] == -1 && depth[n] > core) {
          label[n] = -2;
          members.push_back(n);
        }
      }
    const bool keep = int64_t(members.size()) * 4 >= minCells;
    if (keep) ++kept;
    for (size_t m : members) label[m] = keep ? kept : -3;
    if (keep) front.insert(front.end(), members.begin(), members.end());
  }
  if (kept < 2) return {};
  // Grow the kept cores inside the region, breadth first, all at once,
  // counting the steps each cell lies from its core.
  std::vector<int32_t> reach(depth.size(), 0);
  for (size_t k = 0; k < front.size(); ++k)
    for (int d : step) {
      const size_t n = size_t(int64_t(front[k]) + d);
      if (label[n] < 0) {
        label[n] = label[front[k]];
        reach[n] = reach[front[k]] + 1;
        front.push_back(n);
      }
    }
  // A neck is narrow: where two parts meet, no cell on either side of the
  // line lies deeper than a third of the shallower part's deepest (an arm
  // of one piece, as a print's border with the corner it turns, is as thick
  // where it meets the rest as anywhere along it).
  std::vector<int32_t> deepestOf(size_t(kept) + 1, 0);
  for (size_t s = 0; s < depth.size(); ++s)
    if (label[s] > 0) deepestOf[size_t(label[s])] = std::max(deepestOf[size_t(label[s])], depth[s]);
  for (size_t s = 0; s < depth.size(); ++s) {
    if (label[s] <= 0) continue;
    for (int d : {1, w}) {
      const size_t n = s + size_t(d);
      if (label[n] <= 0 || label[n] == label[s]) continue;
      const int32_t shallower = std::min(deepestOf[size_t(label[s])], deepestOf[size_t(label[n])]);
      if (3 * std::max(depth[s], depth[n]) > shallower) return {};
    }
  }
  std::vector<std::vector<int32_t>> parts(static_cast<size_t>(kept));
  // Each part is what its core grows back to at its own depth: the print,
  // without the bridge's half that stuck out of it.
  // Cells no kept core reached (joined to the region only at a corner, or
  // through a dropped core alone) belong to no part.
  for (int32_t i : cells)
    if (const int32_t l = label[local(i)]; l > 0 && reach[local(i)] <= core)
      parts[size_t(l - 1)].push_back(i);
  return parts;
}

}  // namespace trimlet
