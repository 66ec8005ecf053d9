#pragma once
// A spread's far leaf on a bed of its own colour, for the album finder's
// leaf step (album_backdrop.h).
//
// A pale two-page spread on a white bed: the bed's flood runs over the near
// leaf (its colour is the bed's) and stops at the binding's shadow, so the
// far leaf stays off the bed, and the near leaf's prints lie outside its
// box, where the leaf test would take them for the rest of one large print.
//
//   farLeaf  the largest 4-connected area of the cells off the bed within
//            `tolerance` of `centre`, when it covers a fifth of the grid;
//            its box (its outermost 0.5 % of cells on each side left out)
//            is lined on every side (35 % of the box's outermost thirtieth
//            is its colour, or its colour darkened evenly, as along the
//            binding); what is neither bed nor its colour nor that shadow
//            fills less than 15 % of the ring eight cells deep around the
//            box (the scan's edge bands left out): the near leaf's prints
//            lie apart from it beyond the binding, where a sky's print goes
//            on below the sky. With less than 3 % of its box covered by
//            other things it must cover 45 % of the grid, as any leaf.
//            Gives its box (x0, y0, x1, y1 inclusive, in cells) and its
//            cells: those of its colour in the box, and from the box's side
//            strips on, off the bed, its shadow (the binding's is wider than
//            the strips and the ring; the fold, darker than 0.45 of its
//            colour, stays) and its colour outside the box; and
//            the near leaf's box: the far one's mirrored across the binding
//            (the side of its box farthest from the scan's edge), inside
//            the scan's outer ring (2 % of the shorter side). None otherwise.
//
// The caller decides what covers the box; nothing here changes the grid.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/album/album_backdrop.h"

namespace trimlet {

struct FarLeaf {
  std::array<int, 4> box{};      // x0, y0, x1, y1 inclusive
  std::vector<uint8_t> cells;    // 1 = the leaf's
  std::array<int, 4> nearBox{};  // the near leaf, went with the bed
};

std::optional<FarLeaf> farLeaf(const AlbumGrid& g, const uint8_t centre[3], int tolerance);

}  // namespace trimlet
