#pragma once
// The album finder: the photos on a scanned album page, found without the
// user's background colour or tolerance.
//
//   findAlbumPhotos  the platen and a leaf on it (album_backdrop.h), the
//                    print candidates on them (album_regions.h), each fitted
//                    to its print's and its picture's edges (album_edges.h).
//                    A print counts from 0.4 of `minPhotoPercent` (album
//                    prints are often small; dust is gone with the
//                    background). Each photo is the picture, or the whole
//                    print when
//                    `wholePrint` is set; its confidence falls with a ragged
//                    outline, edges that are hard to find, a side on the
//                    scan's edge or a cut along a seam. The page asks for
//                    review when a photo's confidence is below 0.6, when a
//                    large region was left out as no photo, or when photos
//                    overlap. A region covering 3/5 of the page in one
//                    even colour is a bare leaf; one filling less than 0.6
//                    of its rectangle and showing none of its sides is a
//                    patch of light or a shadow, and so is one showing
//                    fewer than two of its sides that is the background
//                    brightened evenly (a lamp's hot spot): none is a
//                    photo, and each asks for review. A photo lying four
//                    fifths inside a larger one's print (one covering less than half the
//                    page) is a part of it seen apart, dropped (the page
//                    asks for review). Photos come in reading order: rows
//                    from the top, each row left to right. No photo is no
//                    failure.
//   findPageContent  the page's content against the platen alone: one
//                    rectangle around everything that is not platen (thin
//                    bands along the edges left out); none on a blank page.
//   findAlbumLeaves  the leaf lying on the platen, or the two leaves of a
//                    spread cut apart at the binding (a dark line down the
//                    middle third, or the gap between them); the whole scan
//                    when the bed's colour is a leaf's (album_backdrop.h's
//                    `colouredBed`). A leaf pale enough to pass for the bed
//                    is found by its edges (album_leaf_outline.h), and wins
//                    over regions on it smaller than half of it (its
//                    prints).
// Coordinates are screen pixel corners of the page (album_page.h).
// Failures: an image of other than 3 or 4 channels, or memory.

#include <optional>

#include "engine/album/album_page.h"
#include "engine/image/image_buffer.h"
#include "engine/result.h"

namespace trimlet {

Result<AlbumPage> findAlbumPhotos(const ImageBuffer& page, const AlbumOptions& options);

Result<std::optional<ScreenRect>> findPageContent(const ImageBuffer& page,
                                                  const AlbumOptions& options);

Result<AlbumPage> findAlbumLeaves(const ImageBuffer& page);

}  // namespace trimlet
