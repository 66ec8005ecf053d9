#pragma once
// The page road of Auto Crop: Auto Rotate with Straighten By content or
// automatic, for scanned letters, forms, receipts and sheet music, which
// have no outline of their own against a white lid.
//
//   cropPage  measures the page's skew by its content (content_skew.h) and
//             turns the page by it (turn.h, over the background colour),
//             then cuts it to its content plus Content Margin, or to the
//             paper's edge where that shows (content_box.h), and runs the
//             crop engine on that box.
// Too little to tell: by content alone, the page is cut as Auto Crop cuts
// without straightening (detection, chooseCropBox) and its piece says so;
// automatic straightens it by its outline instead (photo_road.h), as a
// photograph on a contrasting bed is. A turn that would move no corner by
// half a pixel is not made.
// The piece (crop_road.h): `degrees` the turn made, `method` kContent or
// kTooLittle (kOutline from the outline road); `box` and `outline` where
// the cut lies on the source.
// Failures (memory, an impossible setting) give a reason; the source is only
// read.

#include "engine/image/image_buffer.h"
#include "engine/result.h"
#include "pipeline/crop_road.h"

namespace trimlet {

Result<CropOutcome> cropPage(const ImageBuffer& source, const CropInputs& inputs);

}  // namespace trimlet
