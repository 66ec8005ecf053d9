#pragma once
// Pieces of one print put together again, after the album finder's regions
// were cut into candidates (album_regions.h).
//
//   joinPieces       a pale print seen only as scattered pieces (a sky band,
//                    its edge lines, the figures in it) whose inside the
//                    background step took for the bed: the pieces no
//                    candidate took, grouped when their boxes lie within
//                    5 % of the grid's shorter side of each other (at least
//                    4 cells), become one candidate when the group's
//                    rectangle is a pale print's outline (`paleOutline`),
//                    holds `minCells` (the print's size is its outline's,
//                    however few cells its pieces hold; a lone piece too),
//                    is no longer than 3 times its width (specks and a line
//                    on a bare leaf outline long thin strips of it) and
//                    overlaps no candidate. Returns how many it made.
//   joinAcrossBands  one picture cut in two by a bright band across it (a
//                    horizon under a sleeve's glare, taken for background):
//                    two candidates square to each other within 2°, their
//                    sides in line within 3 cells, parted by at most 4 % of
//                    the grid's shorter side (or interlocking along a wavy
//                    band, their outlines overlapping by up to 0.35 of the
//                    shallower one's depth), become one when the band
//                    between them is not the background's colour beside
//                    them (30 apart or more: a gutter shows the leaf or the
//                    bed) and the whole is no longer than 2.2 times its
//                    width. Two up to 5° apart (a part whose edge on the
//                    band is ragged gets an outline of its own angle) are
//                    looked at in the larger one's frame.
//   joinAcrossGlare  one print cut apart by a sleeve's glare whose bright
//                    core went to the bed: on a leaf, two candidates whose
//                    box holds, besides them, the bed's cells (3 % of it or
//                    more) and less of the leaf's (at most a tenth of it,
//                    counting there the cells of another candidate that
//                    lies a quarter or more outside the box: neither a leaf
//                    nor another print shows inside one print), the box
//                    no longer than 2.2 times its width, become one, when
//                    they line up as one print: two solid parts (each
//                    filling 0.75 of its own rectangle) lying apart across
//                    the core both reach the whole's two outer sides along
//                    it, within 5 % (two prints side by side have edges of
//                    their own; ragged parts and wedges are not asked). Pieces
//                    of half `minCells` or more take part (the core cuts a
//                    print into wedges shaped like no print), and are a
//                    candidate once joined (a pale part taken for a
//                    print's outline too, when joined to a solid one); the
//                    rest go back to `pieces`.
//   joinInterlocked  one picture cut in two by a winding run of background
//                    through it (a dark crack in bark on a dark bed, a
//                    glare's edge): two candidates, neither sparse nor cut
//                    at a seam, whose rectangles interlock (a twentieth of the
//                    smaller one's cells lie inside the larger one's
//                    rectangle: prints apart, or touching along a straight
//                    edge, hardly reach into each other's) become one when
//                    together they are print-shaped and fill 0.75 of their
//                    rectangle.
// Cells are y * width + x of the grid; `mine` is scratch, all 0.

#include <cstdint>
#include <vector>

#include "engine/album/album_backdrop.h"
#include "engine/album/album_regions.h"

namespace trimlet {

int joinPieces(const AlbumGrid& grid, std::vector<std::vector<int32_t>> pieces, int64_t minCells,
               std::vector<uint8_t>& mine, std::vector<PrintCandidate>& prints);

void joinAcrossBands(const AlbumGrid& grid, std::vector<PrintCandidate>& prints);

void joinInterlocked(const AlbumGrid& grid, std::vector<PrintCandidate>& prints);

void joinAcrossGlare(const AlbumGrid& grid, std::vector<PrintCandidate>& prints,
                     std::vector<std::vector<int32_t>>& pieces, int64_t minCells,
                     std::vector<uint8_t>& mine);

}  // namespace trimlet
