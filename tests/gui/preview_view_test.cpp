// The image views as pictures: grey margins, the image copied or stretched
// without blending, the dotted outline and the inverted handles, grey while
// the list has no chosen file; and the source view's pick mode, which takes
// the crop colour from the picture.
//
// A 200 x 100 picture in the 280 x 290 source view of a 600 x 300 pane is
// drawn at its own size, centred: D = (40, 95) - (240, 195).
#include <QTest>

#include "pipeline/image_pipeline.h"
#include "preview/model/read_failure_text.h"
#include "preview/preview_ids.h"
#include "tests/gui/preview_fakes.h"

using namespace trimlet;
using namespace trimlet::preview_test;

namespace {

// The colour of the margins and of empty views.
const QRgb kGrey = qRgb(128, 128, 128);
const Rgb kBlue{0, 0, 255};
const Rgb kRed{255, 0, 0};

QImage shot(QWidget& widget) {
  // Converting to RGB32 lets each pixel be compared directly with an opaque qRgb value.
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Every pixel of the widget is grey; otherwise the first that is not.
QString firstNonGrey(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != kGrey) {
        return QString::asprintf("(%d, %d) is ", x, y) + rgbText(image.pixel(x, y));
      }
    }
  }
  return QString();
}

QRgb qrgb(Rgb c) { return qRgb(c.red, c.green, c.blue); }

// A 200 x 100 picture: blue, with a red 160 x 60 middle 20 pixels inside.
ImageBuffer framedPicture() {
  // Red inside x 20..179 and y 20..79, blue in the 20-pixel frame around it.
  return picture(200, 100, [](int x, int y) {
    return x >= 20 && x < 180 && y >= 20 && y < 80 ? kRed : kBlue;
  });
}

}  // namespace

class PreviewViewTest : public QObject {
  Q_OBJECT

 private slots:
  // Each test builds its own rig; dropping it here means no pane outlives its test.
  void cleanup() { rig.reset(); }

  // --- Painting -----------------------------------------------------------

  void theImageIsDrawnInDOnGrey() {
    rig = std::make_unique<Rig>();
    // Quadrants: the picture's top-left is yellow, its bottom-right cyan.
    rig->openPicture("pic.png", picture(200, 100, [](int x, int y) {
                       if (y < 50) return x < 100 ? Rgb{255, 255, 0} : Rgb{255, 0, 255};
                       return x < 100 ? Rgb{0, 0, 0} : Rgb{0, 255, 255};
                     }));
    const QImage image = shot(rig->sourceView());
    // D's left and top edges are drawn, but its right and bottom are exclusive. Column 240 and row
    // 195 are grey, while 239 and 194 still show the picture.
    QCOMPARE(rgbText(image.pixel(40, 95)), rgbText(qRgb(255, 255, 0)));
    QCOMPARE(rgbText(image.pixel(239, 194)), rgbText(qRgb(0, 255, 255)));
    QCOMPARE(rgbText(image.pixel(239, 95)), rgbText(qRgb(255, 0, 255)));
    QCOMPARE(rgbText(image.pixel(39, 95)), rgbText(kGrey));
    QCOMPARE(rgbText(image.pixel(240, 194)), rgbText(kGrey));
    QCOMPARE(rgbText(image.pixel(40, 94)), rgbText(kGrey));
    QCOMPARE(rgbText(image.pixel(0, 0)), rgbText(kGrey));
  }

  void aScaledImageIsNeverBlended() {
    rig = std::make_unique<Rig>();
    // One-pixel black and white columns, shrunk to 278 of 1001 columns.
    rig->openPicture("stripes.png", picture(1001, 300, [](int x, int) {
                       return x % 2 == 0 ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
                     }));
    const ViewRect d = rig->d();
    QCOMPARE(d.width(), 278);
    const QImage image = shot(rig->sourceView());
    int black = 0, white = 0;
    for (int x = d.left; x < d.right; ++x) {
      // Only the middle row of D is sampled.
      const QRgb c = image.pixel(x, d.top + d.height() / 2);
      if (c == qRgb(0, 0, 0)) {
        ++black;
      } else if (c == qRgb(255, 255, 255)) {
        ++white;
      } else {
        QFAIL(qPrintable(QString::asprintf("column %d is blended: ", x) + rgbText(c)));
      }
    }
    QVERIFY(black > 0 && white > 0);
  }

  void theSelectionIsDottedAndItsHandlesInverted() {
    rig = std::make_unique<Rig>();
    rig->settings.fields().croppingMode = CroppingMode::kManual;
    const Rgb c{10, 200, 30};
    rig->openPicture("pic.png", solidPicture(200, 100, c));
    // Drags in source-view coordinates; in image pixels the selection is (20, 10) to (120, 60).
    rig->drag({60, 105}, {160, 155});
    QImage image = shot(rig->sourceView());
    const QRgb inverted = qRgb(255 - c.red, 255 - c.green, 255 - c.blue);
    // The top-left corner handle covers (57, 102) - (61, 106): its border is
    // inverted, its inside is not.
    QCOMPARE(rgbText(image.pixel(57, 102)), rgbText(inverted));
    QCOMPARE(rgbText(image.pixel(61, 106)), rgbText(inverted));
    QCOMPARE(rgbText(image.pixel(58, 103)), rgbText(qrgb(c)));
    // The bottom-right handle (158, 153) - (162, 157).
    QCOMPARE(rgbText(image.pixel(162, 157)), rgbText(inverted));
    // The outline runs along y = 105 in black dots.
    int black = 0, other = 0;
    // A dotted line leaves both black pixels and other pixels along the row, so each count must
    // exceed 10.
    for (int x = 70; x < 150; ++x) (image.pixel(x, 105) == qRgb(0, 0, 0) ? black : other)++;
    QVERIFY2(black > 10 && other > 10, qPrintable(QString::asprintf("%d %d", black, other)));
    QCOMPARE(rgbText(image.pixel(100, 130)), rgbText(qrgb(c)));

    // Neither in pick mode nor on the result view.
    rig->sourceView().SetPickMode(1);
    image = shot(rig->sourceView());
    QCOMPARE(rgbText(image.pixel(57, 102)), rgbText(qrgb(c)));
    QCOMPARE(rgbText(image.pixel(100, 105)), rgbText(qrgb(c)));
    const QImage result = shot(rig->resultView());
    const ViewRect rd = rig->resultView().model().imageRect();
    // The result view's top row shows only the image colour, with no outline.
    for (int x = rd.left; x < rd.right; ++x) {
      QCOMPARE(rgbText(result.pixel(x, rd.top)), rgbText(qrgb(c)));
    }
  }

  void bothViewsAreGreyWhileNoFileIsChosen() {
    rig = std::make_unique<Rig>();
    rig->openPicture("pic.png", solidPicture(200, 100, Rgb{10, 20, 30}));
    // With no chosen file both views paint grey even though an image is loaded. Clearing the flag
    // shows the image again on the next grab.
    rig->list.noFileChosen = true;
    QCOMPARE(firstNonGrey(shot(rig->sourceView())), QString());
    QCOMPARE(firstNonGrey(shot(rig->resultView())), QString());
    rig->list.noFileChosen = false;
    QCOMPARE(rgbText(shot(rig->sourceView()).pixel(100, 130)), rgbText(qRgb(10, 20, 30)));
  }

  void clearedAndEmptyViewsAreGrey() {
    rig = std::make_unique<Rig>();
    QCOMPARE(firstNonGrey(shot(rig->sourceView())), QString());
    rig->openPicture("pic.png", solidPicture(200, 100, Rgb{10, 20, 30}));
    rig->pane->ClearPreview();
    QCOMPARE(firstNonGrey(shot(rig->sourceView())), QString());
    QCOMPARE(firstNonGrey(shot(rig->resultView())), QString());
  }

  void anImageOfTooFewBytesPerPixelKeepsTheOldOne() {
    rig = std::make_unique<Rig>();
    rig->openPicture("pic.png", solidPicture(200, 100, Rgb{10, 20, 30}));
    const uint8_t grey[4] = {1, 2, 3, 4};
    // One byte per pixel and a zero width are both refused with false, and the view keeps its 200
    // x 100 image.
    QVERIFY(!rig->sourceView().SetImage(2, 2, grey, 1));
    QVERIFY(!rig->sourceView().SetImage(0, 5, grey, 3));
    QCOMPARE(rig->sourceView().model().imageWidth(), 200);
    QCOMPARE(rgbText(shot(rig->sourceView()).pixel(100, 130)), rgbText(qRgb(10, 20, 30)));
  }

  void aFourByteImageShowsItsColoursOverACheckerboard() {
    rig = std::make_unique<Rig>();
    // 32 x 16: the left half opaque, the right half transparent, the middle
    // column half transparent.
    ImageBuffer rgba = ImageBuffer::create(32, 16, 4).take();
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 32; ++x) {
        uint8_t* p = rgba.at(x, y);
        p[0] = 200;
        p[1] = 100;
        p[2] = 50;
        // Alpha 255 for columns 0..15, 128 for column 16 and 0 for columns 17..31.
        p[3] = x < 16 ? 255 : x == 16 ? 128 : 0;
      }
    }
    QVERIFY(rig->sourceView().SetImage(32, 16, rgba.data(), 4));
    const ViewRect d = rig->d();
    const QImage image = shot(rig->sourceView());
    QCOMPARE(rgbText(image.pixel(d.left, d.top)), rgbText(qRgb(200, 100, 50)));
    // Transparent: the checkerboard's squares, fixed to the view's pixels.
    const auto checker = [](int x, int y) {
      // The checker uses view coordinates, not image ones, so the squares stay fixed to the view's
      // pixels.
      const bool light = (x / preview::kCheckerSquare) % 2 == (y / preview::kCheckerSquare) % 2;
      const int g = light ? preview::kCheckerLight : preview::kCheckerDark;
      return qRgb(g, g, g);
    };
    int light = 0, dark = 0;
    for (int y = d.top; y < d.bottom; ++y) {
      for (int x = d.left + 17; x < d.right; ++x) {
        QCOMPARE(rgbText(image.pixel(x, y)), rgbText(checker(x, y)));
        (qRed(image.pixel(x, y)) == preview::kCheckerLight ? light : dark)++;
      }
    }
    QVERIFY(light > 0 && dark > 0);
    // Half transparent: half the colour over the square.
    const int x = d.left + 16;
    const QRgb under = checker(x, d.top);
    // Column 16 has alpha 128, so its red is about the mean of 200 and the square's red, within
    // one for rounding.
    QVERIFY(qAbs(qRed(image.pixel(x, d.top)) - (200 + qRed(under) + 1) / 2) <= 1);
  }

  // --- Pick mode ----------------------------------------------------------

  void pickingTheCropColourReRunsTheCrop() {
    // Building the pane later lets these settings be in place before it exists; the first crop
    // runs with them.
    rig = std::make_unique<Rig>(QSize(600, 300), false);
    rig->settings.fields().tolerance = 10;  // 0 would make every pixel picture
    rig->settings.fields().filterSize = 1;  // no noise filtering: exact edges
    rig->settings.fields().noiseThreshold = 1;
    rig->buildPane();
    rig->sourceView().SetPickMode(1);
    rig->openPicture("framed.png", framedPicture());
    QCOMPARE(rig->resultSize(), QSize(200, 100));  // white background: all is picture

    rig->hover({45, 100});
    const QCursor pick = rig->pane->cursor();
    QVERIFY(!pick.pixmap().isNull());
    // Over the picture in pick mode the cursor is a custom pixmap with the pick hot spot.
    QCOMPARE(pick.hotSpot(), QPoint(preview::kPickHotX, preview::kPickHotY));

    // In pick mode view (x, y) names image (x - 41, y - 96), so (45, 100) is image (4, 4). This
    // matches the bounds tested in pickBounds.
    rig->press({45, 100});  // picture pixel (4, 4): blue
    rig->release({45, 100});
    const Rgb bg = rig->settings.fields().backgroundColor;
    QCOMPARE(rgbText(qrgb(bg)), rgbText(qrgb(kBlue)));
    // With blue as the background, only the 160 x 60 red middle remains as picture.
    QCOMPARE(rig->resultSize(), QSize(160, 60));
    QVERIFY(rig->pane->Pipeline().settingsCopy().backgroundColor.blue == 255);
  }

  void pickBounds_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("picks");
    QTest::addColumn<QRgb>("colour");
    // Column 0 yellow, column 199 green, the rest grey-blue.
    QTest::newRow("on D.left: nothing") << QPoint(40, 120) << false << QRgb(0);
    QTest::newRow("one right of D.left: column 0") << QPoint(41, 120) << true << qRgb(255, 255, 0);
    QTest::newRow("on D.right: the last column") << QPoint(240, 120) << true << qRgb(0, 255, 0);
    QTest::newRow("past D.right: nothing") << QPoint(241, 120) << false << QRgb(0);
    QTest::newRow("on D.top: nothing") << QPoint(100, 95) << false << QRgb(0);
    QTest::newRow("on D.bottom: the last row") << QPoint(100, 195) << true << qRgb(60, 70, 80);
    QTest::newRow("the grey margin: nothing") << QPoint(10, 10) << false << QRgb(0);
  }
  void pickBounds() {
    QFETCH(QPoint, at);
    QFETCH(bool, picks);
    QFETCH(QRgb, colour);
    rig = std::make_unique<Rig>();
    rig->sourceView().SetPickMode(1);
    rig->openPicture("edges.png", picture(200, 100, [](int x, int) {
                       if (x == 0) return Rgb{255, 255, 0};
                       if (x == 199) return Rgb{0, 255, 0};
                       return Rgb{60, 70, 80};
                     }));
    const Rgb before = rig->settings.fields().backgroundColor;
    rig->press(at);
    rig->release(at);
    const Rgb after = rig->settings.fields().backgroundColor;
    // A miss must leave the background colour exactly as it was.
    QCOMPARE(rgbText(qrgb(after)), rgbText(picks ? colour : qrgb(before)));
  }

  void pickingWhileTheChosenFileHasVanished() {
    rig = std::make_unique<Rig>();
    rig->sourceView().SetPickMode(1);
    rig->openPicture("framed.png", framedPicture());
    // The file is removed after it was shown, so the press below meets the missing file.
    QVERIFY(QFile::remove(rig->folder() + "framed.png"));
    const Rgb before = rig->settings.fields().backgroundColor;
    rig->press({45, 100});
    rig->release({45, 100});
    QCOMPARE(rig->messages.size(), size_t(1));
    QCOMPARE(rig->messages[0].caption, QString("Trimlet"));
    QCOMPARE(rig->messages[0].text, QString::fromUtf8(kMissingFileMessage));
    QVERIFY(rig->settings.disabled);
    // The failed pick changes neither the background colour nor the 200 x 100 result.
    QCOMPARE(rgbText(qrgb(rig->settings.fields().backgroundColor)), rgbText(qrgb(before)));
    QCOMPARE(rig->resultSize(), QSize(200, 100));
  }

  void pickModeLeavesTheSelectionAlone() {
    rig = std::make_unique<Rig>();
    rig->settings.fields().croppingMode = CroppingMode::kManual;
    rig->openPicture("framed.png", framedPicture());
    rig->drag({60, 105}, {160, 155});
    rig->sourceView().SetPickMode(1);
    // In pick mode this drag, the right-click and the arrow key below all leave the crop
    // unchanged.
    rig->drag({100, 130}, {130, 150});
    rig->rightClick({100, 130});
    QTest::keyClick(rig->pane.get(), Qt::Key_Right);
    // The crop still holds the first drag: (60 - 40, 105 - 95) with size 100 x 50.
    QCOMPARE(rig->crop(), (CropRect{20, 10, 100, 50}));
    // Mode 2 is refused with false, and pick mode stays on.
    QVERIFY(!rig->sourceView().SetPickMode(2));
    QVERIFY(rig->sourceView().model().pickMode());
  }

 private:
  // Shared by the slots; each test creates it and cleanup destroys it.
  std::unique_ptr<Rig> rig;
};

QTEST_MAIN(PreviewViewTest)
#include "preview_view_test.moc"
