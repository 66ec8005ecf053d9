// File > Review Batch... through the real preview pane: a report opened from
// the file dialog, its pages stepped with the keys and the bar, a page shown
// with the report's boxes, Accept writing its photos and the report, and a
// report that cannot be read.
#include <QtTest>

#include <QCheckBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

#include "app/base/dialog_hooks.h"
#include "app/dialogs/save_file_dlg.h"
#include "app/review_bar.h"
#include "app/review_command.h"
#include "output/batch/report_boxes.h"
#include "tests/gui/preview_fakes.h"
#include "tests/support/album_page.h"

using namespace trimlet;
using namespace trimlet::preview_test;

namespace {

QString pageJson(const QString& folder, const QString& name, bool review) {
  return QStringLiteral(
             "{\"source\": \"%1%2\", \"width\": 700, \"height\": 500, \"status\": \"written\", "
             "\"backgrounds\": [{\"kind\": \"platen\", \"colour\": \"#18181a\", \"noise\": 2}], "
             "\"review\": %3, \"pieces\": [{\"number\": 1, \"angle\": -3.00, \"target\": "
             "\"%1out/%4_1.png\", "
             "\"rect\": {\"cx\": 180.0, \"cy\": 250.0, \"width\": 240.0, \"height\": 180.0, "
             "\"angle\": -3.0}, \"confidence\": 0.3}, {\"number\": 2, \"target\": "
             "\"%1out/%4_2.png\", \"rect\": {\"cx\": 510.0, \"cy\": 250.0, \"width\": 220.0, "
             "\"height\": 160.0, \"angle\": 1.3}, \"confidence\": 0.9}]}")
      .arg(folder, name, review ? QStringLiteral("true") : QStringLiteral("false"),
           name.left(name.size() - 4));
}

}  // namespace

class ReviewBatchTest : public QObject {
  Q_OBJECT

  // The rig's folder with three album pages and a report flagging a and c.
  QString makeReport(Rig& rig) {
    test::AlbumRecipe r;
    r.platen = Rgb{24, 24, 26};
    test::AlbumPrint a, b;
    a.picture = ScreenRect{180, 250, 240, 180, -3.0};
    b.picture = ScreenRect{510, 250, 220, 160, 1.3};
    r.prints = {a, b};
    const ImageBuffer page = test::makeAlbumPage(r);
    for (const char* name : {"a.png", "b.png", "c.png"}) rig.write(QString::fromLatin1(name), page);
    const QString f = rig.folder();
    const QString text =
        QStringLiteral("{\"source\": \"%1\", \"output\": \"%1out/\", \"files\": [").arg(f) +
        pageJson(f, "a.png", true) + "," + pageJson(f, "b.png", false) + "," +
        pageJson(f, "c.png", true) + "]}\n";
    QFile file(f + "r.json");
    if (!file.open(QIODevice::WriteOnly)) return QString();
    file.write(text.toUtf8());
    return f + "r.json";
  }

  static void albumSettings(Rig& rig) {
    CropSettings& s = rig.settings.fields();
    s.autoRotate = 1;
    s.splitPhotos = 1;
    s.autoBackground = 1;
    s.outputFormat = OutputFormat::kPng;
    rig.session.applyPanel();
  }

 private slots:
  void opensFromTheDialogAndShowsTheFlaggedPagesWithTheirBoxes() {
    Rig rig;
    albumSettings(rig);
    // The batch turned its photos: the review turns Auto Rotation on.
    rig.settings.fields().autoRotate = 0;
    rig.session.applyPanel();
    const QString report = makeReport(rig);
    QMainWindow host;
    ReviewCommand review(rig.session, &host);
    host.resize(1024, 700);
    host.show();
    SetDialogHandler([&](QDialog& d) {
      auto& files = dynamic_cast<QFileDialog&>(d);
      files.selectFile(report);
      return int(QDialog::Accepted);
    });
    review.OpenReview();
    SetDialogHandler({});
    QVERIFY(review.isOpen());
    QVERIFY(review.dock()->isVisible());
    CReviewBar& bar = *review.bar();
    QCOMPARE(bar.pageLabel()->text(), QStringLiteral("Page 1 of 2: a.png"));
    QVERIFY(bar.flaggedOnlyBox()->isChecked());
    QCOMPARE(rig.settings.fields().autoRotate, 1);
    QVERIFY(!bar.previousButton()->isEnabled());
    const ImagePipeline& pipeline = rig.session.pipeline();
    QCOMPARE(pipeline.currentFileName(), std::string("a.png"));
    QVERIFY(pipeline.givenBoxes().has_value());
    QCOMPARE(pipeline.pieces().size(), size_t(2));
    QCOMPARE(pipeline.pieces()[0].confidence, 0.3);
    QCOMPARE(rig.list.selected, QStringLiteral("a.png"));

    // Every control is named for screen readers, and the bar fits a small screen.
    for (QWidget* w : bar.findChildren<QWidget*>())
      QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
    QVERIFY(bar.minimumSizeHint().width() <= 1024);

    // Page Down and Page Up step; all pages once Flagged only is cleared.
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    QTest::keyClick(&host, Qt::Key_PageDown);
    QCOMPARE(bar.pageLabel()->text(), QStringLiteral("Page 2 of 2: c.png"));
    QCOMPARE(pipeline.currentFileName(), std::string("c.png"));
    QTest::keyClick(&host, Qt::Key_PageDown);  // the last: stays
    QCOMPARE(bar.pageLabel()->text(), QStringLiteral("Page 2 of 2: c.png"));
    bar.flaggedOnlyBox()->click();
    QCOMPARE(bar.pageLabel()->text(), QStringLiteral("Page 3 of 3: c.png"));
    QTest::keyClick(&host, Qt::Key_PageUp);
    QCOMPARE(bar.pageLabel()->text(), QStringLiteral("Page 2 of 3: b.png"));
    bar.closeButton()->click();
    QVERIFY(!review.isOpen());
    QVERIFY(!review.dock()->isVisible());
  }

  void enterAcceptsTheCorrectedBoxesAndGoesOn() {
    Rig rig;
    albumSettings(rig);
    const QString report = makeReport(rig);
    QMainWindow host;
    ReviewCommand review(rig.session, &host);
    host.show();
    QVERIFY(review.open(report));
    // A box corrected in the preview: the first photo made smaller.
    ImagePipeline& pipeline = rig.session.pipeline();
    std::vector<GivenBox> boxes = pipeline.givenBoxes()->boxes;
    boxes[0].rect.width = 200;
    QVERIFY(rig.session.applyBoxes(boxes));
    // Save Image writes the boxes shown: the same bytes as Accept below.
    SetDialogHandler([&](QDialog& d) {
      auto& save = dynamic_cast<CSaveFileDlg&>(d);
      save.selectFile(rig.folder() + "saved.png");
      return int(QDialog::Accepted);
    });
    rig.output->SaveImage();
    SetDialogHandler({});
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    QTest::keyClick(&host, Qt::Key_Return);
    QVERIFY2(rig.messages.empty(), rig.messages.empty() ? "" : qPrintable(rig.messages[0].text));
    QCOMPARE(review.bar()->pageLabel()->text(), QStringLiteral("Page 2 of 2: c.png"));
    QVERIFY(review.bar()->noteLabel()->text().startsWith(QStringLiteral("Page accepted")));

    auto first = readImageFile(SourceFormat::kPng, rig.path("out/a_1.png"));
    QVERIFY(first.ok());
    QVERIFY(std::abs(first->width() - 200) <= 1);
    QVERIFY(QFile::exists(rig.folder() + "out/a_2.png"));
    for (const char* n : {"_1.png", "_2.png"}) {
      QFile saved(rig.folder() + "saved" + n), accepted(rig.folder() + "out/a" + n);
      QVERIFY(saved.open(QIODevice::ReadOnly) && accepted.open(QIODevice::ReadOnly));
      QVERIFY2(saved.readAll() == accepted.readAll(), n);
    }
    auto stored = readReportBoxes(report.toStdString());
    QVERIFY(stored.ok());
    QVERIFY(stored->pages[0].reviewed);
    QCOMPARE(stored->pages[0].page.boxes[0].rect.width, 200.0);
    QVERIFY(!stored->pages[2].reviewed);

    // No box left on a page: no result on show, no outline, nothing for Save.
    QVERIFY(rig.resultView().model().hasImage());
    QVERIFY(rig.session.applyBoxes(std::vector<GivenBox>{}));
    QVERIFY(!rig.resultView().model().hasImage());
    QVERIFY(pipeline.pieces().empty());
  }

  void aReportThatCannotBeReadIsSaid() {
    Rig rig;
    QMainWindow host;
    ReviewCommand review(rig.session, &host);
    rig.writeBytes("bad.json", "{\"files\": [");
    QVERIFY(!review.open(rig.folder() + "bad.json"));
    QVERIFY(!review.isOpen());
    QCOMPARE(rig.messages.size(), size_t(1));
    QVERIFY(rig.messages[0].text.contains(QStringLiteral("bad.json")));
  }
};

QTEST_MAIN(ReviewBatchTest)
#include "review_batch_test.moc"
