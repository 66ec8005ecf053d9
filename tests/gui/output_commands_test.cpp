// Save Image and Batch Process through the real preview pane and the real
// dialogs, answered through the dialog and message hooks; the window's batch
// writes the same files as trimlet-batch.
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <cstdlib>
#include <functional>

#include "app/base/dialog_hooks.h"
#include "app/dialogs/batch_dialogs.h"
#include "app/dialogs/batch_process_dlg.h"
#include "app/dialogs/output_format_dlg.h"
#include "app/dialogs/save_file_dlg.h"
#include "browser/shell_folder_tree.h"
#include "tests/gui/preview_fakes.h"
#include "tests/imagefile/metadata_files.h"
#include "tests/support/test_support.h"

using namespace trimlet;
using namespace trimlet::preview_test;

namespace {

using Answer = std::function<int(QDialog&)>;

// Answers the dialogs in turn; a dialog beyond the script is rejected.
struct Script {
  // Each dialog that appears is counted and answered by the next scripted function. next_ is
  // advanced before the answer runs, so a dialog opened from inside an answer, as in the Browse
  // test, takes the following entry.
  explicit Script(std::vector<Answer> answers) : answers_(std::move(answers)) {
    SetDialogHandler([this](QDialog& d) {
      ++shown;
      // A dialog beyond the script is rejected untouched, so an unexpected dialog cancels its
      // action and shows up only in `shown`.
      if (next_ >= answers_.size()) return int(QDialog::Rejected);
      return answers_[next_++](d);
    });
  }
  // The hook captures this, so clearing it here keeps a later dialog from reaching a destroyed
  // Script.
  ~Script() { SetDialogHandler({}); }
  int shown = 0;

 private:
  std::vector<Answer> answers_;
  size_t next_ = 0;
};

template <typename T>
T* child(QWidget& w, const char* name) {
  // Returns null when no child has that object name.
  return w.findChild<T*>(QString::fromLatin1(name));
}

// The batch dialog filled with an output entry and an affix, then OK.
Answer batchDialog(const QString& output, const QString& affix, bool postfix) {
  // Fills the output entry (1003) and the affix (1009), picks postfix (1044) or prefix (1043),
  // then accepts. For example, "_c" as a postfix turns a.bmp into a_c.bmp.
  return [=](QDialog& d) {
    child<QLineEdit>(d, "1003")->setText(output);
    child<QLineEdit>(d, "1009")->setText(affix);
    child<QRadioButton>(d, postfix ? "1044" : "1043")->setChecked(true);
    d.accept();
    return d.result();
  };
}

Answer overwriteAnswer(const char* button, bool all) {
  return [=](QDialog& d) {
    if (all) child<QCheckBox>(d, "1034")->setChecked(true);
    // Ticking 1034 makes the choice apply to the remaining files. The clicked button closes the
    // dialog and its result code is returned. The tests use 1030 to skip and 1031 to rename.
    child<QPushButton>(d, button)->click();
    return d.result();
  };
}

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  // A missing or unreadable file gives an empty array, which is why byte comparisons of outputs
  // also check for emptiness.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class OutputCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void saveWithoutAnImageAsksForOne() {
    Rig rig;
    Script script({});
    // With no picture open, saving shows one message and never the save dialog.
    rig.output->SaveImage();
    QCOMPARE(script.shown, 0);
    QCOMPARE(rig.messages.size(), size_t(1));
    QCOMPARE(rig.messages[0].text, QStringLiteral("Please select an image file first."));
  }

  void saveProposesTheNameAndWritesByTheExtension() {
    Rig rig;
    rig.openPicture("holiday.bmp", solidPicture(40, 30, Rgb{10, 200, 30}));
    const QString target = rig.folder() + "out.tga";
    Script script({[&](QDialog& d) {
      auto& save = dynamic_cast<CSaveFileDlg&>(d);
      // QCOMPARE and QVERIFY return early on failure, which an int-returning answer cannot do, so
      // these checks run inside immediately called void lambdas.
      [&] {
        QCOMPARE(child<QLineEdit>(save, "fileNameEdit")->text(), QStringLiteral("holiday"));
      }();
      auto* types = child<QComboBox>(save, "fileTypeCombo");
      // The second file type shows the 1023 checkbox and hides the quality slider 1019, yet the
      // quality set below still ends up in the settings.
      types->setCurrentIndex(1);
      [&] {
        QVERIFY(child<QCheckBox>(save, "1023")->isVisibleTo(&save));
        QVERIFY(!child<QSlider>(save, "1019")->isVisibleTo(&save));
      }();
      save.setQuality(40);
      save.selectFile(target);
      static_cast<QDialog&>(save).accept();
      return save.result();
    }});
    rig.output->SaveImage();
    QVERIFY(QFile::exists(target));
    QCOMPARE(rig.settings.fields().jpegQuality, 40);
  }

  // A name typed without an extension is written by the chosen file type,
  // at the chosen quality; a typed extension still decides.
  void saveWithoutAnExtensionWritesTheChosenType() {
    Rig rig;
    rig.openPicture("page.bmp", solidPicture(40, 30, Rgb{10, 200, 30}));
    const QString folder = rig.folder();
    QVERIFY(QDir(folder).mkdir("a.d"));
    // The name the dialog asks about before replacing a file and the name
    // written, for each save: they must be the same.
    QStringList asked, written;
    // Builds an answer that picks a file type and a quality, selects a name in the folder, and
    // records both the name the dialog would ask about and the path it writes.
    auto saveAs = [&](int type, const QString& name, int quality) {
      return [=, &asked, &written](QDialog& d) {
        auto& save = dynamic_cast<CSaveFileDlg&>(d);
        child<QComboBox>(save, "fileTypeCombo")->setCurrentIndex(type);
        save.setQuality(quality);
        save.selectFile(folder + name);
        static_cast<QDialog&>(save).accept();
        asked << save.selectedFiles().value(0);
        written << save.chosenPath();
        return save.result();
      };
    };
    // Type 3 with a bare name writes plain.png, and type 0 at quality 30 writes photo.jpg. An
    // explicit .png wins over type 2, and a name under a dotted folder still gets .png appended.
    Script script({saveAs(3, "plain", 75), saveAs(0, "photo", 30), saveAs(2, "typed.png", 75),
                   saveAs(3, "a.d/plain", 75)});
    rig.output->SaveImage();
    QVERIFY(QFile::exists(folder + "plain.png"));
    QVERIFY(!QFile::exists(folder + "plain.tga"));
    QVERIFY(readImageFile(SourceFormat::kPng, (folder + "plain.png").toStdString()).ok());
    rig.output->SaveImage();
    QVERIFY(readImageFile(SourceFormat::kJpeg, (folder + "photo.jpg").toStdString()).ok());
    QCOMPARE(rig.settings.fields().jpegQuality, 30);
    rig.output->SaveImage();
    QVERIFY(readImageFile(SourceFormat::kPng, (folder + "typed.png").toStdString()).ok());
    // The typed extension is kept as it is, and the chosen type's extension is not appended.
    QVERIFY(!QFile::exists(folder + "typed.png.bmp"));
    rig.output->SaveImage();  // a dot in the folder's name is not an extension
    QVERIFY(QFile::exists(folder + "a.d/plain.png"));
    QCOMPARE(written, asked);
  }

  void saveCarriesTheSourcesColourProfile() {
    Rig rig;
    // The JPEG source carries an ICC profile that must come back byte for byte from the PNG
    // written.
    const test::Bytes profile = test::iccProfile("RGB ");
    test::writeFileBytes(
        rig.path("photo.jpg"),
        test::jpegFile(test::pageWithBlock(40, 30, 5, 5, 10, 10), 1, 1, {}, profile));
    rig.open("photo.jpg");
    const QString target = rig.folder() + "photo_c.png";
    Script script({[&](QDialog& d) {
      auto& save = dynamic_cast<CSaveFileDlg&>(d);
      save.selectFile(target);
      static_cast<QDialog&>(save).accept();
      return save.result();
    }});
    rig.output->SaveImage();
    ImageMetadata back;
    auto read = readImageFileWithMetadata(SourceFormat::kPng, target.toStdString(), &back);
    QVERIFY(read.ok());
    QVERIFY(back.iccProfile == profile);
  }

  void aCapitalExtensionWritesNothingAndCancelChangesNothing() {
    Rig rig;
    rig.openPicture("page.bmp", solidPicture(40, 30, Rgb{10, 200, 30}));
    const QString capitals = rig.folder() + "out.JPG";
    Script script({[&](QDialog& d) {
                     auto& save = dynamic_cast<CSaveFileDlg&>(d);
                     save.selectFile(capitals);
                     static_cast<QDialog&>(save).accept();
                     return save.result();
                   },
                   [&](QDialog& d) {
                     // Changing the quality and then cancelling must leave the stored quality at
                     // 75.
                     dynamic_cast<CSaveFileDlg&>(d).setQuality(10);
                     d.reject();
                     return d.result();
                   }});
    rig.output->SaveImage();
    QVERIFY(!QFile::exists(capitals));
    rig.output->SaveImage();
    QCOMPARE(rig.settings.fields().jpegQuality, 75);
  }

  void theFormatDialogEnablesByFormat() {
    // Built for Targa, the slider starts off and the 1023 checkbox on. 1017 turns off the slider
    // and both checkboxes, 1030 turns on the slider and the lossless box 1025, and accepting then
    // reports lossless JPEG.
    COutputFormatDlg dialog(OutputFormat::kTarga, 75, true, nullptr);
    QVERIFY(!child<QSlider>(dialog, "1019")->isEnabled());
    QVERIFY(child<QCheckBox>(dialog, "1023")->isEnabled());
    child<QRadioButton>(dialog, "1017")->click();
    QVERIFY(!child<QSlider>(dialog, "1019")->isEnabled());
    QVERIFY(!child<QCheckBox>(dialog, "1023")->isEnabled());
    QVERIFY(!child<QCheckBox>(dialog, "1025")->isEnabled());  // lossless: JPEG only
    child<QRadioButton>(dialog, "1030")->click();
    QVERIFY(child<QSlider>(dialog, "1019")->isEnabled());
    QVERIFY(child<QCheckBox>(dialog, "1025")->isEnabled());
    child<QCheckBox>(dialog, "1025")->setChecked(true);
    dialog.accept();
    QCOMPARE(dialog.format(), OutputFormat::kJpeg);
    QVERIFY(dialog.lossless());
  }

  void theBrowseButtonChoosesAFolderInTheTree() {
    Rig rig;
    QDir(rig.folder()).mkdir(QStringLiteral("sub"));
    QString shown;
    Script script({[&](QDialog& d) {
                     // Browse (1005) opens the folder chooser while this answer is still running,
                     // so the second answer picks sub/ first and the entry 1004 shows it once the
                     // click returns.
                     child<QAbstractButton>(d, "1005")->click();
                     shown = child<QLineEdit>(d, "1004")->text();
                     d.reject();
                     return d.result();
                   },
                   [&](QDialog& d) {
                     auto& select = dynamic_cast<CSelectDirDlg&>(d);
                     select.tree()->SelectPath(rig.folder() + "sub/");
                     select.accept();
                     return select.result();
                   }});
    rig.output->RunBatch();
    // The chosen folder comes back with a trailing slash.
    QCOMPARE(shown, rig.folder() + "sub/");
  }

  void aBatchIntoANewFolderAsksToCreateItAndWritesEveryFile() {
    Rig rig;
    rig.write("a.bmp", solidPicture(20, 10, Rgb{1, 2, 3}));
    rig.write("b.bmp", solidPicture(20, 10, Rgb{1, 2, 3}));
    rig.settings.fields().outputFormat = OutputFormat::kBitmap;
    // The folder out does not exist yet, so the batch first asks to create it. The checks below
    // show both files written there with the _c postfix.
    Script script({batchDialog("out", "_c", true)});
    rig.output->RunBatch();
    QVERIFY(QFile::exists(rig.folder() + "out/a_c.bmp"));
    QVERIFY(QFile::exists(rig.folder() + "out/b_c.bmp"));
    QStringList texts;
    for (const Message& m : rig.messages) texts << m.text;
    // Exactly two messages appear: the create question and an information summary with no details.
    QCOMPARE(texts.size(), 2);
    QVERIFY(texts[0].contains(QStringLiteral("does not exist. Do you want the folder")));
    QCOMPARE(texts[1],
             QStringLiteral("Cropping completed.\n\n2 files written, 0 skipped, 0 failed."));
    QCOMPARE(rig.messages[1].kind, MessageKind::kInformation);
    QVERIFY(rig.messages[1].details.isEmpty());
    // The output folder is remembered as a path ending in a slash.
    QCOMPARE(rig.output->outputFolder(), rig.folder() + "out/");
  }

  // The batch ends with one message: the counts, the warning icon, and the
  // file that failed with its reason in the details. The unreadable file
  // shown before the batch does not report its error a second time.
  void aFailedFileEndsTheBatchWithOneWarning() {
    Rig rig;
    rig.write("good.bmp", solidPicture(20, 10, Rgb{1, 2, 3}));
    // A five-byte file cannot be read as a bitmap, so it fails both when opened and in the batch.
    rig.writeBytes("bad.bmp", QByteArray("BM\x01\x02\x03", 5));
    rig.settings.fields().outputFormat = OutputFormat::kPng;
    rig.open("bad.bmp");
    QCOMPARE(rig.messages.size(), size_t(1));  // the reader's error, once
    // Clearing the reader's message leaves only the batch's messages to count.
    rig.messages.clear();
    Script script({batchDialog("out", "", false)});
    rig.output->RunBatch();
    std::vector<Message> reports;
    for (const Message& m : rig.messages)
      if (!m.text.contains(QStringLiteral("does not exist"))) reports.push_back(m);
    QCOMPARE(reports.size(), size_t(1));
    QCOMPARE(reports[0].kind, MessageKind::kWarning);
    QCOMPARE(reports[0].text,
             QStringLiteral("Cropping completed.\n\n1 file written, 0 skipped, 1 failed."));
    QVERIFY2(reports[0].details.contains(QStringLiteral("bad.bmp: ")),
             qPrintable(reports[0].details));
    // The details name only the failed file, followed by its reason.
    QVERIFY(!reports[0].details.contains(QStringLiteral("good.bmp")));
    QVERIFY(QFile::exists(rig.folder() + "out/good.png"));
  }

  void allWithSkipAsksOnceAndTouchesNothing() {
    Rig rig;
    rig.write("a.bmp", solidPicture(20, 10, Rgb{1, 2, 3}));
    rig.write("b.bmp", solidPicture(20, 10, Rgb{1, 2, 3}));
    // With no output folder, no affix and the same format, the overwrite dialog appears. Skip with
    // the all box ticked answers for both files, giving two dialogs in all.
    rig.settings.fields().outputFormat = OutputFormat::kSame;
    const QByteArray before = bytesOf(rig.folder() + "a.bmp");
    Script script({batchDialog("", "", false), overwriteAnswer("1030", true)});
    rig.output->RunBatch();
    QCOMPARE(script.shown, 2);
    QCOMPARE(bytesOf(rig.folder() + "a.bmp"), before);
  }

  void aRenameOntoAnExistingNameAsksAgain() {
    Rig rig;
    rig.write("a.bmp", solidPicture(20, 10, Rgb{1, 2, 3}));
    rig.write("taken.bmp", solidPicture(5, 5, Rgb{9, 9, 9}));
    rig.settings.fields().outputFormat = OutputFormat::kSame;
    const QByteArray taken = bytesOf(rig.folder() + "taken.bmp");
    // Files go in the reverse of the listing order; answer whichever asks.
    std::vector<QString> asked;
    Answer answer = [&](QDialog& d) {
      if (auto* warning = dynamic_cast<COverwriteDlg*>(&d)) {
        // Label 1033 holds the name being asked about. The first prompt is answered Rename and any
        // later one Skip.
        asked.push_back(child<QLabel>(*warning, "1033")->text());
        if (asked.size() == 1) return overwriteAnswer("1031", false)(d);  // rename
        return overwriteAnswer("1030", false)(d);                         // skip
      }
      auto& name = dynamic_cast<CNewFilenameDlg&>(d);
      // Renaming onto taken.bmp, which exists, must raise the overwrite prompt again for that name
      // instead of writing over it.
      child<QLineEdit>(name, "1035")->setText(rig.folder() + "taken.bmp");
      name.accept();
      return name.result();
    };
    // Spare answers cover every prompt, whatever order the two files go in.
    Script script({batchDialog("", "", false), answer, answer, answer, answer, answer});
    rig.output->RunBatch();
    QVERIFY(asked.size() >= 2);
    QVERIFY(asked[1].endsWith(QStringLiteral("taken.bmp")));
    QCOMPARE(bytesOf(rig.folder() + "taken.bmp"), taken);
  }

  void cancelFinishesTheFileAtHand() {
    Rig rig;
    rig.write("a.bmp", solidPicture(20, 10, Rgb{1, 2, 3}));
    rig.write("b.bmp", solidPicture(20, 10, Rgb{1, 2, 3}));
    rig.settings.fields().outputFormat = OutputFormat::kPng;
    Script script({batchDialog("", "", false)});
    // The first time the window takes input between files, Cancel is clicked.
    QTimer::singleShot(0, [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* progress = dynamic_cast<CBatchProgressDlg*>(w)) progress->cancelButton()->click();
    });
    rig.output->RunBatch();
    const int written =
        int(QFile::exists(rig.folder() + "a.png")) + int(QFile::exists(rig.folder() + "b.png"));
    // The file being written when Cancel comes is finished, the other is not written, and the
    // summary reports one file.
    QCOMPARE(written, 1);
    QVERIFY(rig.messages.back().text.startsWith(
        QStringLiteral("Batch process cancelled.\n\n1 file written, 0 skipped, 0 failed.")));
  }

  void theWindowsBatchWritesWhatTrimletBatchWrites() {
#ifndef TRIMLET_BATCH_PROGRAM
    // Without the program's path from the build, there is nothing to compare against.
    QSKIP("trimlet-batch is not part of this build (the sanitizer build leaves it out)");
#else
    Rig rig;
    // A dark block inside a white margin gives the crop an edge to find, while b.png is one colour
    // throughout.
    rig.write("a.bmp", picture(60, 40, [](int x, int y) {
                return x > 10 && x < 40 && y > 5 && y < 30 ? Rgb{30, 60, 90} : Rgb{255, 255, 255};
              }));
    rig.write("b.png", solidPicture(30, 20, Rgb{5, 6, 7}));
    CropSettings& f = rig.settings.fields();
    // These settings are repeated as --set options below, and the two outputs can only match byte
    // for byte if they agree.
    f.tolerance = 20;
    f.outputFormat = OutputFormat::kPng;
    f.edgeCheck = 1;
    f.cutValue = 3;
    Script script({batchDialog("window", "", false)});
    rig.output->RunBatch();
    const QString cli = rig.folder() + "cli";
    QDir().mkpath(cli);
    // XDG_CONFIG_HOME points the program at a config folder inside the test folder, so it reads no
    // user settings. Output and errors are discarded, and only the exit status is checked.
    const QString command =
        QStringLiteral(
            "XDG_CONFIG_HOME='%1cfg' '%2' --set 'Auto Crop Info/Tolerance=20' "
            "--set 'Crop Edge Info/Edge Check=1' --set 'Crop Edge Info/Cut Value=3' "
            "--format png '%3' '%4' >/dev/null 2>&1")
            .arg(rig.folder(), QStringLiteral(TRIMLET_BATCH_PROGRAM), rig.folder(), cli);
    QCOMPARE(std::system(command.toLocal8Bit().constData()), 0);
    for (const char* name : {"a.png", "b.png"}) {
      const QByteArray window = bytesOf(rig.folder() + "window/" + name);
      // An empty result here would also match a missing one, so the window's output must be
      // present first.
      QVERIFY2(!window.isEmpty(), name);
      QCOMPARE(window, bytesOf(cli + "/" + name));
    }
#endif
  }
};

QTEST_MAIN(OutputCommandsTest)
#include "output_commands_test.moc"
