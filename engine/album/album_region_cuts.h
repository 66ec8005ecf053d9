#pragma once
// A region of the album finder's foreground cut into print candidates at
// gutters and seams (album_regions.h gives the regions).
//
//   splitRegion  looks at `cells` in the frame of their smallest enclosing
//                rectangle and cuts them in two, again and again (8 deep at
//                most), where
//   - a gutter crosses it: a narrow run of lines across the rectangle (at
//     most 6 % of its extent) that are mostly background, with lines that are
//     mostly foreground on both sides (so a pale sky inside a picture, which
//     is background up to the picture's edge, is no gutter);
//   - a seam crosses it: a line along which the colour steps at most places,
//     more often than on the lines near it, between two parts each shaped
//     like a photo, when the region is not a plain rectangle or is too long
//     for one print (two prints touching along a straight edge); in a
//     region not too long, such a seam steps at 0.8 of its places. In a region
//     too long for one print the lines near it need to step less often on
//     one side only (a print of fine texture beside a plainer one). A seam
//     that steps sharply at fewer than 0.7 of its places changes colour
//     slightly (by 20) along 0.7 of it, or at 0.7 of the places of its
//     first or last fifth (prints differing below a sky they share; a
//     window's frame inside one picture spans only part of it, away from
//     its ends); in a region too long for one print, a
//     line that changes colour slightly along 0.75 of it, twice as
//     often as the lines on its plainer side, is a seam too (prints alike
//     all along it: sky beside sky, grass beside grass).
//   A gutter through a region shaped like one print (1.6 times as long as it
//   is wide at most) that would leave a part three to five times as long as
//   it is wide is no gutter: it is a band of the picture near the
//   background's colour (a door's frame), and the region is left whole there.
//   A gutter neither of whose sides runs straight (at 0.6 of its places
//   within 2 cells of a line) is no gutter either: prints end in straight
//   edges, while a band of the picture near the background's colour (a hazy
//   horizon along wavy hills) winds. A seam through a region shaped like one
//   print (not too long for one) that leaves a part shaped like a print yet
//   filling a twelfth to a half of its rectangle is no seam: the outline
//   steps there because part of the picture went to the background.
//   Both parts must hold `minCells`. Each part that is cut no further is
//   appended to `out` with its enclosing frame, `seamSplit` / `weakSeam`
//   set when a seam (a faint one) cut it on its way. `mine` is a scratch
//   mask of the grid's size, all 0, and is left so.

#include <cstdint>
#include <vector>

#include "engine/album/album_backdrop.h"
#include "engine/album/album_regions.h"

namespace trimlet {

void splitRegion(const AlbumGrid& grid, std::vector<int32_t> cells, int64_t minCells, int depth,
                 bool seamSplit, bool weakSeam, std::vector<uint8_t>& mine,
                 std::vector<PrintCandidate>& out);

}  // namespace trimlet
