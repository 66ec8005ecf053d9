// The page road of Auto Crop (see page_road.h).
#include "pipeline/page_road.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/detect/content_box.h"
#include "engine/detect/content_skew.h"
#include "engine/detect/turn.h"
#include "pipeline/photo_road.h"

namespace trimlet {
namespace {

// The gathered straightenBy value meaning automatic: when the content is too little to measure,
// cropPage then falls back to straightenByOutline instead of cutting the page as it lies.
constexpr int kStraightenByAutomatic = 2;

// The box of the turned image (buffer coordinates) as it lay on the source:
// the rectangle at the turn's angle, and the source pixels around it.
void placeOnSource(const CropBox& box, int width, int height, double degrees, CropPiece& piece) {
  const TurnMap m = turnMap(width, height, degrees);
  // The determinant of the turn's 2x2 part; back applies that matrix's inverse to a point minus
  // the offset (x0, y0), which takes a point of the turned buffer back to source coordinates.
  const double det = m.xx * m.yy - m.xy * m.yx;
  auto back = [&](double x, double y, double* sx, double* sy) {
    const double dx = x - m.x0, dy = y - m.y0;
    *sx = (m.yy * dx - m.xy * dy) / det;
    *sy = (-m.yx * dx + m.xx * dy) / det;
  };
  double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
  // Bit 0 of corner picks left or right and bit 1 picks bottomRow or rowEnd, so the values 0 to 3
  // visit each corner once; the extremes of the mapped corners bound the turned box on the source.
  for (int corner = 0; corner < 4; ++corner) {
    double x = 0, y = 0;
    back(corner & 1 ? box.right : box.left, corner & 2 ? box.rowEnd : box.bottomRow, &x, &y);
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  double cx = 0, cy = 0;
  // The outline is centred on the box's mapped centre and keeps the box's own width, height and
  // the turn's angle.
  back((box.left + box.right) / 2.0, (box.bottomRow + box.rowEnd) / 2.0, &cx, &cy);
  piece.outline = RotatedRect{cx, cy, double(box.width()), double(box.height()), degrees};
  const DetectedRect around = pixelsWithin(minX, minY, maxX, maxY, width, height);
  // pixelsWithin gives inclusive right and bottom edges; adding 1 makes them the exclusive ends
  // CropBox uses.
  piece.box = CropBox{around.left, around.top, around.right + 1, around.bottom + 1};
}

// Nothing to go by: the cut Auto Crop makes without straightening.
Result<CropOutcome> cutAsItLies(const ImageBuffer& source, const CropInputs& in) {
  // A copy of the detector, because detect changes it and `in` is const.
  BackgroundDetector detector = in.detector;
  Status detected = detector.detect(source, in.gathered.backgroundColor);
  if (!detected) return Result<CropOutcome>::failure(detected);
  const CropBox box = chooseCropBox(detector.rectangle(), in.settings, false, CropBox(),
                                    source.width(), source.height());
  auto out = cropAtBox(source, box, in);
  // Marking the piece kTooLittle tells the caller that the page was cut without straightening.
  if (out) out->pieces.front().method = TiltMethod::kTooLittle;
  return out;
}

}  // namespace

Result<CropOutcome> cropPage(const ImageBuffer& source, const CropInputs& in) {
  auto skew = measureContentSkew(source, ContentSkewOptions{});
  if (!skew) return Result<CropOutcome>::failure(skew.reason());
  if (skew->verdict == ContentVerdict::kTooLittle) {
    if (in.gathered.straightenBy == kStraightenByAutomatic) return straightenByOutline(source, in);
    return cutAsItLies(source, in);
  }
  const int w = source.width(), h = source.height();
  // A turn that moves the far corner by less than half a pixel is not made.
  const double degrees = skew->degrees;
  // The angle in radians times the longer side is roughly how far the far corner moves. With 3000
  // pixels, 0.01 degrees gives 0.01 / 57.3 * 3000 = 0.52, so the page is turned; 0.009 degrees
  // gives 0.47, so it is not.
  const bool turn = std::fabs(degrees) / kDegreesPerRadian * std::max(w, h) >= 0.5;
  ImageBuffer turned;
  if (turn) {
    const Rgb background = in.gathered.backgroundColor;
    const bool black = background.red == 0 && background.green == 0 && background.blue == 0;
    auto made = turnImage(source, degrees, background, black, in.rotationWorkers);
    if (!made) return Result<CropOutcome>::failure(made.reason());
    turned = made.take();
  }
  const ImageBuffer& image = turn ? turned : source;
  ContentBoxOptions options;
  // A negative Content Margin counts as 0.
  options.margin = std::max(0, in.gathered.contentMargin);
  auto content = findContentBox(image, options);
  if (!content) return Result<CropOutcome>::failure(content.reason());
  // An empty content box falls back to the whole image, written with inclusive edges (width - 1,
  // height - 1).
  const DetectedRect r =
      content->empty() ? DetectedRect{0, 0, image.width() - 1, image.height() - 1} : content->box;
  // The +1 turns the inclusive edges into exclusive ends; fitBoxInto then keeps the box within the
  // image.
  const CropBox box =
      fitBoxInto(CropBox{r.left, r.top, r.right + 1, r.bottom + 1}, image.width(), image.height());
  auto out = cropAtBox(image, box, in);
  if (!out) return out;
  CropPiece& piece = out->pieces.front();
  piece.method = TiltMethod::kContent;
  // Only a turned page records its degrees and where its cut lies on the source. An unturned page
  // keeps the box cropAtBox gave it.
  if (turn) {
    piece.degrees = degrees;
    placeOnSource(box, w, h, degrees, piece);
  }
  return out;
}

}  // namespace trimlet
