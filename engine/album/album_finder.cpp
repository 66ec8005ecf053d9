// The album finder (see album_finder.h).
#include "engine/album/album_finder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/album/album_backdrop.h"
#include "engine/album/album_edges.h"
#include "engine/album/album_leaf_outline.h"
#include "engine/album/album_regions.h"

namespace trimlet {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kContainedShare = 0.8;
// A candidate whose fitted sides find less edge than this, filling less
// than `kBlobFill` of its rectangle, is no print.
constexpr double kNoEdge = 0.15;
constexpr double kBlobFill = 0.6;
// A candidate whose sides find less edge than this shows fewer than two of
// them (one may be a neighbouring print's edge it lies against).
constexpr double kFewSides = 0.4;

// Angles into (-45, 45], the sides swapping with each quarter turn.
ScreenRect normalised(ScreenRect r) {
  while (r.degrees > 45) r.degrees -= 90, std::swap(r.width, r.height);
  while (r.degrees <= -45) r.degrees += 90, std::swap(r.width, r.height);
  return r;
}

ScreenRect toPage(const ScreenRect& r, int scale) {
  return normalised(
      ScreenRect{r.cx * scale, r.cy * scale, r.width * scale, r.height * scale, r.degrees});
}

struct Extent {
  double x0, y0, x1, y1;
};
Extent extentOf(const ScreenRect& r) {
  const double a = r.degrees * kPi / 180;
  const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  const double hx = (r.width * c + r.height * s) / 2, hy = (r.width * s + r.height * c) / 2;
  return Extent{r.cx - hx, r.cy - hy, r.cx + hx, r.cy + hy};
}

// Rows from the top (a photo joins a row when it overlaps the row's first
// photo by half its own height), each row left to right.
void readingOrder(std::vector<AlbumPhoto>& photos) {
  std::sort(photos.begin(), photos.end(), [](const AlbumPhoto& a, const AlbumPhoto& b) {
    return extentOf(a.print).y0 < extentOf(b.print).y0;
  });
  size_t i = 0;
  while (i < photos.size()) {
    const Extent head = extentOf(photos[i].print);
    size_t j = i + 1;
    while (j < photos.size()) {
      const Extent e = extentOf(photos[j].print);
      const double overlap = std::min(head.y1, e.y1) - std::max(head.y0, e.y0);
      if (overlap < 0.5 * std::min(e.y1 - e.y0, head.y1 - head.y0)) break;
      ++j;
    }
    std::sort(photos.begin() + long(i), photos.begin() + long(j),
              [](const AlbumPhoto& a, const AlbumPhoto& b) { return a.print.cx < b.print.cx; });
    i = j;
  }
}

bool touchesScanEdge(const ScreenRect& r, const AlbumGrid& g) {
  const Extent e = extentOf(r);
  return e.x0 < 1.5 || e.y0 < 1.5 || e.x1 > g.width - 1.5 || e.y1 > g.height - 1.5;
}

bool overlapping(const ScreenRect& a, const ScreenRect& b) {
  const Extent p = extentOf(a), q = extentOf(b);
  const double w = std::min(p.x1, q.x1) - std::max(p.x0, q.x0);
  const double h = std::min(p.y1, q.y1) - std::max(p.y0, q.y0);
  if (w <= 0 || h <= 0) return false;
  return w * h > 0.15 * std::min(a.area(), b.area());
}

// The share of `inner`'s area that lies inside `outer`, sampled on a grid
// of 12 x 12 points.
double shareInside(const ScreenRect& inner, const ScreenRect& outer) {
  const double a = inner.degrees * kPi / 180, b = outer.degrees * kPi / 180;
  const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
  int in = 0;
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) {
      const double u = ((i + 0.5) / 12 - 0.5) * inner.width,
                   v = ((j + 0.5) / 12 - 0.5) * inner.height;
      const double x = inner.cx + u * ca - v * sa - outer.cx,
                   y = inner.cy + u * sa + v * ca - outer.cy;
      if (std::fabs(x * cb + y * sb) <= outer.width / 2 &&
          std::fabs(-x * sb + y * cb) <= outer.height / 2)
        ++in;
    }
  return in / 144.0;
}

// A photo lying (four fifths of it) inside a larger one's print is a part of
// that print the finder saw apart (a pale sky cut off by glare), not a
// photo of its own; unless that print covers half the page or more (a leaf
// or a region run together, which holds real photos). Returns how many it
// dropped.
size_t dropContained(std::vector<AlbumPhoto>& photos, double pageArea) {
  std::vector<bool> drop(photos.size(), false);
  for (size_t i = 0; i < photos.size(); ++i)
    for (size_t j = 0; j < photos.size() && !drop[i]; ++j)
      drop[i] = j != i && photos[j].print.area() > photos[i].print.area() &&
                photos[j].print.area() < 0.5 * pageArea &&
                shareInside(photos[i].print, photos[j].print) >= kContainedShare;
  size_t kept = 0;
  for (size_t i = 0; i < photos.size(); ++i)
    if (!drop[i]) photos[kept++] = photos[i];
  const size_t dropped = photos.size() - kept;
  photos.resize(kept);
  return dropped;
}

// A region covering more than three fifths of the page in one even colour
// (80 % of its cells within 18 of their median) is a bare leaf the
// background step did not tell apart, not a photo. A leaf fills most of the
// scan; a print of snow or a white wall, as even, seldom covers half of it.
bool bareLeaf(const AlbumGrid& g, const PrintCandidate& c) {
  if (c.cells.size() * 5 < size_t(g.width) * g.height * 3) return false;
  const size_t step = std::max<size_t>(1, c.cells.size() / 20000);
  std::vector<uint8_t> ch[3];
  for (size_t i = 0; i < c.cells.size(); i += step)
    for (int k = 0; k < 3; ++k) ch[k].push_back(g.rgb[size_t(c.cells[i]) * 3 + size_t(k)]);
  uint8_t median[3];
  for (int k = 0; k < 3; ++k) {
    std::vector<uint8_t> v = ch[k];
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    median[k] = v[v.size() / 2];
  }
  size_t near = 0;
  for (size_t i = 0; i < ch[0].size(); ++i) {
    const uint8_t c3[3] = {ch[0][i], ch[1][i], ch[2][i]};
    if (colourDistance(c3, median) <= 18) ++near;
  }
  return near * 5 >= ch[0].size() * 4;
}

// Whether nine tenths of the candidate's cells are the colour of `g`'s
// last background (the leaf, else the bed) lit more brightly: lighter on
// average, each within 90 of it over the three channels and tinted by no
// more than 8 away from it (light changes the three channels alike).
bool backgroundInBrighterLight(const AlbumGrid& g, const PrintCandidate& c) {
  if (g.found.empty() || c.cells.empty()) return false;
  const Rgb& b = g.found.back().colour;
  const int bed[3] = {b.red, b.green, b.blue};
  int64_t even = 0, sum = 0;
  for (int32_t i : c.cells) {
    const uint8_t* p = &g.rgb[size_t(i) * 3];
    const int d0 = p[0] - bed[0], d1 = p[1] - bed[1], d2 = p[2] - bed[2], m3 = d0 + d1 + d2;
    const int tint = (std::abs(3 * d0 - m3) + std::abs(3 * d1 - m3) + std::abs(3 * d2 - m3)) / 3;
    if (tint <= 8 && std::abs(m3) <= 90) ++even;
    sum += m3;
  }
  return sum > 0 && even * 10 >= int64_t(c.cells.size()) * 9;
}

// What the page's backgrounds are, for the report: the bed first, then the
// leaf or leaves.
std::vector<AlbumBackground> backgroundsOf(const AlbumGrid& g) {
  std::vector<AlbumBackground> all = g.found;
  if (g.ringLeaf == 1 && !all.empty()) {  // the ring's first colour was the leaf
    all.front().kind = AlbumBackground::Kind::kLeaf;
    all.insert(all.begin(), g.ringOther);
  }
  return all;
}

int64_t minCellsOf(const AlbumGrid& g, double percent) {
  const double share = std::clamp(percent, 0.0, 100.0) / 100;
  return std::max<int64_t>(64, int64_t(share * g.width * g.height));
}

}  // namespace

Result<AlbumPage> findAlbumPhotos(const ImageBuffer& page, const AlbumOptions& options) {
  auto grid = buildAlbumGrid(page);
  if (!grid) return Result<AlbumPage>::failure(grid.reason());
  const AlbumGrid& g = *grid;
  // Prints on an album leaf are often small, and the finder's regions are
  // free of dust: a print counts from 0.4 of the smallest photo's share.
  auto candidates = findPrintCandidates(g, minCellsOf(g, 0.4 * options.minPhotoPercent));
  if (!candidates) return Result<AlbumPage>::failure(candidates.reason());
  AlbumPage out;
  out.backgrounds = backgroundsOf(g);
  size_t contained = 0;
  try {
    for (const PrintCandidate& c : candidates->prints) {
      if (bareLeaf(g, c)) {
        out.review = true;
        continue;
      }
      FittedPrint fit;
      if (c.sparse) {
        // A pale picture: its outline is its rectangle; no trimming to the
        // foreground, which is only its coloured part.
        fit.print = refineEdges(g, c.frame, 2, &fit.edgeSupport);
        fit.picture = fit.print;
        fit.fill = 1;
        fit.edgeSupport = std::min(fit.edgeSupport, 0.5);
      } else {
        fit = fitPrint(g, c.frame, c.cells.size());
      }
      if (!printShaped(g, fit.print) || fit.picture.area() < 0.25 * fit.print.area()) continue;
      // A blob that fills little more than half its rectangle and shows
      // none of its sides is a patch of light or a shadow on the leaf or
      // the bed, not a print: a print fills its rectangle, or its edges show.
      // So is one that shows fewer than two of its sides and is the
      // background brightened evenly, however much of its rectangle it fills:
      // a lamp's hot spot, alone or against a print's edge.
      if (!c.sparse &&
          ((fit.edgeSupport < kNoEdge && double(c.cells.size()) < kBlobFill * c.frame.area()) ||
           (fit.edgeSupport < kFewSides && backgroundInBrighterLight(g, c)))) {
        out.review = true;
        continue;
      }
      AlbumPhoto photo;
      photo.print = toPage(fit.print, g.scale);
      photo.rect = toPage(options.wholePrint ? fit.print : fit.picture, g.scale);
      double confidence = 0.55 + 0.45 * fit.edgeSupport;
      if (fit.fill < 0.92) confidence -= (0.92 - fit.fill);
      if (touchesScanEdge(fit.print, g)) confidence *= 0.75;
      if (c.seamSplit) confidence *= c.weakSeam ? 0.6 : 0.9;
      photo.confidence = std::clamp(confidence, 0.0, 1.0);
      out.photos.push_back(photo);
    }
    contained = dropContained(out.photos, double(page.width()) * page.height());
    readingOrder(out.photos);
  } catch (const std::bad_alloc&) {
    return Result<AlbumPage>::failure("Out of memory while looking for photos.");
  }
  out.review = out.review || candidates->rejectedLarge > 0 || contained > 0;
  for (size_t i = 0; i < out.photos.size(); ++i) {
    if (out.photos[i].confidence < 0.6) out.review = true;
    for (size_t j = i + 1; j < out.photos.size(); ++j)
      if (overlapping(out.photos[i].print, out.photos[j].print)) out.review = true;
  }
  return out;
}

Result<std::optional<ScreenRect>> findPageContent(const ImageBuffer& page,
                                                  const AlbumOptions& options) {
  using Found = Result<std::optional<ScreenRect>>;
  auto grid = buildAlbumGrid(page);
  if (!grid) return Found::failure(grid.reason());
  AlbumGrid& g = *grid;
  g.background = g.platen;  // the leaf, if any, is content here
  std::vector<int32_t> all;
  try {
    for (std::vector<int32_t>& cells :
         foregroundComponents(g, minCellsOf(g, options.minPhotoPercent)))
      if (printShaped(g, enclosingFrame(g, cells)))
        all.insert(all.end(), cells.begin(), cells.end());
  } catch (const std::bad_alloc&) {
    return Found::failure("Out of memory while looking for the page's content.");
  }
  if (all.empty()) return std::optional<ScreenRect>();
  const ScreenRect frame = enclosingFrame(g, all);
  const FittedPrint fit = fitPrint(g, frame, all.size());
  return std::optional<ScreenRect>(toPage(fit.print, g.scale));
}

namespace {

// A spread's binding: the offset along a wide leaf's width, within its
// middle third, of the line darker than the leaf's colour (by 60 over the
// three channels, or half the leaf's sum when that is less) along the
// largest share of its height, cells of `mixed` (when given) that are not
// background left out; the share in `share`.
double bindingOffset(const AlbumGrid& g, const ScreenRect& leaf, const Rgb& colour,
                     const std::vector<uint8_t>* mixed, double* share) {
  const double a = leaf.degrees * kPi / 180, ux = std::cos(a), uy = std::sin(a);
  const int leafSum = colour.red + colour.green + colour.blue;
  const int darker = std::min(60, leafSum / 2);  // a black leaf's binding is darker still
  double bestAt = 0, bestShare = 0;
  for (double u = -leaf.width / 6; u <= leaf.width / 6; u += 1) {
    int total = 0, dark = 0;
    for (double v = -leaf.height * 0.45; v <= leaf.height * 0.45; v += 1) {
      const double x = leaf.cx + u * ux - v * uy, y = leaf.cy + u * uy + v * ux;
      if (x < 0 || y < 0 || x >= g.width || y >= g.height) continue;
      const uint8_t* c = g.at(int(x), int(y));
      ++total;
      if (c[0] + c[1] + c[2] + darker < leafSum &&
          (!mixed || (*mixed)[size_t(int(y)) * g.width + size_t(int(x))] == 0))
        ++dark;
    }
    const double s = total ? double(dark) / total : 0;
    if (s > bestShare) bestShare = s, bestAt = u;
  }
  *share = bestShare;
  return bestAt;
}

// The leaf, or its two leaves cut at a binding found along 85 % of its
// height, in page pixels.
void addLeaves(const AlbumGrid& g, const ScreenRect& leaf, double bindingShare, double bindingAt,
               std::vector<ScreenRect>& leaves) {
  if (bindingShare < 0.85) {
    leaves.push_back(toPage(leaf, g.scale));
    return;
  }
  const double a = leaf.degrees * kPi / 180, ux = std::cos(a), uy = std::sin(a);
  const double left = bindingAt + leaf.width / 2, right = leaf.width / 2 - bindingAt;
  ScreenRect l = leaf, r = leaf;
  l.width = left, r.width = right;
  l.cx = leaf.cx + (-leaf.width / 2 + left / 2) * ux;
  l.cy = leaf.cy + (-leaf.width / 2 + left / 2) * uy;
  r.cx = leaf.cx + (leaf.width / 2 - right / 2) * ux;
  r.cy = leaf.cy + (leaf.width / 2 - right / 2) * uy;
  leaves.push_back(toPage(l, g.scale));
  leaves.push_back(toPage(r, g.scale));
}

}  // namespace

Result<AlbumPage> findAlbumLeaves(const ImageBuffer& page) {
  auto grid = buildAlbumGrid(page);
  if (!grid) return Result<AlbumPage>::failure(grid.reason());
  AlbumGrid& g = *grid;
  AlbumPage out;
  out.backgrounds = backgroundsOf(g);
  if (g.colouredBed) {  // the leaf runs past every edge: the whole scan is leaf
    out.leaves.push_back(ScreenRect{page.width() / 2.0, page.height() / 2.0, double(page.width()),
                                    double(page.height()), 0});
    return out;
  }
  std::vector<uint8_t> mixed = g.background;
  g.background = g.platen;
  // A leaf that took the ring is no background here: only the bed's strips.
  if (g.ringLeaf)
    for (uint8_t& b : g.background) b = b != 0 && b != g.ringLeaf ? 1 : 0;
  const int64_t minCells = int64_t(0.1 * g.width * g.height);
  const AlbumBackground* leafFound = nullptr;
  for (const AlbumBackground& b : out.backgrounds)  // a leaf that took the ring too
    if (b.kind == AlbumBackground::Kind::kLeaf && !leafFound) leafFound = &b;
  try {
    for (std::vector<int32_t>& cells : foregroundComponents(g, minCells)) {
      const ScreenRect frame = enclosingFrame(g, cells);
      const FittedPrint fit = fitPrint(g, frame, cells.size());
      const ScreenRect leaf = fit.print;
      // A spread: a dark line down the middle third, across nearly all of it.
      double share = 0, at = 0;
      if (leaf.width > 1.2 * leaf.height && leafFound)
        at = bindingOffset(g, leaf, leafFound->colour, &mixed, &share);
      addLeaves(g, leaf, share, at, out.leaves);
    }
  } catch (const std::bad_alloc&) {
    return Result<AlbumPage>::failure("Out of memory while looking for the leaves.");
  }
  // A leaf the bed's colour hid: what stood out on it were its prints,
  // each less than half of it.
  if (!g.hasLeaf)
    if (const std::optional<ScreenRect> faint = faintLeafOutline(g)) {
      const ScreenRect leaf = toPage(*faint, g.scale);
      bool prints = true;
      for (const ScreenRect& r : out.leaves) prints = prints && r.area() < 0.5 * leaf.area();
      if (prints) {
        // Its colour is the bed's, within the bed's tolerance.
        double share = 0, at = 0;
        if (faint->width > 1.2 * faint->height && !g.found.empty())
          at = bindingOffset(g, *faint, g.found.front().colour, nullptr, &share);
        out.leaves.clear();
        addLeaves(g, *faint, share, at, out.leaves);
      }
    }
  std::sort(out.leaves.begin(), out.leaves.end(),
            [](const ScreenRect& a, const ScreenRect& b) { return a.cx < b.cx; });
  return out;
}

}  // namespace trimlet
