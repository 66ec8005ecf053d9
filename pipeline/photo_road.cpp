// The photo road of Auto Crop (see photo_road.h).
#include "pipeline/photo_road.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/detect/photo_split.h"
#include "engine/detect/straighten.h"
#include "engine/detect/turn.h"
#include "pipeline/album_road.h"
#include "pipeline/page_road.h"
#include "pipeline/piece_layout.h"
#include "pipeline/split_pieces.h"

namespace trimlet {

namespace {

double minPercent(const CropInputs& in) {
  return normaliseMinPhotoPercent(in.gathered.minPhotoPercent);
}

// Converts inclusive edges into exclusive ends. For example, columns 10 to 19 become left 10 and
// right 20, a width of 10.
CropBox boxOf(const DetectedRect& r) { return CropBox{r.left, r.top, r.right + 1, r.bottom + 1}; }

// The pixels of a width x height image whose centres lie inside `rect`.
CropBox pixelsInside(const RotatedRect& rect, int width, int height) {
  const double radians = rect.degrees / kDegreesPerRadian;
  const double c = std::cos(radians), s = std::sin(radians);
  double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
  for (int corner = 0; corner < 4; ++corner) {
    // Each corner is the centre plus half the size along each axis, rotated by the angle. For a
    // 100 x 50 rectangle at 90 degrees centred on (200, 200), the corners span x 175 to 225 and y
    // 150 to 250.
    const double u = (corner & 1 ? 0.5 : -0.5) * rect.width;
    const double v = (corner & 2 ? 0.5 : -0.5) * rect.height;
    const double x = rect.centerX + u * c - v * s, y = rect.centerY + u * s + v * c;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  return boxOf(pixelsWithin(minX, minY, maxX, maxY, width, height));
}

// What the measurement tells about a piece.
void recordTilt(CropPiece& piece, const TiltReading& tilt) {
  piece.measured = true;
  piece.method = TiltMethod::kOutline;
  piece.verdict = tilt.verdict;
  piece.degrees = tilt.degrees;
  // An outline is taken only when the measured rectangle has area; otherwise the piece keeps
  // whatever outline it had.
  if (tilt.rect.area() > 0) piece.outline = tilt.rect;
}

}  // namespace

Result<CropOutcome> straightenByOutline(const ImageBuffer& source, const CropInputs& in) {
  StraightenOptions options;
  // Regions smaller than the normalised Min Photo Percent of the image are not counted.
  options.minRegionPercent = minPercent(in);
  options.rotationWorkers = in.rotationWorkers;
  auto straight = straightenForeground(source, in.gathered.backgroundColor, in.detector, options);
  if (!straight) return Result<CropOutcome>::failure(straight.reason());
  const ImageBuffer& image = straight->image;
  const CropBox box =
      chooseCropBox(straight->box, in.settings, false, CropBox(), image.width(), image.height());
  auto out = cropAtBox(image, box, in);
  if (!out) return out;
  CropPiece& piece = out->pieces.front();
  recordTilt(piece, straight->tilt);
  // Only a turned picture gets its box recomputed from the tilt rectangle on the source. With 0
  // degrees the box from cropAtBox stays.
  if (piece.degrees != 0.0)
    piece.box = pixelsInside(straight->tilt.rect, source.width(), source.height());
  return out;
}

namespace {

// Every photo of the page on its own.
Result<CropOutcome> splitPage(const ImageBuffer& source, const CropInputs& in) {
  SplitOptions options;
  options.minPhotoPercent = minPercent(in);
  const Rgb background = in.gathered.backgroundColor;
  auto photos = findPhotos(source, background, in.detector, options);
  if (!photos) return Result<CropOutcome>::failure(photos.reason());
  // The percent in the message is cut to an int, so 2.5 shows as 2 %.
  if (photos->empty()) {
    return Result<CropOutcome>::failure("No photo was found: no part of the page covers " +
                                        std::to_string(int(options.minPhotoPercent)) + " % of it.");
  }
  CropOutcome all;
  all.detector = in.detector;
  // Each photo is taken by value, so its tilt can be zeroed without changing the found list.
  for (FoundPhoto photo : *photos) {
    if (!in.gathered.autoRotate) photo.tilt.degrees = 0;  // cut as it lies
    DetectedRect cut;
    auto piece = cutPhoto(source, photo, background, in.detector, true, &cut, in.rotationWorkers);
    if (!piece) return Result<CropOutcome>::failure(piece.reason());
    // The crop engine runs on the whole cut piece, from (0, 0) to its full size.
    auto out = cropAtBox(*piece, CropBox{0, 0, piece->width(), piece->height()}, in);
    if (!out) return out;
    // The outcome's own piece is moved out and its list cleared, so that addSplitPiece receives
    // the crop without a piece list and appends the described record instead.
    CropPiece record = std::move(out->pieces.front());
    out->pieces.clear();
    recordTilt(record, photo.tilt);
    // An unturned piece's box is the rectangle cutPhoto reported; a turned piece's box is the
    // photo's detected box.
    record.box = record.degrees == 0.0 ? boxOf(cut) : boxOf(photo.box);
    addSplitPiece(all, out.take(), std::move(record));
  }
  return all;
}

}  // namespace

bool findsPhotos(const CropInputs& in) {
  // Outside Auto cropping mode this road is never taken, whatever Auto Rotate, Split Photos or the
  // album finder say.
  return in.settings.croppingMode == CroppingMode::kAuto &&
         (in.gathered.autoRotate != 0 || in.gathered.splitPhotos != 0 || usesAlbumFinder(in));
}

Result<CropOutcome> cropPhotos(const ImageBuffer& source, const CropInputs& in) {
  // The album finder comes before both Split Photos and straightening.
  if (usesAlbumFinder(in)) return cropAlbum(source, in);
  if (!in.gathered.splitPhotos) {
    // A nonzero straightenBy takes the page road; 0 straightens by the outline.
    return in.gathered.straightenBy != 0 ? cropPage(source, in) : straightenByOutline(source, in);
  }
  auto split = splitPage(source, in);
  if (!split) return split;
  CropOutcome& all = *split;
  // A single piece's image becomes the result. Several pieces are composed into one result only
  // when in.composite is set; otherwise the result is left as splitPage returned it.
  if (all.pieces.size() == 1) {
    all.result = std::move(all.pieces.front().image);
  } else if (in.composite) {
    auto composite = composePieces(all.pieces, in.gathered.backgroundColor);
    if (!composite) return Result<CropOutcome>::failure(composite.reason());
    all.result = composite.take();
  }
  return split;
}

}  // namespace trimlet
