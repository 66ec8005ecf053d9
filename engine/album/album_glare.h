#pragma once
// The glare of a plastic sleeve over an album leaf, taken as background: a
// step of the backdrop (album_backdrop.h), on its working grid.
//
//   absorbGlare  the leaf's colour (`centre`) blended towards white, up to
//                0.85 of the way, is still the leaf (a white paper border
//                lies beyond that); a leaf near white already cannot tell
//                its glare from a white border, and takes none. Only a
//                sleeve's glare covers much of the page that way (8 %); a
//                few pale cells on the veil's line are a print's own. The
//                veiled cells that reach the background (its areas of 1 %
//                of the page or more, not a speck or patch of it inside a
//                print) through each other
//                become background, not across a step of colour larger than
//                24 that is larger than the steps just beside it too (a
//                print's edge, softened by the veil yet a jump; a veil
//                changes smoothly, and its flank over a dark leaf is a ramp
//                as steep beside a cell as across it), and with the
//                veiled cells beside them two cells deep (a lined leaf's lines under the veil);
//                a veil of 8 % of the page on its own is glare even where
//                its edge is sharp (a crease of the sleeve); over a grey or
//                black surface, whose line to white any grey picture lies
//                on, only when it meets the glare spread so, along a
//                quarter as many of its cells as meet the surface elsewhere
//                at least (a grey picture the spread got into where the
//                veil softened its edge meets the leaf all round). The bed's cells
//                well inside the leaf's box (`leafBox`: x0, y0, x1, y1, when
//                given) count towards the 8 % too: the glare's bright core,
//                as white as a white bed, went to the bed and left only the
//                veil's fringe to count. Between that core and the veil, a
//                rim too white for the veil touching the bed is glare too,
//                three cells deep at most. Last, the print's parts the
//                glare took, its veil spread over or its core gave to the
//                bed, whose tint no shade nor glare of the leaf explains,
//                go back to the print (album_glare_lift.h).

#include <cstdint>

#include "engine/album/album_backdrop.h"

namespace trimlet {

void absorbGlare(AlbumGrid& g, const uint8_t centre[3], int tolerance,
                 const int* leafBox = nullptr);

}  // namespace trimlet
