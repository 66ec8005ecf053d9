// Mouse editing of the turned photo boxes: hit-testing at several angles and
// scales, and what each kind of drag makes of a box.
#include "preview/model/photo_box_edit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace trimlet {
namespace {

const char* partName(BoxPart p) {
  switch (p) {
    case BoxPart::kNone: return "none";
    case BoxPart::kInside: return "inside";
    case BoxPart::kTop: return "top";
    case BoxPart::kBottom: return "bottom";
    case BoxPart::kLeft: return "left";
    case BoxPart::kRight: return "right";
    case BoxPart::kTopLeft: return "top-left";
    case BoxPart::kTopRight: return "top-right";
    case BoxPart::kBottomLeft: return "bottom-left";
    case BoxPart::kBottomRight: return "bottom-right";
    case BoxPart::kRotate: return "rotate";
  }
  return "?";
}

}  // namespace

void PrintTo(BoxPart p, std::ostream* os) { *os << partName(p); }

namespace {

void expectBox(const PhotoBox& actual, const PhotoBox& expected) {
  EXPECT_NEAR(actual.cx, expected.cx, 1e-6) << "cx";
  EXPECT_NEAR(actual.cy, expected.cy, 1e-6) << "cy";
  EXPECT_NEAR(actual.width, expected.width, 1e-6) << "width";
  EXPECT_NEAR(actual.height, expected.height, 1e-6) << "height";
  EXPECT_NEAR(actual.angle, expected.angle, 1e-6) << "angle";
}

// A box of 80 x 40 centred at (100, 100); the rotation handle's centre is 20
// view pixels above the middle of its top side.
struct HitCase {
  const char* name;
  double angle;
  BoxViewTransform view;
  BoxPoint point;
  BoxPart expected;
};
void PrintTo(const HitCase& c, std::ostream* os) {
  *os << c.name << " at " << c.angle << " deg, point (" << c.point.x << ", " << c.point.y << ")";
}

class RotatedBoxHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(RotatedBoxHit, FindsThePartUnderThePointer) {
  const HitCase& c = GetParam();
  const PhotoBox box{100, 100, 80, 40, c.angle, 1};
  EXPECT_EQ(hitTestBox(box, c.view, c.point), c.expected);
}

constexpr BoxViewTransform kOne{1, 0, 0};
// Twice the size, shifted: the box's centre is drawn at (210, 220).
constexpr BoxViewTransform kTwice{2, 10, 20};

INSTANTIATE_TEST_SUITE_P(
    Angles, RotatedBoxHit,
    ::testing::Values(
        HitCase{"rotate handle", 0, kOne, {100, 60}, BoxPart::kRotate},
        HitCase{"rotate handle's rim plus tolerance", 0, kOne, {109, 60}, BoxPart::kRotate},
        HitCase{"past the rim and tolerance", 0, kOne, {110, 60}, BoxPart::kNone},
        HitCase{"top side", 0, kOne, {100, 80}, BoxPart::kTop},
        HitCase{"top-left corner", 0, kOne, {62, 78}, BoxPart::kTopLeft},
        HitCase{"bottom-right corner", 0, kOne, {143, 123}, BoxPart::kBottomRight},
        HitCase{"left side within tolerance", 0, kOne, {64, 100}, BoxPart::kLeft},
        HitCase{"inside past the tolerance", 0, kOne, {65, 100}, BoxPart::kInside},
        HitCase{"outside past the tolerance", 0, kOne, {55, 100}, BoxPart::kNone},
        // A quarter turn: the top side faces right, the right side faces down.
        HitCase{"rotate handle", 90, kOne, {140, 100}, BoxPart::kRotate},
        HitCase{"top side", 90, kOne, {120, 100}, BoxPart::kTop},
        HitCase{"bottom side", 90, kOne, {80, 100}, BoxPart::kBottom},
        HitCase{"right side", 90, kOne, {100, 140}, BoxPart::kRight},
        HitCase{"left side", 90, kOne, {100, 60}, BoxPart::kLeft},
        HitCase{"top-right corner", 90, kOne, {120, 140}, BoxPart::kTopRight},
        HitCase{"bottom-left corner", 90, kOne, {80, 60}, BoxPart::kBottomLeft},
        HitCase{"where the unturned side was", 90, kOne, {100, 80}, BoxPart::kInside},
        HitCase{"where the unturned corner was", 90, kOne, {140, 120}, BoxPart::kNone},
        // 45 degrees: up is (0.7071, -0.7071), right is (0.7071, 0.7071).
        HitCase{"rotate handle", 45, kOne, {128.28, 71.72}, BoxPart::kRotate},
        HitCase{"top side", 45, kOne, {114.14, 85.86}, BoxPart::kTop},
        HitCase{"right side", 45, kOne, {128.28, 128.28}, BoxPart::kRight},
        HitCase{"top-right corner", 45, kOne, {142.43, 114.14}, BoxPart::kTopRight},
        HitCase{"bottom-left corner", 45, kOne, {57.57, 85.86}, BoxPart::kBottomLeft},
        HitCase{"inside the bounds, outside the box", 45, kOne, {60, 60}, BoxPart::kNone},
        HitCase{"rotate handle", -45, kOne, {71.72, 71.72}, BoxPart::kRotate},
        HitCase{"top-left corner", -45, kOne, {57.57, 114.14}, BoxPart::kTopLeft},
        // The handle's distance and the tolerance are view pixels at any scale.
        HitCase{"rotate handle at twice the size", 0, kTwice, {210, 160}, BoxPart::kRotate},
        HitCase{"top side at twice the size", 0, kTwice, {210, 184}, BoxPart::kTop},
        HitCase{"inside at twice the size", 0, kTwice, {210, 185}, BoxPart::kInside},
        HitCase{"left band at twice the size", 0, kTwice, {126, 220}, BoxPart::kLeft},
        HitCase{"past the band at twice the size", 0, kTwice, {125, 220}, BoxPart::kNone}));

TEST(PageHit, FocusedBoxFirstThenTheTopmost) {
  PhotoPage page{300, 200, {{100, 100, 80, 40, 0, 1}, {120, 100, 80, 40, 0, 1}}};
  // Both boxes cover (110, 100): the later one is drawn on top.
  EXPECT_EQ(hitTestPage(page, kOne, {110, 100}, -1).index, 1);
  // The focused box keeps its handles reachable under another one.
  const BoxHit hit = hitTestPage(page, kOne, {140, 100}, 0);
  EXPECT_EQ(hit.index, 0);
  EXPECT_EQ(hit.part, BoxPart::kRight);
  EXPECT_EQ(hitTestPage(page, kOne, {250, 180}, 0).index, -1);
  // Only the focused box has a rotation handle, 20 pixels above (120, 80).
  EXPECT_EQ(hitTestPage(page, kOne, {120, 60}, 1).part, BoxPart::kRotate);
  EXPECT_EQ(hitTestPage(page, kOne, {120, 60}, 0).index, -1);
  EXPECT_EQ(hitTestPage(page, kOne, {120, 60}, -1).index, -1);
  EXPECT_EQ(hitTestPage(page, kOne, {250, 180}, 7).index, -1);  // a stale focus is ignored
}

constexpr int kPageW = 400;
constexpr int kPageH = 300;

PhotoBox drag(const PhotoBox& b, BoxPart part, double dx, double dy, bool fine = false,
              BoxViewTransform t = kOne, BoxPoint pressed = {0, 0}) {
  return dragBox(b, part, t, pressed, dx, dy, fine, kPageW, kPageH);
}

TEST(BoxDrag, InsideMovesInSourcePixels) {
  const PhotoBox b{100, 100, 80, 40, 30, 0.3};
  expectBox(drag(b, BoxPart::kInside, 10, 5, false, kTwice), {105, 102.5, 80, 40, 30, 0});
  EXPECT_DOUBLE_EQ(drag(b, BoxPart::kInside, 10, 5).confidence, 0.3);
  expectBox(drag(b, BoxPart::kNone, 10, 5), b);
}

TEST(BoxDrag, MoveStopsAtThePageEdge) {
  const PhotoBox b{100, 100, 80, 40, 0, 1};
  expectBox(drag(b, BoxPart::kInside, 1000, 0), {360, 100, 80, 40, 0, 1});
  expectBox(drag(b, BoxPart::kInside, -1000, -1000), {40, 20, 80, 40, 0, 1});
}

TEST(BoxDrag, BoxAlreadyPastTheEdgeMayComeBackButNotGoFurther) {
  const PhotoBox b{10, 100, 80, 40, 0, 1};  // 30 pixels past the left edge
  expectBox(drag(b, BoxPart::kInside, -5, 0), b);
  expectBox(drag(b, BoxPart::kInside, 20, 0), {30, 100, 80, 40, 0, 1});
}

TEST(BoxDrag, SideMovesAlongTheBoxAxisOnly) {
  const PhotoBox b{100, 100, 80, 40, 0, 1};
  // Right side by 10, the drag's vertical part ignored; the left side stays at 60.
  expectBox(drag(b, BoxPart::kRight, 10, 30), {105, 100, 90, 40, 0, 1});
  expectBox(drag(b, BoxPart::kLeft, 10, 0), {105, 100, 70, 40, 0, 1});
  expectBox(drag(b, BoxPart::kTop, 0, -10), {100, 95, 80, 50, 0, 1});
  // Turned by 90, the right side faces down: dragging down widens the box.
  const PhotoBox q{100, 100, 80, 40, 90, 1};
  expectBox(drag(q, BoxPart::kRight, 0, 10), {100, 105, 90, 40, 90, 1});
  expectBox(drag(q, BoxPart::kRight, 10, 0), q);
}

TEST(BoxDrag, OppositeSideStaysPutWhenTurned) {
  const PhotoBox b{200, 150, 80, 40, 30, 1};
  const BoxPoint bottomMiddle = boxToPage(b, {0, 20});
  const PhotoBox r = drag(b, BoxPart::kTop, -7, -11);
  const BoxPoint after = boxToPage(r, {0, r.height / 2});
  EXPECT_NEAR(after.x, bottomMiddle.x, 1e-9);
  EXPECT_NEAR(after.y, bottomMiddle.y, 1e-9);
  EXPECT_NEAR(r.width, 80, 1e-9);
  // Moving up-left by (-7, -11) against up = (sin 30, -cos 30).
  EXPECT_NEAR(r.height, 40 + (-7 * 0.5 + 11 * std::cos(M_PI / 6)), 1e-9);
}

TEST(BoxDrag, CornerMovesItsTwoSides) {
  const PhotoBox b{100, 100, 80, 40, 0, 1};
  expectBox(drag(b, BoxPart::kBottomRight, 10, 20), {105, 110, 90, 60, 0, 1});
  expectBox(drag(b, BoxPart::kTopLeft, 10, 20), {105, 110, 70, 20, 0, 1});
}

TEST(BoxDrag, SidesStopAtTheLeastSize) {
  const PhotoBox b{100, 100, 80, 40, 0, 1};
  // The left side dragged past the right one: the right side stays at 140.
  expectBox(drag(b, BoxPart::kLeft, 500, 0), {140 - kMinBoxSide / 2, 100, kMinBoxSide, 40, 0, 1});
  expectBox(drag(b, BoxPart::kBottomRight, -500, -500),
            {60 + kMinBoxSide / 2, 80 + kMinBoxSide / 2, kMinBoxSide, kMinBoxSide, 0, 1});
}

TEST(BoxDrag, ResizeStopsAtThePageEdge) {
  const PhotoBox b{100, 100, 80, 40, 0, 1};
  expectBox(drag(b, BoxPart::kRight, 1000, 0), {230, 100, 340, 40, 0, 1});
}

TEST(BoxDrag, RotationHandleTurnsAboutTheCentre) {
  const PhotoBox b{100, 100, 80, 40, 0, 1};
  const BoxPoint handle = rotateHandleCentre(b, kOne);  // (100, 60)
  // From straight above the centre to straight right of it: a quarter turn.
  expectBox(drag(b, BoxPart::kRotate, 40, 40, false, kOne, handle), {100, 100, 80, 40, 90, 1});
  expectBox(drag(b, BoxPart::kRotate, -40, 40, false, kOne, handle), {100, 100, 80, 40, 90, 1});
  // A small sweep of atan(0.8617 / 40) = 1.234 degrees; Shift keeps whole tenths.
  EXPECT_NEAR(drag(b, BoxPart::kRotate, 0.8617, 0, false, kOne, handle).angle, 1.234, 1e-3);
  EXPECT_DOUBLE_EQ(drag(b, BoxPart::kRotate, 0.8617, 0, true, kOne, handle).angle, 1.2);
}

TEST(BoxDrag, TurnThatWouldLeaveThePageStopsShort) {
  const PhotoBox b{200, 150, 396, 296, 0, 1};
  const PhotoBox r = drag(b, BoxPart::kRotate, 20, 0, false, kOne, rotateHandleCentre(b, kOne));
  EXPECT_GT(r.angle, 0);
  EXPECT_LT(r.angle, 1.0);
  EXPECT_LE(pageOverflow(r, kPageW, kPageH), 1e-6);
}

TEST(BoxDrag, MovementThatIsNotANumberChangesNothing) {
  const PhotoBox b{100, 100, 80, 40, 10, 1};
  const double nan = std::nan("");
  for (BoxPart part : {BoxPart::kInside, BoxPart::kRight, BoxPart::kTopLeft, BoxPart::kRotate}) {
    expectBox(drag(b, part, nan, 3), b);
  }
  expectBox(turnBox(b, nan, kPageW, kPageH), b);
  expectBox(turnBox(b, HUGE_VAL, kPageW, kPageH), b);
}

TEST(DrawnBox, SpansTheDragOnThePage) {
  expectBox(*drawnBox(kTwice, {20, 30}, {60, 50}, kPageW, kPageH), {15, 10, 20, 10, 0, 1});
  expectBox(*drawnBox(kTwice, {60, 50}, {20, 30}, kPageW, kPageH), {15, 10, 20, 10, 0, 1});
  // Dragged out past the page's top-left corner: clamped onto it.
  expectBox(*drawnBox(kOne, {-50, -50}, {20, 10}, kPageW, kPageH), {10, 5, 20, 10, 0, 1});
  EXPECT_FALSE(drawnBox(kOne, {10, 10}, {17, 40}, kPageW, kPageH)) << "narrower than the least";
  EXPECT_FALSE(drawnBox(kOne, {-50, -50}, {-10, -10}, kPageW, kPageH)) << "wholly off the page";
}

TEST(BoxEditNames, NameTheStep) {
  EXPECT_EQ(boxEditName(editForPart(BoxPart::kInside), 1), "Move Photo 2");
  EXPECT_EQ(boxEditName(editForPart(BoxPart::kTopLeft), 0), "Resize Photo 1");
  EXPECT_EQ(boxEditName(editForPart(BoxPart::kRotate), 2), "Turn Photo 3");
  EXPECT_EQ(boxEditName(BoxEdit::kDelete, 1), "Delete Photo 2");
  EXPECT_EQ(boxEditName(BoxEdit::kAdd, 5), "Add Photo");
}

}  // namespace
}  // namespace trimlet
