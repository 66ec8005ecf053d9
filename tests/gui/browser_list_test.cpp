// The file list pane driven through its control: the columns, the order of
// a fill, the view modes, choosing files and folders, a file that vanished,
// the double-click into a folder and the remembered file.
#include <QHeaderView>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

#include "browser/form_left.h"
#include "browser/form_rupper.h"
#include "browser/model/list_row.h"
#include "browser/shell_file_list.h"
#include "browser/shell_folder_tree.h"
#include "imagefile/jpeg_file.h"
#include "tests/gui/browser_fakes.h"

using namespace trimlet;
using namespace trimlet::browser_test;

// Drives one real CFormRUpper pane against AppFixture's fakes: init makes a fresh folder of files,
// open() builds and fills the pane, and each test then checks the list's rows and views and what
// the fake preview and settings recorded.
class BrowserListTest : public QObject {
  Q_OBJECT

 private:
  // One temporary folder for the whole run: it holds the XDG settings set up in initTestCase and
  // every test's own numbered folder, and it is removed only when the test object goes.
  QTemporaryDir temp_;
  QString folder_;  // ends with "/"
  // Made anew in init and reset in cleanup after the pane, so theApp()'s pane pointers stay set
  // for as long as the pane lives.
  std::unique_ptr<AppFixture> app_;
  // Null until open() or a test builds it; its destruction writes the last chosen file to the
  // store, which theRememberedFileIsSelectedWithoutLoading and
  // aRememberedFileThatIsGoneIsForgotten check.
  std::unique_ptr<CFormRUpper> pane_;

  CShellFileList* list() const { return pane_->fileList(); }
  // A name that is not listed gives a row for which the model's index is invalid, which click
  // reports with the name.
  int rowOf(const QString& name) const { return list()->rowOfName(name); }

  // Makes the pane, its initial update and the first fill of the folder.
  void open(int viewMode = 2) {
    // Set on the fake frame before the pane is made. The default 2 is the details view, whose
    // header the column tests need.
    app_->frame.viewMode = viewMode;
    pane_ = std::make_unique<CFormRUpper>(nullptr, app_->settings.session);
    pane_->resize(700, 400);
    pane_->InitialUpdate();
    pane_->show();
    // Waiting for the pane to be exposed lets the mouse clicks and header drags below land on
    // mapped viewports.
    QVERIFY(QTest::qWaitForWindowExposed(pane_.get()));
    theApp().CurrentFolder = folder_;
    // The same path the real preview takes: FolderChanged clears the preview, gives the pipeline
    // the folder and calls ListPane->FillFromFolder, which is the pane's first fill.
    app_->preview.FolderChanged(folder_);
  }

  void click(const QString& name) {
    QAbstractItemView* view = list()->activeView();
    const QModelIndex at = view->model()->index(rowOf(name), 0);
    QVERIFY2(at.isValid(), qPrintable(name));
    // Scrolling first keeps visualRect inside the viewport, so the click at its centre hits the
    // row.
    view->scrollTo(at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
  }

 private slots:
  void initTestCase() {
    QVERIFY(temp_.isValid());
    useTemporaryEnvironment(temp_);
  }

  void init() {
    // The counter gives each test its own folder (f1/, f2/, …) under the shared temp_, so files
    // one test adds or removes never reach the next.
    static int run = 0;
    folder_ = temp_.path() + "/f" + QString::number(++run) + "/";
    // Two folders and two image files whose names differ in case, plus a text file and a .jpeg
    // file holding no picture; the first test expects only the four folders and images as rows.
    makeFolder(folder_ + "Z");
    makeFolder(folder_ + "c/inner");
    writePicture(folder_ + "b.JPG", 200, 100);
    writePicture(folder_ + "A.png", 800, 400);
    writeBytes(folder_ + "readme.txt", "text");
    writeBytes(folder_ + "photo.jpeg", "not listed");
    // Made after the files exist. It puts the fakes into theApp(), resets CurrentFolder and
    // ListSorting, and records message boxes instead of showing them.
    app_ = std::make_unique<AppFixture>();
  }

  void cleanup() {
    // The pane goes before the fixture, while the fakes it may call on its way out still exist.
    pane_.reset();
    app_.reset();
  }

  void foldersFirstThenImageFilesByName() {
    open();
    // Folders first, then image files, each ordered ignoring case: "1Z" sorts before "1c" by plain
    // code values, yet c comes first, so the order does not follow the raw sort text.
    QCOMPARE(columnTexts(list()->model(), kColumnName), QStringList({"c", "Z", "A.png", "b.JPG"}));
    QCOMPARE(columnTexts(list()->model(), kColumnType),
             QStringList({"Directory", "Directory", "PNG File", "JPEG File"}));
    QCOMPARE(columnTexts(list()->model(), kColumnSort),
             QStringList({"1c", "1Z", "2A.png", "2b.JPG"}));
    QCOMPARE(list()->ImageFileCount(), 2);
    QCOMPARE(list()->Folder(), folder_);
    QCOMPARE(pane_->ListFolder(), folder_);
    QCOMPARE(list()->objectName(), QString("1002"));
    // The control fills the pane with a 5-pixel margin on every side.
    QCOMPARE(list()->geometry(), pane_->rect().adjusted(5, 5, -5, -5));
  }

  void columnsHeadingsAlignmentsAndWidths() {
    open();
    const QStringList headings{"FileName", "Type", "Size", "Modified", "sort"};
    // The sort column has width 0, so it never shows.
    const QList<int> widths{180, 110, 60, 120, 0};
    QHeaderView* header = list()->header();
    for (int c = 0; c < 5; ++c) {
      QCOMPARE(list()->model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
               headings[c]);
      QCOMPARE(header->sectionSize(c), widths[c]);
      const auto align = list()
                             ->model()
                             .headerData(c, Qt::Horizontal, Qt::TextAlignmentRole)
                             .value<Qt::Alignment>();
      // Only the Size column (index 2) is aligned right.
      QCOMPARE(bool(align & Qt::AlignRight), c == 2);
    }
    // A folder's size cell holds a single space, not an empty text.
    QCOMPARE(list()->itemText(rowOf("c"), kColumnSize), QString(" "));
  }

  void theSortColumnCannotBeWidened() {
    open(2);
    QHeaderView* header = list()->header();
    // A fixed section refuses the user's resizing: the drag below must leave it
    // at 0 whichever boundary the header takes it for.
    QCOMPARE(header->sectionResizeMode(kColumnSort), QHeaderView::Fixed);
    // Drag the boundary at the end of the columns 50 pixels to the right.
    const int edge =
        header->sectionViewportPosition(kColumnSort) + header->sectionSize(kColumnSort);
    const int y = header->height() / 2;
    // The drag is tried just before, at and just after the edge, because the header may take any
    // of these as the grip of the last boundary.
    for (int x : {edge - 1, edge, edge + 1}) {
      QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(x, y));
      QTest::mouseMove(header->viewport(), QPoint(x + 50, y));
      QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(x + 50, y));
      QCOMPARE(header->sectionSize(kColumnSort), 0);
    }
  }

  void viewModesAndAnyOtherValueAsLargeIcons() {
    open(0);
    struct Mode {
      int mode;
      bool details;
      QListView::ViewMode listMode;
      int icon;
    };
    // Modes 0 to 3 map to large icons (32), list (16), details and big icons (48); 7 and -1 fall
    // back to mode 0, and small images are used only for modes 1 and 2.
    for (const Mode& m :
         {Mode{0, false, QListView::IconMode, 32}, Mode{1, false, QListView::ListMode, 16},
          Mode{2, true, QListView::IconMode, 16}, Mode{3, false, QListView::IconMode, 48},
          Mode{7, false, QListView::IconMode, 32}, Mode{-1, false, QListView::IconMode, 32}}) {
      pane_->SetViewMode(static_cast<ViewMode>(m.mode));
      // An out-of-range value reads back as 0: 7 and -1 both report mode 0.
      QCOMPARE(static_cast<int>(list()->viewMode()), m.mode >= 0 && m.mode <= 3 ? m.mode : 0);
      QCOMPARE(list()->activeView() == list()->detailsView(), m.details);
      if (!m.details) {
        QCOMPARE(list()->iconView()->viewMode(), m.listMode);
        QCOMPARE(list()->iconView()->iconSize(), QSize(m.icon, m.icon));
      }
      QCOMPARE(list()->model().usingSmallImages(), m.mode == 1 || m.mode == 2);
    }
  }

  void choosingAnImageFitsTheRectangleOpensItAndPlacesTheSelection() {
    open();
    // A rectangle of 300 x 150 at (10, 20) for a picture of 200 x 100:
    // wider than the picture it shrinks to it; taller, too.
    app_->settings.values.cropX = 10;
    app_->settings.values.cropY = 20;
    app_->settings.values.cropWidth = 300;
    app_->settings.values.cropHeight = 150;
    click("b.JPG");
    QCOMPARE(app_->preview.opened, QStringList({"b.JPG"}));
    QCOMPARE(pane_->SelectedName(), QString("b.JPG"));
    QCOMPARE(pane_->SelectedPath(), folder_ + "b.JPG");
    QVERIFY(!pane_->NoFileChosen());
    QCOMPARE(app_->settings.commits, 1);
    QCOMPARE(app_->settings.enables, 1);
    const CropSettings& v = app_->settings.values;
    // The clipped rectangle is 0, 0, 200, 100. In the view its left is 1 + (400 − 200) / 2 = 101
    // and its top 1 + (300 − 100) / 2 = 101, so it ends at 301 and 201.
    QCOMPARE((QList<int>{v.cropX, v.cropY, v.cropWidth, v.cropHeight}),
             (QList<int>{0, 0, 200, 100}));
    // The picture is smaller than the view's 400 x 300: drawn at its own
    // size at (101, 101), s = 1.
    QCOMPARE(app_->preview.SourceView().selection(), (ViewRect{101, 101, 301, 201}));
    // One repaint for the one click.
    QCOMPARE(app_->preview.repaints, 1);

    // The larger picture (800 x 400) is drawn at half size from (1, 51); the
    // rectangle sticking out on the right is shifted inside.
    app_->settings.values.cropX = 700;
    app_->settings.values.cropY = 60;
    app_->settings.values.cropWidth = 200;
    app_->settings.values.cropHeight = 100;
    click("A.png");
    QCOMPARE(app_->preview.opened.last(), QString("A.png"));
    // The left edge is 700 and 700 + 200 = 900 passes the width of 800, so it moves to 600. In the
    // view at half size that is 1 + 600 / 2 = 301 across and 51 + 60 / 2 = 81 down, which makes
    // the right edge 301 + 100 = 401 and the bottom 81 + 50 = 131.
    QCOMPARE((QList<int>{v.cropX, v.cropY, v.cropWidth, v.cropHeight}),
             (QList<int>{600, 60, 200, 100}));
    QCOMPARE(app_->preview.SourceView().selection(), (ViewRect{301, 81, 401, 131}));
  }

  void wholeSelectTakesTheWholePicture() {
    open();
    // With the flags restored as (false, true), the click below gives the rectangle the whole 800
    // x 400 picture instead of fitting the old one.
    app_->preview.SourceView().restoreFlags(false, true);
    click("A.png");
    const CropSettings& v = app_->settings.values;
    QCOMPARE((QList<int>{v.cropX, v.cropY, v.cropWidth, v.cropHeight}),
             (QList<int>{0, 0, 800, 400}));
  }

  void aPictureStoredOnItsSideIsFittedAsItWillBeShown() {
    // 300 x 100 stored, EXIF orientation 6: the preview shows it 100 x 300.
    ImageMetadata sideways;
    sideways.exif = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 1, 3,
                     0,   1,   0,  0, 0, 6, 0, 0, 0, 0, 0,    0, 0};
    Result<ImageBuffer> stored = ImageBuffer::create(300, 100, 3);
    QVERIFY(stored.ok());
    QVERIFY(
        writeJpeg(QFile::encodeName(folder_ + "turned.jpg").toStdString(), *stored, 75, &sideways)
            .ok());
    // Written before open so that it is listed; its content is no picture.
    writeBytes(folder_ + "broken.png", "not a picture");
    open();
    app_->preview.SourceView().restoreFlags(false, true);
    click("turned.jpg");
    const CropSettings& v = app_->settings.values;
    QCOMPARE((QList<int>{v.cropX, v.cropY, v.cropWidth, v.cropHeight}),
             (QList<int>{0, 0, 100, 300}));
    // A file whose header cannot be read has no size: the rectangle stays;
    // the file is still handed on.
    click("broken.png");
    QCOMPARE((QList<int>{v.cropX, v.cropY, v.cropWidth, v.cropHeight}),
             (QList<int>{0, 0, 100, 300}));
    QCOMPARE(app_->preview.opened, QStringList({"turned.jpg", "broken.png"}));
  }

  void choosingAFolderClearsThePreview() {
    open();
    // open's FolderChanged has already cleared the preview once, so the count is taken after it.
    const int clears = app_->preview.clears;
    click("Z");
    QCOMPARE(app_->preview.clears, clears + 1);
    QCOMPARE(pane_->SelectedName(), QString("Z"));
    QVERIFY(app_->preview.opened.isEmpty());
    QVERIFY(pane_->NoFileChosen());
  }

  void aVanishedFileGivesTheMessageOncePerClick() {
    open();
    click("A.png");
    // Removed after the fill, so b.JPG is still listed when it is clicked.
    QVERIFY(QFile::remove(folder_ + "b.JPG"));
    const int clears = app_->preview.clears;
    click("b.JPG");
    QCOMPARE(app_->messages,
             QStringList({"Trimlet: The file you are selecting does not exist in this directory. "
                          "Please refresh the directory."}));
    QCOMPARE(app_->preview.clears, clears + 1);
    QCOMPARE(pane_->SelectedName(), QString());
    QCOMPARE(app_->preview.opened, QStringList({"A.png"}));  // nothing decoded
    // A notice that follows in the same burst shows nothing more, nor does
    // the one of the vanished file losing the selection to another file.
    pane_->OnItemChanged(rowOf("b.JPG"));
    QCOMPARE(app_->messages.size(), 1);
    click("A.png");
    QCOMPARE(app_->preview.opened, QStringList({"A.png", "A.png"}));
    QCOMPARE(app_->messages.size(), 1);
    // The vanished one chosen again: a new burst, a new message.
    click("b.JPG");
    QCOMPARE(app_->messages.size(), 2);
  }

  void sortingNoticesAreIgnored() {
    open();
    // Any nonzero ListSorting makes the pane ignore the notice. It is reset at once because
    // theApp() is shared, though AppFixture also sets it to 0 for the next test.
    theApp().ListSorting = 1;
    pane_->OnItemChanged(rowOf("A.png"));
    theApp().ListSorting = 0;
    QVERIFY(app_->preview.opened.isEmpty());
  }

  void doubleClickMovesTheTreeIntoTheFolder() {
    // A tree pane is needed, since the double-click moves the tree's selection, and the tree's
    // selection then fills the list.
    CFormLeft left;
    left.InitialUpdate();
    open();
    QVERIFY(left.SelectFolder(folder_));
    const int folders = app_->preview.folders.size();
    QAbstractItemView* view = list()->activeView();
    const QModelIndex c = view->model()->index(rowOf("c"), 0);
    // A double-click: the first click's press and release, then the second.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(c).center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(c).center());
    QCOMPARE(left.tree()->ItemPath(left.tree()->currentItem()), folder_ + "c/");
    QCOMPARE(app_->preview.folders.size(), folders + 1);
    QCOMPARE(pane_->ListFolder(), folder_ + "c/");
    QCOMPARE(theApp().CurrentFolder, folder_ + "c/");
    // The pipeline got the new folder through FakePreview::FolderChanged.
    QCOMPARE(QString::fromStdString(app_->preview.Pipeline().currentFolder()), folder_ + "c/");
    QCOMPARE(columnTexts(list()->model(), kColumnName), QStringList({"inner"}));

    // A double-click on an image file changes nothing.
    QVERIFY(left.SelectFolder(folder_));
    const int after = app_->preview.folders.size();
    // Called directly: a double-click on a file row must not change folders.
    pane_->OnDoubleClick(rowOf("A.png"));
    QCOMPARE(app_->preview.folders.size(), after);
    QCOMPARE(pane_->ListFolder(), folder_);
  }

  void theRememberedFileIsSelectedWithoutLoading() {
    // Written before the pane is made, so the pane finds it when it starts.
    app_->store.writeString("Last Selected File", "File Path", (folder_ + "b.JPG").toStdString());
    open();
    QCOMPARE(pane_->SelectedName(), QString("b.JPG"));
    QVERIFY(!pane_->NoFileChosen());
    QCOMPARE(list()->currentRow(), rowOf("b.JPG"));
    QVERIFY(list()->activeView()->selectionModel()->isRowSelected(rowOf("b.JPG"), QModelIndex()));
    QVERIFY(app_->preview.Pipeline().imageShown());
    QCOMPARE(app_->preview.Pipeline().currentFileName(), std::string("b.JPG"));
    // The picture reaches the pipeline without FakePreview::OpenImage being called.
    QVERIFY(app_->preview.opened.isEmpty());
    QCOMPARE(app_->settings.enables, 1);
    QCOMPARE(pane_->SelectedPath(), folder_ + "b.JPG");

    // Destroying the pane writes the file chosen last.
    click("A.png");
    // Destroying the pane is what stores A.png, the file clicked last.
    pane_.reset();
    QCOMPARE(QString::fromStdString(app_->store.stringValue("Last Selected File", "File Path")),
             folder_ + "A.png");
  }

  void aRememberedFileThatIsGoneIsForgotten() {
    app_->store.writeString("Last Selected File", "File Path",
                            (folder_ + "gone.png").toStdString());
    // Icon mode and no show or fill: InitialUpdate alone already drops the gone file.
    app_->frame.viewMode = 0;
    pane_ = std::make_unique<CFormRUpper>(nullptr, app_->settings.session);
    pane_->InitialUpdate();
    QCOMPARE(pane_->SelectedName(), QString());
    QVERIFY(pane_->NoFileChosen());
    const int disables = app_->settings.disables;
    // With no file chosen, the fill disables the settings panel once and leaves no current row.
    pane_->FillFromFolder(folder_);
    QCOMPARE(app_->settings.disables, disables + 1);
    QCOMPARE(list()->currentRow(), -1);
    // The path read stays the one written back.
    pane_.reset();
    QCOMPARE(QString::fromStdString(app_->store.stringValue("Last Selected File", "File Path")),
             folder_ + "gone.png");
  }

  void aFolderChosenLastIsNoPictureToShow() {
    open();
    click("Z");
    const int enables = app_->settings.enables;
    // A refill after choosing a folder shows no picture and enables nothing.
    pane_->FillFromFolder(folder_);
    QVERIFY(!app_->preview.Pipeline().imageShown());
    QCOMPARE(app_->settings.enables, enables);
    QCOMPARE(pane_->SelectedPath(), QString());
  }

  void aFolderThatCannotBeReadListsNothing() {
    open();
    // A folder that does not exist fills with zero rows.
    pane_->FillFromFolder(folder_ + "missing/");
    QCOMPARE(list()->itemCount(), 0);
  }
};

// QTEST_MAIN creates the application object the widgets need, then runs every private slot,
// wrapping each test in init and cleanup.
QTEST_MAIN(BrowserListTest)
#include "browser_list_test.moc"
