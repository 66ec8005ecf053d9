#pragma once
// The album leaf on the bed, and the bed in light its tiles did not follow:
// the second step of the album finder's background (the rules are stated
// with the rest of the background's in album_backdrop.h).
//
// Both work on a grid whose platen buildAlbumGrid has already marked; they
// set `background`, `platen`, `hasLeaf` and `found` in place and never fail.

#include "engine/album/album_backdrop.h"

namespace trimlet {

// Finds a leaf among the cells that are not platen and marks it background
// (or, when there is none, the bed in other light, or the far leaf of a pale
// spread).
void markLeaf(AlbumGrid& g);

// A lamp's hot spot on a white or grey bed with no leaf: the bed's colour
// brightened evenly, reaching the bed without crossing a step, is bed.
void followBrighterBed(AlbumGrid& g);

}  // namespace trimlet
