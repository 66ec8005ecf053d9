// The album road of Auto Crop (see album_road.h).
#include "pipeline/album_road.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/album/album_finder.h"
#include "engine/detect/turn.h"
#include "pipeline/piece_layout.h"
#include "pipeline/region_copy.h"
#include "pipeline/split_pieces.h"

namespace trimlet {

const char* const kNoPhotoFound = "no photo found";

namespace {

constexpr double kPi = 3.14159265358979323846;

// The rectangle in the buffer's pixel-corner coordinates (y up, angles
// counter-clockwise as displayed).
RotatedRect inBuffer(const ScreenRect& r, int height) {
  return RotatedRect{r.cx, height - r.cy, r.width, r.height, -r.degrees};
}

// The buffer box (right and bottom exclusive) around the rectangle.
CropBox boxAround(const RotatedRect& r, int width, int height, int margin) {
  const double a = r.degrees / kDegreesPerRadian;
  const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  const double hx = (r.width * c + r.height * s) / 2, hy = (r.width * s + r.height * c) / 2;
  CropBox box{int(std::floor(r.centerX - hx)) - margin, int(std::floor(r.centerY - hy)) - margin,
              int(std::ceil(r.centerX + hx)) + margin, int(std::ceil(r.centerY + hy)) + margin};
  box.left = std::clamp(box.left, 0, width - 1);
  box.bottomRow = std::clamp(box.bottomRow, 0, height - 1);
  box.right = std::clamp(box.right, box.left + 1, width);
  box.rowEnd = std::clamp(box.rowEnd, box.bottomRow + 1, height);
  return box;
}

// One found rectangle cut from the source: turned upright when `turn`, else
// its box as it lies; then the engine.
Result<CropOutcome> cutFound(const ImageBuffer& source, const ScreenRect& found, bool turn,
                             Rgb fill, const CropInputs& in) {
  const RotatedRect rect = inBuffer(found, source.height());
  const bool turned = turn && std::fabs(rect.degrees) >= 0.01;
  if (!turned) {
    const DetectedRect inside =
        pixelsWithin(rect.centerX - rect.width / 2, rect.centerY - rect.height / 2,
                     rect.centerX + rect.width / 2, rect.centerY + rect.height / 2, source.width(),
                     source.height());
    CropBox box = std::fabs(rect.degrees) < 0.01
                      ? CropBox{inside.left, inside.top, inside.right + 1, inside.bottom + 1}
                      : boxAround(rect, source.width(), source.height(), 0);
    if (box.right <= box.left || box.rowEnd <= box.bottomRow)
      return Result<CropOutcome>::failure("The photo found is empty.");
    auto out = cropAtBox(source, box, in);
    if (out && out->pieces.size() == 1) out->pieces.front().box = box;
    return out;
  }
  const CropBox near = boxAround(rect, source.width(), source.height(), 3);
  auto part = copyRegion(source, near, source.channels());
  if (!part) return Result<CropOutcome>::failure(part.reason());
  RotatedRect local = rect;
  local.centerX -= near.left;
  local.centerY -= near.bottomRow;
  auto upright = turnImage(*part, rect.degrees, fill, false, in.rotationWorkers);
  if (!upright) return Result<CropOutcome>::failure(upright.reason());
  const DetectedRect cut = turnedBorderBox(local, part->width(), part->height(), rect.degrees, 0,
                                           upright->width(), upright->height());
  if (cut.left > cut.right || cut.top > cut.bottom)
    return Result<CropOutcome>::failure("The photo found is empty.");
  auto out = cropAtBox(*upright, CropBox{cut.left, cut.top, cut.right + 1, cut.bottom + 1}, in);
  if (out && out->pieces.size() == 1) {
    CropPiece& piece = out->pieces.front();
    piece.box = near;
    piece.degrees = rect.degrees;
    piece.measured = true;
    piece.verdict = TiltVerdict::kTurned;
  }
  return out;
}

void addPiece(CropOutcome& all, CropOutcome one, const ScreenRect& found, double confidence,
              int sourceHeight) {
  CropPiece piece = std::move(one.pieces.front());
  piece.outline = inBuffer(found, sourceHeight);
  if (!piece.measured) piece.verdict = TiltVerdict::kStraight;
  piece.measured = true;
  piece.found = found;
  piece.confidence = confidence;
  addSplitPiece(all, std::move(one), std::move(piece));
}

// Every rectangle cut (cutFound) into `all`, then the one result or the
// composite; nothing to cut is `noPhoto` in a batch, else a failure.
Result<CropOutcome> cutAll(const ImageBuffer& source, const CropInputs& in,
                           const std::vector<GivenBox>& found, CropOutcome all) {
  const CropSettings& g = in.gathered;
  if (found.empty()) {
    if (!in.batch) return Result<CropOutcome>::failure("No photo was found on the page.");
    all.noPhoto = true;
    return all;
  }
  const Rgb fill = all.backgrounds.empty() ? g.backgroundColor : all.backgrounds.front().colour;
  const bool turn = g.autoRotate != 0;
  for (const GivenBox& f : found) {
    const ScreenRect rect = atReportPrecision(f.rect);
    auto one = cutFound(source, rect, turn, fill, in);
    if (!one) return one;
    addPiece(all, one.take(), rect, f.confidence, source.height());
  }
  if (all.pieces.size() == 1) {
    all.result = std::move(all.pieces.front().image);
  } else if (in.composite) {
    auto composite = composePieces(all.pieces, g.backgroundColor);
    if (!composite) return Result<CropOutcome>::failure(composite.reason());
    all.result = composite.take();
  }
  return all;
}

}  // namespace

bool usesAlbumFinder(const CropInputs& in) {
  if (in.settings.croppingMode != CroppingMode::kAuto) return false;
  const CropSettings& g = in.gathered;
  return g.autoBackground != 0 || ((g.splitPhotos != 0 || g.splitPages != 0) && g.tolerance == 0);
}

Result<CropOutcome> cropAlbum(const ImageBuffer& source, const CropInputs& in) {
  const CropSettings& g = in.gathered;
  AlbumOptions options;
  options.minPhotoPercent = normaliseMinPhotoPercent(g.minPhotoPercent);
  options.wholePrint = g.photoEdge == 1;

  std::vector<GivenBox> found;
  CropOutcome all;
  all.detector = in.detector;
  if (g.splitPages) {
    auto page = findAlbumLeaves(source);
    if (!page) return Result<CropOutcome>::failure(page.reason());
    for (const ScreenRect& leaf : page->leaves) found.push_back({leaf, 1.0});
    all.backgrounds = page->backgrounds;
  } else if (g.splitPhotos) {
    auto page = findAlbumPhotos(source, options);
    if (!page) return Result<CropOutcome>::failure(page.reason());
    for (const AlbumPhoto& photo : page->photos) found.push_back({photo.rect, photo.confidence});
    all.backgrounds = page->backgrounds;
    all.review = page->review;
  } else {
    auto content = findPageContent(source, options);
    if (!content) return Result<CropOutcome>::failure(content.reason());
    if (*content) found.push_back({**content, 1.0});
  }
  return cutAll(source, in, found, std::move(all));
}

ScreenRect atReportPrecision(const ScreenRect& r) {
  auto round = [](double v) { return std::round(v * 1000) / 1000; };
  return ScreenRect{round(r.cx), round(r.cy), round(r.width), round(r.height), round(r.degrees)};
}

Result<CropOutcome> cropGivenBoxes(const ImageBuffer& source, const CropInputs& inputs,
                                   const GivenPage& page) {
  // Every piece is a copy: a single one holds its own pixels.
  CropInputs in = inputs;
  in.shareSource = false;
  const double w = source.width(), h = source.height();
  for (size_t i = 0; i < page.boxes.size(); ++i) {
    const ScreenRect& r = page.boxes[i].rect;
    const bool finite = std::isfinite(r.cx) && std::isfinite(r.cy) && std::isfinite(r.width) &&
                        std::isfinite(r.height) && std::isfinite(r.degrees);
    if (!finite || r.width < 1 || r.height < 1 || r.width > w + h || r.height > w + h ||
        std::fabs(r.degrees) > 180 || r.cx < 0 || r.cx > w || r.cy < 0 || r.cy > h)
      return Result<CropOutcome>::failure("Box " + std::to_string(i + 1) +
                                          " is not a rectangle on the page.");
  }
  CropOutcome all;
  all.detector = in.detector;
  all.backgrounds = page.backgrounds;
  all.review = page.review;
  return cutAll(source, in, page.boxes, std::move(all));
}

}  // namespace trimlet
