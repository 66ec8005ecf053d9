#pragma once
// Thin arms cut off a region of the album finder's foreground before it is
// cut into print candidates (album_regions.h).
//
//   withoutThinArms  a print's region may carry a thin strip stuck to it:
//                    the shadow line along a neighbour's edge (a white
//                    print whose border went to the bed leaves only that
//                    line), a fibre, the edge of a border. The strip widens
//                    the region's rectangle until it no longer looks like a
//                    print, or bridges two prints into one region. The
//                    region opened by a diamond of radius 3 (the cells
//                    within 3 steps, inside the region, of a cell more than
//                    3 deep: arms up to 6 cells wide are gone, and a few
//                    cells at each corner) is taken instead when that removes at most a fifth of its cells
//                    and either falls apart into parts or shrinks the
//                    region's rectangle by a tenth or more, when every part
//                    holding `minCells` fills 0.8 of its rectangle (a print,
//                    or prints touching in a row: a porous region falls
//                    apart into scraps), most of what was cut off lies
//                    outside their rectangles (it sticks out), and a
//                    quarter of the region's rectangle beyond theirs is
//                    other regions' foreground (the prints the strip ran
//                    along; a pale picture's own edges, left where its pale
//                    area went to the bed, enclose background). Then those
//                    parts are returned and every other cell goes to
//                    `rest`; otherwise nothing is returned, `rest`
//                    untouched.
// Cells are y * width + x of the grid, in any order; parts come in the
// order of their first cells in rows from the top.

#include <cstdint>
#include <vector>

#include "engine/album/album_backdrop.h"

namespace trimlet {

std::vector<std::vector<int32_t>> withoutThinArms(const AlbumGrid& grid,
                                                  const std::vector<int32_t>& cells,
                                                  int64_t minCells,
                                                  std::vector<std::vector<int32_t>>& rest);

}  // namespace trimlet
