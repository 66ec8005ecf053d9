#pragma once
// The cursor over a part of a turned photo box: the resize arrows nearest to
// the direction the grabbed side or corner moves in on screen, so that they
// turn with the box in steps of 45 degrees.
//
// Inside shows the move cursor, no box the cross-hair. The rotation handle
// has no cursor of its own among CursorShape: the view shows its turning
// cursor for BoxPart::kRotate and asks this only for the other parts (kRotate
// gives the cross-hair here).

#include "preview/model/hit_test.h"
#include "preview/model/photo_box_edit.h"

namespace trimlet {

CursorShape cursorForBoxPart(BoxPart part, double angle);

}  // namespace trimlet
