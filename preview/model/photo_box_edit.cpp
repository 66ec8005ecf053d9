// Hit-testing and dragging the turned photo boxes.
#include "preview/model/photo_box_edit.h"

#include <algorithm>
#include <cmath>

namespace trimlet {
namespace {

constexpr double kPi = 3.14159265358979323846;

double safeScale(const BoxViewTransform& t) {
  return (std::isfinite(t.scale) && t.scale > 0.0) ? t.scale : 1.0;
}

double distance(BoxPoint a, BoxPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The whole edit, blend(1), if it keeps the box on the page as well as
// `start` was; else the largest share of it (found by bisection, blend(share)
// giving the box at that share) that does.
template <typename Blend>
PhotoBox limitToPage(const PhotoBox& start, Blend blend, int pageWidth, int pageHeight) {
  const double allowed = std::max(pageOverflow(start, pageWidth, pageHeight), 1e-9);
  auto fits = [&](const PhotoBox& b) { return pageOverflow(b, pageWidth, pageHeight) <= allowed; };
  const PhotoBox full = blend(1.0);
  if (fits(full)) return full;
  double lo = 0.0;
  double hi = 1.0;
  for (int i = 0; i < 40; ++i) {
    const double mid = (lo + hi) / 2.0;
    (fits(blend(mid)) ? lo : hi) = mid;
  }
  // Nothing of the edit fits: the box as it was, not one shaved by rounding.
  return lo < 1e-6 ? start : blend(lo);
}

// Moves the side with sign `sign` (+1 right or bottom, -1 left or top) of the
// axis of length `length` by `delta` along that axis; returns the centre's
// shift along the same axis.
double moveSide(double& length, int sign, double delta) {
  const double old = length;
  // A box found smaller than the least size may keep its size but not shrink.
  length = std::max(std::min(old, kMinBoxSide), old + sign * delta);
  return sign * (length - old) / 2.0;
}

}  // namespace

BoxPoint sourceToView(const BoxViewTransform& t, BoxPoint source) {
  const double s = safeScale(t);
  return {source.x * s + t.offsetX, source.y * s + t.offsetY};
}

BoxPoint viewToSource(const BoxViewTransform& t, BoxPoint view) {
  const double s = safeScale(t);
  return {(view.x - t.offsetX) / s, (view.y - t.offsetY) / s};
}

BoxPoint rotateHandleCentre(const PhotoBox& box, const BoxViewTransform& t) {
  const double up = box.height / 2.0 + kRotateHandleDistance / safeScale(t);
  return sourceToView(t, boxToPage(box, {0.0, -up}));
}

BoxPart hitTestBox(const PhotoBox& box, const BoxViewTransform& t, BoxPoint view, double tolerance,
                   bool withRotateHandle) {
  if (withRotateHandle &&
      distance(view, rotateHandleCentre(box, t)) <= kRotateHandleRadius + tolerance) {
    return BoxPart::kRotate;
  }
  // In the box's own axes, measured in view pixels.
  const double s = safeScale(t);
  const BoxPoint local = pageToBox(box, viewToSource(t, view));
  const double u = local.x * s;
  const double v = local.y * s;
  const double hw = box.width / 2.0 * s;
  const double hh = box.height / 2.0 * s;
  const bool nearLeft = std::fabs(u + hw) <= tolerance;
  const bool nearRight = std::fabs(u - hw) <= tolerance;
  const bool nearTop = std::fabs(v + hh) <= tolerance;
  const bool nearBottom = std::fabs(v - hh) <= tolerance;
  const bool withinU = std::fabs(u) <= hw + tolerance;
  const bool withinV = std::fabs(v) <= hh + tolerance;
  // On a box narrower than two bands both bands hold: the nearer side wins.
  const bool left = nearLeft && (!nearRight || u < 0);
  const bool right = nearRight && !left;
  const bool top = nearTop && (!nearBottom || v < 0);
  const bool bottom = nearBottom && !top;
  if (top && left) return BoxPart::kTopLeft;
  if (top && right) return BoxPart::kTopRight;
  if (bottom && left) return BoxPart::kBottomLeft;
  if (bottom && right) return BoxPart::kBottomRight;
  if (left && withinV) return BoxPart::kLeft;
  if (right && withinV) return BoxPart::kRight;
  if (top && withinU) return BoxPart::kTop;
  if (bottom && withinU) return BoxPart::kBottom;
  if (std::fabs(u) < hw && std::fabs(v) < hh) return BoxPart::kInside;
  return BoxPart::kNone;
}

BoxHit hitTestPage(const PhotoPage& page, const BoxViewTransform& t, BoxPoint view, int focused) {
  const int count = static_cast<int>(page.boxes.size());
  if (focused >= 0 && focused < count) {
    const BoxPart part = hitTestBox(page.boxes[focused], t, view);
    if (part != BoxPart::kNone) return {focused, part};
  }
  for (int i = count - 1; i >= 0; --i) {
    if (i == focused) continue;
    const BoxPart part = hitTestBox(page.boxes[i], t, view, kBoxHitTolerance, false);
    if (part != BoxPart::kNone) return {i, part};
  }
  return {};
}

PhotoBox dragBox(const PhotoBox& start, BoxPart part, const BoxViewTransform& t, BoxPoint pressed,
                 double dx, double dy, bool fine, int pageWidth, int pageHeight) {
  if (!std::isfinite(dx) || !std::isfinite(dy)) return start;
  const double s = safeScale(t);
  const double sx = dx / s;  // the movement in source pixels
  const double sy = dy / s;
  switch (part) {
    case BoxPart::kNone: return start;
    case BoxPart::kInside: {
      // Each direction stops at the page's edge on its own, so that a box
      // pushed into a side still slides along it.
      const PhotoBox across = limitToPage(
          start,
          [&](double share) {
            PhotoBox b = start;
            b.cx += sx * share;
            return b;
          },
          pageWidth, pageHeight);
      return limitToPage(
          across,
          [&](double share) {
            PhotoBox b = across;
            b.cy += sy * share;
            return b;
          },
          pageWidth, pageHeight);
    }
    case BoxPart::kRotate: {
      const BoxPoint centre = sourceToView(t, {start.cx, start.cy});
      const double from = std::atan2(pressed.y - centre.y, pressed.x - centre.x);
      const double to = std::atan2(pressed.y + dy - centre.y, pressed.x + dx - centre.x);
      double swept = (to - from) * 180.0 / kPi;
      // The short way round: crossing the left of the centre is not a whole turn.
      if (swept > 180.0) swept -= 360.0;
      if (swept <= -180.0) swept += 360.0;
      const double free = start.angle + swept;
      const double target = fine ? std::round(free * 10.0) / 10.0 : free;
      return turnBox(start, target - start.angle, pageWidth, pageHeight);
    }
    default: break;
  }
  // A side or a corner: the movement along the box's own axes.
  const PhotoBox axes{0, 0, 0, 0, start.angle, 1.0};
  const BoxPoint along = pageToBox(axes, {sx, sy});
  const int uSign =
      (part == BoxPart::kLeft || part == BoxPart::kTopLeft || part == BoxPart::kBottomLeft) ? -1
      : (part == BoxPart::kRight || part == BoxPart::kTopRight || part == BoxPart::kBottomRight)
          ? 1
          : 0;
  const int vSign =
      (part == BoxPart::kTop || part == BoxPart::kTopLeft || part == BoxPart::kTopRight) ? -1
      : (part == BoxPart::kBottom || part == BoxPart::kBottomLeft || part == BoxPart::kBottomRight)
          ? 1
          : 0;
  return limitToPage(
      start,
      [&](double share) {
        PhotoBox b = start;
        double shiftU = 0.0;
        double shiftV = 0.0;
        if (uSign != 0) shiftU = moveSide(b.width, uSign, along.x * share);
        if (vSign != 0) shiftV = moveSide(b.height, vSign, along.y * share);
        const BoxPoint centre = boxToPage(start, {shiftU, shiftV});
        b.cx = centre.x;
        b.cy = centre.y;
        return b;
      },
      pageWidth, pageHeight);
}

PhotoBox turnBox(const PhotoBox& start, double degrees, int pageWidth, int pageHeight) {
  if (!std::isfinite(degrees)) return start;
  return limitToPage(
      start,
      [&](double share) {
        PhotoBox b = start;
        b.angle = normalizeBoxAngle(start.angle + degrees * share);
        return b;
      },
      pageWidth, pageHeight);
}

std::optional<PhotoBox> drawnBox(const BoxViewTransform& t, BoxPoint from, BoxPoint to,
                                 int pageWidth, int pageHeight) {
  auto clampOnPage = [&](BoxPoint p) {
    const BoxPoint q = viewToSource(t, p);
    return BoxPoint{std::clamp(q.x, 0.0, double(std::max(pageWidth, 0))),
                    std::clamp(q.y, 0.0, double(std::max(pageHeight, 0)))};
  };
  const BoxPoint a = clampOnPage(from);
  const BoxPoint b = clampOnPage(to);
  const double w = std::fabs(b.x - a.x);
  const double h = std::fabs(b.y - a.y);
  if (!(w >= kMinBoxSide && h >= kMinBoxSide)) return std::nullopt;
  return PhotoBox{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, w, h, 0.0, 1.0};
}

BoxEdit editForPart(BoxPart part) {
  switch (part) {
    case BoxPart::kInside:
    case BoxPart::kNone: return BoxEdit::kMove;
    case BoxPart::kRotate: return BoxEdit::kTurn;
    default: return BoxEdit::kResize;
  }
}

std::string boxEditName(BoxEdit edit, int index) {
  switch (edit) {
    case BoxEdit::kMove: return "Move " + photoName(index);
    case BoxEdit::kResize: return "Resize " + photoName(index);
    case BoxEdit::kTurn: return "Turn " + photoName(index);
    case BoxEdit::kDelete: return "Delete " + photoName(index);
    case BoxEdit::kAdd: return "Add Photo";
    case BoxEdit::kSnap: return "Snap " + photoName(index);
  }
  return {};
}

}  // namespace trimlet
