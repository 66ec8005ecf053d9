#pragma once
// Opening a folder or an image file by its path, as a drop on the window or
// a recent folder of the File menu does, and the File menu's list of the
// eight folders opened last (app/model/recent_folders.h).
//
// Opening a folder selects it in the tree, which shows it in the list;
// opening an image file opens its folder the same way and then chooses the
// file in the list, as a click on it does (the preview shows it). Every
// folder the list comes to show (by the tree, a drop, a recent folder or the
// command line) goes to the top of the recent folders, which are written to
// the profile store at once.
//
// The recent folders stand in the File menu above Exit, numbered "&1 path"
// .. "&8 path" with a separator after them; each action's object name is its
// command id (cmd::kRecentFolderFirst + k). A recent folder that no longer
// exists says so and leaves the list.

#include <QList>
#include <QString>

#include "app/model/recent_folders.h"

class QAction;
class QMenu;
class QMimeData;
class QWidget;

namespace trimlet {

// Said when a recent folder is gone; "%1" is the folder.
extern const char* const kRecentFolderGoneMessage;
// Said when the tree cannot reach a folder; "%1" is the folder.
extern const char* const kFolderNotOpenedMessage;

// The path a drop would open: the first local folder or image file (by its
// name) among the dragged urls, or "" when there is none.
QString droppedPath(const QMimeData* mime);

class FolderOpening {
 public:
  // The recent folders go into `fileMenu` before `before` (the Exit item).
  FolderOpening(QWidget* frame, QMenu* fileMenu, QAction* before);

  // The list shows `folder` now.
  void folderShown(const QString& folder);
  // Opens a folder, or an image file in its folder. False when there is
  // nothing to open there (a message has said why when the path exists).
  bool openPath(const QString& path);
  // Opens recent folder `index` (0-based) as its menu item does.
  void openRecent(int index);

  const RecentFolders& recent() const { return recent_; }
  QList<QAction*> recentActions() const { return actions_; }

 private:
  void rebuildMenu();
  void store() const;

  QWidget* frame_;
  QMenu* menu_;
  QAction* before_;
  QAction* separator_ = nullptr;
  QList<QAction*> actions_;
  RecentFolders recent_;
};

}  // namespace trimlet
