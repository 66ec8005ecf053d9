#pragma once
// The third step of the album finder: a print candidate's rectangle brought
// onto the print's edges and, inside a paper border, onto the picture's.
//
// Trimming works in the frame of the candidate's rectangle (grid cells,
// album_backdrop.h), one line a cell inward at a time from each side, the
// line's ends (a tenth each) left out so that photo corners and tape at the
// corners do not count:
//   - print: lines less than 70 % print (background or a background the
//     print lies on in shadow between them: the leaf between scallops, tape,
//     corners or a caption reaching past the print, its drop shadow) are
//     trimmed, up to a quarter of the extent; the backgrounds it lies on are
//     those of the cells just outside it (a grey in a print on a leaf is no
//     shadow of the white bed's); past 1 % of the grid's shorter side (at
//     least 3 cells: a drop shadow's depth) a line must be a tenth
//     background too, so a faded picture, the leaf's colour darkened evenly,
//     is kept; a few lines of ink broken into short runs (no run of them a
//     third of the line long, a tenth background: a caption's or
//     handwriting's letters, too dense in their middle to trim) are passed
//     over when a trimmable line lies past them, at most five deep;
//     a side trimmed all the way to the limit is untrimmed (what it
//     took off was the picture's own pale part, which the background step
//     took for the bed, not a fringe);
//   - border: when two neighbouring lines inside the print, two cells in,
//     else one (a narrow border), else deeper down to a twentieth of its
//     shorter side (past the bites of a scalloped edge, a shadow taken in),
//     are of one even colour (background or not) on all four sides and the
//     four agree, that is a paper border (also when two or three agree, or
//     one of a paper's colour, and each other side shows the picture with
//     three or more lines of the border's colour outside it, ending within
//     an eighth of the print when one side alone shows the border: that
//     side's border was taken for background, and the side is the
//     picture's edge), and from there lines that are mostly that colour
//     are trimmed too, up to a fifth of the extent (by colour alone: a pale
//     picture's cells may have been taken for background); a side trimmed
//     much more than the others is held to them (a picture's own sky along
//     one edge is no border), and a border without a clear edge inside it
//     is none.
// Refining: along each side, the strongest colour step within a few cells
// across it is found at many places (sub-cell, by a parabola through the
// peak); a straight line fitted to them, outliers dropped, gives the side's
// position and slope. The slopes of all sides together turn the rectangle
// (they are parallel and square to each other), the positions set its size.
// Twice over, so that the second pass measures on the turned frame.
// `edgeSupport` is the share of places that found a clear step on the line.
// When fewer than half found one, the candidate's rectangle may be turned
// off the print's sides (tape or photo corners reaching past it): where the
// foreground's sides lie at another angle (album_frame_turn.h), the print is
// fitted again in the smallest rectangle at that angle, and that fit is
// kept when its support is higher by a fifth or more.

#include "engine/album/album_backdrop.h"
#include "engine/album/album_page.h"

namespace trimlet {

struct FittedPrint {
  ScreenRect print;    // the whole print, in grid cells
  ScreenRect picture;  // inside its border (the print when it has none)
  bool bordered = false;
  double edgeSupport = 0;  // 0 .. 1
  double fill = 0;         // the candidate's cells over the print's area
};

FittedPrint fitPrint(const AlbumGrid& grid, const ScreenRect& frame, size_t cells);

// The strongest-step refinement alone (used for leaves too).
ScreenRect refineEdges(const AlbumGrid& grid, const ScreenRect& rect, double reach,
                       double* support);

}  // namespace trimlet
