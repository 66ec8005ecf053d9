// Zoom and pan of the image views: the steps, the wheel, Fit, a zoom about
// the cursor, the pan limits and the status bar's scale text.
#include <gtest/gtest.h>

#include "preview/model/zoom.h"

namespace trimlet {
namespace {

struct StepCase {
  double from, in, out;
};
class ZoomSteps : public ::testing::TestWithParam<StepCase> {};
TEST_P(ZoomSteps, GoToTheNeighbouringStep) {
  const StepCase& c = GetParam();
  EXPECT_DOUBLE_EQ(zoomStepIn(c.from), c.in) << "from " << c.from;
  EXPECT_DOUBLE_EQ(zoomStepOut(c.from), c.out) << "from " << c.from;
}
INSTANTIATE_TEST_SUITE_P(
    Ladder, ZoomSteps,
    ::testing::Values(StepCase{1.0, 1.5, 2.0 / 3},
                      StepCase{2.0 / 3 * 1.5, 1.5, 2.0 / 3},   // arrived at 1
                      StepCase{0.37, 0.5, 1.0 / 3},            // a fitted zoom
                      StepCase{16.0, 16.0, 12.0},              // the top stays
                      StepCase{1.0 / 16, 1.0 / 12, 1.0 / 16},  // the bottom too
                      StepCase{40.0, 16.0, 16.0}, StepCase{0.001, 1.0 / 16, 1.0 / 16}));

TEST(ZoomWheel, CountsWholeNotchesAndKeepsTheRest) {
  int rest = 0;
  EXPECT_EQ(wheelNotches(&rest, 120), 1);
  EXPECT_EQ(wheelNotches(&rest, -240), -2);
  EXPECT_EQ(wheelNotches(&rest, 50), 0);
  EXPECT_EQ(wheelNotches(&rest, 50), 0);
  EXPECT_EQ(wheelNotches(&rest, 50), 1);  // 150: one notch, 30 kept
  EXPECT_EQ(rest, 30);
  EXPECT_EQ(wheelNotches(&rest, -90), 0);  // -60 kept, its sign too
  EXPECT_EQ(wheelNotches(&rest, -60), -1);
  EXPECT_EQ(rest, 0);
}

TEST(ZoomFit, ReducesButNeverEnlargesAndCentres) {
  EXPECT_DOUBLE_EQ(fitZoom({400, 300}, {800, 300}), 0.5);
  EXPECT_DOUBLE_EQ(fitZoom({400, 300}, {100, 100}), 1.0);
  EXPECT_DOUBLE_EQ(fitZoom({0, 300}, {100, 100}), 1.0);
  const ZoomState fit = fitState({400, 300}, {800, 300});
  EXPECT_TRUE(fit.fit);
  EXPECT_DOUBLE_EQ(fit.originX, 0);
  EXPECT_DOUBLE_EQ(fit.originY, 75);  // 150 drawn rows in 300
}

TEST(ZoomAbout, KeepsThePointUnderTheCursor) {
  const ZoomSize view{400, 300}, image{1000, 800};
  ZoomState s = fitState(view, image);  // zoom 0.375
  // The image point under (100, 100) before and after.
  const double u = (100 - s.originX) / s.zoom, v = (100 - s.originY) / s.zoom;
  s = zoomAbout(s, 1.0, 100, 100, view, image);
  EXPECT_FALSE(s.fit);
  EXPECT_DOUBLE_EQ(s.zoom, 1.0);
  EXPECT_NEAR(s.originX + u * s.zoom, 100, 1e-9);
  EXPECT_NEAR(s.originY + v * s.zoom, 100, 1e-9);
  // Out again about a corner: the limits win over the fixed point.
  s = zoomAbout(s, 0.25, 0, 0, view, image);
  EXPECT_DOUBLE_EQ(s.originX, (400 - 250) / 2.0);
  EXPECT_DOUBLE_EQ(s.originY, (300 - 200) / 2.0);
  // Beyond the steps the zoom is held at them; nothing to show changes nothing.
  EXPECT_DOUBLE_EQ(zoomAbout(s, 100, 0, 0, view, image).zoom, 16.0);
  EXPECT_DOUBLE_EQ(zoomAbout(s, 2, 0, 0, {0, 0}, image).zoom, 0.25);
  EXPECT_DOUBLE_EQ(zoomAbout(s, 0, 0, 0, view, image).zoom, 0.25);
}

TEST(ZoomPan, ThePictureNeverLeavesTheView) {
  const ZoomSize view{400, 300}, image{1000, 100};
  ZoomState s = zoomAbout(fitState(view, image), 1.0, 0, 0, view, image);
  EXPECT_DOUBLE_EQ(s.originX, 0);
  EXPECT_DOUBLE_EQ(s.originY, 100);  // narrower than the view: centred
  s = panBy(s, -250, 40, view, image);
  EXPECT_DOUBLE_EQ(s.originX, -250);
  EXPECT_DOUBLE_EQ(s.originY, 100);
  s = panBy(s, -10000, 0, view, image);
  EXPECT_DOUBLE_EQ(s.originX, 400 - 1000);  // the right edge meets the view's
  s = panBy(s, 10000, 0, view, image);
  EXPECT_DOUBLE_EQ(s.originX, 0);
  const DrawnImage d = drawnImage(zoomAbout(s, 2.0, 0, 0, view, image), image);
  EXPECT_DOUBLE_EQ(d.width, 2000);
  EXPECT_DOUBLE_EQ(d.height, 200);
  EXPECT_DOUBLE_EQ(d.top, 50);
}

TEST(ZoomScale, PrintsAsTheStatusPanes) {
  EXPECT_EQ(zoomPercent(1.0), 100);
  EXPECT_EQ(zoomPercent(1.0 / 3), 33);
  EXPECT_EQ(zoomPercent(2.0 / 3), 66);
  EXPECT_EQ(zoomPercent(0.29), 29);  // 28.999... in binary still reads 29
  EXPECT_EQ(zoomPercent(16.0), 1600);
  EXPECT_EQ(zoomPercent(0.0), 0);
  EXPECT_EQ(scaleText(150), "150%");
  EXPECT_EQ(scaleText(0), "0%");
}

}  // namespace
}  // namespace trimlet
