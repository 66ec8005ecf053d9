// The browser's comforts with the real panes: Refresh (F5) and the folder
// watch, a folder or an image file dropped on the window, and the File
// menu's recent folders.
#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>
#include <memory>

#include "app/base/message_box.h"
#include "app/command_ids.h"
#include "app/folder_opening.h"
#include "app/kivo_program.h"
#include "app/main_frame.h"
#include "app_test_fakes.h"
#include "browser/folder_watch.h"
#include "browser/form_left.h"
#include "browser/form_rupper.h"
#include "browser/shell_file_list.h"
#include "browser/shell_folder_tree.h"
#include "pipeline/image_pipeline.h"

using namespace trimlet;
using namespace trimlet::test;

namespace {

// Long enough for inotify and the watch's settling time on a busy machine.
constexpr int kWatchTimeoutMs = 10000;

void writePicture(const QString& path, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QVERIFY(image.save(path));
}

CFormRUpper* listPane() { return dynamic_cast<CFormRUpper*>(theApp().ListPane); }
CFormLeft* treePane() { return dynamic_cast<CFormLeft*>(theApp().LeftPane); }
CShellFileList* fileList() { return listPane()->fileList(); }
ImagePipeline& pipeline() {
  return dynamic_cast<CMainFrame*>(theApp().MainFrame)->session().pipeline();
}
bool listed(const QString& name) { return fileList()->rowOfName(name) >= 0; }

QString chosenName() {
  const int row = fileList()->currentRow();
  return row < 0 ? QString() : fileList()->itemText(row, 0);
}

// The names of the tree node's children (the node of `path`).
QStringList treeChildren(const QString& path) {
  CShellFolderTree* tree = treePane()->tree();
  QTreeWidgetItem* node = tree->currentItem();
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if (QDir::cleanPath(tree->ItemPath(*it)) == QDir::cleanPath(path)) node = *it;
  QStringList names;
  for (int k = 0; node && k < node->childCount(); ++k) names << node->child(k)->text(0);
  return names;
}

QStringList recentTexts(CMainFrame* frame) {
  QStringList texts;
  for (QAction* action : frame->folderOpening().recentActions()) texts << action->text();
  return texts;
}

}  // namespace

class BrowseComfortsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { privateConfigHome(); }

  void init() {
    store_ = std::make_unique<MemoryProfileStore>();
    pictures_ = std::make_unique<QTemporaryDir>();
    root_ = QDir(pictures_->path()).canonicalPath();
    QVERIFY(QDir(root_).mkpath(QStringLiteral("Pics/Old")));
    writePicture(root_ + QStringLiteral("/Pics/a.png"), 40, 30);
    writePicture(root_ + QStringLiteral("/Pics/b.png"), 30, 40);
    launchFolder_ = QDir::currentPath();
    messages_.clear();
    SetMessageHandler([this](MessageKind, const QString&, const QString& text) {
      messages_ << text;
      return true;
    });
  }

  void cleanup() {
    program_.reset();
    SetMessageHandler({});
    QDir::setCurrent(launchFolder_);
    pictures_.reset();
  }

  // F5 reads the tree and the list again at once; the chosen file and its
  // preview stay while the file is untouched, a rewritten file is read
  // again, and a removed one empties the preview.
  void refreshKeepsTheChoice() {
    start(root_ + QStringLiteral("/Pics"));
    QVERIFY(listPane()->ChooseFile(QStringLiteral("a.png")));
    QCOMPARE(QString::fromStdString(pipeline().currentFileName()), QStringLiteral("a.png"));
    const uint8_t* pixels = pipeline().source().data();
    QVERIFY(pixels != nullptr);

    QVERIFY(QDir(root_).mkpath(QStringLiteral("Pics/New")));
    QVERIFY(QFile::remove(root_ + QStringLiteral("/Pics/b.png")));
    refresh();
    QVERIFY(listed(QStringLiteral("New")));
    QVERIFY(!listed(QStringLiteral("b.png")));
    QCOMPARE(treeChildren(root_ + QStringLiteral("/Pics")),
             (QStringList{QStringLiteral("New"), QStringLiteral("Old")}));
    QCOMPARE(chosenName(), QStringLiteral("a.png"));
    QCOMPARE(pipeline().source().data(), pixels);
    QCOMPARE(QDir::cleanPath(treePane()->tree()->ItemPath(treePane()->tree()->currentItem())),
             root_ + QStringLiteral("/Pics"));

    writePicture(root_ + QStringLiteral("/Pics/a.png"), 60, 10);
    refresh();
    QCOMPARE(pipeline().source().width(), 60);
    QCOMPARE(chosenName(), QStringLiteral("a.png"));

    QVERIFY(QFile::remove(root_ + QStringLiteral("/Pics/a.png")));
    refresh();
    QVERIFY(!pipeline().imageShown());
    QVERIFY(listPane()->SelectedName().isEmpty());
    QCOMPARE(messages_, QStringList());
  }

  // A folder removed from under the tree goes, and the tree's selection
  // inside it moves up to its parent, which the list then shows.
  void refreshAfterTheShownFolderWent() {
    start(root_ + QStringLiteral("/Pics/Old"));
    QVERIFY(QDir(root_ + QStringLiteral("/Pics/Old")).removeRecursively());
    refresh();
    QCOMPARE(theApp().CurrentFolder, root_ + QStringLiteral("/Pics/"));
    QCOMPARE(listPane()->ListFolder(), root_ + QStringLiteral("/Pics/"));
    QVERIFY(listed(QStringLiteral("a.png")));
    QVERIFY(!treeChildren(root_ + QStringLiteral("/Pics")).contains(QStringLiteral("Old")));
  }

  // Without F5: the watch shows files and folders made or removed while the
  // program runs, a burst of them in few refreshes, and the choice stays.
  void watchShowsNewFiles() {
    start(root_ + QStringLiteral("/Pics"));
    QVERIFY(listPane()->ChooseFile(QStringLiteral("b.png")));
    const uint8_t* pixels = pipeline().source().data();
    QVERIFY(treePane()->folderWatch()->watched().contains(root_ + QStringLiteral("/Pics")));
    QSignalSpy bursts(treePane()->folderWatch(), &CFolderWatch::changed);
    for (int k = 0; k < 20; ++k) writePicture(root_ + QStringLiteral("/Pics/c%1.png").arg(k), 8, 8);
    QTRY_VERIFY_WITH_TIMEOUT(listed(QStringLiteral("c19.png")), kWatchTimeoutMs);
    QVERIFY(bursts.count() < 20);
    QCOMPARE(chosenName(), QStringLiteral("b.png"));
    QCOMPARE(pipeline().source().data(), pixels);

    QVERIFY(QDir(root_).mkpath(QStringLiteral("Pics/Later")));
    QTRY_VERIFY_WITH_TIMEOUT(listed(QStringLiteral("Later")), kWatchTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(
        treeChildren(root_ + QStringLiteral("/Pics")).contains(QStringLiteral("Later")),
        kWatchTimeoutMs);
    QVERIFY(QDir(root_ + QStringLiteral("/Pics/Old")).removeRecursively());
    QTRY_VERIFY_WITH_TIMEOUT(!listed(QStringLiteral("Old")), kWatchTimeoutMs);
    QCOMPARE(messages_, QStringList());
  }

  void dropOpens_data() {
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("a folder") << "Pics/Old"
                              << "Pics/Old/"
                              << "";
    QTest::newRow("an image file") << "Pics/b.png"
                                   << "Pics/"
                                   << "b.png";
    QTest::newRow("an image file in the folder shown") << "b.png"
                                                       << "/"
                                                       << "b.png";
  }

  void dropOpens() {
    QFETCH(QString, dropped);
    QFETCH(QString, folder);
    QFETCH(QString, chosen);
    writePicture(root_ + QStringLiteral("/b.png"), 20, 20);
    start(root_);
    QVERIFY(drop(root_ + QLatin1Char('/') + dropped));
    const QString expected = QDir::cleanPath(root_ + QLatin1Char('/') + folder) + QLatin1Char('/');
    // The drop opens its path once the drag has ended.
    QTRY_COMPARE(listPane()->ListFolder(), expected);
    QTRY_COMPARE(chosenName(), chosen);
    QCOMPARE(theApp().CurrentFolder, expected);
    if (!chosen.isEmpty()) {
      QCOMPARE(QString::fromStdString(pipeline().currentFileName()), chosen);
      QVERIFY(pipeline().imageShown());
    }
    QCOMPARE(messages_, QStringList());
  }

  // What is not a folder or an image file is refused when it comes over the
  // window, and nothing changes.
  void dropRefusesOtherFiles() {
    QFile text(root_ + QStringLiteral("/Pics/notes.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.close();
    start(root_);
    QVERIFY(!drop(text.fileName()));
    QVERIFY(!drop(root_ + QStringLiteral("/Pics/missing.png")));
    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.org/a.png"))});
    QCOMPARE(droppedPath(&remote), QString());
    QCOMPARE(theApp().CurrentFolder, root_ + QLatin1Char('/'));
  }

  // The File menu lists the folders shown, most recent first, above Exit;
  // an entry opens its folder; a folder that is gone says so and leaves.
  void recentFolders() {
    start(root_ + QStringLiteral("/Pics"));
    CMainFrame* frame = program_->frame();
    QVERIFY(treePane()->SelectFolder(root_ + QStringLiteral("/Pics/Old/")));
    QCOMPARE(recentTexts(frame), (QStringList{QStringLiteral("&1 ") + root_ + "/Pics/Old/",
                                              QStringLiteral("&2 ") + root_ + "/Pics/"}));
    QMenu* file = frame->menuBar()->actions().at(0)->menu();
    const QList<QAction*> items = file->actions();
    QCOMPARE(items.at(items.size() - 4), frame->folderOpening().recentActions().at(0));
    QVERIFY(items.at(items.size() - 2)->isSeparator());
    QCOMPARE(items.last(), frame->action(cmd::kAppExit));
    QCOMPARE(QString::fromStdString(store_->stringValue(kRecentFoldersSection, "Folder1")),
             root_ + QStringLiteral("/Pics/Old/"));

    frame->folderOpening().recentActions().at(1)->trigger();
    QCOMPARE(theApp().CurrentFolder, root_ + QStringLiteral("/Pics/"));
    QCOMPARE(recentTexts(frame).first(), QStringLiteral("&1 ") + root_ + "/Pics/");

    QVERIFY(QDir(root_ + QStringLiteral("/Pics/Old")).removeRecursively());
    frame->folderOpening().recentActions().at(1)->trigger();
    QCOMPARE(messages_, QStringList{QString::fromLatin1(kRecentFolderGoneMessage)
                                        .arg(root_ + QStringLiteral("/Pics/Old/"))});
    QCOMPARE(recentTexts(frame), QStringList{QStringLiteral("&1 ") + root_ + "/Pics/"});
    QCOMPARE(QString::fromStdString(store_->stringValue(kRecentFoldersSection, "Folder2")),
             QString());
    QCOMPARE(theApp().CurrentFolder, root_ + QStringLiteral("/Pics/"));

    // The next start lists them again.
    program_.reset();
    start(root_);
    QCOMPARE(recentTexts(program_->frame()),
             (QStringList{QStringLiteral("&1 ") + root_ + "/",
                          QStringLiteral("&2 ") + root_ + "/Pics/"}));
  }

 private:
  void start(const QString& folder) {
    program_ = std::make_unique<KivoProgram>(store_.get(), defaultPaneMakers());
    QVERIFY(program_->InitInstance({QStringLiteral("trimlet"), folder}));
    QVERIFY(QTest::qWaitForWindowExposed(program_->frame()));
  }

  void refresh() {
    QAction* action = program_->frame()->action(cmd::kRefresh);
    QVERIFY(action != nullptr && action->isEnabled());
    action->trigger();
  }

  // Drags `path` over the window and drops it; false when the window
  // refused it.
  bool drop(const QString& path) {
    CMainFrame* frame = program_->frame();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = frame->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &dropped);
    return dropped.isAccepted();
  }

  std::unique_ptr<MemoryProfileStore> store_;
  std::unique_ptr<QTemporaryDir> pictures_;
  QString root_;
  QString launchFolder_;
  std::unique_ptr<KivoProgram> program_;
  QStringList messages_;
};

QTEST_MAIN(BrowseComfortsTest)
#include "browse_comforts_test.moc"
