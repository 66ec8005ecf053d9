// The main frame: menu, toolbar and accelerators as the resources list them,
// the view-mode check marks, the commands that reach the preview pane, the
// status bar, the Enter rule, the pane layout and what the frame stores.
#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QShortcut>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "app/base/dialog_hooks.h"
#include "app/base/message_box.h"
#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app_test_fakes.h"
#include "engine/settings/settings_keys.h"
#include "settings/panel/form_rmiddle.h"

using namespace trimlet;
using namespace trimlet::test;

namespace {

// The settings pane, noting its first update among the fakes' and counting
// the gathers that hand its settings to the pipeline.
class LoggingSettings : public CFormRMiddle {
 public:
  using CFormRMiddle::CFormRMiddle;
  // Logs before calling the base, so the entry lands at the point where the frame updates the
  // settings pane among the fakes' entries (checked in panesStoredAndUpdatedInOrder).
  void InitialUpdate() override {
    initialUpdateLog().push_back("settings");
    CFormRMiddle::InitialUpdate();
  }
  // The Enter-key tests count these calls to see how often the settings were applied.
  CropSettings gather() override {
    ++gathers;
    return CFormRMiddle::gather();
  }
  // Starts at zero for each frame; loggingSettings() reaches it through theApp().SettingsPane.
  int gathers = 0;
};

// The fake panes, with the settings pane swapped for the logging one; every frame in these tests
// is built from this unless a test replaces a maker.
PaneMakers testPanes() {
  PaneMakers makers = fakePaneMakers();
  makers.settings = [](QWidget* parent, CropSession& session) -> QWidget* {
    return new LoggingSettings(parent, session);
  };
  return makers;
}

// Answers every message box and dialog while it lives: the message texts are
// kept, each dialog is rejected and its title kept.
struct AnsweredBoxes {
  // Both handlers capture this, so the object must outlive any box or dialog the code under test
  // opens while it is in scope.
  AnsweredBoxes() {
    SetMessageHandler([this](MessageKind, const QString&, const QString& text) {
      messages.push_back(text);
      return true;
    });
    SetDialogHandler([this](QDialog& d) {
      dialogs.push_back(d.windowTitle());
      // Rejecting closes every dialog at once, so a key that opens one does not block the test.
      return int(QDialog::Rejected);
    });
  }
  // Clearing the handlers keeps a later box from calling into this destroyed object.
  ~AnsweredBoxes() {
    SetMessageHandler({});
    SetDialogHandler({});
  }
  std::vector<QString> messages;
  std::vector<QString> dialogs;
};

// Null when the settings pane is not a LoggingSettings; the tests that call it build their frames
// from testPanes(), so the cast succeeds there.
LoggingSettings* loggingSettings() { return dynamic_cast<LoggingSettings*>(theApp().SettingsPane); }

// Takes the pages the desktop would have opened (F1 opens the help page).
class UrlSink : public QObject {
  Q_OBJECT

 public:
  // Counts the file URLs the desktop services send here instead of opening them.
  int opened = 0;

 public slots:
  // setUrlHandler calls this by the slot name "open", so name and signature must stay.
  void open(const QUrl&) { ++opened; }
};

// A command's id is stored as the action's object name; idText makes the same text from an id so
// the two can be compared.
QString idOf(const QAction* action) { return action->objectName(); }
QString idText(int id) { return QString::number(id); }

}  // namespace

// init() gives every test an empty WriteLogStore as the application's store and an empty update
// log; each test then makes its own frame through makeFrame() or showFrame().
class MainFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { privateConfigHome(); }

  void init() {
    store_ = std::make_unique<WriteLogStore>();
    theApp().Store = store_.get();
    // Cleared so panesStoredAndUpdatedInOrder sees only the updates of its own frame.
    initialUpdateLog().clear();
  }

  void cleanup() {
    // The frame goes before the store, because destroying it writes the window information to the
    // store (see destructionWritesWindowInfoFirst).
    frame_.reset();
    theApp().Store = nullptr;
    store_.reset();
  }

  void menuBarHasFourPopups() {
    makeFrame();
    QStringList titles;
    for (QAction* popup : frame_->menuBar()->actions()) titles << popup->text();
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "&View", "&Help"}));
  }

  // The File menu in its order, by what each item does (a separator as "|").
  void fileMenuOrder() {
    makeFrame();
    QStringList ids;
    for (QAction* item : frame_->menuBar()->actions().at(0)->menu()->actions())
      ids << (item->isSeparator() ? QStringLiteral("|") : idOf(item));
    QCOMPARE(ids, (QStringList{idText(cmd::kSaveImage), "|", idText(cmd::kBatchProcess),
                               idText(cmd::kManualCrop), idText(cmd::kReviewBatch), "|",
                               idText(cmd::kAppExit)}));
  }

  // Every menu item does what it shows: it is the frame's action of its id;
  // its mnemonic is its own within its menu; the key written after its text
  // triggers it, and the action itself holds no second key (Exit shows none,
  // though Alt+X works).
  void menuItemsDoWhatTheyShow() {
    // Save and Batch open a message or dialog when their keys are pressed; the boxes answer them,
    // and the URL sink takes the help page F1 opens.
    AnsweredBoxes boxes;
    UrlSink pages;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &pages, "open");
    showFrame();
    // Manual Crop starts disabled; enabling it lets its key be checked like the others.
    frame_->EnableManualCrop(true);
    int keyed = 0;
    for (QAction* popup : frame_->menuBar()->actions()) {
      QSet<QChar> mnemonics;
      for (QAction* item : popup->menu()->actions()) {
        if (item->isSeparator()) continue;
        const QString text = item->text();
        // The menu item is the same QAction the frame hands out for its id, not a copy.
        QCOMPARE(frame_->action(idOf(item).toInt()), item);
        // The mnemonic is the character after the first "&"; lowered, it must not repeat within
        // one menu.
        const int amp = text.indexOf(QLatin1Char('&'));
        QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
        const QChar mnemonic = text.at(amp + 1).toLower();
        QVERIFY2(!mnemonics.contains(mnemonic), qPrintable(text));
        mnemonics.insert(mnemonic);
        // Keys come from separate shortcuts (accelerators finds them by their key text), so the
        // action itself must hold none, or the key would fire twice.
        QVERIFY2(item->shortcut().isEmpty(), qPrintable(text));
        // The text after the tab is the key shown; items without one are not key-tested.
        const int tab = text.indexOf(QLatin1Char('\t'));
        if (tab < 0) continue;
        QSignalSpy triggered(item, &QAction::triggered);
        // A dialog of the item before took the activation with it.
        frame_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
        // The shown text is parsed as a key sequence and its first combination is pressed, e.g.
        // "Ctrl+S" gives Key_S with ControlModifier.
        const QKeyCombination keys = QKeySequence(text.mid(tab + 1))[0];
        QTest::keyClick(frame_->windowHandle(), keys.key(), keys.keyboardModifiers());
        // Undo and Redo with nothing to undo or redo ignore their keys.
        if (!item->isEnabled()) {
          QVERIFY2(triggered.isEmpty(), qPrintable(text));
          continue;
        }
        QVERIFY2(triggered.count() == 1,
                 qPrintable(text + (item->isEnabled() ? " (enabled)" : " (disabled)")));
        ++keyed;
      }
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(keyed, 12);  // Save, Batch, Manual Crop, the four views, Refresh, Contents and three zooms
    // Exactly one page, the help contents opened by its key, reached the sink.
    QCOMPARE(pages.opened, 1);
  }

  void toolBarButtons() {
    makeFrame();
    QStringList ids;
    for (QAction* action : frame_->toolBar()->actions()) {
      ids << (action->isSeparator() ? QStringLiteral("|") : idOf(action));
    }
    // Read against the prompts rows: Save, Batch, Manual Crop; then Parent; then Large Icon, Small
    // Icon, Details and Thumbnail; then 32777 on its own.
    QCOMPARE(ids, (QStringList{"32776", "32775", "32797", "|", "32778", "|", "32772", "32773",
                               "32801", "32771", "|", "32777"}));
    QCOMPARE(frame_->toolBar()->iconSize(), QSize(16, 15));
    QVERIFY(!frame_->toolBar()->isMovable());
    QVERIFY(!frame_->toolBar()->isFloatable());
    for (QAction* action : frame_->toolBar()->actions()) {
      // Every button has an icon; the failure message names its id.
      if (!action->isSeparator()) QVERIFY2(!action->icon().isNull(), qPrintable(idOf(action)));
    }
  }

  // For each command: its status-bar prompt and its tooltip.
  void prompts_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("tip");
    QTest::newRow("thumbnail") << 32771 << "Thumbnail view."
                               << "Thumbnail";
    QTest::newRow("large icon") << 32772 << "Large icon view."
                                << "Icon";
    QTest::newRow("small icon") << 32773 << "Small icon view."
                                << "List";
    QTest::newRow("batch") << 32775 << "Batch processing for selected directory"
                           << "Batch process";
    QTest::newRow("save") << 32776 << "Save previewed image"
                          << "Save Image";
    QTest::newRow("parent") << 32778 << "Move to parent directory."
                            << "Open parent directory";
    QTest::newRow("manual crop") << 32797 << "Crop one image by hand"
                                 << "Manual Crop";
    QTest::newRow("details") << 32801 << "Report view."
                             << "Report";
    QTest::newRow("about") << 57664 << "Display program information, version number and copyright"
                           << "About";
    QTest::newRow("exit") << 57665 << "Quit the application; prompts to save documents"
                          << "Exit";
  }

  void prompts() {
    QFETCH(int, id);
    QFETCH(QString, prompt);
    QFETCH(QString, tip);
    makeFrame();
    QAction* action = frame_->action(id);
    QVERIFY(action != nullptr);
    QCOMPARE(action->statusTip(), prompt);
    QCOMPARE(action->toolTip(), tip);
  }

  // Help Contents has no prompt: its status tip is the empty string.
  void helpHasNoPrompt() {
    makeFrame();
    QCOMPARE(frame_->action(cmd::kHelpContents)->statusTip(), QString());
  }

  // The keys text is also the object name of the frame's QShortcut, checked after the press.
  void accelerators_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("id");
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+1") << "Ctrl+1" << int(Qt::Key_1) << ctrl << 32772;
    QTest::newRow("Ctrl+2") << "Ctrl+2" << int(Qt::Key_2) << ctrl << 32773;
    QTest::newRow("Ctrl+3") << "Ctrl+3" << int(Qt::Key_3) << ctrl << 32801;
    QTest::newRow("Ctrl+4") << "Ctrl+4" << int(Qt::Key_4) << ctrl << 32771;
    QTest::newRow("Ctrl+B") << "Ctrl+B" << int(Qt::Key_B) << ctrl << 32775;
    QTest::newRow("Ctrl+S") << "Ctrl+S" << int(Qt::Key_S) << ctrl << 32776;
    QTest::newRow("Alt+X") << "Alt+X" << int(Qt::Key_X) << int(Qt::AltModifier) << 57665;
  }

  void accelerators() {
    QFETCH(QString, keys);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, id);
    // Save and Batch open a message or dialog when triggered; the boxes answer them.
    AnsweredBoxes boxes;  // Save and Batch say and ask what they need
    showFrame();
    QAction* action = frame_->action(id);
    QSignalSpy triggered(action, &QAction::triggered);
    QTest::keyClick(frame_->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(triggered.count(), 1);
    // The frame keeps a QShortcut child named by its key text.
    QVERIFY(frame_->findChild<QShortcut*>(keys) != nullptr);
  }

  // Mode numbers: 0 large icons, 1 list, 2 details, 3 thumbnails.
  void viewCommandChecks_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mode");
    QTest::newRow("Ctrl+1 large icons") << int(Qt::Key_1) << 0;
    QTest::newRow("Ctrl+2 list") << int(Qt::Key_2) << 1;
    QTest::newRow("Ctrl+3 details") << int(Qt::Key_3) << 2;
    QTest::newRow("Ctrl+4 thumbnails") << int(Qt::Key_4) << 3;
  }

  void viewCommandChecks() {
    QFETCH(int, key);
    QFETCH(int, mode);
    // Start from a mode none of the rows asks for... or the next one.
    store_->writeInt(keys::kWindowInfo, keys::kViewMode, (mode + 1) % 4);
    showFrame();
    QTest::keyClick(frame_->windowHandle(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(static_cast<int>(frame_->GetViewMode()), mode);
    // The preview is told of the change exactly once, with the new mode.
    QCOMPARE(fakePreview()->viewModes, std::vector<int>{mode});
    expectChecks(mode);
  }

  // Triggering the checked view again does not uncheck it: the mode stays 3, and the preview is
  // told both times.
  void viewCommandTwiceStaysChecked() {
    makeFrame();
    QAction* thumbnails = frame_->action(cmd::kThumbnailView);
    thumbnails->trigger();
    thumbnails->trigger();
    QCOMPARE(static_cast<int>(frame_->GetViewMode()), 3);
    expectChecks(3);
    QCOMPARE(fakePreview()->viewModes, (std::vector<int>{3, 3}));
  }

  void viewModeFromStore_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("mode");
    QTest::newRow("large icons") << 0 << 0;
    QTest::newRow("list") << 1 << 1;
    QTest::newRow("details") << 2 << 2;
    QTest::newRow("thumbnails") << 3 << 3;
    // Out-of-range stored values, 7 or -1, fall back to 0.
    QTest::newRow("out of range reads as large icons") << 7 << 0;
    QTest::newRow("negative reads as large icons") << -1 << 0;
  }

  void viewModeFromStore() {
    QFETCH(int, stored);
    QFETCH(int, mode);
    store_->writeInt(keys::kWindowInfo, keys::kViewMode, stored);
    makeFrame();
    QCOMPARE(static_cast<int>(frame_->GetViewMode()), mode);
    expectChecks(mode);
  }

  void saveBatchAndManualCropAreTheFramesOwn() {
    AnsweredBoxes boxes;
    std::vector<QString>& messages = boxes.messages;
    std::vector<QString>& dialogs = boxes.dialogs;
    showFrame();
    // Save and Batch are enabled even with no image shown.
    QVERIFY(frame_->action(cmd::kSaveImage)->isEnabled());
    QVERIFY(frame_->action(cmd::kBatchProcess)->isEnabled());
    // No image is shown: Save Image asks for one; the batch dialog opens.
    const QString selectFirst = QStringLiteral("Please select an image file first.");
    frame_->action(cmd::kSaveImage)->trigger();
    QCOMPARE(messages, std::vector<QString>{selectFirst});
    frame_->action(cmd::kBatchProcess)->trigger();
    // The batch dialog opened and was rejected by the boxes; its title is kept.
    QCOMPARE(dialogs.size(), size_t(1));
    // Manual Crop waits for an image to be shown.
    QVERIFY(!frame_->action(cmd::kManualCrop)->isEnabled());
    frame_->EnableManualCrop(true);
    frame_->action(cmd::kManualCrop)->trigger();
    // Manual Crop, once enabled but still with no image, also asks for one: a second message.
    QCOMPARE(messages.size(), size_t(2));
    // Manual Crop is offered in the File menu, on the toolbar and by Ctrl+M.
    QVERIFY(frame_->menuBar()->actions().at(0)->menu()->actions().contains(
        frame_->action(cmd::kManualCrop)));
    QVERIFY(frame_->toolBar()->actions().contains(frame_->action(cmd::kManualCrop)));
    frame_->activateWindow();  // back from the batch dialog
    QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
    QTest::keyClick(frame_->windowHandle(), Qt::Key_M, Qt::ControlModifier);
    // Ctrl+M reaches Manual Crop, and its message is again the request to select an image.
    QCOMPARE(messages, (std::vector<QString>{selectFirst, selectFirst, selectFirst}));
    // Ctrl+S saves.
    QSignalSpy saved(frame_->action(cmd::kSaveImage), &QAction::triggered);
    QTest::keyClick(frame_->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(saved.count(), 1);
    // Ctrl+S triggered Save once; with no image it adds the fourth message.
    QCOMPARE(messages.size(), size_t(4));
  }

  // Parent Folder is handed to the preview once.
  void parentFolderGoesToPreview() {
    makeFrame();
    frame_->action(cmd::kParentFolder)->trigger();
    QCOMPARE(fakePreview()->parentFolder, 1);
  }

  // View's zoom items and their keys reach the preview; Ctrl+1 stays the
  // list's Large Icon outside the preview.
  void zoomCommandsGoToPreview() {
    showFrame();
    QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
    // Ctrl+= and Ctrl++ both zoom in, Ctrl+- zooms out and Ctrl+0 fits; Actual Size is triggered
    // by its action, giving five zooms in that order.
    for (Qt::Key key : {Qt::Key_Equal, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_0}) {
      QTest::keyClick(frame_->windowHandle(), key, Qt::ControlModifier);
    }
    frame_->action(cmd::kZoomActual)->trigger();
    QCOMPARE(fakePreview()->zooms,
             (std::vector<int>{int(ZoomCommand::kIn), int(ZoomCommand::kIn), int(ZoomCommand::kOut),
                               int(ZoomCommand::kFit), int(ZoomCommand::kActual)}));
    QSignalSpy largeIcons(frame_->action(cmd::kLargeIconView), &QAction::triggered);
    QTest::keyClick(frame_->windowHandle(), Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(largeIcons.count(), 1);
    // Ctrl+1 triggered Large Icon and added no zoom.
    QCOMPARE(fakePreview()->zooms.size(), size_t(5));
  }

  // Exit hides the frame.
  void exitClosesTheFrame() {
    showFrame();
    frame_->action(cmd::kAppExit)->trigger();
    QVERIFY(!frame_->isVisible());
  }

  void statusPanes_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");  // after SetStatusValues(1600, 1200, 800, 600, 37, 100)
    // Pane 61210 holds 56 spaces before and after the values are set.
    const QString gap(56, QLatin1Char(' '));
    // Id 0 is the message pane, which stays "Ready".
    QTest::newRow("message") << 0 << "Ready"
                             << "Ready";
    QTest::newRow("61204") << 61204 << "Original Size"
                           << "Original Size";
    QTest::newRow("61206") << 61206 << "0 x 0"
                           << "1600 x 1200";
    QTest::newRow("61208") << 61208 << "0%"
                           << "37%";
    QTest::newRow("61210") << 61210 << gap << gap;
    QTest::newRow("61205") << 61205 << "After Crop"
                           << "After Crop";
    QTest::newRow("61207") << 61207 << "0 x 0"
                           << "800 x 600";
    QTest::newRow("61209") << 61209 << "0%"
                           << "100%";
  }

  void statusPanes() {
    QFETCH(int, id);
    QFETCH(QString, before);
    QFETCH(QString, after);
    makeFrame();
    QLabel* pane = frame_->statusPane(id);
    QVERIFY(pane != nullptr);
    QCOMPARE(pane->text(), before);
    frame_->SetStatusValues(1600, 1200, 800, 600, 37, 100);
    QCOMPARE(pane->text(), after);
  }

  // The panes sit left to right in the listed order without overlapping; each but the message pane
  // and the two caption panes is at least as wide as ten "x" characters.
  void statusPanesInOrder() {
    showFrame();
    int lastRight = -1;
    for (int id : {0, 61204, 61206, 61208, 61210, 61205, 61207, 61209}) {
      const QLabel* pane = frame_->statusPane(id);
      const int left = pane->mapTo(frame_.get(), QPoint(0, 0)).x();
      QVERIFY2(left >= lastRight, qPrintable(QString::number(id)));
      lastRight = left + pane->width();
      // Each pane holds at least its initial text.
      QVERIFY(pane->width() >=
                  pane->fontMetrics().horizontalAdvance(QStringLiteral("xxxxxxxxxx")) ||
              id == 61204 || id == 61205 || id == 0);
    }
  }

  // Hovering a toolbar button shows its prompt as a temporary message, hiding the "Ready" label;
  // an empty status tip clears it and "Ready" shows again.
  void promptCoversReady() {
    showFrame();
    QLabel* message = frame_->statusPane(0);
    auto* button = qobject_cast<QToolButton*>(
        frame_->toolBar()->widgetForAction(frame_->action(cmd::kSaveImage)));
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(button, &enter);
    QCOMPARE(frame_->statusBar()->currentMessage(), QStringLiteral("Save previewed image"));
    QVERIFY(!message->isVisible());
    QStatusTipEvent idle{QString()};
    QApplication::sendEvent(frame_.get(), &idle);
    QCOMPARE(frame_->statusBar()->currentMessage(), QString());
    QVERIFY(message->isVisible());
    QCOMPARE(message->text(), QStringLiteral("Ready"));
  }

  // Return, keypad Enter and Ctrl+Return each apply the settings twice per click; Space and Tab
  // never do.
  void enterKeyAppliesSettings_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("runs");  // one for the press, one for the release
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << 2;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 2;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 2;
    QTest::newRow("Space") << int(Qt::Key_Space) << 0 << 0;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << 0;
  }

  void enterKeyAppliesSettings() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, runs);
    showFrame();
    QTest::keyClick(frame_->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(loggingSettings()->gathers, runs);
  }

  // Press and release each gather the settings once.
  void enterKeyPressAndReleaseEachCount() {
    showFrame();
    QTest::keyPress(frame_->windowHandle(), Qt::Key_Return);
    QCOMPARE(loggingSettings()->gathers, 1);
    QTest::keyRelease(frame_->windowHandle(), Qt::Key_Return);
    QCOMPARE(loggingSettings()->gathers, 2);
  }

  // The frame applies the settings (two gathers) and still lets the focused line edit receive its
  // Return.
  void enterKeyStillReachesTheFocus() {
    showFrame();
    FakePreview* preview = fakePreview();
    preview->edit->setFocus();
    QTRY_VERIFY(preview->edit->hasFocus());
    QSignalSpy returned(preview->edit, &QLineEdit::returnPressed);
    QTest::keyClick(frame_->windowHandle(), Qt::Key_Return);
    QCOMPARE(returned.count(), 1);
    QCOMPARE(loggingSettings()->gathers, 2);
  }

  // Edit > Undo and Redo name the preview's step, are enabled while there is
  // one, and take Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y.
  void undoAndRedoFollowThePreviewsHistory() {
    showFrame();
    FakePreview* preview = fakePreview();
    QAction* undo = frame_->action(cmd::kEditUndo);
    QAction* redo = frame_->action(cmd::kEditRedo);
    // Both start disabled: the preview has no history yet.
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    preview->undoText = QStringLiteral("Undo Move Photo 2");
    preview->redoText = QStringLiteral("Redo Tolerance");
    frame_->EditHistoryChanged();
    // The item text is "&" plus the preview's text, a tab and the key; Redo shows Ctrl+Y although
    // Ctrl+Shift+Z redoes as well.
    QCOMPARE(undo->text(), QStringLiteral("&Undo Move Photo 2\tCtrl+Z"));
    QCOMPARE(redo->text(), QStringLiteral("&Redo Tolerance\tCtrl+Y"));
    QVERIFY(undo->isEnabled() && redo->isEnabled());
    QTest::keyClick(frame_->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(preview->undos, 1);
    QTest::keyClick(frame_->windowHandle(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(frame_->windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    // Ctrl+Shift+Z and Ctrl+Y each redo once.
    QCOMPARE(preview->redos, 2);
    // A bare "Undo" from the preview leaves the item disabled, though the text is still shown.
    preview->undoText = QStringLiteral("Undo");
    frame_->EditHistoryChanged();
    QCOMPARE(undo->text(), QStringLiteral("&Undo\tCtrl+Z"));
    QVERIFY(!undo->isEnabled());
  }

  // The preview maker returns a plain widget: no preview pane is registered, yet Enter still
  // gathers the settings twice.
  void enterKeyWithoutPreviewIsHarmless() {
    PaneMakers panes = testPanes();
    panes.preview = [](QWidget* parent, CropSession&) -> QWidget* { return new QWidget(parent); };
    frame_ = std::make_unique<CMainFrame>(panes);
    frame_->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame_.get()));
    QTest::keyClick(frame_->windowHandle(), Qt::Key_Return);
    QVERIFY(theApp().PreviewPane == nullptr);
    QCOMPARE(loggingSettings()->gathers, 2);
  }

  void splitterShares() {
    // Only right and bottom are stored; the frame comes up 1200 x 1000.
    store_->writeInt(keys::kWindowInfo, keys::kWindowRight, 1200);
    store_->writeInt(keys::kWindowInfo, keys::kWindowBottom, 1000);
    showFrame();
    QCOMPARE(frame_->size(), QSize(1200, 1000));
    const QList<int> outer = frame_->outerSplitter()->sizes();
    QCOMPARE(outer.size(), 2);
    const double outerTotal = outer[0] + outer[1];
    // The tree column takes a fifth of the outer splitter, within 2 pixels.
    QVERIFY2(qAbs(outer[0] - outerTotal * 0.2) <= 2, qPrintable(QString::number(outer[0])));
    const QList<int> inner = frame_->innerSplitter()->sizes();
    QCOMPARE(inner.size(), 3);
    const double innerTotal = inner[0] + inner[1] + inner[2];
    // The three rows share the inner splitter 3 : 2 : 7; with a total of 960, that is 240, 160 and
    // 560.
    const double shares[] = {3.0 / 12, 2.0 / 12, 7.0 / 12};
    for (int i = 0; i < 3; ++i) {
      QVERIFY2(qAbs(inner[i] - innerTotal * shares[i]) <= 2,
               qPrintable(QStringLiteral("row %1: %2 of %3").arg(i).arg(inner[i]).arg(innerTotal)));
    }
  }

  void panesStoredAndUpdatedInOrder() {
    makeFrame();
    QVERIFY(fakeTree() != nullptr);
    QVERIFY(fakeList() != nullptr);
    QVERIFY(fakePreview() != nullptr);
    QVERIFY(dynamic_cast<CFormRMiddle*>(theApp().SettingsPane) != nullptr);
    // The frame registers itself as the application's main frame when it is built.
    QCOMPARE(theApp().MainFrame, static_cast<MainFramePort*>(frame_.get()));
    frame_->InitialUpdateFrame();
    // InitialUpdateFrame updates the panes in this order: tree, list, settings, preview.
    QCOMPARE(initialUpdateLog(), (std::vector<std::string>{"tree", "list", "settings", "preview"}));
  }

  void destructionWritesWindowInfoFirst() {
    store_->writeInt(keys::kWindowInfo, keys::kViewMode, 2);
    store_->writeInt(keys::kWindowInfo, keys::kWindowLeft, 10);
    store_->writeInt(keys::kWindowInfo, keys::kWindowTop, 20);
    store_->writeInt(keys::kWindowInfo, keys::kWindowRight, 910);
    store_->writeInt(keys::kWindowInfo, keys::kWindowBottom, 720);
    // The setup writes are dropped, so the log holds only what the frame writes.
    store_->writes.clear();
    showFrame();
    frame_.reset();
    // The first six writes are the window keys, in this order, before any manual-crop key.
    const std::vector<std::string> first(store_->writes.begin(), store_->writes.begin() + 6);
    QCOMPARE(first, (std::vector<std::string>{"Window Info/top", "Window Info/left",
                                              "Window Info/right", "Window Info/bottom",
                                              "Window Info/ViewMode", "Window Info/Maximized"}));
    QVERIFY(store_->firstWriteTo("Manual Crop Info") > 5);
    // The stored rectangle and view mode come back unchanged, with Maximized written as 0.
    expectWindowInfo(10, 20, 910, 720, 0, 2);
    // Every slot of the application is empty again.
    QVERIFY(theApp().MainFrame == nullptr);
    QVERIFY(theApp().LeftPane == nullptr && theApp().ListPane == nullptr);
    QVERIFY(theApp().SettingsPane == nullptr && theApp().PreviewPane == nullptr);
  }

  // A window too narrow for the settings form narrows the tree (down to a
  // least width) before the form would need its scroll bar; a wide one
  // leaves the splitter as the user set it.
  void narrowWindowGivesTheFormItsWidth() {
    showFrame();
    // The settings form's preferred width, over 300 pixels.
    const int form = theApp().SettingsPane ? loggingSettings()->sizeHint().width() : 0;
    QVERIFY(form > 300);
    // With 200 pixels to spare, the form gets at least its width and the tree keeps at least 120.
    frame_->resize(form + 200, 600);
    QTRY_VERIFY(frame_->outerSplitter()->sizes().at(1) >= form);
    QVERIFY(frame_->outerSplitter()->sizes().at(0) >= 120);
    // With only 40 to spare, the tree shrinks to its least width, 120, and the form still gets
    // less than it wants.
    frame_->resize(form + 40, 600);
    QTRY_COMPARE(frame_->outerSplitter()->sizes().at(0), 120);
    QVERIFY(frame_->outerSplitter()->sizes().at(1) < form);
    // In a wide window, sizes the user sets are kept after the pending events run.
    frame_->resize(form + 600, 600);
    QApplication::processEvents();
    frame_->outerSplitter()->setSizes({500, form + 90});
    const QList<int> set = frame_->outerSplitter()->sizes();
    QVERIFY(set.at(0) > 400);
    QApplication::processEvents();
    QCOMPARE(frame_->outerSplitter()->sizes(), set);
  }

  void maximisedKeepsItsNormalRectangle_data() {
    QTest::addColumn<int>("paneWidth");  // the minimum width of the preview pane
    QTest::newRow("panes smaller than the frame") << 0;
    // The second row makes a pane wider than the stored 600-pixel normal width.
    QTest::newRow("a pane wider than the frame") << 900;
  }

  void maximisedKeepsItsNormalRectangle() {
    QFETCH(int, paneWidth);
    store_->writeInt(keys::kWindowInfo, keys::kWindowLeft, 30);
    store_->writeInt(keys::kWindowInfo, keys::kWindowTop, 40);
    store_->writeInt(keys::kWindowInfo, keys::kWindowRight, 630);
    store_->writeInt(keys::kWindowInfo, keys::kWindowBottom, 500);
    PaneMakers panes = testPanes();
    panes.preview = [paneWidth](QWidget* parent, CropSession&) -> QWidget* {
      auto* preview = new FakePreview(parent);
      preview->setMinimumWidth(paneWidth);
      return preview;
    };
    frame_ = std::make_unique<CMainFrame>(panes);
    frame_->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(frame_.get()));
    QTRY_VERIFY(frame_->isMaximized());
    frame_.reset();
    // The normal rectangle is stored, not the maximised one, with Maximized 1 and view mode 0
    // (none stored).
    expectWindowInfo(30, 40, 630, 500, 1, 0);
  }

  // The title starts as "Trimlet" and SetTitle replaces it whole.
  void titleFollowsSetTitle() {
    makeFrame();
    QCOMPARE(frame_->windowTitle(), QStringLiteral("Trimlet"));
    frame_->SetTitle(QStringLiteral("Trimlet - postcard.jpg"));
    QCOMPARE(frame_->windowTitle(), QStringLiteral("Trimlet - postcard.jpg"));
  }

 private:
  // Builds the frame from testPanes(), which makes loggingSettings() usable.
  void makeFrame() { frame_ = std::make_unique<CMainFrame>(testPanes()); }

  // Waits until the window is active, so key clicks sent to it reach its shortcuts.
  void showFrame() {
    makeFrame();
    frame_->show();
    frame_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
  }

  // The ids are in mode order, 0 to 3; only the action and toolbar button of the given mode are
  // checked.
  void expectChecks(int mode) {
    const int ids[] = {cmd::kLargeIconView, cmd::kSmallIconView, cmd::kDetailsView,
                       cmd::kThumbnailView};
    for (int m = 0; m < 4; ++m) {
      QAction* action = frame_->action(ids[m]);
      QVERIFY(action->isCheckable());
      QCOMPARE(action->isChecked(), m == mode);
      auto* button = qobject_cast<QToolButton*>(frame_->toolBar()->widgetForAction(action));
      QVERIFY(button != nullptr);
      QCOMPARE(button->isChecked(), m == mode);
    }
  }

  void expectWindowInfo(int left, int top, int right, int bottom, int maximized, int viewMode) {
    using namespace keys;
    QCOMPARE(store_->intValue(kWindowInfo, kWindowLeft), left);
    QCOMPARE(store_->intValue(kWindowInfo, kWindowTop), top);
    QCOMPARE(store_->intValue(kWindowInfo, kWindowRight), right);
    QCOMPARE(store_->intValue(kWindowInfo, kWindowBottom), bottom);
    QCOMPARE(store_->intValue(kWindowInfo, kMaximized), maximized);
    QCOMPARE(store_->intValue(kWindowInfo, kViewMode), viewMode);
  }

  // Declared before frame_, so even without cleanup() the frame is destroyed first and its last
  // writes find the store.
  std::unique_ptr<WriteLogStore> store_;
  std::unique_ptr<CMainFrame> frame_;
};

QTEST_MAIN(MainFrameTest)
#include "main_frame_test.moc"
