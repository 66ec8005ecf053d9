#pragma once
// The second step of the album finder: the foreground of the working grid
// (album_backdrop.h) cut into print candidates.
//
// Regions are the 4-connected components of the grid's foreground. A region
// whose cells hold less than `minCells` is dropped. A thin strip stuck to a
// region is cut off first (album_thin_arms.h). Each region is looked at
// in the frame of its smallest enclosing rectangle and cut in two, again and
// again, at gutters and seams (album_region_cuts.h).
// What remains are the candidates; those
// too thin or too long to be a print (bands, strips, the scanner's dark edge,
// the binding, shadows) or too sparse (handwriting, a frame of tape) are left
// out and counted in `rejectedLarge` when they were large. A sparse one is
// kept (`sparse`) when its rectangle is a print's outline: along each side
// the region reaches it or the colour steps across it, the bed lies outside,
// and just inside is not the bed's colour (6 apart on average: a pale
// picture, snow or a white wall, whose pale area the background step took
// for the bed). A side where that fails is looked for further out, up to a
// quarter of the extent, when the region stops short of its print's edge.
// A part left out that is prints joined by a narrow bridge (tape across the
// gutter) is cut at the bridge (album_necks.h); its parts are candidates
// when each fills 0.8 of its rectangle and no two hold each other's centre.
// Regions below `minCells` and the parts left out are pieces; pieces that
// together outline a pale print, and candidates cut apart by a bright band
// or by a winding crack of the background's colour, are joined again
// (album_pieces.h); a pale print nearly the leaf's colour is grown from its
// window or floor band to its faint outline (album_faint_outline.h); and a
// sparse candidate holding
// another's centre (a leaf's outline, a row's) is dropped; unless it covers
// less than half the grid and holds just that one, lying wholly inside it, a
// third of its size at most (a window in a pale wall): then the other goes.
// Points are cell corners in screen coordinates of the grid (album_page.h).

#include <vector>

#include "engine/album/album_backdrop.h"
#include "engine/album/album_page.h"
#include "engine/result.h"

namespace trimlet {

struct PrintCandidate {
  std::vector<int32_t> cells;  // y * width + x of the grid, its foreground
  ScreenRect frame;            // its smallest enclosing rectangle, in cells
  bool seamSplit = false;      // a side of it came from a seam
  bool weakSeam = false;       // that seam had no shape to back it
  bool sparse = false;         // little of it is foreground, but its outline is a print's
};

struct PrintCandidates {
  std::vector<PrintCandidate> prints;
  int rejectedLarge = 0;
};

Result<PrintCandidates> findPrintCandidates(const AlbumGrid& grid, int64_t minCells);

// Whether a sparse set of cells (a twelfth to half of `frame`, which must be
// print-shaped) is a pale print's outline as described above, `frame`
// moved onto that outline when a side of it was found further out or in.
// `mine` is all 0 on entry and on return (scratch, a byte per cell).
bool paleOutline(const AlbumGrid& grid, ScreenRect* frame, const std::vector<int32_t>& cells,
                 std::vector<uint8_t>& mine);

// Whether `frame` is a pale print's outline as described above (each side
// shows the print's edge, the bed outside, and inside is not the bed's
// colour), `cells` counting as the print's own where they reach a side.
// `mine` is all 0 on entry and on return.
bool printOutlined(const AlbumGrid& grid, const ScreenRect& frame,
                   const std::vector<int32_t>& cells, std::vector<uint8_t>& mine);

// The 4-connected components of the grid's foreground holding at least
// `minCells` cells (y * width + x each).
std::vector<std::vector<int32_t>> foregroundComponents(const AlbumGrid& grid, int64_t minCells);

// Whether a rectangle of cells could be a print: its shorter side at least
// 6 % of the grid's shorter side, its longer side at most five times that.
bool printShaped(const AlbumGrid& grid, const ScreenRect& frame);

// The smallest rectangle around the cells, in grid cell corners.
ScreenRect enclosingFrame(const AlbumGrid& grid, const std::vector<int32_t>& cells);

}  // namespace trimlet
