// The ink of a scanned page on a reduced grey copy (see ink_map.h).
#include "engine/detect/ink_map.h"

#include <algorithm>
#include <new>
#include <string>

namespace trimlet {
namespace {

bool within(int value, int low, int high) { return value >= low && value <= high; }

// The grey copy: each cell's average of (77 R + 150 G + 29 B) / 256.
void reduceToGrey(const ImageBuffer& image, InkMap& map) {
  // Each cell averages a scale x scale square of source pixels. Rows and columns past the last
  // whole cell are never read, because map.width and map.height come from whole divisions.
  const int s = map.scale;
  const int channels = image.channels();
  std::vector<uint32_t> sums(size_t(map.width), 0);
  const uint32_t cellArea = uint32_t(s) * uint32_t(s);
  for (int y = 0; y < map.height; ++y) {
    std::fill(sums.begin(), sums.end(), 0u);
    for (int k = 0; k < s; ++k) {
      // Working rows run top-down, buffer rows bottom-up.
      const uint8_t* p = image.row(image.height() - 1 - (y * s + k));
      for (int x = 0; x < map.width; ++x) {
        uint32_t sum = 0;
        // The weights 77 + 150 + 29 add up to 256, so one pixel gives at most 255 * 256 before the
        // shift. The shift comes after summing the cell's s pixels on one row, so truncation
        // happens once per row piece. Only the first three channels are read, so a fourth channel
        // is ignored.
        for (int i = 0; i < s; ++i, p += channels) sum += 77u * p[0] + 150u * p[1] + 29u * p[2];
        sums[size_t(x)] += sum >> 8;
      }
    }
    uint8_t* out = map.grey.data() + map.index(0, y);
    for (int x = 0; x < map.width; ++x) out[x] = uint8_t(sums[size_t(x)] / cellArea);
  }
}

// Returns the lowest grey level at which more than `share` of the cells are counted. With 100
// cells and share 0.9, wanted is 90, and the result is the level of the 91st darkest cell. An
// empty vector gives 255.
int percentile(const std::vector<uint8_t>& grey, double share) {
  size_t histogram[256] = {};
  for (uint8_t g : grey) ++histogram[g];
  const size_t wanted = size_t(double(grey.size()) * share);
  size_t seen = 0;
  for (int g = 0; g < 256; ++g) {
    seen += histogram[g];
    if (seen > wanted) return g;
  }
  return 255;
}

// Ink by the local threshold and darkness against the paper.
void markInk(InkMap& map, const InkMapOptions& options) {
  const int w = map.width, h = map.height, r = options.windowRadius;
  // Summed-area table with a zero first row and column.
  std::vector<uint32_t> table((size_t(w) + 1) * (size_t(h) + 1), 0);
  const size_t pitch = size_t(w) + 1;
  for (int y = 0; y < h; ++y) {
    uint32_t rowSum = 0;
    const uint8_t* g = map.grey.data() + map.index(0, y);
    for (int x = 0; x < w; ++x) {
      rowSum += g[x];
      table[(size_t(y) + 1) * pitch + size_t(x) + 1] =
          table[size_t(y) * pitch + size_t(x) + 1] + rowSum;
    }
  }
  // With paper 230 and darkStep 48, only grey below 182 counts as dark. A paper level below
  // darkStep makes darkBelow negative, and then no pixel is dark.
  const int darkBelow = map.paper - options.darkStep;
  for (int y = 0; y < h; ++y) {
    const int y0 = std::max(0, y - r), y1 = std::min(h, y + r + 1);
    const uint8_t* g = map.grey.data() + map.index(0, y);
    uint8_t* ink = map.ink.data() + map.index(0, y);
    uint8_t* flags = map.flags.data() + map.index(0, y);
    for (int x = 0; x < w; ++x) {
      const int x0 = std::max(0, x - r), x1 = std::min(w, x + r + 1);
      const uint32_t sum =
          table[size_t(y1) * pitch + size_t(x1)] - table[size_t(y0) * pitch + size_t(x1)] -
          table[size_t(y1) * pitch + size_t(x0)] + table[size_t(y0) * pitch + size_t(x0)];
      const int mean = int(sum / uint32_t((x1 - x0) * (y1 - y0)));
      // A positive contrast means the pixel is darker than its surroundings. Inside a large dark
      // area the mean falls too, so no ink is marked there.
      const int contrast = mean - g[x];
      uint8_t f = 0;
      if (contrast > options.inkContrast) {
        ink[x] = uint8_t(std::min(255, contrast));
        f |= InkMap::kInk;
      } else {
        ink[x] = 0;
      }
      if (g[x] < darkBelow) f |= InkMap::kDark;
      flags[x] = f;
    }
  }
}

// Blocks mostly dark or mostly ink, in clusters, grown by one block: their
// ink is cleared and their pixels marked as picture.
void takeOutPictures(InkMap& map, int block) {
  // Whole-block counts are rounded up, so partial blocks at the right and bottom are judged on
  // their actual pixels. For example, a width of 1100 with block 8 gives 138 blocks, and the last
  // one holds 4 columns.
  const int bw = (map.width + block - 1) / block, bh = (map.height + block - 1) / block;
  std::vector<uint8_t> dense(size_t(bw) * size_t(bh), 0);
  for (int by = 0; by < bh; ++by) {
    for (int bx = 0; bx < bw; ++bx) {
      int dark = 0, inked = 0, count = 0;
      for (int y = by * block; y < std::min(map.height, (by + 1) * block); ++y) {
        const uint8_t* f = map.flags.data() + map.index(0, y);
        for (int x = bx * block; x < std::min(map.width, (bx + 1) * block); ++x) {
          dark += (f[x] & InkMap::kDark) != 0;
          inked += (f[x] & InkMap::kInk) != 0;
          ++count;
        }
      }
      // A block is dense when at least half of its pixels are dark, or at least half carry ink.
      dense[size_t(by) * size_t(bw) + size_t(bx)] = 2 * dark >= count || 2 * inked >= count;
    }
  }
  auto denseAt = [&](int bx, int by) {
    return bx >= 0 && by >= 0 && bx < bw && by < bh && dense[size_t(by) * size_t(bw) + size_t(bx)];
  };
  // A dense block in a cluster is picture; bold print seldom makes one.
  std::vector<uint8_t> picture(dense.size(), 0);
  for (int by = 0; by < bh; ++by) {
    for (int bx = 0; bx < bw; ++bx) {
      if (!denseAt(bx, by)) continue;
      int neighbours = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && denseAt(bx + dx, by + dy);
      // A scanner's border may be a strip only a block or two wide.
      const bool onEdge = bx == 0 || by == 0 || bx == bw - 1 || by == bh - 1;
      // Counts dense blocks among the eight neighbours, where blocks outside the grid count as not
      // dense.
      if (neighbours >= 3 || (onEdge && neighbours >= 1))
        picture[size_t(by) * size_t(bw) + size_t(bx)] = 1;
    }
  }
  for (int by = 0; by < bh; ++by) {
    for (int bx = 0; bx < bw; ++bx) {
      // Growth reads `picture`, which is complete before this loop and not changed by it. The
      // region therefore grows by exactly one block in every direction, and does not spread
      // further.
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy) {
        for (int dx = -1; dx <= 1 && !near; ++dx) {
          const int nx = bx + dx, ny = by + dy;
          near = nx >= 0 && ny >= 0 && nx < bw && ny < bh &&
                 picture[size_t(ny) * size_t(bw) + size_t(nx)];
        }
      }
      if (!near) continue;
      for (int y = by * block; y < std::min(map.height, (by + 1) * block); ++y) {
        for (int x = bx * block; x < std::min(map.width, (bx + 1) * block); ++x) {
          // Only the ink value is cleared. kInk stays set, and kPicture is added.
          map.ink[map.index(x, y)] = 0;
          map.flags[map.index(x, y)] |= InkMap::kPicture;
        }
      }
    }
  }
}

}  // namespace

Result<InkMap> makeInkMap(const ImageBuffer& image, const InkMapOptions& options) {
  if (image.empty() || (image.channels() != 3 && image.channels() != 4))
    return Result<InkMap>::failure("The ink of a page is measured on colour images only.");
  if (!within(options.workingSide, 64, 8192) || !within(options.windowRadius, 2, 64) ||
      !within(options.inkContrast, 1, 255) || !within(options.darkStep, 1, 255) ||
      !within(options.blockSize, 2, 64))
    return Result<InkMap>::failure("A setting of the page's ink map is out of its range.");
  InkMap map;
  const int longer = std::max(image.width(), image.height());
  // Whole division means the longer side lands between workingSide and just under twice it. For
  // example, a 5000 x 3500 image with workingSide 1100 gives scale 4 and a 1250 x 875 map. Any
  // image no longer than workingSide keeps scale 1.
  map.scale = std::max(1, longer / options.workingSide);
  map.width = std::max(1, image.width() / map.scale);
  map.height = std::max(1, image.height() / map.scale);
  // A strip narrower than one cell has no lines to measure: one white cell
  // stands for it (and keeps every coordinate of the map small).
  const bool strip = image.width() < map.scale || image.height() < map.scale;
  if (strip) map.width = map.height = 1;
  try {
    const size_t count = size_t(map.width) * size_t(map.height);
    map.grey.assign(count, 0);
    map.ink.assign(count, 0);
    map.flags.assign(count, 0);
    if (strip)
      map.grey[0] = 255;
    else
      reduceToGrey(image, map);
    // Paper must be known before markInk, which uses it for kDark, and markInk's flags must exist
    // before takeOutPictures. A strip's single white cell gives paper 255 and a mean equal to its
    // grey, so it gets no ink.
    map.paper = percentile(map.grey, 0.9);
    markInk(map, options);
    takeOutPictures(map, options.blockSize);
  } catch (const std::bad_alloc&) {
    return Result<InkMap>::failure("There is not enough memory to measure the page's ink.");
  }
  return map;
}

}  // namespace trimlet
