#pragma once
// Whether a colour taken for a leaf is a picture's own: a step of the
// backdrop (album_backdrop.h), on its working grid.
//
//   pictureNotLeaf  A leaf is paper of one colour: its cells lie close
//                   around it, and it lies between the bed and what is on
//                   it, a margin all round. A picture's sky or wall in
//                   light falling off spreads its colour widely (the 90th
//                   percentile of its near cells' distances, `spread`, 36
//                   or more), and where it stops the picture's other parts
//                   meet the bed directly. Looking `kMarginDepth` cells in
//                   from each place where the bed meets something else, a
//                   leaf shows its colour there; when 3/10 or more of those
//                   places show another, or the bed fills a quarter of the
//                   colour's box (x0, y0, x1, y1; two pictures of one sky
//                   with the bed between them), the colour is no leaf.
//                   `isLeaf(i)` says whether cell i has the colour.

#include <cstdint>
#include <functional>

#include "engine/album/album_backdrop.h"

namespace trimlet {

bool pictureNotLeaf(const AlbumGrid& g, int spread, const int box[4],
                    const std::function<bool(size_t)>& isLeaf);

}  // namespace trimlet
