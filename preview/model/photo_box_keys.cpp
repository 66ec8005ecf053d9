// Keyboard editing of the photo boxes.
#include "preview/model/photo_box_keys.h"

#include <algorithm>
#include <cmath>

#include "preview/model/photo_box_edit.h"

namespace trimlet {
namespace {

// An identity transform, so the steps handed to dragBox below are source pixels whatever the
// view's zoom: one arrow press moves 1 source pixel, or 10 with Shift.
constexpr BoxViewTransform kSourcePixels{1.0, 0.0, 0.0};
constexpr double kPi = 3.14159265358979323846;

// Compares exactly the five geometry fields and nothing else, so two boxes that differ only in
// another field count as the same.
bool sameBox(const PhotoBox& a, const PhotoBox& b) {
  return a.cx == b.cx && a.cy == b.cy && a.width == b.width && a.height == b.height &&
         a.angle == b.angle;
}

// Writes `edited` into the focused box. A key whose edit changes nothing, such as a move blocked
// at the page's edge, is still handled but leaves `changed` false, so no undo step is made. The
// merge key, e.g. "move 2", lets repeated presses of one kind on one box merge into one step.
BoxKeyResult changeBox(PhotoPage& page, int focus, const PhotoBox& edited, BoxEdit edit,
                       const char* mergeKind) {
  BoxKeyResult r;
  r.handled = true;
  r.focus = focus;
  PhotoBox& box = page.boxes[focus];
  if (sameBox(box, edited)) return r;
  box = edited;
  r.changed = true;
  r.stepName = boxEditName(edit, focus);
  r.mergeKey = std::string(mergeKind) + " " + std::to_string(focus);
  return r;
}

}  // namespace

BoxKeyResult applyBoxKey(PhotoPage& page, int focus, BoxKey key, bool shift, bool ctrl) {
  const int count = static_cast<int>(page.boxes.size());
  // An out-of-range focus is treated as no focus from here on, and is reported back as -1.
  if (focus < 0 || focus >= count) focus = -1;
  BoxKeyResult r;
  r.focus = focus;
  if (key == BoxKey::kTab) {
    if (count == 0 || ctrl) return r;
    r.handled = true;
    if (focus < 0) {
      r.focus = shift ? count - 1 : 0;
    } else {
      // Shift adds count - 1, which is one step back modulo count. With 3 boxes, focus 0 goes to
      // (0 + 2) % 3 = 2, and focus 2 without Shift goes to 0.
      r.focus = (focus + (shift ? count - 1 : 1)) % count;
    }
    return r;
  }
  if (key == BoxKey::kInsert) {
    if (page.width <= 0 || page.height <= 0) return r;
    // Half the page, raised to kMinBoxSide but never wider than the page itself. A page 400 wide
    // gives a box 200 wide.
    const double w = std::min<double>(page.width, std::max(kMinBoxSide, page.width / 2.0));
    const double h = std::min<double>(page.height, std::max(kMinBoxSide, page.height / 2.0));
    page.boxes.push_back({page.width / 2.0, page.height / 2.0, w, h, 0.0, 1.0});
    r.handled = true;
    r.changed = true;
    // The new box is appended, so its index is the old count.
    r.focus = count;
    r.stepName = boxEditName(BoxEdit::kAdd, count);
    return r;
  }
  if (focus < 0) return r;
  const PhotoBox& box = page.boxes[focus];
  const double step = shift ? 10.0 : 1.0;
  switch (key) {
    case BoxKey::kDelete: {
      page.boxes.erase(page.boxes.begin() + focus);
      r.handled = true;
      r.changed = true;
      // The box after the removed one now has its number. Removing the last one (focus == count -
      // 1) focuses count - 2, the new last box. With 3 boxes, deleting box 2 focuses 1, and
      // deleting box 0 focuses 0.
      r.focus = page.boxes.empty() ? -1 : std::min(focus, count - 2);
      r.stepName = boxEditName(BoxEdit::kDelete, focus);
      return r;
    }
    case BoxKey::kTurnAnticlockwise:
    case BoxKey::kTurnClockwise: {
      const double degrees = key == BoxKey::kTurnClockwise ? kKeyTurnDegrees : -kKeyTurnDegrees;
      return changeBox(page, focus, turnBox(box, degrees, page.width, page.height), BoxEdit::kTurn,
                       "turn");
    }
    case BoxKey::kLeft:
    case BoxKey::kRight:
    case BoxKey::kUp:
    case BoxKey::kDown: break;
    default: return r;
  }
  const bool horizontal = key == BoxKey::kLeft || key == BoxKey::kRight;
  const double sign = (key == BoxKey::kLeft || key == BoxKey::kUp) ? -1.0 : 1.0;
  // Plain arrows drag the inside of the box, which moves it without resizing.
  if (!ctrl) {
    const double dx = horizontal ? sign * step : 0.0;
    const double dy = horizontal ? 0.0 : sign * step;
    return changeBox(
        page, focus,
        dragBox(box, BoxPart::kInside, kSourcePixels, {}, dx, dy, false, page.width, page.height),
        BoxEdit::kMove, "move");
  }
  // Resize: the right or bottom side moves along the box's own axis.
  const double a = box.angle * kPi / 180.0;
  // A unit vector along the box's own x axis (horizontal keys) or y axis. At angle 90 the
  // horizontal axis is (0, 1), so Ctrl+Right drags the right side down the page.
  const BoxPoint axis =
      horizontal ? BoxPoint{std::cos(a), std::sin(a)} : BoxPoint{-std::sin(a), std::cos(a)};
  // Only the right or bottom side is dragged. Left and Up, whose sign is -1, therefore shrink the
  // box, while the left and top sides stay put.
  const BoxPart side = horizontal ? BoxPart::kRight : BoxPart::kBottom;
  return changeBox(page, focus,
                   dragBox(box, side, kSourcePixels, {}, axis.x * sign * step, axis.y * sign * step,
                           false, page.width, page.height),
                   BoxEdit::kResize, "resize");
}

}  // namespace trimlet
