// The album bench's pages: the truth lies exactly where the picture is drawn,
// and every category's pages hold what the category says.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "album/album_page_plan.h"
#include "album/album_pages.h"

namespace trimlet::album {
namespace {

struct Probe {
  double u, v;       // in the truth rectangle's own axes, from its centre
  double blue, tol;  // the blue the page has there
  const char* where;
};

class TruthOnPage : public testing::TestWithParam<double> {};

// One print on a black platen: a picture faded all the way to the aged
// paper colour (blue 198) inside a white border (blue 246), nothing else.
TEST_P(TruthOnPage, PictureInsideBorderOutside) {
  PagePlan plan;
  plan.width = 400;
  plan.height = 300;
  plan.dpi = 100;
  plan.platen = {16, 16, 18};
  plan.vignette = 0;
  plan.lidShadow = 0;
  plan.dust = 0;
  plan.hairs = 0;
  plan.noise = 0;
  PrintPlan p;
  p.picture = {203.5, 148.25, 150, 96, GetParam()};
  p.border = 12;
  p.borderColor = {250, 250, 246};
  p.fade = 1;
  p.warmth = 0;
  plan.prints.push_back(p);
  PictureLibrary none({});
  const Canvas page = renderPage(plan, none, 5);
  ASSERT_EQ(truthOf(plan).size(), 1u);
  const RotatedRect truth = truthOf(plan)[0];
  const double a = truth.angle * 3.14159265358979 / 180;
  const double hw = truth.width / 2, hh = truth.height / 2;
  const Probe probes[] = {
      {hw - 3, 0, 198, 6, "inside the right side"},  {-hw + 3, 0, 198, 6, "inside the left side"},
      {0, hh - 3, 198, 6, "inside the bottom side"}, {0, -hh + 3, 198, 6, "inside the top side"},
      {hw + 4, 0, 246, 6, "in the right border"},    {-hw - 4, 0, 246, 6, "in the left border"},
      {0, hh + 4, 246, 6, "in the bottom border"},   {0, -hh - 4, 246, 6, "in the top border"},
      {hw + 20, 0, 16, 12, "beyond the print"},      {0, -hh - 20, 16, 12, "above the print"}};
  for (const Probe& q : probes) {
    const double x = truth.cx + q.u * std::cos(a) - q.v * std::sin(a);
    const double y = truth.cy + q.u * std::sin(a) + q.v * std::cos(a);
    const Color c = page.get(int(x), int(y));
    EXPECT_NEAR(c.b, q.blue, q.tol)
        << q.where << " at (" << x << ", " << y << "), angle " << truth.angle;
  }
}

INSTANTIATE_TEST_SUITE_P(AlbumPages, TruthOnPage,
                         testing::Values(0.0, 3.5, -4.8, 30.0, 45.0, 60.0));

TEST(AlbumPages, TruthIsWrittenOneWay) {
  PagePlan plan;
  PrintPlan p;
  p.picture = {100, 100, 80, 50, 60};
  plan.prints.push_back(p);
  p.picture = {300, 100, 80, 50, -135};
  plan.prints.push_back(p);
  p.absent = true;  // only its mounts are left: no photo
  plan.prints.push_back(p);
  const auto truth = truthOf(plan);
  ASSERT_EQ(truth.size(), 2u);
  EXPECT_NEAR(truth[0].angle, -30, 1e-9);
  EXPECT_EQ(truth[0].width, 50);
  EXPECT_NEAR(truth[1].angle, 45, 1e-9);
  EXPECT_NEAR(rectIou(truth[0], plan.prints[0].picture), 1.0, 1e-9);
  EXPECT_NEAR(rectIou(truth[1], plan.prints[1].picture), 1.0, 1e-9);
}

// Every category's pages, planned without drawing: photos inside the scan
// and clear of each other, the counts and angles their category promises,
// the same plan every time.
TEST(AlbumPages, EveryCategoryHoldsWhatItSays) {
  PictureLibrary none({});
  for (const Category& c : categories()) {
    for (int i = 0; i < 10; ++i) {
      SCOPED_TRACE(std::string(c.name) + " page " + std::to_string(i + 1));
      uint64_t seed = 0, again = 1;
      const PagePlan plan = planAlbumPage(c, i, none, &seed);
      const auto truth = truthOf(plan);
      EXPECT_EQ(plan.width, c.large ? 4200 : 1400);
      EXPECT_EQ(plan.height, c.large ? 2900 : 1000);
      for (size_t k = 0; k < truth.size(); ++k) {
        for (const Point& q : corners(truth[k])) {
          EXPECT_GE(q.x, 0);
          EXPECT_GE(q.y, 0);
          EXPECT_LE(q.x, plan.width);
          EXPECT_LE(q.y, plan.height);
        }
        EXPECT_GE(std::min(truth[k].width, truth[k].height), 0.05 * plan.height)
            << "a print too small";
        for (size_t j = k + 1; j < truth.size(); ++j)
          EXPECT_LT(rectIou(truth[k], truth[j]), 1e-9)
              << "photos " << k << " and " << j << " overlap";
        if (std::string(c.name) == "tilt-45") continue;
        EXPECT_LE(std::fabs(truth[k].angle), 5.0 + 1e-9);
      }
      const std::string name = c.name;
      if (name == "blank") {
        EXPECT_TRUE(truth.empty());
      }
      if (name == "single") {
        EXPECT_EQ(truth.size(), 1u);
      }
      if (name != "blank" && name != "single") {
        EXPECT_GE(truth.size(), 1u);
      }
      if (name == "tilt-45") {
        int diagonal = 0;
        for (const RotatedRect& r : truth) diagonal += std::fabs(r.angle) >= 40;
        EXPECT_GE(diagonal, 1);
      }
      if (name == "spread") {
        EXPECT_TRUE(plan.spread);
      }
      const PagePlan same = planAlbumPage(c, i, none, &again);
      EXPECT_EQ(seed, again);
      ASSERT_EQ(truthOf(same).size(), truth.size());
      for (size_t k = 0; k < truth.size(); ++k)
        EXPECT_EQ(truthOf(same)[k].cx, truth[k].cx) << "the same page every time";
    }
  }
}

}  // namespace
}  // namespace trimlet::album
