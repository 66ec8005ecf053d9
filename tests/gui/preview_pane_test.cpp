// The preview pane as a window among the panes: its layout, which mouse
// positions reach the source view, the status bar values, the folder
// changes, the parent folder, the view modes, the stored values, the title
// and the messages for files that cannot be shown.
#include <QApplication>
#include <QTest>

#include "pipeline/image_pipeline.h"
#include "preview/model/read_failure_text.h"
#include "preview/transparent_bitmap.h"
#include "tests/gui/preview_fakes.h"

using namespace trimlet;
using namespace trimlet::preview_test;

namespace {

// The arguments are source width, source height, result width, result height, source scale and
// result scale, in that order. The tests read the scales as percentages truncated from the shown
// fraction, so 278 of 1000 columns gives 27.
StatusValues status(int sw, int sh, int rw, int rh, int ss, int rs) {
  return {sw, sh, rw, rh, ss, rs};
}

}  // namespace

class PreviewPaneTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs after every test: a test that leaves an override cursor set fails here rather than
  // leaking the cursor into the next test.
  void cleanup() { QVERIFY(QApplication::overrideCursor() == nullptr); }

  // --- Layout ---------------------------------------------------------

  void layoutOfA600By300Pane() {
    // In a 600 x 300 pane each view is (600 - 5 - 5 - 30) / 2 = 280 wide and 300 - 10 = 290 high.
    // The 30 is the 20-pixel arrow plus a 5-pixel gap on each side, so the arrow sits at x 285 + 5
    // = 290 and y (300 - 24) / 2 = 138.
    Rig rig;
    QCOMPARE(rig.pane->arrowSize(), QSize(20, 24));
    QVERIFY(rig.pane->arrow()->hasPicture());
    QCOMPARE(rig.sourceView().geometry(), QRect(5, 5, 280, 290));
    QCOMPARE(rig.resultView().geometry(), QRect(315, 5, 280, 290));
    QCOMPARE(rig.pane->arrow()->geometry(), QRect(290, 138, 20, 24));
    QCOMPARE(rig.sourceView().objectName(), QString("1003"));
    QCOMPARE(rig.resultView().objectName(), QString("1004"));
    QCOMPARE(rig.pane->arrow()->objectName(), QString("1005"));
    // Only the source view draws its selection; the result view hides it.
    QVERIFY(!rig.sourceView().model().hideSelection());
    QVERIFY(rig.resultView().model().hideSelection());
  }

  void theArrowLetsThePaneShowThroughItsKeyColour() {
    Rig rig;
    const QImage shot = rig.pane->grab().toImage();
    // (2, 2) lies in the pane's 5-pixel margin, so it gives the pane's own background colour.
    const QRgb background = shot.pixel(2, 2);
    // The arrow picture's top-left pixel is key colour; its middle is arrow.
    QCOMPARE(rgbText(shot.pixel(290, 138)), rgbText(background));
    QCOMPARE(rgbText(shot.pixel(300, 150)), rgbText(qRgb(58, 111, 208)));
  }

  void theViewsFollowAResize() {
    Rig rig;
    // The same split at 1000 x 400: (1000 - 40) / 2 = 480 wide, 390 high, and the result view
    // starts at 5 + 480 + 5 + 20 + 5 = 515.
    rig.pane->resize(1000, 400);
    QCOMPARE(rig.sourceView().geometry(), QRect(5, 5, 480, 390));
    QCOMPARE(rig.resultView().geometry(), QRect(515, 5, 480, 390));
  }

  // --- Mouse forwarding ------------------------------------------------

  void theMouseReachesTheSourceViewAtMinusFive() {
    // 556 x 576 fills the 278 x 288 inner area: D = (1, 1) - (279, 289), k = 2.
    Rig rig;
    // Manual cropping mode makes the right-click below select the whole image.
    rig.settings.fields().croppingMode = CroppingMode::kManual;
    rig.openPicture("big.png", solidPicture(556, 576, Rgb{40, 40, 40}));
    QCOMPARE(rig.d(), (ViewRect{1, 1, 279, 289}));
    rig.rightClick({100, 100});  // the whole image: S = D
    QCOMPARE(rig.sourceView().model().selection(), rig.d());

    rig.hoverPane({5, 5});  // source (0, 0): the top-left corner's band
    QCOMPARE(rig.pane->cursor().shape(), Qt::SizeFDiagCursor);
    // Pane (4, 20) would be source (-1, 15), which lies left of the view, so the cursor stays the
    // plain arrow.
    rig.hoverPane({4, 20});  // left of the view: nothing reaches it
    QCOMPARE(rig.pane->cursor().shape(), Qt::ArrowCursor);
    // Source (280, 290) is one past the 280 x 290 view in both directions and is still forwarded.
    // Pane (286, 295), one further right, is not.
    rig.hoverPane({285, 295});  // source (280, 290), still forwarded
    QCOMPARE(rig.pane->cursor().shape(), Qt::SizeFDiagCursor);
    rig.hoverPane({286, 295});
    QCOMPARE(rig.pane->cursor().shape(), Qt::ArrowCursor);
  }

  void aPressOutsideTheSourceViewIsDropped() {
    Rig rig;
    rig.settings.fields().croppingMode = CroppingMode::kManual;
    rig.openPicture("pic.png", solidPicture(200, 100, Rgb{40, 40, 40}));
    // The 200 x 100 picture is drawn at its own size, centred at D = (40, 95) - (240, 195). The
    // crop is compared against this starting value.
    const CropRect before = rig.crop();
    rig.hoverPane({4, 20});
    QTest::mousePress(rig.pane.get(), Qt::LeftButton, {}, QPoint(4, 20));
    QTest::mouseMove(rig.pane.get(), QPoint(150, 150));
    QTest::mouseRelease(rig.pane.get(), Qt::LeftButton, {}, QPoint(150, 150));
    // A press that starts outside the source view starts no drag, even though the release lands
    // inside it.
    QCOMPARE(rig.crop(), before);
    QVERIFY(!rig.sourceView().model().dragging());

    // The same gesture from pane (5, 5) reaches source (0, 0), which lies
    // above and left of D: the new selection starts at D's corner.
    rig.hoverPane({5, 5});
    QTest::mousePress(rig.pane.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(rig.pane.get(), QPoint(150, 150));
    QTest::mouseRelease(rig.pane.get(), Qt::LeftButton, {}, QPoint(150, 150));
    // The release at pane (150, 150) is source (145, 145), which is image (145 - 40, 145 - 95) =
    // (105, 50). The start is clamped to image (0, 0).
    QCOMPARE(rig.crop(), (CropRect{0, 0, 105, 50}));
    QCOMPARE(rig.resultSize(), QSize(105, 50));
  }

  void theResultViewGetsNoMouseInput() {
    Rig rig;
    rig.settings.fields().croppingMode = CroppingMode::kManual;
    rig.openPicture("pic.png", solidPicture(200, 100, Rgb{40, 40, 40}));
    const CropRect before = rig.crop();
    // Pane (360, 110) lies inside the result view, which starts at x 315.
    QTest::mousePress(rig.pane.get(), Qt::LeftButton, {}, QPoint(360, 110));
    QTest::mouseMove(rig.pane.get(), QPoint(460, 160));
    QTest::mouseRelease(rig.pane.get(), Qt::LeftButton, {}, QPoint(460, 160));
    QCOMPARE(rig.crop(), before);
    QVERIFY(rig.resultView().model().selection().isNull());
  }

  // --- Status bar -------------------------------------------------------

  void statusValuesBeforeAndAfterAPreview() {
    Rig rig;
    // The pane reports the status once while it is being built, with all values zero.
    QVERIFY(rig.frame.statusCalls > 0);
    QCOMPARE(rig.frame.status, status(0, 0, 0, 0, 0, 0));

    rig.settings.fields().croppingMode = CroppingMode::kManual;
    rig.openPicture("pic.png", solidPicture(1000, 500, Rgb{20, 30, 40}));
    QCOMPARE(rig.frame.status, status(1000, 500, 1000, 500, 27, 27));
    CropSettings& f = rig.settings.fields();
    f.cropX = 0;
    f.cropY = 0;
    f.cropWidth = 800;
    f.cropHeight = 400;
    // Applies the crop fields set just above to the pipeline, so the result becomes 800 x 400.
    rig.session.applyManualRectangle();
    // 278 of 1000 and 278 of 800 pixels shown.
    QCOMPARE(rig.frame.status, status(1000, 500, 800, 400, 27, 34));

    // A wider pane: both views fit by height now (576 of 1000, 576 of 800).
    rig.pane->resize(1200, 300);
    // At 1200 x 300 each view is 580 wide, so the 288-pixel inner height limits the fit. The scale
    // is 288 / 500 = 0.576, giving 57 % of 1000 and 72 % of 800.
    QCOMPARE(rig.frame.status, status(1000, 500, 800, 400, 57, 72));

    rig.pane->ClearPreview();
    QCOMPARE(rig.frame.status, status(0, 0, 0, 0, 0, 0));
  }

  // --- Title, messages ----------------------------------------------------

  void theTitleNamesTheFileShown() {
    Rig rig;
    rig.openPicture("pic.png", solidPicture(20, 10, Rgb{1, 2, 3}));
    // The window title is the program name, a dash and the file name. Clearing the preview leaves
    // only the program name and disables the settings.
    QCOMPARE(rig.frame.title, QString("Trimlet - pic.png"));
    rig.pane->ClearPreview();
    QCOMPARE(rig.frame.title, QString("Trimlet"));
    QVERIFY(rig.settings.disabled);
  }

  void aVanishedChosenFileGivesTheMessage() {
    Rig rig;
    rig.write("gone.png", solidPicture(20, 10, Rgb{1, 2, 3}));
    // The file is written and then removed, so the name exists in the folder but cannot be read.
    QVERIFY(QFile::remove(rig.folder() + "gone.png"));
    rig.open("gone.png");
    QCOMPARE(rig.messages.size(), size_t(1));
    QCOMPARE(rig.messages[0].caption, QString("Trimlet"));
    // Exactly one message box, carrying the fixed missing-file text. The settings are disabled and
    // nothing is loaded.
    QCOMPARE(rig.messages[0].text, QString::fromUtf8(kMissingFileMessage));
    QVERIFY(rig.settings.disabled);
    QVERIFY(rig.pane->Pipeline().source().empty());
  }

  void unreadableFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // Each row names a file with unreadable content and the caption its message box is expected to
    // carry. Only the bitmap row expects the caption Error.
    QTest::newRow("bitmap: the reader's reason, captioned Error") << "bad.bmp"
                                                                  << "Error";
    QTest::newRow("PNG") << "bad.png"
                         << "Trimlet";
    QTest::newRow("JPEG") << "bad.jpg"
                          << "Trimlet";
    QTest::newRow("Targa") << "bad.tga"
                           << "Trimlet";
  }
  void unreadableFiles() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    Rig rig;
    // A good picture is shown first, so the checks below prove that a failed read clears what was
    // shown.
    rig.openPicture("good.png", solidPicture(20, 10, Rgb{1, 2, 3}));
    rig.writeBytes(name, QByteArray("this is no picture at all"));
    rig.open(name);
    QCOMPARE(rig.messages.size(), size_t(1));
    QCOMPARE(rig.messages[0].caption, caption);
    QVERIFY(!rig.messages[0].text.isEmpty());
    // Messages captioned with the program name must quote the file's full path, made of the folder
    // and the name.
    if (caption == "Trimlet") {
      QVERIFY2(rig.messages[0].text.contains(rig.folder() + name),
               qPrintable(rig.messages[0].text));
    }
    QVERIFY(rig.pane->Pipeline().source().empty());
    QVERIFY(!rig.sourceView().model().hasImage());
    QVERIFY(!rig.resultView().model().hasImage());
    QVERIFY(rig.settings.disabled);
    QCOMPARE(rig.frame.status, status(0, 0, 0, 0, 0, 0));
  }

  void aNameWithoutAnImageEndingOpensNothing() {
    Rig rig;
    rig.writeBytes("notes.txt", QByteArray("text"));
    rig.open("notes.txt");
    QVERIFY(rig.messages.empty());
    QVERIFY(rig.pane->Pipeline().source().empty());
    // A name without an image ending gives no message and loads nothing, yet the title still names
    // the file.
    QCOMPARE(rig.frame.title, QString("Trimlet - notes.txt"));
  }

  // --- Folders ------------------------------------------------------------

  void theFirstFolderChangeRestoresTheLastFile() {
    Rig rig;
    CropSettings& f = rig.settings.fields();
    f.croppingMode = CroppingMode::kManual;
    f.cropX = 10;
    f.cropY = 20;
    f.cropWidth = 50;
    f.cropHeight = 30;
    rig.write("last.png", solidPicture(200, 100, Rgb{5, 6, 7}));
    // The list's folder is empty, so the file restored here cannot come from a list that is
    // already filled.
    rig.list.folder.clear();  // the list is filled only afterwards
    rig.list.selected = "last.png";
    QVERIFY(!rig.pane->firstFolderShown());

    // The first folder change opens the list's selected file and applies the manual crop stored in
    // the fields.
    rig.pane->FolderChanged(rig.folder());
    QVERIFY(rig.pane->firstFolderShown());
    QCOMPARE(rig.pane->Pipeline().source().width(), 200);
    QVERIFY(rig.pane->Pipeline().manualRectValid());
    QCOMPARE(rig.resultSize(), QSize(50, 30));
    QCOMPARE(rig.frame.title, QString("Trimlet - last.png"));
    // The source view placed its selection from the panel's values.
    QCOMPARE(rig.sourceView().model().selection(), (ViewRect{50, 115, 100, 145}));
    QCOMPARE(QString::fromStdString(rig.pane->Pipeline().currentFolder()), rig.folder());
    QCOMPARE(rig.list.filled, std::vector<QString>{rig.folder()});
    QVERIFY(rig.messages.empty());

    const QString other = rig.folder() + "sub/";
    // Every later folder change clears the preview, the file name and the title, and disables the
    // settings. It still records the new folder and fills the list again.
    rig.pane->FolderChanged(other);
    QVERIFY(rig.pane->Pipeline().source().empty());
    QVERIFY(!rig.pane->Pipeline().imageShown());
    QVERIFY(rig.pane->Pipeline().currentFileName().empty());
    QVERIFY(!rig.sourceView().model().hasImage());
    QCOMPARE(rig.frame.title, QString("Trimlet"));
    QVERIFY(rig.settings.disabled);
    QCOMPARE(QString::fromStdString(rig.pane->Pipeline().currentFolder()), other);
    QCOMPARE(rig.list.filled, (std::vector<QString>{rig.folder(), other}));
  }

  void aFirstFolderChangeWithNoRememberedFileOpensNothing() {
    Rig rig;
    rig.list.selected.clear();
    rig.pane->FolderChanged(rig.folder());
    QVERIFY(rig.pane->firstFolderShown());
    QVERIFY(rig.pane->Pipeline().source().empty());
    QVERIFY(rig.messages.empty());
    QCOMPARE(rig.list.filled, std::vector<QString>{rig.folder()});
  }

  void parentFolder_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("treeFindsIt");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("afterwards");
    // The columns are the current folder, the tree's answer, the path the tree is asked for, and
    // the current folder afterwards. The root's parent is asked as the root itself.
    QTest::newRow("nested") << "/pics/old/" << true << "/pics/"
                            << "/pics/";
    QTest::newRow("not found: unchanged") << "/pics/old/" << false << "/pics/"
                                          << "/pics/old/";
    QTest::newRow("below the root") << "/pics/" << true << "/"
                                    << "/";
    QTest::newRow("the root") << "/" << true << "/"
                              << "/";
  }
  void parentFolder() {
    QFETCH(QString, current);
    QFETCH(bool, treeFindsIt);
    QFETCH(QString, asked);
    QFETCH(QString, afterwards);
    Rig rig;
    rig.tree.answer = treeFindsIt;
    rig.pane->Pipeline().setCurrentFolder(current.toStdString());
    // The current folder changes only when the fake tree reports that it found the parent.
    rig.pane->ParentFolder();
    QCOMPARE(rig.tree.asked, std::vector<QString>{asked});
    QCOMPARE(QString::fromStdString(rig.pane->Pipeline().currentFolder()), afterwards);
  }

  void viewModesPassToTheList() {
    Rig rig;
    // Mode values are cast from plain integers and reach the list unchanged and in call order.
    rig.pane->SetViewMode(static_cast<ViewMode>(3));
    rig.pane->SetViewMode(static_cast<ViewMode>(0));
    QCOMPARE(rig.list.viewModes, (std::vector<int>{3, 0}));
  }

  void theOutputFolderStartsAsTheCurrentFolder() {
    Rig rig;
    QCOMPARE(rig.output->outputFolder(), rig.folder());
  }

  // --- Stored values ------------------------------------------------------

  void controlsAreReadAtCreationAndTheSourceViewsValuesStay() {
    // Passing false delays building the pane, so the stored values can be written before the pane
    // reads them.
    Rig rig(QSize(600, 300), false);
    rig.store.writeInt("Controls", "KeyControll", 1);
    rig.store.writeInt("Controls", "WholeSelect", 0);
    rig.buildPane();
    QVERIFY(rig.sourceView().model().keyControll());
    QVERIFY(!rig.sourceView().model().wholeSelect());

    rig.settings.fields().croppingMode = CroppingMode::kManual;
    rig.openPicture("pic.png", solidPicture(200, 100, Rgb{40, 40, 40}));
    // A right-click over the image turns on whole selection in the source view.
    rig.rightClick({100, 130});
    QVERIFY(rig.sourceView().model().wholeSelect());
    rig.settings.fields().jpegQuality = 42;
    // Destroying the pane writes the view's control values and the JPEG quality back to the store,
    // and clears the application's pane pointer.
    rig.pane.reset();
    QCOMPARE(rig.store.intValue("Controls", "WholeSelect"), 1);
    QCOMPARE(rig.store.intValue("Controls", "KeyControll"), 1);
    QCOMPARE(rig.store.intValue("Image Option", "Jpeg quality"), 42);
    QVERIFY(theApp().PreviewPane == nullptr);
  }

  void wholeSelectFromTheProfileCropsANewImageWhole() {
    Rig rig(QSize(600, 300), false);
    rig.store.writeInt("Controls", "WholeSelect", 1);
    rig.buildPane();
    rig.settings.fields().croppingMode = CroppingMode::kManual;
    rig.openPicture("pic.png", solidPicture(120, 80, Rgb{40, 40, 40}));
    // With whole selection read from the store, the first crop of a new 120 x 80 image covers all
    // of it.
    QCOMPARE(rig.crop(), (CropRect{0, 0, 120, 80}));
  }
};

QTEST_MAIN(PreviewPaneTest)
#include "preview_pane_test.moc"
