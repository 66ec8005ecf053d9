// Cutting a straight page to its content: the box of the ink plus the margin,
// dust left out, and the paper's edge where a shadow line or the scanner's
// dark border shows it.
#include <gtest/gtest.h>

#include "engine/detect/content_box.h"

namespace trimlet {
namespace {

// A white page, drawn in rows as displayed.
struct Page {
  ImageBuffer image;
  Page(int w, int h) {
    const uint8_t white[3] = {255, 255, 255};
    image = ImageBuffer::filled(w, h, 3, white).take();
  }
  void bar(int x, int y, int w, int h, uint8_t grey) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) {
        uint8_t* p = image.at(i, image.height() - 1 - j);
        p[0] = p[1] = p[2] = grey;
      }
  }
  // Lines of words, letters of stems two pixels wide, from (80, 100) to
  // (305, 387) as displayed.
  void text() {
    for (int y = 100; y < 400; y += 20)
      for (int x = 80; x < 320; x += 40)
        for (int stem = x; stem < x + 30; stem += 6) bar(stem, y, 2, 8, 20);
  }
};

// Rows of the result as displayed: top, bottom.
int displayTop(const Page& p, const DetectedRect& r) { return p.image.height() - 1 - r.bottom; }
int displayBottom(const Page& p, const DetectedRect& r) { return p.image.height() - 1 - r.top; }

TEST(ContentBox, TextIsCutTightOrWithTheMargin) {
  Page page(400, 500);
  page.text();
  page.bar(370, 30, 2, 2, 40);  // a speck of dust far from the text
  for (int margin : {0, 12}) {
    ContentBoxOptions options;
    options.margin = margin;
    auto found = findContentBox(page.image, options);
    ASSERT_TRUE(found.ok()) << found.reason();
    ASSERT_FALSE(found->empty());
    EXPECT_EQ(found->box.left, 80 - margin);
    EXPECT_EQ(found->box.right, 305 + margin);
    EXPECT_EQ(displayTop(page, found->box), 100 - margin);
    EXPECT_EQ(displayBottom(page, found->box), 387 + margin);
    for (bool edge : found->edge) EXPECT_FALSE(edge);
  }
}

TEST(ContentBox, MarginStopsAtTheImage) {
  Page page(400, 500);
  page.text();
  ContentBoxOptions options;
  options.margin = 5000;
  auto found = findContentBox(page.image, options);
  ASSERT_TRUE(found.ok());
  EXPECT_EQ(found->box, (DetectedRect{0, 0, 399, 499}));
}

// A grey shadow line where the paper ends: the cut stops just inside it on
// that side; the other sides keep the margin.
TEST(ContentBox, ShadowLineIsThePapersEdge) {
  Page page(400, 500);
  page.text();
  page.bar(40, 60, 2, 380, 150);   // left edge of the paper, beyond the content
  page.bar(30, 440, 350, 2, 160);  // bottom edge, one pixel from the content's side
  ContentBoxOptions options;
  options.margin = 10;
  auto found = findContentBox(page.image, options);
  ASSERT_TRUE(found.ok());
  EXPECT_TRUE(found->edge[0]);
  EXPECT_EQ(found->box.left, 42);
  EXPECT_TRUE(found->edge[3]);
  EXPECT_EQ(displayBottom(page, found->box), 439);
  EXPECT_FALSE(found->edge[2]);
  EXPECT_EQ(found->box.right, 315);
}

TEST(ContentBox, DarkScannerBorderEndsThePaper) {
  Page page(400, 500);
  page.text();
  page.bar(0, 0, 400, 25, 30);
  page.bar(0, 0, 20, 500, 30);
  ContentBoxOptions options;
  options.margin = 10;
  auto found = findContentBox(page.image, options);
  ASSERT_TRUE(found.ok());
  EXPECT_TRUE(found->edge[0]);
  EXPECT_EQ(found->box.left, 20);
  EXPECT_TRUE(found->edge[1]);
  EXPECT_EQ(displayTop(page, found->box), 25);
  EXPECT_EQ(found->box.right, 315);
}

TEST(ContentBox, PhotographOnThePageIsContent) {
  Page page(400, 500);
  page.text();
  for (int y = 420; y < 480; ++y) page.bar(150, y, 200, 1, uint8_t(60 + y % 50));
  auto found = findContentBox(page.image, ContentBoxOptions{});
  ASSERT_TRUE(found.ok());
  EXPECT_NEAR(found->box.right, 349, 8);
  EXPECT_NEAR(displayBottom(page, found->box), 479, 8);
}

TEST(ContentBox, BlankPageHasNoContentAndBadOptionsFail) {
  Page page(300, 200);
  page.bar(100, 100, 2, 2, 30);  // one speck is not content
  auto found = findContentBox(page.image, ContentBoxOptions{});
  ASSERT_TRUE(found.ok());
  EXPECT_TRUE(found->empty());
  ContentBoxOptions options;
  options.margin = -1;
  EXPECT_FALSE(findContentBox(page.image, options).ok());
}

}  // namespace
}  // namespace trimlet
