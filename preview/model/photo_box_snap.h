#pragma once
// "Re-detect here": a box drawn or chosen on the page fitted to the photo
// the album finder sees inside it.
//
//   snapPhotoBox  the page's pixels under the box's axis-aligned extent,
//                 grown by kSnapMargin of each side (at least kSnapMarginMin
//                 pixels) so that a box drawn just inside a photo's edges
//                 still sees the background around it, are handed to the
//                 album finder on their own. Of the photos it finds, the one
//                 whose centre lies inside the box and that covers at least
//                 kSnapLeastShare of the box's area is taken (the largest
//                 when several do): a smaller find is a detail of a picture,
//                 not the photo the box was drawn around. That photo comes
//                 back in page coordinates with the finder's confidence;
//                 without one the box comes back as it was, and so it does
//                 for a box off the page, a page of other than 3 or 4
//                 channels, or no memory.
//
// Coordinates as photo_box.h (screen pixel corners from the page's top-left);
// `page` is the image as shown (rows stored bottom-up as in every
// ImageBuffer). `wholePrint` keeps a print's paper border, as "Photo Edge" 1.

#include "engine/image/image_buffer.h"
#include "preview/model/photo_box.h"

namespace trimlet {

constexpr double kSnapMargin = 0.08;
constexpr int kSnapMarginMin = 6;
constexpr double kSnapLeastShare = 0.25;

struct SnapResult {
  PhotoBox box;
  bool snapped = false;  // false: `box` is the box given
};

SnapResult snapPhotoBox(const ImageBuffer& page, const PhotoBox& box, bool wholePrint = false);

}  // namespace trimlet
