// Straightening pages by their content on generated scans: text set in the
// installed fonts (DejaVu, Liberation, FreeFont), tables, staves, receipts,
// pages with a photograph and handwriting-like strokes at 150, 200 and 300
// dpi, turned by known angles (-20 .. 20 degrees, text pages also 30 .. 45),
// blurred, noisy, JPEG-compressed or with the scanner's dark border; and
// blank, one-picture and noise pages, which must come out "too little to
// tell". Prints per kind of page the angle error's distribution (median,
// 95th percentile, maximum, share within 0.1 and 0.3 degrees) and the time
// of the measurement alone (no decoding) per A4 page at 300 dpi, on one
// core.
//
//   deskew_bench [pages-per-kind]          default 12
//
// Text is set with QPainter when the bench is built with Qt Gui; otherwise
// the text pages come from the tests' generator.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/detect/content_skew.h"
#include "engine/detect/turn.h"
#include "imagefile/image_format.h"
#include "tests/support/document_page.h"

#ifdef TRIMLET_BENCH_FONTS
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#endif

using namespace trimlet;
using test::DocumentKind;

namespace {

using Random = std::mt19937;

// The calling thread's processor time: the work of one core, whatever else
// the machine is busy with.
double threadMilliseconds() {
  // Seconds and nanoseconds become milliseconds, e.g. 2 s and 500000000 ns give 2500 ms;
  // CLOCK_THREAD_CPUTIME_ID counts only this thread's running time.
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Wall-clock time, which also counts time the thread waited; the bench reports it beside
// threadMilliseconds for the same measurement.
double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Both ends are included, so uniform(r, 0, 2) == 0 is a one-in-three chance, the odds of each
// degradation below.
int uniform(Random& r, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(r);
}
// The upper end is excluded: uniformReal(r, -20, 20) never returns exactly 20.
double uniformReal(Random& r, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(r);
}

// noise is the largest brightness shift per pixel (0 for none); border is the width in pixels of
// the dark frame (0 for none).
struct Degradation {
  bool blur = false;
  int noise = 0;
  bool jpeg = false;
  int border = 0;
};

#ifdef TRIMLET_BENCH_FONTS
// One to ten lowercase letters; one word in nine starts with a capital, one in eleven ends with a
// comma or a period.
std::string word(Random& r) {
  std::string w;
  for (int i = uniform(r, 1, 10); i > 0; --i) w += char('a' + uniform(r, 0, 25));
  if (uniform(r, 0, 8) == 0) w[0] = char(w[0] - 'a' + 'A');
  if (uniform(r, 0, 10) == 0) w += uniform(r, 0, 1) ? "," : ".";
  return w;
}

// A page of text (or a receipt) in one font, upright, at `dpi`.
ImageBuffer fontPage(Random& r, const QString& family, int dpi, bool receipt, bool photo) {
  // A receipt is 3.15 x 9 inches and any other page is A4, 8.27 x 11.69 inches: 2481 x 3507 pixels
  // at 300 dpi.
  const int width = receipt ? int(3.15 * dpi) : int(8.27 * dpi);
  const int height = receipt ? int(9 * dpi) : int(11.69 * dpi);
  QImage image(width, height, QImage::Format_RGB888);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont font(family);
  const double points = receipt ? 8 : uniformReal(r, 9, 12);
  // Points become pixels at 72 points to the inch: 10 pt at 300 dpi gives int(41.67) = 41 pixels.
  font.setPixelSize(int(points * dpi / 72));
  painter.setFont(font);
  painter.setPen(QColor(20, 20, 20));
  const int margin = receipt ? dpi / 6 : dpi;
  // Lines are 1.35 times the unrounded letter size apart: 10 pt at 300 dpi gives int(56.25) = 56
  // pixels.
  const int lineHeight = int(points * dpi / 72 * 1.35);
  int y = margin + lineHeight;
  if (photo) {
    // A photograph across the top of the page.
    const int ph = height / 3;
    for (int j = 0; j < ph; ++j) {
      uchar* row = image.scanLine(margin + j);
      for (int i = margin; i < width - margin; ++i) {
        // A smooth wave around 120 (plus or minus 70) with plus or minus 30 of noise, clamped to
        // 0..255; the channels are offset by +20 and -20 to tint it.
        const int v =
            std::clamp(int(120 + 70 * std::sin(i * 0.004 + j * 0.002) * std::cos(j * 0.003)) +
                           uniform(r, -30, 30),
                       0, 255);
        row[3 * i] = uchar(v);
        row[3 * i + 1] = uchar(std::min(255, v + 20));
        row[3 * i + 2] = uchar(std::max(0, v - 20));
      }
    }
    y += ph + lineHeight;
  }
  while (y < height - margin) {
    // One text line in thirteen is left blank as a paragraph break; receipts have none.
    if (!receipt && uniform(r, 0, 12) == 0) {
      y += lineHeight;  // a paragraph ends
      continue;
    }
    QString line;
    // One line in six stops a third of the page width short.
    const int right = width - margin - (uniform(r, 0, 5) == 0 ? width / 3 : 0);
    if (receipt) {
      line = QString::fromStdString(word(r) + " " + word(r));
      painter.drawText(margin, y, line);
      // The price starts half an inch left of the right margin.
      painter.drawText(
          width - margin - dpi / 2, y,
          QString::number(uniform(r, 1, 999)) + "." + QString::number(uniform(r, 10, 99)));
    } else {
      // Words are added while the line is shorter than the limit, so the last word can pass it by
      // its own width.
      while (painter.fontMetrics().horizontalAdvance(line) < right - margin - dpi / 2)
        line += QString::fromStdString(word(r) + " ");
      painter.drawText(margin, y, line);
    }
    y += lineHeight;
  }
  painter.end();
  auto buffer = ImageBuffer::create(width, height, 3);
  // QImage row j goes to buffer row height - 1 - j: the order of rows is reversed in the copy.
  for (int j = 0; j < height; ++j)
    std::copy_n(image.constScanLine(j), size_t(width) * 3, buffer->row(height - 1 - j));
  return buffer.take();
}
#endif

ImageBuffer degrade(ImageBuffer image, double degrees, const Degradation& d, Random& r) {
  // Turning comes first, filling with white, so blur, noise, border and JPEG fall on the turned
  // page and the border stays upright around it.
  if (degrees != 0) image = turnImage(image, degrees, Rgb{255, 255, 255}, false, 1).take();
  const int w = image.width(), h = image.height();
  // A 3 x 3 mean read from an untouched copy, so blurred pixels never feed their neighbours; the
  // outermost pixels keep their values.
  if (d.blur) {
    ImageBuffer copy = image.clone().take();
    for (int y = 1; y + 1 < h; ++y)
      for (int x = 1; x + 1 < w; ++x)
        for (int c = 0; c < 3; ++c) {
          int sum = 0;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) sum += copy.at(x + dx, y + dy)[c];
          image.at(x, y)[c] = uint8_t(sum / 9);
        }
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image.at(x, y);
      // With border 0 no pixel is an edge; edge pixels are set to 30 before the noise is added.
      const bool edge = x < d.border || y < d.border || x >= w - d.border || y >= h - d.border;
      // One shift per pixel, applied to all three channels alike, so the noise has no colour.
      const int shift = d.noise ? uniform(r, -d.noise, d.noise) : 0;
      for (int c = 0; c < 3; ++c)
        p[c] = uint8_t(std::clamp((edge ? 30 : int(p[c])) + shift, 0, 255));
    }
  // A round trip through a fixed file at quality 70; if writing or reading fails, or fewer than
  // three channels come back, the uncompressed page is kept.
  if (d.jpeg) {
    const std::string path = "/tmp/deskew_bench_page.jpg";
    WriteOptions options;
    options.jpegQuality = 70;
    if (writeImageFile(SourceFormat::kJpeg, path, image, options).ok()) {
      auto back = readImageFile(SourceFormat::kJpeg, path);
      if (back.ok() && back->channels() >= 3) image = back.take();
    }
    std::remove(path.c_str());
  }
  return image;
}

// With DESKEW_BENCH_KEEP set, a page measured more than a degree off (or a
// page without lines that was measured) is saved as PNG for a closer look.
bool error_kept(const ImageBuffer& page, double turned, double measured, bool lines) {
  // The measured angle should cancel the turn, so their sum is the error: turned 5, measured -4.8
  // gives 0.2; measured 85 gives 90, which the next line takes as 0.
  double error = std::fabs(measured + turned);
  error = std::min(error, std::fabs(error - 90));
  // Pages with lines are kept when more than a degree off; pages without lines whenever any angle
  // was measured.
  if (lines ? error <= 1 : measured == 0) return false;
  // Numbers the saved files in order over the whole run.
  static int saved = 0;
  const std::string path = "/tmp/deskew_bench_" + std::to_string(++saved) + ".png";
  std::printf("    saved %s (turned %.2f, measured %.2f)\n", path.c_str(), turned, measured);
  return writeImageFile(SourceFormat::kPng, path, page, WriteOptions()).ok();
}

struct Tally {
  std::vector<double> errors;  // degrees, for pages with lines
  int refused = 0;             // "too little to tell"
  int pages = 0;
  double prominence = 0;  // the highest seen
  std::vector<std::string> misses;
};

// v is sorted as its own copy; the index is floor(share x size), capped at the last: of 20 errors,
// 0.5 takes the 11th and 0.95 and 1.0 the largest.
double percentile(std::vector<double> v, double share) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(share * double(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
#ifdef TRIMLET_BENCH_FONTS
  // The offscreen platform lets the bench run without a display; a platform already set is kept.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QStringList families;
  // Only installed families are used; with none, every page comes from the tests' generator.
  for (const char* f : {"DejaVu Serif", "DejaVu Sans", "Liberation Serif", "Liberation Sans",
                        "Liberation Mono", "FreeSerif", "FreeSans", "FreeMono"})
    if (QFontDatabase::families().contains(f)) families << f;
  std::printf("fonts: %s\n", families.join(", ").toStdString().c_str());
#endif
  // At least one page per kind: an argument that is not a number gives 0 and so 1.
  const int perKind = argc > 1 ? std::max(1, std::atoi(argv[1])) : 12;
  const std::vector<DocumentKind> kinds = {
      DocumentKind::kText,    DocumentKind::kTable,        DocumentKind::kStaves,
      DocumentKind::kReceipt, DocumentKind::kPhotoAndText, DocumentKind::kHandwriting,
      DocumentKind::kBlank,   DocumentKind::kOnePicture,   DocumentKind::kNoise};
  const int dpis[] = {150, 200, 300};
  // A fixed seed: with the same fonts installed, every run draws the same pages, angles and
  // degradations.
  Random random(2024);
  std::map<int, Tally> tallies;
  std::vector<double> a4Times, a4Cpu;
  for (DocumentKind kind : kinds) {
    Tally& t = tallies[int(kind)];
    // Blank, one-picture and noise pages have no lines; the only right answer for them is "too
    // little to tell".
    const bool lines = kind != DocumentKind::kBlank && kind != DocumentKind::kOnePicture &&
                       kind != DocumentKind::kNoise;
    for (int i = 0; i < perKind; ++i) {
      // Resolutions take turns: pages 0, 3, 6 at 150 dpi, and so on.
      const int dpi = dpis[i % 3];
      double degrees = lines ? uniformReal(random, -20, 20) : uniformReal(random, -10, 10);
      const bool textual = kind == DocumentKind::kText || kind == DocumentKind::kPhotoAndText;
      // Every fourth text or photo-and-text page (i = 3, 7, 11) is turned 30 to 45 degrees either
      // way.
      if (textual && i % 4 == 3)
        degrees = (uniform(random, 0, 1) ? 1 : -1) * uniformReal(random, 30, 45);
      Degradation d;
      d.blur = uniform(random, 0, 2) == 0;
      d.noise = uniform(random, 0, 2) == 0 ? uniform(random, 5, 20) : 0;
      d.jpeg = uniform(random, 0, 2) == 0;
      // One page in four gets a border of dpi/4 to dpi/10 pixels, 30 to 75 at 300 dpi.
      d.border = uniform(random, 0, 3) == 0 ? dpi / uniform(random, 4, 10) : 0;
      ImageBuffer page;
#ifdef TRIMLET_BENCH_FONTS
      if (!families.isEmpty() && (kind == DocumentKind::kText || kind == DocumentKind::kReceipt ||
                                  kind == DocumentKind::kPhotoAndText)) {
        // Text pages take the fonts in turn by page index; receipts always ask for Liberation
        // Mono.
        const QString family = families[i % families.size()];
        page =
            fontPage(random, kind == DocumentKind::kReceipt ? QString("Liberation Mono") : family,
                     dpi, kind == DocumentKind::kReceipt, kind == DocumentKind::kPhotoAndText);
      }
#endif
      // Still empty without Qt, without fonts, and for the kinds fontPage does not draw.
      if (page.empty()) {
        test::DocumentRecipe recipe;
        recipe.kind = kind;
        recipe.width = int(8.27 * dpi);
        recipe.height = int(11.69 * dpi);
        // Letters 7 hundredths of an inch high, at least 4 pixels: 10 at 150 dpi, 21 at 300.
        recipe.letterHeight = std::max(4, dpi * 7 / 100);
        recipe.seed = uint32_t(random());
        page = test::makeDocumentPage(recipe);
      }
      page = degrade(std::move(page), degrees, d, random);
      // Only measureContentSkew is timed, both by wall clock and by this thread's processor time.
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = threadMilliseconds();
      auto skew = measureContentSkew(page, ContentSkewOptions{});
      const double cpu = threadMilliseconds() - cpuStart;
      const double ms = millisecondsSince(start);
      if (dpi == 300 && kind != DocumentKind::kReceipt) {
        // Times are scaled by area to an 8.7 MP A4 page, so a page that grew by turning is not
        // counted slower: 10.44 MP gives a factor of 0.833.
        const double perA4 = 8.7e6 / (double(page.width()) * page.height());
        a4Times.push_back(ms * perA4);
        a4Cpu.push_back(cpu * perA4);
      }
      ++t.pages;
      char note[200];
      // A failed measurement counts as a page but adds no error and no refusal.
      if (!skew.ok()) {
        std::snprintf(note, sizeof note, "failed: %s", skew.reason().c_str());
        t.misses.push_back(note);
        continue;
      }
      if (skew->verdict == ContentVerdict::kTooLittle) ++t.refused;
      t.prominence = std::max(t.prominence, skew->prominence);
      // The call is made only for the file it saves; the result is unused.
      if (std::getenv("DESKEW_BENCH_KEEP") && error_kept(page, degrees, skew->degrees, lines)) {
      }
      // Pages without lines add nothing to errors, so their row in the table shows dashes.
      if (!lines) {
        if (skew->verdict != ContentVerdict::kTooLittle) {
          std::snprintf(note, sizeof note, "measured %.2f (prominence %.1f) at %d dpi",
                        skew->degrees, skew->prominence, dpi);
          t.misses.push_back(note);
        }
        continue;
      }
      double error = std::fabs(skew->degrees + degrees);
      error = std::min(error, std::fabs(error - 90));  // a page read on its side
      // A refusal on a page with lines counts as the largest error, 90 degrees.
      if (skew->verdict == ContentVerdict::kTooLittle) error = 90;
      t.errors.push_back(error);
      // Every page off by more than 0.1 degrees is listed with its degradations.
      if (error > 0.1) {
        std::snprintf(note, sizeof note,
                      "turned %.2f, measured %.2f (error %.2f, prominence %.1f) at %d dpi%s%s%s%s",
                      degrees, skew->degrees, error, skew->prominence, dpi, d.blur ? " blur" : "",
                      d.noise ? " noise" : "", d.jpeg ? " jpeg" : "", d.border ? " border" : "");
        t.misses.push_back(note);
      }
    }
  }

  std::printf("\n%-12s %5s %8s %8s %8s %8s %8s %8s\n", "kind", "pages", "median", "p95", "max",
              "<=0.1", "<=0.3", "refused");
  std::vector<double> allText;
  for (DocumentKind kind : kinds) {
    const Tally& t = tallies[int(kind)];
    if (t.errors.empty()) {
      std::printf("%-12s %5d %8s %8s %8s %8s %8s %5d/%d\n", test::documentKindName(kind), t.pages,
                  "-", "-", "-", "-", "-", t.refused, t.pages);
    } else {
      const double within1 = double(std::count_if(t.errors.begin(), t.errors.end(),
                                                  [](double e) { return e <= 0.1; })) /
                             double(t.errors.size());
      const double within3 = double(std::count_if(t.errors.begin(), t.errors.end(),
                                                  [](double e) { return e <= 0.3; })) /
                             double(t.errors.size());
      std::printf("%-12s %5d %8.3f %8.3f %8.3f %7.0f%% %7.0f%% %5d/%d\n",
                  test::documentKindName(kind), t.pages, percentile(t.errors, 0.5),
                  percentile(t.errors, 0.95), percentile(t.errors, 1.0), 100 * within1,
                  100 * within3, t.refused, t.pages);
      allText.insert(allText.end(), t.errors.begin(), t.errors.end());
    }
    // For kinds without lines, the highest prominence measured is printed under their row.
    if (t.errors.empty()) std::printf("    highest prominence %.2f\n", t.prominence);
    for (const std::string& m : t.misses) std::printf("    %s\n", m.c_str());
  }
  // Over all kinds with lines together; the max with 1 keeps an empty list from dividing by zero.
  const double within1 =
      double(std::count_if(allText.begin(), allText.end(), [](double e) { return e <= 0.1; })) /
      double(std::max<size_t>(1, allText.size()));
  std::printf("\npages with lines: %zu, within 0.1: %.1f%%, p95 %.3f, max %.3f degrees\n",
              allText.size(), 100 * within1, percentile(allText, 0.95), percentile(allText, 1.0));
  std::printf(
      "time per A4 page at 300 dpi (8.7 MP), measurement only, one thread, over %zu pages:\n"
      "  processor time median %.0f ms, max %.0f ms; wall clock median %.0f ms, max %.0f ms\n",
      a4Times.size(), percentile(a4Cpu, 0.5), percentile(a4Cpu, 1.0), percentile(a4Times, 0.5),
      percentile(a4Times, 1.0));
  return 0;
}
