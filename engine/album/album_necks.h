#pragma once
// Prints joined by a narrow bridge, cut apart at it (a step of the album
// finder's regions, album_regions.h).
//
//   splitAtNecks  a region of the grid's foreground that is no print as a
//                 whole (too sparse for its rectangle, or misshapen) can be
//                 prints joined by a strip of tape across the gutter, a
//                 photo corner or a caption's stroke. Each cell's depth is
//                 its city-block distance to the nearest cell outside the
//                 region; cells deeper than a quarter of the deepest (at
//                 least 3) are cores, and the 4-connected cores holding at
//                 least a quarter of `minCells` each are kept. With two kept
//                 cores or more, every cell of the region goes to the core
//                 it reaches first growing inside the region (a bridge is
//                 shared at its middle), when where any two parts meet no
//                 cell is deeper than a third of the shallower part's
//                 deepest (a narrow neck, not a border turning a corner);
//                 otherwise nothing is returned. A part keeps the cells its
//                 core reaches within the core's depth (the print without
//                 the bridge: what sticks out of it is left out).
// Cells are y * width + x of the grid, in any order; parts come in the
// order of their cores' first cells in rows from the top.

#include <cstdint>
#include <vector>

#include "engine/album/album_backdrop.h"

namespace trimlet {

std::vector<std::vector<int32_t>> splitAtNecks(const AlbumGrid& grid,
                                               const std::vector<int32_t>& cells, int64_t minCells);

}  // namespace trimlet
