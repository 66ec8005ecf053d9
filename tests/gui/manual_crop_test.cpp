// The manual cropping window on real files: typing an angle, the dial, Reset,
// stepping through the folder and saving, answered through the dialog and
// message hooks.
#include <QtTest>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/base/dialog_hooks.h"
#include "app/base/message_box.h"
#include "app/dialogs/save_file_dlg.h"
#include "engine/settings/profile_store.h"
#include "imagefile/image_format.h"
#include "manualcrop/crop_picture.h"
#include "manualcrop/manual_crop_dlg.h"
#include "manualcrop/rotation_dial.h"
#include "tests/support/test_support.h"

using namespace trimlet;

namespace {

// Fixture that writes three 60 by 40 bitmaps into a temporary folder, records every message box
// and opens the manual cropping dialog on b.bmp. Each test builds its own fixture, so no state
// carries over between tests.
struct Window {
  Window() {
    for (const char* name : {"b.bmp", "A.bmp", "c.bmp"})
      QVERIFY(writeImageFile(SourceFormat::kBitmap, path(name),
                             test::pageWithBlock(60, 40, 10, 5, 30, 20), WriteOptions())
                  .ok());
    // Each message's text is collected and the handler returns `answer`, so a test sets `answer`
    // before an action to choose the reply to a yes/no question.
    SetMessageHandler([this](MessageKind, const QString&, const QString& text) {
      messages << text;
      return answer;
    });
    ManualCropSetup setup;
    setup.folder = dir.path().toStdString() + "/";
    setup.fileName = "b.bmp";
    // `files` gives the stepping order A, b, c, which differs from the order the files were
    // written. Starting at b.bmp, Next reaches c.bmp and then runs off the end.
    setup.files = {"A.bmp", "b.bmp", "c.bmp"};
    dialog = std::make_unique<CManualCropDlg>(setup, &store, nullptr);
    dialog->show();
  }
  ~Window() {
    // The dialog goes before the hooks are cleared, so anything it reports while closing still
    // reaches this fixture's handler.
    dialog.reset();
    SetMessageHandler({});
    SetDialogHandler({});
  }
  std::string path(const char* name) const { return dir.path().toStdString() + "/" + name; }
  // Controls are found by object names equal to their numeric ids. 1046 is the degree field, and
  // the tests use 1049 as Reset, 1050 as save and 1058 as Next.
  QLineEdit* degree() { return dialog->findChild<QLineEdit*>(QStringLiteral("1046")); }
  QPushButton* button(int id) { return dialog->findChild<QPushButton*>(QString::number(id)); }
  void turnBy(const QString& text) {
    degree()->setText(text);
    QTest::keyClick(degree(), Qt::Key_Return);
  }
  // Saves through the save dialog under `name`.
  void saveAs(const QString& name) {
    // The hook is installed before the click because the save dialog opened by button 1050 is
    // answered inside that call. accept is virtual, so calling it through QDialog still runs the
    // dialog's own override.
    SetDialogHandler([this, name](QDialog& d) {
      auto& save = dynamic_cast<CSaveFileDlg&>(d);
      save.selectFile(dir.path() + "/" + name);
      static_cast<QDialog&>(save).accept();
      return save.result();
    });
    button(1050)->click();
  }

  QTemporaryDir dir;
  MemoryProfileStore store;
  QStringList messages;
  bool answer = true;
  std::unique_ptr<CManualCropDlg> dialog;
};

}  // namespace

class ManualCropTest : public QObject {
  Q_OBJECT

 private slots:
  void typingAnAngleTurnsTheImageAndTheNeedle() {
    Window w;
    QCOMPARE(w.dialog->windowTitle(), QStringLiteral("Trimlet manual cropping - b.bmp"));
    QCOMPARE(w.dialog->turned().width(), 60);
    w.turnBy(QStringLiteral("30"));
    QCOMPARE(w.dialog->dial()->angle(), 30);
    // A 30 degree turn only has to make the turned picture taller than its original 40 rows.
    QVERIFY(w.dialog->turned().height() > 40);
    w.turnBy(QStringLiteral("abc"));
    // Text that is not a number is refused with a message, and the earlier valid angle produced
    // none, so the list holds exactly this one.
    QCOMPARE(w.messages, QStringList{QStringLiteral("Please enter a number.")});
  }

  void theDialTurnsOnRelease() {
    Window w;
    CRotationDial* dial = w.dialog->dial();
    const DialGeometry d = dialGeometry(dial->width(), dial->height());
    const QPoint centre(d.cx, d.cy);
    QTest::mousePress(dial, Qt::LeftButton, {}, centre);
    // The move is built by hand so that it carries the held left button. A point 30 pixels
    // straight right of the centre reads as 90 degrees.
    QMouseEvent move(QEvent::MouseMove, QPointF(centre + QPoint(30, 0)), QPointF(), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dial, &move);
    QCOMPARE(w.degree()->text(), QStringLiteral("90"));
    QCOMPARE(w.dialog->turned().width(), 60);  // not turned until release
    QTest::mouseRelease(dial, Qt::LeftButton, {}, centre + QPoint(30, 0));
    QCOMPARE(w.dialog->turned().width(), 40);
    QCOMPARE(w.dialog->turned().height(), 60);
  }

  void resetShowsTheLoadedImageAgain() {
    Window w;
    w.turnBy(QStringLiteral("15"));
    // Reset after a 15 degree turn returns the field, the needle and the picture to their loaded
    // state and clears the selection band.
    w.button(1049)->click();
    QCOMPARE(w.degree()->text(), QStringLiteral("0"));
    QCOMPARE(w.dialog->dial()->angle(), 0);
    QCOMPARE(w.dialog->turned().width(), 60);
    QCOMPARE(w.dialog->picture()->GetSelection(), PictureRect());
  }

  void nextTwiceAsksToJumpToTheFirst() {
    Window w;
    w.button(1058)->click();
    QCOMPARE(w.dialog->fileName(), std::string("c.bmp"));
    // With `answer` false the end-of-folder question is declined and the dialog stays on c.bmp.
    // Answered yes, it wraps to the first listed file, A.bmp, and changes its title.
    w.answer = false;
    w.button(1058)->click();
    QCOMPARE(w.messages.size(), 1);
    QVERIFY(w.messages[0].startsWith(QStringLiteral("NEXT: No more image files in directory.")));
    QCOMPARE(w.dialog->fileName(), std::string("c.bmp"));
    w.answer = true;
    w.button(1058)->click();
    QCOMPARE(w.dialog->fileName(), std::string("A.bmp"));
    QCOMPARE(w.dialog->windowTitle(), QStringLiteral("Trimlet manual cropping - A.bmp"));
  }

  void savingWithoutABandWritesTheWholeTurnedImage() {
    Window w;
    w.turnBy(QStringLiteral("90"));
    w.saveAs(QStringLiteral("turned.png"));
    auto back = readImageFile(SourceFormat::kPng, w.path("turned.png"));
    QVERIFY(back.ok());
    QCOMPARE(back->width(), 40);
    QCOMPARE(back->height(), 60);
    w.saveAs(QStringLiteral("name.JPG"));
    QVERIFY(!QFile::exists(QString::fromStdString(w.path("name.JPG"))));
  }

  void everyControlHasAnAccessibleName() {
    Window w;
    for (const char* id : {"1045", "1046", "1053", "1065", "1049", "1057", "1058", "1050", "2"}) {
      QWidget* control = w.dialog->findChild<QWidget*>(QString::fromLatin1(id));
      QVERIFY2(control != nullptr, id);
      QVERIFY2(!control->accessibleName().isEmpty(), id);
    }
    QCOMPARE(w.dialog->dial()->accessibleName(), QStringLiteral("Rotation dial"));
    QCOMPARE(w.degree()->accessibleName(), QStringLiteral("Degree"));
  }

  void thePlaceIsRemembered() {
    {
      Window w;
      w.dialog->resize(700, 560);
      // Destroying the dialog is what writes its size into the store, so the check runs after the
      // reset but while the fixture, and with it the store, still exists.
      w.dialog.reset();
      QCOMPARE(w.store.intValue("Manual Crop Window", "width"), 700);
    }
  }
};

QTEST_MAIN(ManualCropTest)
#include "manual_crop_test.moc"
