#pragma once
// Editing the photo boxes from the keyboard. The view turns its key events
// into BoxKey so that this stays free of any toolkit.
//
//   Tab, Shift+Tab     focus the next / previous box, wrapping; with no box
//                      focused, the first / the last
//   arrows             move the focused box 1 source pixel (Shift: 10) on
//                      the page
//   Ctrl+arrows        resize it along its own axes, the left and top sides
//                      staying put: Right / Down grow the width / height,
//                      Left / Up shrink them (Shift: 10)
//   [ and ]            turn it 0.1 degree anticlockwise / clockwise
//   Delete             remove it; the focus goes to the box that takes its
//                      number, else to the new last one
//   Insert             add a box of half the page's width and height in the
//                      middle of the page, focused
// Every edit keeps the least size and stays on the page, as a drag does. A
// key that would change nothing (a move at the page's edge) is still taken
// but makes no undo step.

#include <string>

#include "preview/model/photo_box.h"

namespace trimlet {

enum class BoxKey {
  kTab,
  kLeft,
  kUp,
  kRight,
  kDown,
  kTurnAnticlockwise,  // [
  kTurnClockwise,      // ]
  kDelete,
  kInsert,
  kOther,
};

constexpr double kKeyTurnDegrees = 0.1;

struct BoxKeyResult {
  bool handled = false;  // the key means something here; the view keeps it
  bool changed = false;  // the boxes changed: an undo step is due
  int focus = -1;        // the focused box afterwards, -1 for none
  std::string stepName;  // the undo step's name when changed
  // Steps with the same non-empty key in a row are one undo step: repeated
  // moves (resizes, turns) of one box.
  std::string mergeKey;
};

// One press of `key` on `page` with box `focus` focused (-1: none; an index
// out of range counts as none).
BoxKeyResult applyBoxKey(PhotoPage& page, int focus, BoxKey key, bool shift, bool ctrl);

}  // namespace trimlet
