// Opening folders and files by path, and the recent folders (see
// folder_opening.h).
#include "app/folder_opening.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "app/base/kivo_app.h"
#include "app/base/message_box.h"
#include "app/command_ids.h"
#include "imagefile/image_format.h"

namespace trimlet {

const char* const kRecentFolderGoneMessage =
    "The folder %1 no longer exists. It has been taken off the list of recent folders.";
const char* const kFolderNotOpenedMessage = "The folder %1 cannot be opened.";

namespace {

QString withSlash(const QString& folder) {
  // Gives one form for the recent-folder list: "C:/pics" and "C:/pics/" both become "C:/pics/".
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

}  // namespace

QString droppedPath(const QMimeData* mime) {
  if (mime == nullptr || !mime->hasUrls()) return QString();
  // The first usable url wins. Remote urls and non-image files are skipped, and an image is
  // recognised by its file name alone.
  for (const QUrl& url : mime->urls()) {
    if (!url.isLocalFile()) continue;
    const QFileInfo info(url.toLocalFile());
    if (info.isDir()) return info.absoluteFilePath();
    if (info.isFile() && isImageFileName(info.fileName().toStdString()))
      return info.absoluteFilePath();
  }
  return QString();
}

FolderOpening::FolderOpening(QWidget* frame, QMenu* fileMenu, QAction* before)
    : frame_(frame), menu_(fileMenu), before_(before) {
  // Without a profile store the list starts as it is constructed; the menu is built either way.
  if (ProfileStore* store = theApp().Store) recent_.read(*store);
  rebuildMenu();
}

void FolderOpening::folderShown(const QString& folder) {
  if (folder.isEmpty()) return;
  // The store is written and the menu rebuilt only when recent_.opened returns true.
  if (!recent_.opened(withSlash(folder).toStdString())) return;
  store();
  rebuildMenu();
}

bool FolderOpening::openPath(const QString& path) {
  const QFileInfo info(path);
  QString folder;
  QString file;
  if (info.isDir()) {
    folder = withSlash(info.absoluteFilePath());
  } else if (info.isFile() && isImageFileName(info.fileName().toStdString())) {
    folder = withSlash(info.absolutePath());
    file = info.fileName();
  } else {
    return false;
  }
  CKivoApp& app = theApp();
  // A missing tree pane, or a folder the tree cannot select, gives a message and false.
  if (app.LeftPane == nullptr || !app.LeftPane->SelectFolder(folder)) {
    ShowMessage(QString::fromLatin1(kFolderNotOpenedMessage).arg(folder));
    return false;
  }
  // A folder alone succeeds once it is selected; for a file, the result is whether the list could
  // choose it.
  if (file.isEmpty() || app.ListPane == nullptr) return true;
  return app.ListPane->ChooseFile(file);
}

void FolderOpening::openRecent(int index) {
  if (index < 0 || index >= static_cast<int>(recent_.folders().size())) return;
  // A copy, not a reference, because remove below changes the vector the name came from.
  const std::string folder = recent_.folders()[static_cast<size_t>(index)];
  const QString path = QString::fromStdString(folder);
  // A folder that is gone leaves the list, which is stored and shown in the menu before the
  // message appears.
  if (!QFileInfo(path).isDir()) {
    recent_.remove(folder);
    store();
    rebuildMenu();
    ShowMessage(QString::fromLatin1(kRecentFolderGoneMessage).arg(path));
    return;
  }
  openPath(path);
}

void FolderOpening::store() const {
  if (ProfileStore* store = theApp().Store) recent_.write(*store);
}

void FolderOpening::rebuildMenu() {
  // Later: the item being triggered may be one of them.
  for (QAction* action : actions_) {
    menu_->removeAction(action);
    action->deleteLater();
  }
  actions_.clear();
  if (separator_ != nullptr) {
    menu_->removeAction(separator_);
    separator_->deleteLater();
    separator_ = nullptr;
  }
  const std::vector<std::string>& folders = recent_.folders();
  for (size_t k = 0; k < folders.size(); ++k) {
    auto* action = new QAction(QString::fromStdString(recentMenuText(k, folders[k])), frame_);
    // The k-th item's object name is its command id, for example kRecentFolderFirst + 2 for the
    // third.
    action->setObjectName(QString::number(cmd::kRecentFolderFirst + static_cast<int>(k)));
    action->setStatusTip(QStringLiteral("Open ") + QString::fromStdString(folders[k]));
    const int index = static_cast<int>(k);
    // Only the index is captured; openRecent checks it against the list at trigger time.
    QObject::connect(action, &QAction::triggered, frame_, [this, index] { openRecent(index); });
    menu_->insertAction(before_, action);
    actions_ << action;
  }
  // The separator goes before before_, so it lands after the recent items, and only when there is
  // at least one.
  if (!actions_.isEmpty()) separator_ = menu_->insertSeparator(before_);
}

}  // namespace trimlet
