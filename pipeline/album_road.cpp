// The album road of Auto Crop (see album_road.h).
#include "pipeline/album_road.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/album/album_finder.h"
#include "engine/detect/turn.h"
#include "pipeline/piece_layout.h"
#include "pipeline/region_copy.h"
#include "pipeline/split_pieces.h"

namespace trimlet {

const char* const kNoPhotoFound = "no photo found";

// One piece as cutFound gave it, with everything it was cut with.
struct GivenPieceCache::Entry {
  ScreenRect rect;  // at report precision
  Rgb fill;
  bool turn = false;
  // What the cut depends on besides the source (no detector: the cache is
  // not used in Manual Crop, the only mode that runs it on a piece).
  CropInputs in;
  int boxCutLimit = 0;
  int resultCutLimit = 0;
  std::optional<LoweredCut> lowered;
  std::optional<CropRect> scaledSize;
  CropPiece piece;  // its result in `piece.image`
};

GivenPieceCache::GivenPieceCache() = default;
GivenPieceCache::~GivenPieceCache() = default;

size_t GivenPieceCache::size() const { return entries_.size(); }

void GivenPieceCache::clear() {
  entries_.clear();
  reused_ = 0;
}

struct GivenPieceCacheAccess {
  static std::vector<GivenPieceCache::Entry>& entries(GivenPieceCache& c) { return c.entries_; }
  static size_t& reused(GivenPieceCache& c) { return c.reused_; }
};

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

// Settings compared byte for byte: two records that differ only in padding
// count as different, which costs a cut again, never a wrong piece.
bool sameBytes(const CropSettings& a, const CropSettings& b) {
  return std::memcmp(&a, &b, sizeof(CropSettings)) == 0;
}

bool sameRect(const ScreenRect& a, const ScreenRect& b) {
  return a.cx == b.cx && a.cy == b.cy && a.width == b.width && a.height == b.height &&
         a.degrees == b.degrees;
}

// Whether `e` is the piece cutFound(source, rect, turn, fill, in) gives.
bool sameCut(const GivenPieceCache::Entry& e, const ScreenRect& rect, bool turn, Rgb fill,
             const CropInputs& in) {
  const CropInputs& k = e.in;
  // The fill only shows in the corners of a turn.
  return sameRect(e.rect, rect) && e.turn == turn && (!turn || e.fill == fill) &&
         sameBytes(k.settings, in.settings) && sameBytes(k.gathered, in.gathered) &&
         k.frames == in.frames && k.keepAlpha == in.keepAlpha && k.batch == in.batch &&
         k.wholeSelect == in.wholeSelect && k.shareSource == in.shareSource;
}

// A piece's description without its image (the image is copied on its own).
CropPiece describe(const CropPiece& p) {
  CropPiece d;
  d.box = p.box;
  d.outline = p.outline;
  d.degrees = p.degrees;
  d.verdict = p.verdict;
  d.measured = p.measured;
  d.method = p.method;
  d.cutWidth = p.cutWidth;
  d.cutHeight = p.cutHeight;
  d.found = p.found;
  d.confidence = p.confidence;
  return d;
}

// The entry for a piece just cut: `one` as cutFound gave it.
Result<GivenPieceCache::Entry> entryOf(const CropOutcome& one, const ScreenRect& rect, bool turn,
                                       Rgb fill, const CropInputs& in) {
  GivenPieceCache::Entry e;
  e.rect = rect;
  e.fill = fill;
  e.turn = turn;
  e.in.settings = in.settings;
  e.in.gathered = in.gathered;
  e.in.frames = in.frames;
  e.in.keepAlpha = in.keepAlpha;
  e.in.batch = in.batch;
  e.in.wholeSelect = in.wholeSelect;
  e.in.shareSource = in.shareSource;
  e.boxCutLimit = one.boxCutLimit;
  e.resultCutLimit = one.resultCutLimit;
  e.lowered = one.lowered;
  e.scaledSize = one.scaledSize;
  e.piece = describe(one.pieces.front());
  auto image = one.result.clone();
  if (!image) return Result<GivenPieceCache::Entry>::failure(image.reason());
  e.piece.image = image.take();
  return e;
}

// The outcome cutFound gave for the entry, with its own copy of the image.
Result<CropOutcome> outcomeOf(const GivenPieceCache::Entry& e, const BackgroundDetector& detector) {
  CropOutcome one;
  auto image = e.piece.image.clone();
  if (!image) return Result<CropOutcome>::failure(image.reason());
  one.result = image.take();
  one.box = e.piece.box;
  one.boxCutLimit = e.boxCutLimit;
  one.resultCutLimit = e.resultCutLimit;
  one.lowered = e.lowered;
  one.scaledSize = e.scaledSize;
  one.detector = detector;
  one.pieces.push_back(describe(e.piece));
  return one;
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
// With a cache, a piece cut before with the same inputs is taken from it,
// and the cache then holds this cut's pieces.
Result<CropOutcome> cutAll(const ImageBuffer& source, const CropInputs& in,
                           const std::vector<GivenBox>& found, CropOutcome all,
                           GivenPieceCache* cache = nullptr) {
  const CropSettings& g = in.gathered;
  if (found.empty()) {
    if (!in.batch) return Result<CropOutcome>::failure("No photo was found on the page.");
    all.noPhoto = true;
    return all;
  }
  const Rgb fill = all.backgrounds.empty() ? g.backgroundColor : all.backgrounds.front().colour;
  const bool turn = g.autoRotate != 0;
  // Manual Crop runs the detector's own findings on each piece: those are
  // not compared, so nothing is kept there.
  if (cache && in.settings.croppingMode == CroppingMode::kManual) {
    cache->clear();
    cache = nullptr;
  }
  std::vector<GivenPieceCache::Entry> kept;
  size_t reused = 0;
  for (const GivenBox& f : found) {
    const ScreenRect rect = atReportPrecision(f.rect);
    // A kept piece moves on to the next cut; its image is copied for this
    // one. A moved entry has no image left and matches nothing again.
    GivenPieceCache::Entry* hit = nullptr;
    if (cache) {
      for (auto& e : GivenPieceCacheAccess::entries(*cache))
        if (!e.piece.image.empty() && sameCut(e, rect, turn, fill, in)) hit = &e;
    }
    Result<CropOutcome> one =
        hit ? outcomeOf(*hit, in.detector) : cutFound(source, rect, turn, fill, in);
    if (!one) return one;
    if (hit) {
      ++reused;
      kept.push_back(std::move(*hit));
    } else if (cache) {
      auto entry = entryOf(*one, rect, turn, fill, in);
      if (!entry) return Result<CropOutcome>::failure(entry.reason());
      kept.push_back(entry.take());
    }
    addPiece(all, one.take(), rect, f.confidence, source.height());
  }
  if (cache) {
    GivenPieceCacheAccess::entries(*cache) = std::move(kept);
    GivenPieceCacheAccess::reused(*cache) = reused;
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
                                   const GivenPage& page, GivenPieceCache* cache) {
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
  return cutAll(source, in, page.boxes, std::move(all), cache);
}

}  // namespace trimlet
