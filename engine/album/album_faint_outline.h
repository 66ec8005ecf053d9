#pragma once
// A pale print nearly the leaf's colour, found from a part of it that stands
// out (album_regions.h's last step before sparse holders are dropped).
//
//   growToFaintOutlines  a print whose picture is mostly one pale area (a
//                        white or pink-grey wall, cream snow) lying on a
//                        leaf within the leaf's tolerance goes to the
//                        background but for its dark parts: a window in
//                        the wall (a small candidate), the floor band
//                        along its foot (a strip left as a piece). Each
//                        such seed (a candidate that is not sparse, or a
//                        piece whose rectangle's shorter side is 2 % of
//                        the grid's shorter side) is grown, in its own
//                        rectangle's frame, to the faint outline around
//                        it: each side is either the seed's own or the
//                        nearest edge beyond it (the middle of the run of
//                        lines showing it) (5 cells out at least, up
//                        to half the grid's shorter side) where at four
//                        places in five the colour steps (three cells
//                        averaged on each side, as a pale picture's edge)
//                        and the background lies outside, the same
//                        background inside and out (the leaf's, or the
//                        bed's: a leaf's own edge on the bed is no print's).
//                        Of the sides so put together, the largest
//                        rectangle that is a pale print's outline
//                        (album_regions.h's `printOutlined`), print-shaped,
//                        at most half the grid and at least 3 times the
//                        seed's rectangle becomes a sparse candidate, and
//                        the candidates wholly inside it (the window, the
//                        figures) go; none is made when another candidate
//                        reaches into it without lying inside, or the
//                        seed and the candidates inside hold more than a
//                        third of it (a picture in its own paper border,
//                        prints side by side on the leaf), or when the
//                        seed lies inside a candidate already.
// Cells are y * width + x of the grid; `mine` is scratch, all 0.

#include <cstdint>
#include <vector>

#include "engine/album/album_backdrop.h"
#include "engine/album/album_regions.h"

namespace trimlet {

void growToFaintOutlines(const AlbumGrid& grid, std::vector<PrintCandidate>& prints,
                         const std::vector<std::vector<int32_t>>& pieces,
                         std::vector<uint8_t>& mine);

}  // namespace trimlet
