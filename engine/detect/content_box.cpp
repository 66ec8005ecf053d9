// Where a straight page's content lies (see content_box.h).
#include "engine/detect/content_box.h"

#include <algorithm>
#include <new>
#include <vector>

namespace trimlet {
namespace {

// Content: ink, and the dark pixels of pictures not joined to the image's
// edge (a picture's block grid reaches beyond it).
std::vector<uint8_t> contentOf(const InkMap& map) {
  const int w = map.width, h = map.height;
  std::vector<uint8_t> content(map.ink.size(), 0);
  std::vector<uint8_t> border(map.ink.size(), 0);
  std::vector<int> stack;
  auto push = [&](int x, int y) {
    const size_t i = map.index(x, y);
    if (border[i] || !(map.flags[i] & InkMap::kPicture)) return;
    border[i] = 1;
    stack.push_back(int(i));
  };
  for (int x = 0; x < w; ++x) push(x, 0), push(x, h - 1);
  for (int y = 0; y < h; ++y) push(0, y), push(w - 1, y);
  while (!stack.empty()) {
    const int i = stack.back();
    stack.pop_back();
    const int x = i % w, y = i / w;
    if (x > 0) push(x - 1, y);
    if (x + 1 < w) push(x + 1, y);
    if (y > 0) push(x, y - 1);
    if (y + 1 < h) push(x, y + 1);
  }
  for (size_t i = 0; i < content.size(); ++i)
    content[i] = map.ink[i] > 0 || ((map.flags[i] & InkMap::kPicture) &&
                                    (map.flags[i] & InkMap::kDark) && !border[i]);
  return content;
}

struct Box {
  int left, top, right, bottom;  // working pixels, top-down, inclusive
};

// Content in blocks that have company within two blocks: dust and lone
// specks are left out.
void dropSpecks(const InkMap& map, std::vector<uint8_t>& content, int block) {
  const int bw = (map.width + block - 1) / block, bh = (map.height + block - 1) / block;
  std::vector<int> counts(size_t(bw) * size_t(bh), 0);
  for (int y = 0; y < map.height; ++y)
    for (int x = 0; x < map.width; ++x)
      counts[size_t(y / block) * size_t(bw) + size_t(x / block)] += content[map.index(x, y)];
  auto has = [&](int bx, int by) {
    return bx >= 0 && by >= 0 && bx < bw && by < bh &&
           counts[size_t(by) * size_t(bw) + size_t(bx)] >= 2;
  };
  for (int by = 0; by < bh; ++by) {
    for (int bx = 0; bx < bw; ++bx) {
      bool company = false;
      for (int dy = -2; dy <= 2 && !company; ++dy)
        for (int dx = -2; dx <= 2 && !company; ++dx) company = (dx || dy) && has(bx + dx, by + dy);
      if (company && has(bx, by)) continue;
      for (int y = by * block; y < std::min(map.height, (by + 1) * block); ++y)
        for (int x = bx * block; x < std::min(map.width, (bx + 1) * block); ++x)
          content[map.index(x, y)] = 0;
    }
  }
}

// The extent of the content inside `within`; false when there is none.
bool extentOf(const InkMap& map, const std::vector<uint8_t>& content, const Box& within, Box* out) {
  Box box{within.right + 1, within.bottom + 1, within.left - 1, within.top - 1};
  for (int y = within.top; y <= within.bottom; ++y) {
    for (int x = within.left; x <= within.right; ++x) {
      if (!content[map.index(x, y)]) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  *out = box;
  return box.right >= box.left;
}

// One side of the box seen from outside: depth d counts inward from the
// box's edge on that side (negative: outside it), position p runs along it.
struct Side {
  const InkMap& map;
  Box& box;
  int which;  // 0 left, 1 top, 2 right, 3 bottom
  int length() const {
    return which % 2 == 0 ? box.bottom - box.top + 1 : box.right - box.left + 1;
  }
  // The depth of the image's edge on this side (<= 0).
  int outermost() const {
    switch (which) {
      case 0: return -box.left;
      case 1: return -box.top;
      case 2: return box.right - (map.width - 1);
      default: return box.bottom - (map.height - 1);
    }
  }
  size_t at(int d, int p) const {
    switch (which) {
      case 0: return map.index(box.left + d, box.top + p);
      case 1: return map.index(box.left + p, box.top + d);
      case 2: return map.index(box.right - d, box.top + p);
      default: return map.index(box.left + p, box.bottom - d);
    }
  }
  template <typename Test>
  int count(int d, Test test) const {
    int n = 0;
    for (int p = 0, l = length(); p < l; ++p) n += test(at(d, p));
    return n;
  }
  void moveIn(int d) {
    switch (which) {
      case 0: box.left += d; break;
      case 1: box.top += d; break;
      case 2: box.right -= d; break;
      default: box.bottom -= d; break;
    }
  }
  int depthInside() const {
    return which % 2 == 0 ? box.right - box.left + 1 : box.bottom - box.top + 1;
  }
};

// A shadow line as the outermost content, along at least half the side,
// with paper inside it: the box moves just inside it.
bool peelLine(Side side, const std::vector<uint8_t>& content, int lineWidth) {
  const int l = side.length(), inside = side.depthInside();
  auto isContent = [&](size_t i) { return content[i] != 0; };
  for (int w = 1; w <= lineWidth && w + 3 < inside; ++w) {
    if (side.count(w, isContent) > l / 50 || side.count(w + 1, isContent) > l / 50) continue;
    int along = 0;
    for (int p = 0; p < l; ++p) {
      bool any = false;
      for (int d = 0; d < w && !any; ++d) any = content[side.at(d, p)] != 0;
      along += any;
    }
    if (2 * along < l) return false;
    side.moveIn(w);  // the first paper pixel
    return true;
  }
  return false;
}

// The paper's edge beyond the content: a dark line or the border.
bool reachEdge(Side side) {
  const int l = side.length();
  auto dark = [&](size_t i) { return (side.map.flags[i] & (InkMap::kDark | InkMap::kInk)) != 0; };
  for (int d = -1; d >= side.outermost(); --d) {
    if (2 * side.count(d, dark) >= l) {
      side.moveIn(d + 1);
      return true;
    }
  }
  return false;
}

}  // namespace

Result<ContentBox> findContentBox(const ImageBuffer& image, const ContentBoxOptions& options) {
  if (options.margin < 0 || options.lineWidth < 1 || options.lineWidth > 32)
    return Result<ContentBox>::failure("A setting of the page's content box is out of its range.");
  auto map = makeInkMap(image, options.ink);
  if (!map) return Result<ContentBox>::failure(map.reason());
  ContentBox out;
  try {
    std::vector<uint8_t> content = contentOf(*map);
    dropSpecks(*map, content, options.ink.blockSize);
    Box box{0, 0, map->width - 1, map->height - 1};
    if (!extentOf(*map, content, box, &box)) return out;
    // Shadow lines first, each side again after another side moved: lines
    // of the paper's edges meet at its corners.
    for (bool moved = true; moved;) {
      moved = false;
      for (int which = 0; which < 4; ++which) {
        if (out.edge[which] || !peelLine(Side{*map, box, which}, content, options.lineWidth))
          continue;
        out.edge[which] = moved = true;
        Box inner{};
        if (!extentOf(*map, content, box, &inner)) return out;
        // The sides that did not stop at an edge close in on the content.
        if (!out.edge[0]) box.left = inner.left;
        if (!out.edge[1]) box.top = inner.top;
        if (!out.edge[2]) box.right = inner.right;
        if (!out.edge[3]) box.bottom = inner.bottom;
      }
    }
    for (int which = 0; which < 4; ++which)
      if (!out.edge[which]) out.edge[which] = reachEdge(Side{*map, box, which});
    // Back to source pixels, rows as displayed, then the margin.
    const int s = map->scale, m = options.margin;
    const int64_t w = image.width(), h = image.height();
    int64_t left = int64_t(box.left) * s - (out.edge[0] ? 0 : m);
    int64_t top = int64_t(box.top) * s - (out.edge[1] ? 0 : m);
    int64_t right = (int64_t(box.right) + 1) * s - 1 + (out.edge[2] ? 0 : m);
    int64_t bottom = (int64_t(box.bottom) + 1) * s - 1 + (out.edge[3] ? 0 : m);
    left = std::clamp<int64_t>(left, 0, w - 1);
    right = std::clamp<int64_t>(right, 0, w - 1);
    top = std::clamp<int64_t>(top, 0, h - 1);
    bottom = std::clamp<int64_t>(bottom, 0, h - 1);
    if (left > right || top > bottom) return out;
    out.box = DetectedRect{int(left), int(h - 1 - bottom), int(right), int(h - 1 - top)};
  } catch (const std::bad_alloc&) {
    return Result<ContentBox>::failure("There is not enough memory to find the page's content.");
  }
  return out;
}

}  // namespace trimlet
