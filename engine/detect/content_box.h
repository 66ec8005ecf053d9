#pragma once
// Where a straight page's content lies, for cutting a white page out of a
// white lid, where the page has no outline to detect.
//
// On the page's ink map (ink_map.h): the content is the ink, and the
// pictures that do not touch the image's edge (the dark areas that do are
// the scanner's border around the page). Blocks of `blockSize` working
// pixels with content count when another such block lies within two blocks
// (dust and lone specks do not); the box is the exact extent of the content
// in them. Each side then:
//   - when the outermost content is a long thin line (at least half the
//     box's length, at most `lineWidth` working pixels thick, with paper
//     inside it), it is the shadow of the paper's edge: the box stops just
//     inside it and the line is not content;
//   - when, beyond the content, a column or row of the image is dark (or
//     ink) along at least half the content's length, it is the paper's edge
//     against the scanner's border or a shadow line: the box reaches out to
//     it, stopping just inside;
//   - otherwise the box is the content grown by `margin` source pixels.
// The box is clipped to the image; in source pixels, detector convention
// (buffer rows, bottom-up, inclusive). With no content at all the box is
// empty (left > right).
//
// Fails as makeInkMap does, or on a negative margin.

#include "engine/detect/background_detector.h"
#include "engine/detect/ink_map.h"
#include "engine/image/image_buffer.h"
#include "engine/result.h"

namespace trimlet {

struct ContentBoxOptions {
  InkMapOptions ink;
  int margin = 0;     // >= 0 source pixels
  int lineWidth = 4;  // 1 .. 32 working pixels
};

struct ContentBox {
  DetectedRect box{0, 0, -1, -1};
  // Which sides stopped at the paper's edge: left, top, right, bottom as
  // displayed.
  bool edge[4] = {false, false, false, false};
  bool empty() const { return box.left > box.right || box.top > box.bottom; }
};

Result<ContentBox> findContentBox(const ImageBuffer& image, const ContentBoxOptions& options);

}  // namespace trimlet
