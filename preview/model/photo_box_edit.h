#pragma once
// Editing the photo boxes with the mouse: what lies under the pointer, and
// the box a drag makes of the box it started on.
//
// View coordinates are the control's pixels: view = source * scale + offset,
// with scale > 0 (a scale of 0 or less, or NaN, counts as 1). Hit-testing
// works in view pixels so that the handles keep their size at every zoom:
//   tolerance   kBoxHitTolerance view pixels either side of a side or corner
//   rotation    a circle of radius kRotateHandleRadius whose centre lies
//               kRotateHandleDistance view pixels outside the middle of the
//               top side, along the box's own upward axis
// Priority on one box: the rotation handle, a corner, a side, the inside.
// Across boxes the focused box is tried first, then the others from the last
// (drawn on top) to the first. Only the focused box has a rotation handle:
// on a crowded album page the handles of all boxes would lie over their
// neighbours.
//
// Drags are computed from the box as it was when the button went down and
// the whole movement since then, in view pixels, so that a drag that is
// refused part of the way does not drift. A movement or turn that is not a
// finite number leaves the box as it was. Every result keeps sides of at
// least kMinBoxSide and stays on the page: a box that already reached past
// the page may not reach further than it did.

#include <optional>

#include "preview/model/photo_box.h"

namespace trimlet {

constexpr double kBoxHitTolerance = 4.0;
constexpr double kRotateHandleDistance = 20.0;
constexpr double kRotateHandleRadius = 5.0;

struct BoxViewTransform {
  double scale = 1.0;
  double offsetX = 0.0;
  double offsetY = 0.0;
};

BoxPoint sourceToView(const BoxViewTransform& t, BoxPoint source);
BoxPoint viewToSource(const BoxViewTransform& t, BoxPoint view);

// The part of a box a point falls on. Sides and corners are named in the
// box's own axes (the top side is the one the rotation handle sits on).
enum class BoxPart {
  kNone,
  kInside,
  kTop,
  kBottom,
  kLeft,
  kRight,
  kTopLeft,
  kTopRight,
  kBottomLeft,
  kBottomRight,
  kRotate,
};

// The centre of the rotation handle in view pixels.
BoxPoint rotateHandleCentre(const PhotoBox& box, const BoxViewTransform& t);

BoxPart hitTestBox(const PhotoBox& box, const BoxViewTransform& t, BoxPoint view,
                   double tolerance = kBoxHitTolerance, bool withRotateHandle = true);

struct BoxHit {
  int index = -1;  // -1: no box here (a drag draws a new one)
  BoxPart part = BoxPart::kNone;
};
// `focused` is the index of the focused box, or -1.
BoxHit hitTestPage(const PhotoPage& page, const BoxViewTransform& t, BoxPoint view, int focused);

// The box after dragging `part` of `start` by (dx, dy) view pixels from
// `pressed` (the view point where the button went down). Inside moves the
// box; a side moves only that side along the box's own axis, the opposite
// side staying put; a corner moves its two sides; the rotation handle turns
// the box about its centre by the angle the pointer swept, rounded to whole
// tenths of a degree with `fine`. kNone returns `start`.
PhotoBox dragBox(const PhotoBox& start, BoxPart part, const BoxViewTransform& t, BoxPoint pressed,
                 double dx, double dy, bool fine, int pageWidth, int pageHeight);

// `start` turned by `degrees` about its centre, or by as much of that as keeps
// it on the page.
PhotoBox turnBox(const PhotoBox& start, double degrees, int pageWidth, int pageHeight);

// The axis-aligned box drawn from `from` to `to` (view pixels), both clamped
// onto the page; nothing while either side is shorter than kMinBoxSide.
std::optional<PhotoBox> drawnBox(const BoxViewTransform& t, BoxPoint from, BoxPoint to,
                                 int pageWidth, int pageHeight);

// The step names the undo history shows for a box edit.
enum class BoxEdit { kMove, kResize, kTurn, kDelete, kAdd, kSnap };
BoxEdit editForPart(BoxPart part);
// "Move Photo 2", "Resize Photo 1", "Turn Photo 3", "Delete Photo 2", "Add Photo",
// "Snap Photo 1".
std::string boxEditName(BoxEdit edit, int index);

}  // namespace trimlet
