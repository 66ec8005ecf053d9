// The main frame (see main_frame.h).
#include "app/main_frame.h"

#include <QAction>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

#include "app/about_dlg.h"
#include "app/app_resources.h"
#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/enter_key_filter.h"
#include "app/folder_opening.h"
#include "app/frame_commands.h"
#include "app/help_command.h"
#include "app/output_commands.h"
#include "app/review_command.h"
#include "app/window_placement.h"
#include "preview/model/zoom.h"

namespace trimlet {

namespace {

// Collects the free area of every screen, so the stored rectangle is placed against the screens
// present now.
QList<QRect> screenAreas() {
  QList<QRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) areas << screen->availableGeometry();
  return areas;
}

// Deletes a pane and empties the application's slot that held it.
template <typename Port>
void destroyPane(QPointer<QWidget>& pane, Port*& slot) {
  // A pane that Qt already deleted leaves the QPointer null; its slot is then left as it is.
  if (pane.isNull()) return;
  // The check runs before the delete because the cast needs a live object. A slot that now holds
  // some other pane is left alone.
  const bool heldSlot = slot != nullptr && dynamic_cast<Port*>(pane.data()) == slot;
  delete pane.data();
  if (heldSlot) slot = nullptr;
}

}  // namespace

// session_ is made in the initialiser, so it exists before any pane receives a reference to it.
CMainFrame::CMainFrame(const PaneMakers& panes) : session_(std::make_unique<CropSession>()) {
  InitAppResources();
  CKivoApp& app = theApp();
  app.MainFrame = this;
  setObjectName(QStringLiteral("128"));
  setWindowTitle(QStringLiteral("Trimlet"));
  setWindowIcon(programIcon());

  WindowInfo info;
  // Without a store the frame keeps the large-icon mode and a default WindowInfo.
  if (app.Store != nullptr) {
    viewMode_ = readViewMode(*app.Store);
    info = readWindowInfo(*app.Store);
  }
  // normalRect_ starts as the placed rectangle, so SaveWindowState still has one if the window is
  // never shown in the normal state.
  const QRect rect = keepOnScreens(creationRect(info), screenAreas());
  setGeometry(rect);
  normalRect_ = rect;

  // action() returns nullptr until commands_ exists, so FolderOpening and connectCommands must
  // come after it. output_ and review_ must exist before connectCommands wires the actions to
  // them.
  output_ = std::make_unique<OutputCommands>(*session_, this);
  buildPanes(panes, rect.size());
  review_ = std::make_unique<ReviewCommand>(*session_, this);

  commands_ = std::make_unique<FrameCommands>(this);
  commands_->updateViewChecks(viewMode_);
  opening_ = std::make_unique<FolderOpening>(this, commands_->menu(0), action(cmd::kAppExit));
  connectCommands();
  setAcceptDrops(true);

  statusBar()->setObjectName(QString::number(cmd::kStatusBarId));
  statusBar()->setSizeGripEnabled(true);
  statusPanes_ = std::make_unique<StatusPanes>(statusBar(), status_);

  new EnterKeyFilter(this, *session_);
}

CMainFrame::~CMainFrame() {
  // opening_ goes before the panes are deleted. The other command objects are destroyed as members
  // after this body, when the panes are already gone.
  SaveWindowState();
  opening_.reset();
  CKivoApp& app = theApp();
  destroyPane(preview_, app.PreviewPane);
  destroyPane(settings_, app.SettingsPane);
  destroyPane(list_, app.ListPane);
  destroyPane(tree_, app.LeftPane);
  // The slot is cleared only if no later frame has taken it.
  if (app.MainFrame == this) app.MainFrame = nullptr;
}

void CMainFrame::buildPanes(const PaneMakers& panes, const QSize& size) {
  // Only the tree's width and the three heights of the right column are taken from these first
  // sizes.
  const PaneSizes sizes = firstPaneSizes(size.width(), size.height());

  outer_ = new QSplitter(Qt::Horizontal, this);
  outer_->setObjectName(QStringLiteral("outer splitter"));
  outer_->setChildrenCollapsible(false);
  // Each pane is built with its splitter as parent and then added, so the tree sits left of the
  // inner splitter and the list, settings and preview stack in that order.
  tree_ = panes.tree(outer_);
  outer_->addWidget(tree_);

  inner_ = new QSplitter(Qt::Vertical, outer_);
  inner_->setObjectName(QStringLiteral("inner splitter"));
  inner_->setChildrenCollapsible(false);
  outer_->addWidget(inner_);
  list_ = panes.list(inner_, *session_);
  inner_->addWidget(list_);
  settings_ = panes.settings(inner_, *session_);
  inner_->addWidget(settings_);
  preview_ = panes.preview(inner_, *session_);
  inner_->addWidget(preview_);

  // The right column takes what the tree leaves; the splitters share out
  // their real sizes in these proportions.
  outer_->setSizes({sizes.tree.width(), size.width() - sizes.tree.width()});
  inner_->setSizes({sizes.list.height(), sizes.settings.height(), sizes.preview.height()});
  setCentralWidget(outer_);
}

// Every lambda reads theApp().PreviewPane when it is triggered, not when it is connected, so a
// pane that has been destroyed and cleared is simply skipped.
void CMainFrame::connectCommands() {
  for (ViewMode mode :
       {ViewMode::kLargeIcon, ViewMode::kSmallIcon, ViewMode::kDetails, ViewMode::kThumbnail}) {
    connect(action(viewCommandOf(mode)), &QAction::triggered, this,
            [this, mode] { OnViewMode(mode); });
  }
  connect(action(cmd::kParentFolder), &QAction::triggered, this, [] {
    if (PreviewPanePort* preview = theApp().PreviewPane) preview->ParentFolder();
  });
  connect(action(cmd::kSaveImage), &QAction::triggered, this, [this] { output_->SaveImage(); });
  connect(action(cmd::kBatchProcess), &QAction::triggered, this, [this] { output_->RunBatch(); });
  connect(action(cmd::kReviewBatch), &QAction::triggered, this, [this] { review_->OpenReview(); });
  connect(action(cmd::kManualCrop), &QAction::triggered, this,
          [this] { output_->OpenManualCrop(); });
  // Undo and Redo refresh the action texts even without a preview pane, which turns them back into
  // plain, disabled entries.
  connect(action(cmd::kEditUndo), &QAction::triggered, this, [this] {
    if (PreviewPanePort* preview = theApp().PreviewPane) preview->Undo();
    EditHistoryChanged();
  });
  connect(action(cmd::kEditRedo), &QAction::triggered, this, [this] {
    if (PreviewPanePort* preview = theApp().PreviewPane) preview->Redo();
    EditHistoryChanged();
  });
  connect(action(cmd::kHelpContents), &QAction::triggered, this, [] { OpenHelpContents(); });
  connect(action(cmd::kAppAbout), &QAction::triggered, this, [this] { OnAppAbout(); });
  // Exit goes through QWidget::close, so it takes the same close handling as the window's close
  // button.
  connect(action(cmd::kAppExit), &QAction::triggered, this, &QWidget::close);
  connect(action(cmd::kRefresh), &QAction::triggered, this, [this] { OnRefresh(); });
  for (const auto& [id, command] :
       {std::pair{cmd::kZoomIn, ZoomCommand::kIn}, std::pair{cmd::kZoomOut, ZoomCommand::kOut},
        std::pair{cmd::kZoomFit, ZoomCommand::kFit},
        std::pair{cmd::kZoomActual, ZoomCommand::kActual}}) {
    // command = command copies the structured binding into the lambda, since the binding itself is
    // not captured directly.
    connect(action(id), &QAction::triggered, this, [command = command] {
      if (PreviewPanePort* preview = theApp().PreviewPane) preview->Zoom(command);
    });
  }
}

void CMainFrame::OnRefresh() {
  CKivoApp& app = theApp();
  if (app.LeftPane != nullptr) app.LeftPane->Refresh();
  if (app.ListPane != nullptr) app.ListPane->Refresh();
}

// A drag is accepted only when droppedPath finds a path in its data; otherwise the drop is shown
// as refused.
void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (!droppedPath(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* event) {
  if (!droppedPath(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  const QString path = droppedPath(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  // The drop ends before the folder opens: a message it may show must not
  // run inside the drag's own loop.
  QMetaObject::invokeMethod(
      this, [this, path] { opening_->openPath(path); }, Qt::QueuedConnection);
}

void CMainFrame::InitialUpdateFrame() {
  CKivoApp& app = theApp();
  if (app.LeftPane != nullptr) app.LeftPane->InitialUpdate();
  if (app.ListPane != nullptr) app.ListPane->InitialUpdate();
  if (app.SettingsPane != nullptr) app.SettingsPane->InitialUpdate();
  if (app.PreviewPane != nullptr) app.PreviewPane->InitialUpdate();
}

void CMainFrame::SetStatusValues(int sourceWidth, int sourceHeight, int resultWidth,
                                 int resultHeight, int sourceScale, int resultScale) {
  status_ =
      StatusValues{sourceWidth, sourceHeight, resultWidth, resultHeight, sourceScale, resultScale};
  // status_ keeps the values even while statusPanes_ does not exist yet; StatusPanes is created
  // from status_ later in the constructor.
  if (statusPanes_) statusPanes_->show(status_);
}

void CMainFrame::SetTitle(const QString& title) { setWindowTitle(title); }

// Returns null before commands_ exists, for example while buildPanes runs.
QAction* CMainFrame::action(int id) const { return commands_ ? commands_->action(id) : nullptr; }

QToolBar* CMainFrame::toolBar() const { return commands_ ? commands_->toolBar() : nullptr; }

QLabel* CMainFrame::statusPane(int id) const {
  return statusPanes_ ? statusPanes_->pane(id) : nullptr;
}

void CMainFrame::OnViewMode(ViewMode mode) {
  viewMode_ = mode;
  commands_->updateViewChecks(mode);
  // The list gets the mode through the preview pane. Without a preview pane, only the frame's mode
  // and the check marks change.
  if (PreviewPanePort* preview = theApp().PreviewPane) preview->SetViewMode(mode);
}

void CMainFrame::OnAppAbout() {
  // Only the low byte of the first system language id is passed: 0x1234 gives 0x34.
  CAboutDlg about(this, theApp().SystemLangId[0] & 0xFF);
  about.exec();
}

void CMainFrame::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // This runs after the base handler, so geometry() already holds the new position.
  noteNormalRect();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  noteNormalRect();
  // Once the splitters have their new sizes.
  if (!fitPending_) {
    fitPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          fitPending_ = false;
          fitSettingsWidth();
        },
        Qt::QueuedConnection);
  }
}

void CMainFrame::fitSettingsWidth() {
  constexpr int kTreeLeast = 120;
  // With no settings pane or no outer splitter there is nothing to fit.
  if (settings_.isNull() || outer_ == nullptr) return;
  const QList<int> sizes = outer_->sizes();
  if (sizes.size() != 2) return;
  // Worked example: a form hint of 500, a right column of 420 and a tree of 200 give a lack of 80
  // and a give of min(80, 200-120) = 80, so the sizes become 120 and 500. With a tree of 150, only
  // 30 is given.
  const int lack = settings_->sizeHint().width() - sizes[1];
  const int give = std::min(lack, sizes[0] - kTreeLeast);
  // Nothing changes when the pane already fits (lack <= 0) or the tree is at or below 120 wide.
  if (give <= 0) return;
  outer_->setSizes({sizes[0] - give, sizes[1] + give});
}

void CMainFrame::noteNormalRect() {
  // Only a window that is not maximised, minimised or full-screen updates normalRect_, so the
  // rectangle to restore survives those states.
  if ((windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) == 0) {
    normalRect_ = geometry();
  }
}

void CMainFrame::SaveWindowState() {
  ProfileStore* store = theApp().Store;
  if (store == nullptr) return;
  // The window system does not always keep the normal rectangle of a window
  // that was maximised before it was ever shown normally; the frame's own
  // note of it stands in then.
  QRect normal = normalGeometry();
  if (!normal.isValid()) normal = normalRect_;
  writeWindowInfo(*store, normal, isMaximized(), viewMode_);
}

void CMainFrame::EnableManualCrop(bool on) { action(cmd::kManualCrop)->setEnabled(on); }

void CMainFrame::EditHistoryChanged() {
  const PreviewPanePort* preview = theApp().PreviewPane;
  // Without a preview the texts are the bare words, which disables both actions below; each action
  // is enabled only when its text names something more.
  const QString undo = preview != nullptr ? preview->UndoText() : QStringLiteral("Undo");
  const QString redo = preview != nullptr ? preview->RedoText() : QStringLiteral("Redo");
  // "&Undo Move Photo 2\tCtrl+Z"; plain "&Undo" (disabled) when there is nothing.
  QAction* undoAction = action(cmd::kEditUndo);
  QAction* redoAction = action(cmd::kEditRedo);
  if (undoAction == nullptr || redoAction == nullptr) return;
  undoAction->setText(QLatin1Char('&') + undo + QStringLiteral("\tCtrl+Z"));
  undoAction->setEnabled(undo != QStringLiteral("Undo"));
  redoAction->setText(QLatin1Char('&') + redo + QStringLiteral("\tCtrl+Y"));
  redoAction->setEnabled(redo != QStringLiteral("Redo"));
}

void CMainFrame::SetPhotoCount(const QString& text) {
  if (statusPanes_) statusPanes_->showPhotoCount(text);
}

// output_ is built in the constructor before the panes, so a folder a pane reports during start-up
// still reaches it.
void CMainFrame::FirstFolderShown(const QString& folder) { output_->firstFolderShown(folder); }

void CMainFrame::FolderShown(const QString& folder) {
  // opening_ is built only after the panes and is reset early in destruction, hence the check.
  if (opening_) opening_->folderShown(folder);
}

}  // namespace trimlet
