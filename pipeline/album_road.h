#pragma once
// The album road of Auto Crop: the album finder (engine/album/album_finder.h)
// instead of the background colour and tolerance.
//
//   usesAlbumFinder  whether the inputs take this road: Auto Crop with Auto
//                    Background on, or with Split Photos or Split Pages on
//                    while the tolerance is 0 (where the colour road would
//                    take the whole page for one photo). A tuned tolerance
//                    without Auto Background keeps the colour road, so stored
//                    profiles keep their results.
//   cropAlbum        the road:
//     Split Pages   every leaf found is a piece (a spread gives two);
//     Split Photos  every photo found is a piece, in reading order: the
//                   picture, or the whole print with Photo Edge 1;
//     otherwise     the page's content against the platen is the one piece.
//   Each piece is turned upright by its rectangle's angle when Auto Rotate
//   is on (or for leaves and split photos, which are always straightened
//   when Auto Rotate is on; cut as they lie otherwise) and cut to the
//   pixels whose centres lie in its rectangle; then the crop engine (fixed
//   size, inward cut, edges, frame) runs on it. Every piece records its
//   rectangle on the source and its confidence; the outcome the backgrounds
//   and the review flag.
//   A page with nothing found: in a batch an outcome without pieces marked
//   `noPhoto`; elsewhere (the preview) a failure saying so.
//   cropGivenBoxes  the same cut on rectangles given instead of found (a
//                   report's boxes, boxes edited by hand): nothing is
//                   detected, Photo Edge has no effect (the box is the
//                   photo), Auto Rotate, the engine and the fill of a turn's
//                   corners (the page's platen when given, else the
//                   background colour) as above. The outcome carries the
//                   given backgrounds and review flag; no box gives a
//                   `noPhoto` outcome in a batch and a failure elsewhere.
//                   A box that is not a finite rectangle with sides of 1 to
//                   width + height pixels, an angle within +-180 degrees and
//                   its centre on the page fails with a reason naming it.
//                   With a GivenPieceCache the pieces of boxes cut before
//                   (the same rectangle, fill, settings and frames) are
//                   taken from it instead of being cut again, and it keeps
//                   the pieces of this cut for the next: the same pieces, so
//                   the same bytes, in a fraction of the time when one box
//                   of many was edited.
// Rectangles are cut at the report's precision (atReportPrecision): a box
// read back from a report cuts the same pixels as the run that wrote it.
// Failures (memory, an impossible setting) give a reason; the source is
// only read.

#include <vector>

#include "engine/album/album_page.h"
#include "engine/image/image_buffer.h"
#include "engine/result.h"
#include "pipeline/crop_road.h"

namespace trimlet {

bool usesAlbumFinder(const CropInputs& inputs);

// A rectangle to cut, and how sure whoever gave it is of it (0 .. 1).
struct GivenBox {
  ScreenRect rect;
  double confidence = 1.0;
};

// One page's boxes with what the finder said of the page when they came
// from it (the platen colour fills a turn's corners).
struct GivenPage {
  std::vector<GivenBox> boxes;
  std::vector<AlbumBackground> backgrounds;
  bool review = false;
};

// Each value rounded to 1/1000, the precision the report writes.
ScreenRect atReportPrecision(const ScreenRect& rect);

// The pieces of the last cropGivenBoxes on one source, kept for the next.
// It cannot tell one source from another: its holder clears it whenever the
// source changes (another file, the same file read again). Everything else
// a piece depends on is compared.
class GivenPieceCache {
 public:
  struct Entry;
  GivenPieceCache();
  ~GivenPieceCache();
  GivenPieceCache(const GivenPieceCache&) = delete;
  GivenPieceCache& operator=(const GivenPieceCache&) = delete;

  void clear();
  size_t size() const;
  // How many pieces the last cut took from the cache.
  size_t reused() const { return reused_; }

 private:
  friend struct GivenPieceCacheAccess;
  std::vector<Entry> entries_;
  size_t reused_ = 0;
};

Result<CropOutcome> cropGivenBoxes(const ImageBuffer& source, const CropInputs& inputs,
                                   const GivenPage& page, GivenPieceCache* cache = nullptr);

Result<CropOutcome> cropAlbum(const ImageBuffer& source, const CropInputs& inputs);

// The text of a page without a photo.
extern const char* const kNoPhotoFound;

}  // namespace trimlet
