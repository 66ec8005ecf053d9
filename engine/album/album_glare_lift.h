#pragma once
// A print's part washed by a sleeve's glare, given back to it: the last
// step of the glare's absorption (album_glare.h).
//
// A sleeve mixes every colour under it with white by a share that changes
// smoothly over the page (its veil and core). The leaf shows that share:
// how far its colour (`centre`) has moved along the line to white. The
// share is measured on the grid's tiles (8 x 8 cells) from the background
// cells within `tolerance` / 2 (12 at least) of that line (the leaf, its
// veil and the core; only inside `leafBox`, x0, y0, x1, y1, when given, else
// only the platen's cells), a tile's median of 16 cells or more; tiles
// without enough (a print's) take the smooth blend of those around them.
// The leaf in any light and under any glare keeps to the plane through
// black, white and its colour, on its tint's side of the grey axis (shade
// and glare scale a tint down, never turn it round); how far a cell lies
// off that half-plane is a print's own tint (a blue sky on a cream or kraft
// leaf), which the glare only scales down by 1 - share. A cell the glare
// took (`taken`, 1 each; or the bed's a twentieth of `leafBox` inside it:
// the core as white as the bed, not the slivers of bed along a tilted
// leaf's sides) under a share of 0.05 to 0.9 lying more than 5 off the
// half-plane, and more than 12 once the glare is lifted off, is a print's
// washed part when it reaches a cell left foreground through others of its
// kind: it becomes foreground again (and no platen). A leaf's cell alone
// under the core, its noise lifted with it, is no print; a white or grey
// part of a print on a grey leaf cannot be told from the glare, and stays.

#include <cstdint>
#include <vector>

#include "engine/album/album_backdrop.h"

namespace trimlet {

void liftGlare(AlbumGrid& g, const uint8_t centre[3], int tolerance,
               const std::vector<uint8_t>& taken, const int* leafBox);

}  // namespace trimlet
