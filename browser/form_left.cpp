// The folder tree pane.
#include "browser/form_left.h"

#include <QDir>

#include "browser/folder_watch.h"
#include "browser/shell_folder_tree.h"

namespace trimlet {

namespace {
// Pixels between the pane's edge and the tree on each side.
constexpr int kInset = 5;
}

CFormLeft::CFormLeft(QWidget* parent) : QWidget(parent) {
  tree_ = new CShellFolderTree(this);
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { OnSelectionChanged(); });
  watch_ = new CFolderWatch(this);
  connect(watch_, &CFolderWatch::changed, this, &CFormLeft::onFoldersChanged);
  connect(tree_, &QTreeWidget::itemExpanded, this, [this] { rewatch(); });
  connect(tree_, &QTreeWidget::itemCollapsed, this, [this] { rewatch(); });
  // Registers itself with the app; the destructor clears the pointer only if it still points here.
  theApp().LeftPane = this;
}

CFormLeft::~CFormLeft() {
  if (theApp().LeftPane == this) theApp().LeftPane = nullptr;
}

void CFormLeft::InitialUpdate() {
  // The roots are built once, on the first show.
  if (initialised_) return;
  initialised_ = true;
  tree_->BuildRoots(true);
}

void CFormLeft::showEvent(QShowEvent* event) {
  InitialUpdate();
  QWidget::showEvent(event);
}

void CFormLeft::resizeEvent(QResizeEvent* event) {
  // The tree is placed by hand, so its geometry is set again on every resize.
  tree_->setGeometry(rect().adjusted(kInset, kInset, -kInset, -kInset));
  QWidget::resizeEvent(event);
}

bool CFormLeft::SelectFolder(const QString& path) { return tree_->SelectPath(path); }

void CFormLeft::SelectAndRefreshFolder(const QString& path) { tree_->SelectPathAndRefresh(path); }

void CFormLeft::SelectCurrentFolder() { tree_->SelectPath(theApp().CurrentFolder); }

void CFormLeft::OnSelectionChanged() {
  QTreeWidgetItem* node = tree_->currentItem();
  if (!node || tree_->IsPlaceholder(node)) return;
  QString path = tree_->ItemPath(node);
  // A folder node without children names its folder without the final "/";
  // compared with it, LastTreePath still recognises the same folder.
  if (!path.isEmpty() && !path.endsWith('/')) path += '/';
  // After the slash is added, "/a/b" and "/a/b/" compare equal, so selecting the same folder again
  // does nothing.
  if (path == lastTreePath_) return;
  lastTreePath_ = path;
  CKivoApp& app = theApp();
  // An empty path empties the list and leaves CurrentFolder as it was.
  if (path.isEmpty()) {
    if (app.ListPane) app.ListPane->DeleteAllItems();
    return;
  }
  if (app.PreviewPane) app.PreviewPane->FolderChanged(path);
  app.CurrentFolder = path;
  if (app.MainFrame) app.MainFrame->FolderShown(path);
  // rewatch reads CurrentFolder, so it must come after the assignment for the new folder to be
  // watched.
  rewatch();
}

void CFormLeft::Refresh() {
  tree_->SyncExpanded();
  rewatch();
}

void CFormLeft::rewatch() {
  QStringList folders = tree_->ExpandedFolders();
  const QString shown = theApp().CurrentFolder;
  // cleanPath drops the trailing slash, so the name matches the form the watcher reports in
  // changed.
  if (!shown.isEmpty()) folders << QDir::cleanPath(shown);
  watch_->watch(folders);
}

void CFormLeft::onFoldersChanged(const QStringList& folders) {
  tree_->SyncExpanded(folders);
  CKivoApp& app = theApp();
  // The tree may have moved away from a folder that went; the list reads
  // its own folder again when that one changed.
  if (app.ListPane != nullptr) {
    const QString listed = QDir::cleanPath(app.ListPane->ListFolder());
    // The listed folder is cleaned the same way before it is compared with the reported names.
    if (!listed.isEmpty() && folders.contains(listed)) app.ListPane->Refresh();
  }
  // Syncing may have expanded or dropped folders, so the watched set is rebuilt afterwards.
  rewatch();
}

}  // namespace trimlet
