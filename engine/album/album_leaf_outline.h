#pragma once
// A pale album leaf the background step took for the bed (a cream leaf on a
// white platen, both within the bed's tolerance): found by its edges alone,
// for Split Pages.
//
//   faintLeafOutline  along each side of the working grid (album_backdrop.h),
//                     in each line across the outer 15 % of the scan (the
//                     middle four fifths of the lines), the places where
//                     the colour steps by more than 10 between two cells
//                     averaged on each side; the straight line through most
//                     of them, standing out from the steps elsewhere (a
//                     texture's), fitted to those within two cells, is the
//                     leaf's side when three lines in five lie on it.
//                     A side without one runs past the scan and is cut at
//                     its edge. With three or more, a side turned more than
//                     0.6 degrees from their median is a print's and left
//                     out. The leaf is the rectangle of the sides, turned
//                     by their mean slope; none when fewer than two sides
//                     were found (one will do when 85 % of the lines lie on
//                     it) or it covers less than half the scan.
// Coordinates are cell corners of the grid (album_page.h's screen frame).

#include <optional>

#include "engine/album/album_backdrop.h"
#include "engine/album/album_page.h"

namespace trimlet {

std::optional<ScreenRect> faintLeafOutline(const AlbumGrid& grid);

}  // namespace trimlet
