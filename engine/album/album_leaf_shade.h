#pragma once
// The album leaf in shadow, for the album finder's leaf step
// (album_backdrop.h).
//
//   evenShadow  whether `p` is `centre` darkened evenly: each channel to the
//               same share of the centre's (within 0.06 of each other, over
//               values plus 4), that share between `least` and 0.97.
//   followLeafShade
//               the cells off the background that are the leaf's colour
//               darkened evenly to 0.45 of it at most (the lid's shadow
//               along a scan's edge, on to the binding's along a spread's
//               fold) and reach the scan's outer ring (2 % of its shorter
//               side) through each other without crossing a step of colour
//               (24: a print's edge; a shadow deepens softly) become leaf (1
//               in `leaf`) and background: a faded print amid the leaf is
//               not reached. Without `fromRing`, from the leaf's cells too
//               (a spread's near leaf, the bed's colour, in the binding's
//               shadow);
//               on a leaf lit enough to show a shadow (80 a channel on
//               average: a black leaf's shadow is lost in its grain, and
//               its fold is the darker line that parts its two leaves).

//   followBedShade
//               the lid's shadow over a white or grey bed along the scan's
//               edge: cells off the platen within 8 % of the shorter side
//               of an edge, `bed` darkened evenly (to 0.45 of it at most),
//               reached from the scan's outermost cells through each other
//               where each is no more than 9 darker (over the three channels)
//               than the cell it is reached from and no more than 30 off it
//               (a print's edge jumps) become platen (1). Not on a dark bed.

#include <cstdint>
#include <vector>

#include "engine/album/album_backdrop.h"

namespace trimlet {

bool evenShadow(const uint8_t* p, const uint8_t centre[3], double least = 0.45);

void followLeafShade(AlbumGrid& g, const uint8_t centre[3], std::vector<uint8_t>& leaf,
                     bool fromRing = true);

void followBedShade(AlbumGrid& g, const uint8_t bed[3]);

}  // namespace trimlet
