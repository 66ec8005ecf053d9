#pragma once
// The skew of a page measured by its content: the direction its text lines,
// table rules, staves and the edges of printed blocks run in, for pages that
// have no outline of their own against the scanner's lid.
//
// The page's ink (ink_map.h, pictures and scanner borders taken out) is
// projected along lines at candidate angles (projection_profile.h): every
// half degree over -45 .. 45 with both families of lines (rows and columns),
// then every tenth of a degree around the best, then every fiftieth, each
// sharpened by a parabola through the best score and its neighbours. Text
// lines are a page's strongest direction: the rows' best score wins unless
// the columns' is half as high again (a page lying on its side, measured by
// its lines too), which resolves the 90-degree ambiguity; the angle is the
// same for both families.
//
// `degrees` is the turn that straightens the page when given to turnImage
// (turn.h), in the convention of region_tilt.h: positive when the lines lean
// counter-clockwise as displayed, in (-45, 45].
//
// Too little to tell (verdict kTooLittle, degrees 0): a page with less ink
// than `minInkShare` of its working pixels (blank, or one picture taken out
// whole), or whose best profile stands less than `minProminence` above the
// median of all angles (noise, scattered marks, a picture's texture).
//
// Fails (with a reason) as makeInkMap does, or on options out of range.

#include "engine/detect/ink_map.h"
#include "engine/image/image_buffer.h"
#include "engine/result.h"

namespace trimlet {

enum class ContentVerdict { kMeasured, kTooLittle };

// "content" or "too little to tell", for reports.
const char* contentVerdictText(ContentVerdict verdict);

struct ContentSkewOptions {
  InkMapOptions ink;
  double minInkShare = 0.001;  // 0 .. 1
  double minProminence = 1.2;  // >= 0: best score / median score - 1
};

struct ContentSkew {
  double degrees = 0;
  ContentVerdict verdict = ContentVerdict::kTooLittle;
  double prominence = 0;   // the winning family's best score / median - 1
  bool byColumns = false;  // the lines found run across the page's rows
  size_t inkPixels = 0;    // working pixels with ink
};

Result<ContentSkew> measureContentSkew(const ImageBuffer& image, const ContentSkewOptions& options);

// The same on a map already made.
Result<ContentSkew> measureContentSkew(const InkMap& map, const ContentSkewOptions& options);

}  // namespace trimlet
