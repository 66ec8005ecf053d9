// The preview pane: its layout, mouse forwarding, arrow keys and status scales.
#include "preview/model/preview_pane_layout.h"

#include <gtest/gtest.h>

#include "preview/model/image_view_model.h"
#include "tests/preview/preview_test_support.h"

namespace trimlet {
namespace {

// One table row: the pane's size, the arrow's size, and the three rectangles expected as left,
// top, right, bottom. The first row shows each view is w / 2 - aw / 2 - 10 wide and h - 10 high,
// the arrow's left is w / 2 - aw / 2 and its top h / 2 - ah / 2, and the result view starts 5 past
// the arrow's right.
struct PaneCase {
  int w, h, aw, ah;
  ViewRect source, result, arrow;
};
// Lets gtest name a failing row by its sizes instead of printing the struct's raw bytes.
void PrintTo(const PaneCase& c, std::ostream* os) {
  *os << "pane " << c.w << " x " << c.h << ", arrow " << c.aw << " x " << c.ah;
}

class PaneLayoutTable : public ::testing::TestWithParam<PaneCase> {};

TEST_P(PaneLayoutTable, PlacesViewsAndArrow) {
  const PaneCase& c = GetParam();
  // The layout depends only on the four sizes, so no window or host is needed.
  const PaneLayout layout = layoutPreviewPane(c.w, c.h, c.aw, c.ah);
  EXPECT_EQ(layout.sourceView, c.source);
  EXPECT_EQ(layout.resultView, c.result);
  EXPECT_EQ(layout.arrow, c.arrow);
}

// In the 601 x 301 row the halves truncate to the same 300 and 150, so only the views' bottoms
// move, by one row. In the small row the width 10 - 10 - 10 and the height 8 - 10 fall to 0, and
// the arrow's top 4 - 12 is -8.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaneLayoutTable,
    ::testing::Values(
        // Views at 5, 5 and 315, 5, each 280 x 290; arrow at 290, 138.
        PaneCase{600, 300, 20, 24, {5, 5, 285, 295}, {315, 5, 595, 295}, {290, 138, 310, 162}},
        // An odd arrow width: 600 / 2 - 6 - 10 = 284 wide, result at 13 + 300 - 6 + 5.
        PaneCase{600, 300, 13, 15, {5, 5, 289, 295}, {312, 5, 596, 295}, {294, 143, 307, 158}},
        PaneCase{601, 301, 20, 24, {5, 5, 285, 296}, {315, 5, 595, 296}, {290, 138, 310, 162}},
        // Too small for the views: they get no size rather than a negative one.
        PaneCase{20, 8, 20, 24, {5, 5, 5, 5}, {25, 5, 25, 5}, {0, -8, 20, 16}}));

// A click position in the pane and the source-view point it should become, or nullopt when it must
// not reach that view.
struct ForwardCase {
  ViewPoint pane;
  std::optional<ViewPoint> view;
};
void PrintTo(const ForwardCase& c, std::ostream* os) {
  *os << "pane position ";
  // Only the pane point is printed; the expected answer appears in gtest's own failure message.
  PrintTo(c.pane, os);
}

class MouseForwarding : public ::testing::TestWithParam<ForwardCase> {};

// The source view sits at pane (5, 5), so forwarding subtracts 5. Both edges are inclusive: (285,
// 295) reaches (280, 290), equal to the view's size, while one pixel beyond on either side is
// dropped.
TEST_P(MouseForwarding, ReachesTheSourceViewOnlyOverIt) {
  // The source view of the 600 x 300 pane: 280 x 290.
  EXPECT_EQ(forwardToSourceView(GetParam().pane, 280, 290), GetParam().view);
}

INSTANTIATE_TEST_SUITE_P(Cases, MouseForwarding,
                         ::testing::Values(ForwardCase{{5, 5}, ViewPoint{0, 0}},
                                           ForwardCase{{4, 20}, std::nullopt},
                                           ForwardCase{{20, 4}, std::nullopt},
                                           ForwardCase{{285, 295}, ViewPoint{280, 290}},
                                           ForwardCase{{286, 100}, std::nullopt},
                                           ForwardCase{{100, 296}, std::nullopt},
                                           // Over the result view: dropped.
                                           ForwardCase{{400, 100}, std::nullopt}));

// Each arrow becomes the letter of the same direction; any other key, a letter included, passes
// through unchanged.
TEST(ArrowKeys, BecomeTheViewsLetters) {
  EXPECT_EQ(translateArrowKey(ViewKey::kLeft), ViewKey::kA);
  EXPECT_EQ(translateArrowKey(ViewKey::kUp), ViewKey::kW);
  EXPECT_EQ(translateArrowKey(ViewKey::kRight), ViewKey::kD);
  EXPECT_EQ(translateArrowKey(ViewKey::kDown), ViewKey::kS);
  EXPECT_EQ(translateArrowKey(ViewKey::kA), ViewKey::kA);
  EXPECT_EQ(translateArrowKey(ViewKey::kOther), ViewKey::kOther);
}

// The source's 2000 columns fit into 400, giving 0.2 and 20. The 100 x 100 result is not enlarged,
// so it shows 100.
TEST(StatusScales, ShowEachViewsFittedOrChosenZoom) {
  test::FakeViewHost host;
  ImageViewModel source(host, false), result(host, true);
  source.resize(402, 402);
  result.resize(402, 402);
  ASSERT_TRUE(source.setImage(2000, 1000));  // fitted into 400 columns
  ASSERT_TRUE(result.setImage(100, 100));
  // With the first argument false both scales are 0, whatever each view's zoom.
  const StatusScales none = previewStatusScales(false, source, result);
  EXPECT_EQ(none.source, 0);
  EXPECT_EQ(none.result, 0);
  StatusScales shown = previewStatusScales(true, source, result);
  EXPECT_EQ(shown.source, 20);
  EXPECT_EQ(shown.result, 100);
  // The zoom is set first so that 0 below comes from the cleared view and not from a missing zoom.
  result.zoomTo(1.5, 0, 0);
  result.clearView();
  shown = previewStatusScales(true, source, result);
  EXPECT_EQ(shown.result, 0);  // no image shown
  // One third is 33.33 per cent, cut down to 33.
  source.zoomTo(1.0 / 3, 0, 0);
  EXPECT_EQ(previewStatusScales(true, source, result).source, 33);
}

}  // namespace
}  // namespace trimlet
