// The view <-> image mapping and the image view zoomed and panned: known
// answers on small images, the pan limits, the point under the cursor kept,
// and the selection, the pick and the status scale at a zoom.
#include <gtest/gtest.h>

#include "preview/model/image_view_model.h"
#include "preview/model/view_mapping.h"
#include "tests/preview/preview_test_support.h"

namespace trimlet {

inline void PrintTo(const ImagePart& p, std::ostream* os) {
  *os << "[" << p.left << ", " << p.top << " - " << p.right << ", " << p.bottom << ")";
}

namespace {

// A 100 x 50 image at zoom 2 with its top-left at (-30, 10).
ViewMapping zoomedBy2() {
  ViewMapping m;
  m.originX = -30;
  m.originY = 10;
  m.scaleX = m.scaleY = 2;
  m.imageWidth = 100;
  m.imageHeight = 50;
  return m;
}

TEST(ViewMapping, BothDirectionsAreInverse) {
  const ViewMapping m = zoomedBy2();
  const PointF v = m.imageToView({15.5, 4});
  EXPECT_DOUBLE_EQ(v.x, 1);
  EXPECT_DOUBLE_EQ(v.y, 18);
  const PointF back = m.viewToImage(v);
  EXPECT_DOUBLE_EQ(back.x, 15.5);
  EXPECT_DOUBLE_EQ(back.y, 4);
  // Without a scale the mapping is a shift and never divides by zero.
  ViewMapping none;
  none.scaleX = 0;
  EXPECT_DOUBLE_EQ(none.viewToImage({3, 4}).x, 3);
}

struct PixelCase {
  int x, y;
  bool hit;
  ImagePixel pixel;
};
class MappingPixel : public ::testing::TestWithParam<PixelCase> {};
TEST_P(MappingPixel, TheImagePixelUnderAViewPixel) {
  const PixelCase& c = GetParam();
  const std::optional<ImagePixel> p = zoomedBy2().pixelAt(c.x, c.y);
  ASSERT_EQ(p.has_value(), c.hit) << "at " << c.x << ", " << c.y;
  if (c.hit) {
    EXPECT_EQ(p->column, c.pixel.column) << "at " << c.x << ", " << c.y;
    EXPECT_EQ(p->row, c.pixel.row) << "at " << c.x << ", " << c.y;
  }
}
INSTANTIATE_TEST_SUITE_P(
    Zoom2, MappingPixel,
    ::testing::Values(PixelCase{0, 10, true, {15, 0}},  // (0 - -30) / 2
                      PixelCase{1, 11, true, {15, 0}},  // the same pixel, twice as large
                      PixelCase{2, 12, true, {16, 1}},
                      PixelCase{-30, 10, true, {0, 0}},     // the image's corner
                      PixelCase{-31, 10, false, {}},        // left of it
                      PixelCase{169, 109, true, {99, 49}},  // the last pixel
                      PixelCase{170, 50, false, {}}, PixelCase{50, 110, false, {}},
                      PixelCase{50, 9, false, {}}));

TEST(ViewMapping, TheVisiblePartIsClampedToTheImage) {
  const ViewMapping m = zoomedBy2();
  // A 40 x 20 view from (0, 10): image columns 15 .. 34, rows 0 .. 9.
  EXPECT_EQ(m.visibleImagePart(0, 10, 40, 20), (ImagePart{15, 0, 35, 10}));
  // A half pixel at either end counts.
  EXPECT_EQ(m.visibleImagePart(1, 11, 40, 20), (ImagePart{15, 0, 36, 11}));
  // Far larger than the image: all of it.
  EXPECT_EQ(m.visibleImagePart(-1000, -1000, 5000, 5000), (ImagePart{0, 0, 100, 50}));
  // Off the image or empty: nothing.
  EXPECT_TRUE(m.visibleImagePart(200, 10, 40, 20).isEmpty());
  EXPECT_TRUE(m.visibleImagePart(0, 10, 0, 20).isEmpty());
  EXPECT_TRUE(ViewMapping().visibleImagePart(0, 0, 10, 10).isEmpty());
}

class ImageViewZoom : public ::testing::Test {
 protected:
  // A w x h image in a client of cw x ch; the panel's crop as given.
  void show(int w, int h, int cw, int ch, CropRect crop = {0, 0, 1, 1}) {
    host.source = {w, h};
    host.panelCrop = crop;
    ASSERT_TRUE(view.setImage(w, h));
    view.resize(cw, ch);
  }
  // The image point under view point (x, y).
  PointF under(double x, double y) const { return view.mapping().viewToImage({x, y}); }

  test::FakeViewHost host;
  ImageViewModel view{host, false};
};

TEST_F(ImageViewZoom, FitKeepsTheFittedLayoutAndItsScale) {
  show(2000, 1000, 402, 402);  // D (1, 101) - (401, 301)
  EXPECT_FALSE(view.zoomed());
  EXPECT_EQ(view.imageRect(), (ViewRect{1, 101, 401, 301}));
  const ViewMapping m = view.mapping();
  EXPECT_DOUBLE_EQ(m.originX, 1);
  EXPECT_DOUBLE_EQ(m.scaleX, 0.2);
  EXPECT_EQ(view.displayScale(), 20);
}

TEST_F(ImageViewZoom, WheelNotchesKeepThePointUnderTheCursor) {
  show(2000, 1000, 402, 402);
  const PointF before = under(201, 201);                 // image (1000, 500)
  EXPECT_TRUE(view.zoomByNotches(3, 201, 201).repaint);  // 0.2 -> 1/4 -> 1/3 -> 1/2
  EXPECT_TRUE(view.zoomed());
  EXPECT_DOUBLE_EQ(view.zoomState().zoom, 0.5);
  const PointF after = under(201, 201);
  // The origin lies on whole pixels: the point moves by less than one.
  EXPECT_NEAR(after.x, before.x, 1 / view.zoomState().zoom);
  EXPECT_NEAR(after.y, before.y, 1 / view.zoomState().zoom);
  EXPECT_EQ(view.displayScale(), 50);
  EXPECT_FALSE(view.zoomByNotches(0, 0, 0).repaint);
  // Out again: 1/3 is shorter than the view and is centred, whatever the cursor.
  view.zoomByNotches(-1, 0, 0);
  EXPECT_EQ(view.imageRect().top, (402 - 333) / 2);
  EXPECT_EQ(view.displayScale(), 33);
}

TEST_F(ImageViewZoom, CommandsActAboutTheCentreAndFitComesBack) {
  show(400, 200, 200, 100);  // fitted at 0.5
  view.zoomCommand(ZoomCommand::kActual);
  EXPECT_DOUBLE_EQ(view.zoomState().zoom, 1.0);
  // The centre (100, 50) shows image (200, 100): the origin is (-100, -50).
  EXPECT_EQ(view.imageRect(), (ViewRect{-100, -50, 300, 150}));
  view.zoomCommand(ZoomCommand::kIn);
  EXPECT_DOUBLE_EQ(view.zoomState().zoom, 1.5);
  view.zoomCommand(ZoomCommand::kOut);
  view.zoomCommand(ZoomCommand::kOut);
  EXPECT_DOUBLE_EQ(view.zoomState().zoom, 2.0 / 3);
  view.zoomCommand(ZoomCommand::kFit);
  EXPECT_FALSE(view.zoomed());
  EXPECT_EQ(view.imageRect(), layoutImage(200, 100, 400, 200).image);
  EXPECT_FALSE(view.zoomCommand(ZoomCommand::kFit).repaint);  // already fitted
}

TEST_F(ImageViewZoom, PanStopsAtTheImagesEdges) {
  show(400, 200, 200, 100);
  view.zoomTo(1.0, 100, 50);
  EXPECT_TRUE(view.canPan());
  view.panBy(30, -20);
  EXPECT_EQ(view.imageRect().topLeft(), (ViewPoint{-70, -70}));
  view.panBy(1000, 1000);  // the image's top-left meets the view's
  EXPECT_EQ(view.imageRect().topLeft(), (ViewPoint{0, 0}));
  view.panBy(-1000, -1000);  // its bottom-right meets the view's
  EXPECT_EQ(view.imageRect().bottomRight(), (ViewPoint{200, 100}));
  // A picture smaller than the view is centred and does not pan.
  view.zoomTo(0.25, 0, 0);
  EXPECT_FALSE(view.canPan());
  EXPECT_EQ(view.imageRect(), (ViewRect{50, 25, 150, 75}));
  EXPECT_FALSE(view.panBy(10, 10).repaint);
  // Fitted, nothing pans either.
  view.fitToView();
  EXPECT_FALSE(view.panBy(10, 10).repaint);
}

TEST_F(ImageViewZoom, ASmallerClientKeepsTheZoomWithinTheLimits) {
  show(400, 200, 200, 100);
  view.zoomTo(1.0, 0, 0);  // top-left corner shown
  view.panBy(-1000, -1000);
  view.resize(300, 150);  // larger: the bottom-right stays on the view's
  EXPECT_DOUBLE_EQ(view.zoomState().zoom, 1.0);
  EXPECT_EQ(view.imageRect().bottomRight(), (ViewPoint{300, 150}));
}

TEST_F(ImageViewZoom, TheSelectionFollowsTheZoomAndADragGivesImagePixels) {
  show(400, 200, 200, 100, {100, 50, 40, 20});
  view.zoomTo(2.0, 0, 0);  // origin (0, 0)
  EXPECT_EQ(view.selection(), (ViewRect{200, 100, 280, 140}));
  view.panBy(-150, -80);
  EXPECT_EQ(view.selection(), (ViewRect{50, 20, 130, 60}));
  // A new selection from (10, 10) to (70, 50): image (80, 45) 30 x 20.
  view.mouseMove({10, 10});
  view.leftButtonDown({10, 10});
  view.mouseMove({70, 50});
  view.leftButtonUp({70, 50});
  EXPECT_EQ(host.panelCrop, (CropRect{80, 45, 30, 20}));
  // Zoom and pan wait while a drag is under way.
  view.leftButtonDown({20, 20});
  EXPECT_FALSE(view.zoomTo(1.0, 0, 0).repaint);
  EXPECT_FALSE(view.panBy(5, 5).repaint);
}

TEST_F(ImageViewZoom, APickAtAZoomTakesThePixelUnderTheCursor) {
  show(400, 200, 200, 100);
  ASSERT_TRUE(view.setPickMode(1));
  view.zoomTo(2.0, 0, 0);
  view.panBy(-101, -51);        // origin (-101, -51)
  view.leftButtonDown({0, 0});  // image (50.75, 25.75): column 50, row 25
  view.leftButtonDown({1, 1});  // (51.25, 26.25)
  ASSERT_EQ(host.calls.size(), 2u);
  EXPECT_EQ(host.calls[0], "picked 50 174");  // buffer row 200 - 25 - 1
  EXPECT_EQ(host.calls[1], "picked 51 173");
}

}  // namespace
}  // namespace trimlet
