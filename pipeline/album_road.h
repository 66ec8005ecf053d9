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
// Failures (memory, an impossible setting) give a reason; the source is
// only read.

#include "engine/image/image_buffer.h"
#include "engine/result.h"
#include "pipeline/crop_road.h"

namespace trimlet {

bool usesAlbumFinder(const CropInputs& inputs);

Result<CropOutcome> cropAlbum(const ImageBuffer& source, const CropInputs& inputs);

// The text of a page without a photo.
extern const char* const kNoPhotoFound;

}  // namespace trimlet
