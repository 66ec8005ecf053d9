// The program's start and end with its real panes and its QSettings store
// (in a private configuration folder): a first start, a restart that puts
// everything back, a last file or folder that has gone, the folder given on
// the command line, a bad command line, and the parent-folder command.
#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "app/base/message_box.h"
#include "app/command_ids.h"
#include "app/kivo_program.h"
#include "app/main_frame.h"
#include "app_test_fakes.h"
#include "browser/form_left.h"
#include "browser/form_rupper.h"
#include "browser/shell_file_list.h"
#include "browser/shell_folder_tree.h"
#include "engine/settings/settings_keys.h"
#include "settings/store/qsettings_profile_store.h"

using namespace trimlet;
using namespace trimlet::test;

namespace {

// QImage::save picks the file format from the suffix. A failed save fails the calling test but
// only returns from this helper.
void writePicture(const QString& path, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QVERIFY(image.save(path));
}

// dynamic_cast gives nullptr for a pane of another type. The callers use the result directly, so
// they need the program to have started with these pane classes.
CFormRUpper* listPane() { return dynamic_cast<CFormRUpper*>(theApp().ListPane); }
CFormLeft* treePane() { return dynamic_cast<CFormLeft*>(theApp().LeftPane); }

// The path of the tree's current item, in the form ItemPath gives it. The tests expect it to end
// in a slash.
QString treeSelection() {
  CShellFolderTree* tree = treePane()->tree();
  return tree->ItemPath(tree->currentItem());
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Only a pointer is kept: the configuration folder is owned elsewhere and outlives every case.
    configHome_ = &privateConfigHome();
    // Remembered so that cleanup can return to it after each case has moved the current folder.
    launchFolder_ = QDir::currentPath();
  }

  void init() {
    // A fresh store for every case: the file is removed, and what an earlier
    // case left in this process's QSettings cache with it.
    QSettingsProfileStore store;
    QFile::remove(QString::fromStdString(store.fileName()));
    // Each case gets a new tree: Pics with a.png (40 x 30), b.png (30 x 40) and an empty Pics/Old.
    // Paths are canonical so they compare with the folders the program reports.
    pictures_ = std::make_unique<QTemporaryDir>();
    root_ = QDir(pictures_->path()).canonicalPath();
    QVERIFY(QDir(root_).mkpath(QStringLiteral("Pics/Old")));
    writePicture(root_ + QStringLiteral("/Pics/a.png"), 40, 30);
    writePicture(root_ + QStringLiteral("/Pics/b.png"), 30, 40);
    // The program starts from root_, which firstStart expects to see as StartupFolder.
    QVERIFY(QDir::setCurrent(root_));
    messages_.clear();
    // Every message box text is recorded instead of shown. Returning true lets the program carry
    // on.
    SetMessageHandler([this](MessageKind, const QString&, const QString& text) {
      messages_ << text;
      return true;
    });
  }

  void cleanup() {
    // The program is destroyed first, since ending it is what writes the store. Only then is the
    // handler removed and any recorded message counted as a failure.
    program_.reset();
    SetMessageHandler({});
    QCOMPARE(messages_, QStringList());
    QDir::setCurrent(launchFolder_);
    // The current folder is left before the temporary tree it points into is deleted.
    pictures_.reset();
  }

  void firstStart() {
    start({"trimlet"});
    CMainFrame* frame = program_->frame();
    // The offscreen screen (800 x 800) cannot hold the first window of
    // 1024 x 768: it opens maximised, its normal rectangle at 0, 0 (the
    // window system may add a border around it), and that is what it keeps.
    QVERIFY(frame->screen()->availableGeometry().width() < 1024);
    QTRY_VERIFY(frame->isMaximized());
    // View mode 0 goes with the large-icon action being checked.
    QCOMPARE(static_cast<int>(frame->GetViewMode()), 0);
    QVERIFY(frame->action(cmd::kLargeIconView)->isChecked());
    QCOMPARE(frame->windowTitle(), QStringLiteral("Trimlet"));
    QCOMPARE(theApp().StartupFolder, root_);
    // StartupFolder has no trailing slash, while CurrentFolder and the tree selection both end in
    // one.
    QCOMPARE(theApp().CurrentFolder, root_ + QLatin1Char('/'));
    QCOMPARE(theApp().SystemLangId[0], theApp().SystemLangId[1]);
    QCOMPARE(treeSelection(), root_ + QLatin1Char('/'));
    QVERIFY(listPane()->NoFileChosen());
    // Ending the program writes the store. The stored rectangle is the 1024 x 768 normal
    // rectangle, not the maximised size, and the flag is 1.
    program_.reset();
    QSettingsProfileStore store;
    using namespace keys;
    QCOMPARE(store.readInt(kWindowInfo, kWindowLeft, -1), 0);
    QCOMPARE(store.readInt(kWindowInfo, kWindowTop, -1), 0);
    QCOMPARE(store.readInt(kWindowInfo, kWindowRight, 0), 1024);
    QCOMPARE(store.readInt(kWindowInfo, kWindowBottom, 0), 768);
    QCOMPARE(store.readInt(kWindowInfo, kMaximized, 0), 1);
  }

  void restartPutsEverythingBack() {
    const QString file = root_ + QStringLiteral("/Pics/b.png");
    {
      QSettingsProfileStore store;
      using namespace keys;
      store.writeString(kLastSelectedFile, kFilePath, file.toStdString());
      store.writeInt(kWindowInfo, kWindowLeft, 20);
      store.writeInt(kWindowInfo, kWindowTop, 30);
      store.writeInt(kWindowInfo, kWindowRight, 740);
      store.writeInt(kWindowInfo, kWindowBottom, 570);
      store.writeInt(kWindowInfo, kMaximized, 1);
      store.writeInt(kWindowInfo, kViewMode, 2);
    }
    start({"trimlet"});
    CMainFrame* frame = program_->frame();
    QTRY_VERIFY(frame->isMaximized());
    // View mode 2 goes with the details action. The title names the last file, and the current
    // folder becomes that file's folder, without a trailing slash.
    QCOMPARE(static_cast<int>(frame->GetViewMode()), 2);
    QVERIFY(frame->action(cmd::kDetailsView)->isChecked());
    QCOMPARE(frame->windowTitle(), QStringLiteral("Trimlet - b.png"));
    QCOMPARE(theApp().CurrentFolder, root_ + QStringLiteral("/Pics/"));
    QCOMPARE(QDir::currentPath(), root_ + QStringLiteral("/Pics"));
    QCOMPARE(treeSelection(), root_ + QStringLiteral("/Pics/"));
    CShellFileList* list = listPane()->fileList();
    QCOMPARE(list->currentRow(), list->rowOfName(QStringLiteral("b.png")));
    QVERIFY(list->currentRow() >= 0);
    frame->activateWindow();
    // QTRY_VERIFY waits for focus, which reaches the list's active view only after the frame has
    // been activated.
    QTRY_VERIFY(list->activeView()->hasFocus());

    program_.reset();
    QSettingsProfileStore store;
    using namespace keys;
    // Ending a maximised session leaves the stored normal rectangle (20, 30 to 740, 570) and view
    // mode as they were read.
    QCOMPARE(store.readInt(kWindowInfo, kWindowLeft, 0), 20);
    QCOMPARE(store.readInt(kWindowInfo, kWindowTop, 0), 30);
    QCOMPARE(store.readInt(kWindowInfo, kWindowRight, 0), 740);
    QCOMPARE(store.readInt(kWindowInfo, kWindowBottom, 0), 570);
    QCOMPARE(store.readInt(kWindowInfo, kMaximized, 0), 1);
    QCOMPARE(store.readInt(kWindowInfo, kViewMode, 0), 2);
    QCOMPARE(QString::fromStdString(store.readString(kLastSelectedFile, kFilePath, "")), file);
  }

  void restartOfANormalWindow() {
    start({"trimlet"});
    program_->frame()->setGeometry(50, 60, 700, 500);
    program_->frame()->action(cmd::kThumbnailView)->trigger();
    program_.reset();
    // The current folder is reset so the second start begins from the same place as the first.
    QDir::setCurrent(root_);
    start({"trimlet"});
    // Geometry set on a normal window and the thumbnail mode (3) both survive a restart, and the
    // window is not maximised.
    QCOMPARE(program_->frame()->geometry(), QRect(50, 60, 700, 500));
    QVERIFY(!program_->frame()->isMaximized());
    QCOMPARE(static_cast<int>(program_->frame()->GetViewMode()), 3);
  }

  void deletedLastFile() {
    {
      QSettingsProfileStore store;
      store.writeString(keys::kLastSelectedFile, keys::kFilePath,
                        (root_ + QStringLiteral("/Pics/gone.png")).toStdString());
    }
    start({"trimlet"});
    QCOMPARE(program_->frame()->windowTitle(), QStringLiteral("Trimlet"));
    QCOMPARE(theApp().CurrentFolder, root_ + QStringLiteral("/Pics/"));
    QCOMPARE(listPane()->ListFolder(), root_ + QStringLiteral("/Pics/"));
    // The missing file's folder still opens, but no row is chosen and the title carries no file
    // name.
    QCOMPARE(listPane()->fileList()->currentRow(), -1);
    QVERIFY(listPane()->NoFileChosen());
  }

  void lastFolderGone() {
    {
      QSettingsProfileStore store;
      store.writeString(keys::kLastSelectedFile, keys::kFilePath,
                        (root_ + QStringLiteral("/Gone/a.png")).toStdString());
    }
    start({"trimlet"});
    // When the last file's folder is gone, the program falls back to the startup folder without
    // showing a message, since cleanup rejects any.
    QCOMPARE(theApp().CurrentFolder, root_ + QLatin1Char('/'));
    QCOMPARE(QDir::currentPath(), root_);
    QCOMPARE(program_->frame()->windowTitle(), QStringLiteral("Trimlet"));
  }

  void folderFromTheCommandLine() {
    {
      QSettingsProfileStore store;
      store.writeString(keys::kLastSelectedFile, keys::kFilePath,
                        (root_ + QStringLiteral("/Pics/a.png")).toStdString());
    }
    start({"trimlet", root_ + QStringLiteral("/Pics/Old")});
    // StartupFolder is the current folder at launch, not the folder on the command line.
    QCOMPARE(theApp().StartupFolder, root_);
    QCOMPARE(theApp().CurrentFolder, root_ + QStringLiteral("/Pics/Old/"));
    QCOMPARE(QDir::currentPath(), root_ + QStringLiteral("/Pics/Old"));
    QCOMPARE(listPane()->ListFolder(), root_ + QStringLiteral("/Pics/Old/"));
    // The file chosen last lives elsewhere: it is not looked for here.
    QCOMPARE(program_->frame()->windowTitle(), QStringLiteral("Trimlet"));
    QVERIFY(listPane()->SelectedName().isEmpty());
  }

  void folderOfTheLastFileOnTheCommandLine() {
    {
      QSettingsProfileStore store;
      store.writeString(keys::kLastSelectedFile, keys::kFilePath,
                        (root_ + QStringLiteral("/Pics/a.png")).toStdString());
    }
    start({"trimlet", root_ + QStringLiteral("/Pics")});
    // When the command-line folder is the last file's folder, that file is chosen again.
    QCOMPARE(program_->frame()->windowTitle(), QStringLiteral("Trimlet - a.png"));
  }

  void badCommandLineWritesNothing() {
    // start is not used because it requires InitInstance to succeed.
    program_ = std::make_unique<KivoProgram>();
    QVERIFY(!program_->InitInstance({"trimlet", root_ + QStringLiteral("/Nowhere")}));
    QCOMPARE(int(program_->commandLine().outcome), int(CommandLine::kFailed));
    QVERIFY(program_->frame() == nullptr);
    program_.reset();
    QSettingsProfileStore store;
    // A failed command line creates no settings file and leaves the current folder alone.
    // Cleanup's check also means it raises no message through the handler.
    QVERIFY(!QFile::exists(QString::fromStdString(store.fileName())));
    QCOMPARE(QDir::currentPath(), root_);
  }

  void parentFolderCommand() {
    start({"trimlet", root_ + QStringLiteral("/Pics/Old")});
    // From Pics/Old the command moves both the tree selection and the list up to Pics/, whose
    // pictures are then listed.
    program_->frame()->action(cmd::kParentFolder)->trigger();
    QCOMPARE(treeSelection(), root_ + QStringLiteral("/Pics/"));
    QCOMPARE(listPane()->ListFolder(), root_ + QStringLiteral("/Pics/"));
    QVERIFY(listPane()->fileList()->rowOfName(QStringLiteral("a.png")) >= 0);
  }

 private:
  void start(const QStringList& arguments) {
    program_ = std::make_unique<KivoProgram>();
    QVERIFY(program_->InitInstance(arguments));
    // Each test that calls start goes on to use the frame, so the frame must have been created and
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(program_->frame()));
  }

  QTemporaryDir* configHome_ = nullptr;
  QString launchFolder_;
  std::unique_ptr<QTemporaryDir> pictures_;
  QString root_;
  // Reset in cleanup, and inside some cases, to end the program and write its store.
  std::unique_ptr<KivoProgram> program_;
  // Texts caught by the message handler. Cleanup requires this list to be empty.
  QStringList messages_;
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
