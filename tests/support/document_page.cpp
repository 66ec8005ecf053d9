// Generated document pages (see document_page.h).
#include "tests/support/document_page.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/detect/turn.h"

namespace trimlet::test {
namespace {

// A grey page, rows top-down as displayed.
struct Canvas {
  // A white page (255), with row-major grey values and rows top-down.
  int width, height;
  std::vector<uint8_t> grey;
  Canvas(int w, int h) : width(w), height(h), grey(size_t(w) * size_t(h), 255) {}
  // The loop bounds are clipped to the page, so shapes may run off its edges.
  void fill(int x, int y, int w, int h, uint8_t value) {
    for (int j = std::max(0, y); j < std::min(height, y + h); ++j)
      for (int i = std::max(0, x); i < std::min(width, x + w); ++i)
        grey[size_t(j) * size_t(width) + size_t(i)] = value;
  }
  // Every pixel within r of the centre is set, and fill clips those outside the page.
  void disc(double cx, double cy, double r, uint8_t value) {
    for (int j = int(cy - r); j <= int(cy + r) + 1; ++j)
      for (int i = int(cx - r); i <= int(cx + r) + 1; ++i)
        if ((i - cx) * (i - cx) + (j - cy) * (j - cy) <= r * r) fill(i, j, 1, 1, value);
  }
};

using Random = std::mt19937;
// Both ends are inclusive.
int uniform(Random& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

// One line of words from x0 to x1 with its baseline at `base`.
void textLine(Canvas& c, Random& random, int x0, int x1, int base, int xh, uint8_t ink = 20) {
  int x = x0;
  while (x < x1) {
    const int letters = uniform(random, 1, 9);
    for (int l = 0; l < letters && x < x1; ++l) {
      const int w = uniform(random, xh / 2, xh);
      const int kind = uniform(random, 0, 9);
      const int top = kind < 2 ? base - xh * 7 / 4 : base - xh;  // ascender
      const int bottom = kind == 9 ? base + xh * 2 / 3 : base;   // descender
      const int stroke = std::max(1, xh / 5);
      c.fill(x, top, stroke, bottom - top, ink);  // stem
      c.fill(x, base - xh, w, stroke, ink);       // top bar
      if (kind % 2) c.fill(x + w - stroke, base - xh, stroke, xh, ink);
      if (kind % 3 == 0) c.fill(x, base - stroke, w, stroke, ink);  // bottom bar
      x += w + std::max(1, xh / 4);
    }
    x += xh;  // the space between words
  }
}

void textBlock(Canvas& c, Random& random, int x0, int x1, int y0, int y1, int xh) {
  // Lines sit 2.5 x-heights apart, for example 25 px for an x-height of 10, starting 2 x-heights
  // below y0. About one line in seven ends a third of the way across.
  const int pitch = xh * 5 / 2;
  for (int base = y0 + 2 * xh; base < y1; base += pitch) {
    // Ragged right ends, a short last line now and then.
    const int end =
        uniform(random, 0, 6) == 0 ? x0 + (x1 - x0) / 3 : x1 - uniform(random, 0, 3 * xh);
    textLine(c, random, x0, end, base, xh);
  }
}

void photo(Canvas& c, Random& random, int x0, int y0, int w, int h) {
  // Smooth grey waves of 120 ± 60 plus ±25 noise per pixel, clamped to a byte.
  const double a = uniform(random, 0, 100) / 50.0, b = uniform(random, 0, 100) / 40.0;
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      const double v = 120 + 60 * std::sin(i * 0.02 * a + j * 0.015) * std::cos(j * 0.01 * b) +
                       uniform(random, -25, 25);
      c.fill(x0 + i, y0 + j, 1, 1, uint8_t(std::clamp(v, 0.0, 255.0)));
    }
  }
}

void drawTable(Canvas& c, Random& random, int xh) {
  const int left = c.width / 10, right = c.width - c.width / 10;
  const int columns = 4, rowHeight = xh * 3;
  const int top = c.height / 8, rows = (c.height * 3 / 4) / rowHeight;
  const int rule = std::max(2, xh / 8);
  for (int r = 0; r <= rows; ++r) c.fill(left, top + r * rowHeight, right - left, rule, 30);
  for (int k = 0; k <= columns; ++k)
    c.fill(left + k * (right - left) / columns, top, rule, rows * rowHeight, 30);
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < columns; ++k) {
      const int cx = left + k * (right - left) / columns + xh;
      textLine(c, random, cx, cx + uniform(random, 2, 8) * xh, top + r * rowHeight + 2 * xh, xh);
    }
}

void drawStaves(Canvas& c, Random& random, int xh) {
  // Staff tops are 10 gaps apart, with five lines each. Noteheads have a radius of 0.55 gap and a
  // stem rising 3 gaps from the right side. Their y runs from -1 to 5 gaps below the top line in
  // half-gap steps.
  const int left = c.width / 12, right = c.width - c.width / 12, gap = std::max(4, xh);
  for (int top = c.height / 10; top + 5 * gap < c.height * 9 / 10; top += 10 * gap) {
    const int line = std::max(1, gap / 8);  // as thick as print makes them
    for (int l = 0; l < 5; ++l) c.fill(left, top + l * gap, right - left, line, 40);
    c.fill(left, top, 2, 4 * gap + 1, 40);
    for (int x = left + 3 * gap; x < right - 2 * gap; x += uniform(random, 2, 4) * gap) {
      const double y = top + uniform(random, -2, 10) * gap / 2.0;
      c.disc(x, y, gap * 0.55, 20);
      c.fill(int(x + gap * 0.45), int(y - 3 * gap), 1, 3 * gap, 20);
    }
  }
}

void drawHandwriting(Canvas& c, Random& random, int xh) {
  // Baselines are 4 x-heights apart, each with a slope of up to ±0.004. Strokes are traced every
  // half pixel as discs, waving up to an x-height above the baseline, with a 0.7 x-height spike
  // once every 7 px.
  const int left = c.width / 10, right = c.width - c.width / 10;
  for (int base = c.height / 8; base < c.height * 7 / 8; base += xh * 4) {
    const double drift = uniform(random, -4, 4) / 1000.0;  // lines wander a little
    const int end = right - uniform(random, 0, 8) * xh;
    for (int x = left; x < end; x += uniform(random, 3, 8) * xh) {
      const int len = uniform(random, 2, 6) * xh;
      for (double t = 0; t < len; t += 0.5) {
        const double y = base + drift * (x + t - left) - xh * 0.5 * (1 + std::sin(t * 0.9)) +
                         (std::fmod(t, 7.0) < 1 ? -xh * 0.7 : 0);
        c.disc(x + t, y, std::max(1.0, xh / 7.0), 35);
      }
    }
  }
}

// width·height/60 specks of 1 to 3 px, in greys 0 to 120.
void noisePage(Canvas& c, Random& random) {
  for (int k = 0; k < c.width * c.height / 60; ++k)
    c.fill(uniform(random, 0, c.width - 1), uniform(random, 0, c.height - 1), uniform(random, 1, 3),
           uniform(random, 1, 3), uint8_t(uniform(random, 0, 120)));
}

void drawKind(Canvas& c, Random& random, const DocumentRecipe& r) {
  // The x-height is at least 3. Margins are a tenth of the width and a twelfth of the height.
  const int xh = std::max(3, r.letterHeight);
  const int mx = c.width / 10, my = c.height / 12;
  switch (r.kind) {
    case DocumentKind::kText:
      textBlock(c, random, mx, c.width - mx, my, c.height * 5 / 11, xh);
      textBlock(c, random, mx, c.width - mx, c.height * 6 / 11, c.height - my, xh);
      break;
    case DocumentKind::kTable: drawTable(c, random, xh); break;
    case DocumentKind::kStaves: drawStaves(c, random, xh); break;
    case DocumentKind::kReceipt:
      textBlock(c, random, c.width / 3, c.width * 2 / 3, my, c.height - my, xh);
      break;
    case DocumentKind::kPhotoAndText:
      photo(c, random, mx, my, c.width - 2 * mx, c.height * 2 / 5);
      textBlock(c, random, mx, c.width - mx, my + c.height * 2 / 5 + xh, c.height - my, xh);
      break;
    case DocumentKind::kHandwriting: drawHandwriting(c, random, xh); break;
    case DocumentKind::kBlank: break;
    case DocumentKind::kOnePicture:
      photo(c, random, c.width / 6, c.height / 5, c.width * 2 / 3, c.height / 2);
      break;
    case DocumentKind::kNoise: noisePage(c, random); break;
  }
}

}  // namespace

const char* documentKindName(DocumentKind kind) {
  // Indexed by the enum's value, so the names must stay in the enum's order.
  static const char* const kNames[] = {"text",    "table",       "staves",
                                       "receipt", "photo+text",  "handwriting",
                                       "blank",   "one picture", "noise"};
  return kNames[int(kind)];
}

// The page is drawn in grey, copied into three channels with the rows reversed, and turned if
// needed. Then it is blurred, given its dark frame and given its noise. Drawing and noise share
// one generator, so the same recipe always gives the same page.
ImageBuffer makeDocumentPage(const DocumentRecipe& r) {
  Random random(r.seed);
  Canvas c(r.width, r.height);
  drawKind(c, random, r);
  auto page = ImageBuffer::create(r.width, r.height, 3);
  if (!page) return ImageBuffer();
  for (int y = 0; y < r.height; ++y) {
    uint8_t* row = page->row(r.height - 1 - y);
    for (int x = 0; x < r.width; ++x)
      row[3 * x] = row[3 * x + 1] = row[3 * x + 2] =
          c.grey[size_t(y) * size_t(r.width) + size_t(x)];
  }
  ImageBuffer image = page.take();
  if (r.degrees != 0) {
    // The turned image is filled with white. Its size is read after the turn, so the later passes
    // use whatever size turnImage returned.
    auto turned = turnImage(image, r.degrees, Rgb{255, 255, 255}, false, 1);
    if (!turned) return ImageBuffer();
    image = turned.take();
  }
  const int w = image.width(), h = image.height();
  if (r.blur) {
    // The blur reads from the copy so it never reads pixels it has already blurred. The outer
    // one-pixel ring is left unblurred.
    auto copy = image.clone();
    if (!copy) return ImageBuffer();
    for (int y = 1; y + 1 < h; ++y)
      for (int x = 1; x + 1 < w; ++x)
        for (int ch = 0; ch < 3; ++ch) {
          int sum = 0;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) sum += copy->at(x + dx, y + dy)[ch];
          image.at(x, y)[ch] = uint8_t(sum / 9);
        }
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image.at(x, y);
      // Pixels within `border` of any side become 25, a dark frame. The noise shift is the same
      // for all three channels, so the page stays grey.
      const bool edge = x < r.border || y < r.border || x >= w - r.border || y >= h - r.border;
      const int shift = r.noise ? uniform(random, -r.noise, r.noise) : 0;
      for (int ch = 0; ch < 3; ++ch)
        p[ch] = uint8_t(std::clamp((edge ? 25 : int(p[ch])) + shift, 0, 255));
    }
  }
  return image;
}

}  // namespace trimlet::test
