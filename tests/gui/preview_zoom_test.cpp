// Zoom and pan on the real preview pane: Ctrl+wheel about the mouse, the
// keys, the middle button and Space with the left button, and a colour pick,
// a selection and the status bar's scale at 200 %.
//
// The source view is 280 x 290 at (5, 5) of the 600 x 300 pane; a 400 x 200
// picture shows fitted at 0.695 (D 278 x 139).
#include <QTest>
#include <QWheelEvent>

#include "preview/image_view.h"
#include "tests/gui/preview_fakes.h"

using namespace trimlet;
using namespace trimlet::preview_test;

namespace {

// Red encodes the column, green the row: a picked colour names its pixel.
ImageBuffer coordinatePicture() {
  return picture(400, 200, [](int x, int y) { return Rgb{x % 256, y, x / 256 * 100}; });
}

void wheel(QWidget* pane, QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
  QWheelEvent event(at, pane->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(pane, &event);
}

// The mapping's origin, rounded for readable comparisons.
QPoint origin(const CImageView& view) {
  const ViewMapping m = view.model().mapping();
  return QPoint(qRound(m.originX), qRound(m.originY));
}

}  // namespace

class PreviewZoomTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { rig.reset(); }

  void ctrlWheelZoomsAboutTheMouse() {
    rig = std::make_unique<Rig>();
    rig->openPicture("pic.png", coordinatePicture());
    CImageView& view = rig->sourceView();
    const QPointF at(100, 150);
    const QPointF before = view.widgetToImage(at);
    wheel(rig->pane.get(), Rig::onPane(at.toPoint()), 120, Qt::ControlModifier);
    QCOMPARE(view.model().zoomState().zoom, 1.0);  // 0.695 -> 1
    // Wider than the view, the picture keeps its column under the mouse;
    // lower than the view, it is centred.
    const QPointF after = view.widgetToImage(at);
    QVERIFY2(qAbs(after.x() - before.x()) < 1,
             qPrintable(QString::asprintf("%g -> %g", before.x(), after.x())));
    QCOMPARE(view.model().imageRect().top, 45);
    QCOMPARE(rig->frame.status.sourceScale, 100);
    // Half a notch does nothing yet; the other half zooms out again.
    wheel(rig->pane.get(), Rig::onPane(at.toPoint()), -60, Qt::ControlModifier);
    QCOMPARE(view.model().zoomState().zoom, 1.0);
    wheel(rig->pane.get(), Rig::onPane(at.toPoint()), -60, Qt::ControlModifier);
    QCOMPARE(view.model().zoomState().zoom, 2.0 / 3);
    QCOMPARE(rig->frame.status.sourceScale, 66);
    // Over the result view the result zooms, the source stays.
    const QPoint onResult = rig->resultView().geometry().center();
    wheel(rig->pane.get(), onResult, 120, Qt::ControlModifier);
    QVERIFY(rig->resultView().model().zoomed());
    QCOMPARE(view.model().zoomState().zoom, 2.0 / 3);
  }

  void ctrlOneAndFit() {
    rig = std::make_unique<Rig>();
    rig->openPicture("pic.png", coordinatePicture());
    CImageView& view = rig->sourceView();
    QCursor::setPos(rig->pane->mapToGlobal(QPoint(300, 2)));  // over neither view
    rig->pane->setFocus();
    QTest::keyClick(rig->pane.get(), Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(view.model().zoomState().zoom, 1.0);
    QCOMPARE(view.model().imageRect(), (ViewRect{-60, 45, 340, 245}));  // about the centre
    QCOMPARE(rig->frame.status.sourceScale, 100);
    rig->pane->Zoom(ZoomCommand::kFit);
    QVERIFY(!view.model().zoomed());
    QCOMPARE(rig->frame.status.sourceScale, 69);  // 278 of 400 columns
    QVERIFY(!rig->resultView().model().zoomed());
    // A new file shows fitted again.
    rig->pane->Zoom(ZoomCommand::kIn);
    QVERIFY(view.model().zoomed());
    rig->openPicture("other.png", coordinatePicture());
    QVERIFY(!view.model().zoomed());
  }

  void dragsWithTheMiddleButtonOrSpacePan() {
    rig = std::make_unique<Rig>();
    rig->settings.fields().croppingMode = CroppingMode::kManual;
    rig->openPicture("pic.png", coordinatePicture());
    CImageView& view = rig->sourceView();
    view.zoom(ZoomCommand::kActual);
    QCOMPARE(origin(view), QPoint(-60, 45));
    QTest::mousePress(rig->pane.get(), Qt::MiddleButton, {}, Rig::onPane({100, 100}));
    QTest::mouseMove(rig->pane.get(), Rig::onPane({130, 140}));
    QTest::mouseRelease(rig->pane.get(), Qt::MiddleButton, {}, Rig::onPane({130, 140}));
    QCOMPARE(origin(view), QPoint(-30, 45));  // narrower than the view: stays centred
    // Space with the left button pans, and draws no selection.
    const CropRect crop = rig->crop();
    rig->pane->setFocus();
    QTest::keyPress(rig->pane.get(), Qt::Key_Space);
    rig->drag({100, 100}, {20, 100});
    QTest::keyRelease(rig->pane.get(), Qt::Key_Space);
    QCOMPARE(origin(view), QPoint(-110, 45));
    QCOMPARE(rig->crop(), crop);
    // The plain wheel scrolls; the right edge stops it.
    wheel(rig->pane.get(), Rig::onPane({100, 100}), -120, Qt::ShiftModifier);
    QCOMPARE(origin(view), QPoint(-120, 45));
    // Without Space the left button selects again, and a middle press during
    // that drag neither pans nor keeps the selection from ending.
    rig->hover({100, 100});
    rig->press({100, 100});
    QTest::mousePress(rig->pane.get(), Qt::MiddleButton, {}, Rig::onPane({120, 120}));
    rig->moveTo({150, 150});
    QTest::mouseRelease(rig->pane.get(), Qt::MiddleButton, {}, Rig::onPane({150, 150}));
    rig->release({150, 150});
    QCOMPARE(origin(view), QPoint(-120, 45));
    QVERIFY(!rig->sourceView().model().dragging());
    QCOMPARE(rig->crop(), (CropRect{220, 55, 50, 50}));
  }

  void altArrowsPanWithoutMovingTheSelection() {
    rig = std::make_unique<Rig>();
    rig->settings.fields().croppingMode = CroppingMode::kManual;
    rig->openPicture("pic.png", coordinatePicture());
    CImageView& view = rig->sourceView();
    QCursor::setPos(rig->pane->mapToGlobal(QPoint(300, 2)));  // over neither view
    rig->pane->setFocus();
    const CropRect crop = rig->crop();
    const QPoint fitted = origin(view);
    QTest::keyClick(rig->pane.get(), Qt::Key_Right, Qt::AltModifier);  // fitted: nothing to pan
    QCOMPARE(origin(view), fitted);
    view.zoom(ZoomCommand::kActual);
    QCOMPARE(origin(view), QPoint(-60, 45));
    QTest::keyClick(rig->pane.get(), Qt::Key_Right, Qt::AltModifier);  // 280 / 8
    QCOMPARE(origin(view), QPoint(-95, 45));
    QTest::keyClick(rig->pane.get(), Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(origin(view), QPoint(-120, 45));  // the right edge stops it
    QTest::keyClick(rig->pane.get(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(origin(view), QPoint(-85, 45));
    QTest::keyClick(rig->pane.get(), Qt::Key_Down, Qt::AltModifier);  // lower than the view
    QCOMPARE(origin(view), QPoint(-85, 45));
    QCOMPARE(rig->crop(), crop);
  }

  void aPickAt200PercentTakesThePixelUnderTheMouse() {
    rig = std::make_unique<Rig>();
    rig->sourceView().SetPickMode(1);
    rig->openPicture("pic.png", coordinatePicture());
    CImageView& view = rig->sourceView();
    view.zoomByNotches(3, QPointF(0, 0));  // 0.695 -> 1 -> 1.5 -> 2
    QCOMPARE(view.model().zoomState().zoom, 2.0);
    QCOMPARE(origin(view), QPoint(0, 0));
    view.panBy(QPoint(-101, -51));
    rig->press({100, 100});  // image (100.25, 75.75)
    rig->release({100, 100});
    const Rgb picked = rig->settings.fields().backgroundColor;
    QCOMPARE(QString::asprintf("%d %d", picked.red, picked.green), QString("100 75"));
    QCOMPARE(rig->frame.status.sourceScale, 200);
  }

  void aSelectionAt200PercentIsInImagePixels() {
    rig = std::make_unique<Rig>();
    rig->settings.fields().croppingMode = CroppingMode::kManual;
    rig->openPicture("pic.png", coordinatePicture());
    CImageView& view = rig->sourceView();
    view.zoomByNotches(3, QPointF(0, 0));
    view.panBy(QPoint(-100, -50));
    rig->drag({20, 30}, {120, 90});  // image (60, 40) to (110, 70)
    QCOMPARE(rig->crop(), (CropRect{60, 40, 50, 30}));
    // The outline of a found photo is drawn where its image point is.
    QCOMPARE(view.imageToWidget(QPointF(60, 40)), QPointF(20, 30));
    QCOMPARE(view.widgetToImage(QPointF(120, 90)), QPointF(110, 70));
  }

 private:
  std::unique_ptr<Rig> rig;
};

QTEST_MAIN(PreviewZoomTest)
#include "preview_zoom_test.moc"
