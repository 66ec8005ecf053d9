// Fitting a box to the photo the album finder sees inside it.
#include "preview/model/photo_box_snap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/album/album_finder.h"

namespace trimlet {
namespace {

struct Area {
  int left = 0, top = 0, right = 0, bottom = 0;  // screen rows, right and bottom exclusive
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

// The box's extent grown by the margin, clipped to the page.
Area searchArea(const PhotoBox& box, int pageWidth, int pageHeight) {
  double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
  for (const BoxPoint& p : boxCorners(box)) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  const double mx = std::max<double>(kSnapMarginMin, (x1 - x0) * kSnapMargin);
  const double my = std::max<double>(kSnapMarginMin, (y1 - y0) * kSnapMargin);
  Area a;
  a.left = int(std::clamp(std::floor(x0 - mx), 0.0, double(pageWidth)));
  a.top = int(std::clamp(std::floor(y0 - my), 0.0, double(pageHeight)));
  a.right = int(std::clamp(std::ceil(x1 + mx), 0.0, double(pageWidth)));
  a.bottom = int(std::clamp(std::ceil(y1 + my), 0.0, double(pageHeight)));
  return a;
}

// The screen rows top .. bottom - 1 and columns left .. right - 1 as an image
// of their own (stored bottom-up like the page).
Result<ImageBuffer> cutArea(const ImageBuffer& page, const Area& a) {
  Result<ImageBuffer> made = ImageBuffer::create(a.width(), a.height(), page.channels());
  if (!made) return made;
  ImageBuffer& out = *made;
  const size_t bytes = out.stride();
  for (int y = 0; y < a.height(); ++y) {
    // Screen row a.top + y is buffer row page.height() - 1 - (a.top + y).
    const int from = page.height() - 1 - (a.top + y);
    const int to = out.height() - 1 - y;
    std::memcpy(out.row(to), page.at(a.left, from), bytes);
  }
  return made;
}

}  // namespace

SnapResult snapPhotoBox(const ImageBuffer& page, const PhotoBox& box, bool wholePrint) {
  SnapResult kept{box, false};
  if (page.empty() || !isUsableBox(box) || (page.channels() != 3 && page.channels() != 4)) {
    return kept;
  }
  const Area area = searchArea(box, page.width(), page.height());
  if (area.width() < 2 * kMinBoxSide || area.height() < 2 * kMinBoxSide) return kept;
  Result<ImageBuffer> cut = cutArea(page, area);
  if (!cut) return kept;
  AlbumOptions options;
  options.wholePrint = wholePrint;
  // The finder's smallest photo, in % of the area searched: a little below
  // the least share of the box, so that the choice below is the one made.
  const double boxShare = box.width * box.height / (double(area.width()) * area.height());
  options.minPhotoPercent = std::clamp(100.0 * kSnapLeastShare * boxShare / 2.0, 0.5, 100.0);
  Result<AlbumPage> found = findAlbumPhotos(*cut, options);
  if (!found) return kept;

  const AlbumPhoto* best = nullptr;
  for (const AlbumPhoto& photo : found->photos) {
    const ScreenRect& r = photo.rect;
    const BoxPoint centre{r.cx + area.left, r.cy + area.top};
    const BoxPoint local = pageToBox(box, centre);
    if (std::fabs(local.x) > box.width / 2 || std::fabs(local.y) > box.height / 2) continue;
    if (r.area() < kSnapLeastShare * box.width * box.height) continue;
    if (best == nullptr || r.area() > best->rect.area()) best = &photo;
  }
  if (best == nullptr) return kept;
  PhotoBox snapped;
  snapped.cx = best->rect.cx + area.left;
  snapped.cy = best->rect.cy + area.top;
  snapped.width = best->rect.width;
  snapped.height = best->rect.height;
  snapped.angle = normalizeBoxAngle(best->rect.degrees);
  snapped.confidence = best->confidence;
  if (!isUsableBox(snapped)) return kept;
  return {snapped, true};
}

}  // namespace trimlet
