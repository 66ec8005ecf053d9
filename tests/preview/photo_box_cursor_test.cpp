// The resize cursors over a turned photo box.
#include "preview/model/photo_box_cursor.h"

#include <gtest/gtest.h>

namespace trimlet {
namespace {

// Each case pairs a box part and a turn in degrees with the cursor expected over that part.
struct CursorCase {
  BoxPart part;
  double angle;
  CursorShape expected;
};
// Lets gtest name a failing case by the part's number and its angle.
void PrintTo(const CursorCase& c, std::ostream* os) {
  *os << "part " << int(c.part) << " at " << c.angle << " deg";
}

class TurnedBoxCursor : public ::testing::TestWithParam<CursorCase> {};

// The right side still shows the horizontal cursor at 22.4 degrees but the diagonal one at 22.6,
// and the vertical one at 90. At 30 degrees, inside shows the move cursor, and both no part and
// the rotate handle show the cross.
TEST_P(TurnedBoxCursor, FollowsTheTurn) {
  EXPECT_EQ(cursorForBoxPart(GetParam().part, GetParam().angle), GetParam().expected);
}

using P = BoxPart;
using C = CursorShape;
INSTANTIATE_TEST_SUITE_P(
    Angles, TurnedBoxCursor,
    ::testing::Values(
        CursorCase{P::kRight, 0, C::kHorizontal}, CursorCase{P::kTop, 0, C::kVertical},
        CursorCase{P::kTopLeft, 0, C::kDiagonalNwSe},
        CursorCase{P::kBottomLeft, 0, C::kDiagonalNeSw},
        CursorCase{P::kRight, 22.4, C::kHorizontal}, CursorCase{P::kRight, 22.6, C::kDiagonalNwSe},
        CursorCase{P::kRight, 45, C::kDiagonalNwSe}, CursorCase{P::kRight, -45, C::kDiagonalNeSw},
        CursorCase{P::kRight, 90, C::kVertical}, CursorCase{P::kTop, 90, C::kHorizontal},
        CursorCase{P::kTopRight, 45, C::kHorizontal},
        CursorCase{P::kBottomRight, -89, C::kDiagonalNeSw}, CursorCase{P::kInside, 30, C::kMove},
        CursorCase{P::kNone, 30, C::kCross}, CursorCase{P::kRotate, 30, C::kCross}));

}  // namespace
}  // namespace trimlet
