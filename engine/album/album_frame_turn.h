#pragma once
// A print candidate's rectangle turned back onto the print's sides, for the
// album finder's fitting (album_edges.h).
//
//   sidesTurn  the angle, within 10 degrees of the frame's, at which the
//              profiles of the foreground cells inside the frame along both
//              axes step most sharply (the print's sides), to half a
//              degree; false when it lies within a degree of the frame's or
//              steps less than a quarter more sharply there. Tape or photo
//              corners reaching past a print turn its smallest enclosing
//              rectangle away from its sides.
//   reframed   the smallest rectangle at `degrees` around the foreground
//              cells inside the frame (the frame itself when there are none).
// Coordinates are grid cells (album_backdrop.h, album_page.h).

#include "engine/album/album_backdrop.h"
#include "engine/album/album_page.h"

namespace trimlet {

bool sidesTurn(const AlbumGrid& grid, const ScreenRect& frame, double* degrees);

ScreenRect reframed(const AlbumGrid& grid, const ScreenRect& frame, double degrees);

}  // namespace trimlet
