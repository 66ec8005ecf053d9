// The folder watch (see folder_watch.h).
#include "browser/folder_watch.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace trimlet {

// Watcher and timer are children of this object and are deleted with it; the single-shot timer at
// kSettleMs turns a burst of changes into one settle call.
CFolderWatch::CFolderWatch(QObject* parent)
    : QObject(parent), watcher_(new QFileSystemWatcher(this)), timer_(new QTimer(this)) {
  timer_->setSingleShot(true);
  timer_->setInterval(kSettleMs);
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &CFolderWatch::onChanged);
  connect(timer_, &QTimer::timeout, this, &CFolderWatch::settle);
}

// Only the difference from what is watched now is removed or added, so folders already watched
// keep their watch; empty names and non-directories are dropped.
void CFolderWatch::watch(const QStringList& folders) {
  QSet<QString> wanted;
  for (const QString& folder : folders)
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) wanted.insert(folder);
  const QStringList now = watcher_->directories();
  QStringList gone;
  for (const QString& folder : now)
    if (!wanted.contains(folder)) gone << folder;
  if (!gone.isEmpty()) watcher_->removePaths(gone);
  // What remains in wanted is only the folders not watched yet.
  for (const QString& folder : now) wanted.remove(folder);
  if (!wanted.isEmpty()) watcher_->addPaths(QStringList(wanted.begin(), wanted.end()));
}

QStringList CFolderWatch::watched() const { return watcher_->directories(); }

void CFolderWatch::onChanged(const QString& folder) {
  pending_.insert(folder);
  // Not restarted by later changes: a long copy still shows its files as
  // it goes, once per settling time.
  if (!timer_->isActive()) timer_->start();
}

void CFolderWatch::settle() {
  // pending_ is copied and cleared before the signal, so changes arriving during the handlers
  // start a new round; sorting gives a stable order.
  QStringList folders(pending_.begin(), pending_.end());
  pending_.clear();
  folders.sort();
  emit changed(folders);
}

}  // namespace trimlet
