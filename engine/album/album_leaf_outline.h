#pragma once
// A pale album leaf the background step took for the bed (a cream leaf on a
// white platen, both within the bed's tolerance): found by its edges alone,
// for Split Pages.
//
//   faintLeafOutline  along each side of the working grid (album_backdrop.h),
//                     in each line across the outer 15 % of the scan (the
//                     middle four fifths of the lines), the first place
//                     from the scan's edge where the colour steps by more
//                     than 10 over two cells; a straight line fitted to
//                     those places (outliers beyond two cells dropped) is
//                     the leaf's side when three lines in five lie on it.
//                     A side without one runs past the scan and is cut at
//                     its edge. The leaf is the rectangle of the sides,
//                     turned by their mean slope; none when fewer than two
//                     sides were found or it covers less than half the scan.
// Coordinates are cell corners of the grid (album_page.h's screen frame).

#include <optional>

#include "engine/album/album_backdrop.h"
#include "engine/album/album_page.h"

namespace trimlet {

std::optional<ScreenRect> faintLeafOutline(const AlbumGrid& grid);

}  // namespace trimlet
