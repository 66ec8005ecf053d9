#pragma once
// CFolderWatch: tells when folders change on the disk (an entry made,
// removed or renamed in one of them), through QFileSystemWatcher.
//
// `watch` sets the folders watched (the ones missing are left out). A burst
// of changes, such as a copy of many files, is reported once: the first
// change starts a short settling time (kSettleMs) and every folder changed
// until it ends comes in one `changed` signal. A folder that is deleted
// reports its own change and is no longer watched.

#include <QObject>
#include <QSet>
#include <QStringList>

class QFileSystemWatcher;
class QTimer;

namespace trimlet {

class CFolderWatch : public QObject {
  Q_OBJECT

 public:
  static constexpr int kSettleMs = 250;

  explicit CFolderWatch(QObject* parent = nullptr);

  void watch(const QStringList& folders);
  QStringList watched() const;

 signals:
  // The folders that changed during the settling time.
  void changed(const QStringList& folders);

 private:
  void onChanged(const QString& folder);
  void settle();

  QFileSystemWatcher* watcher_;
  QTimer* timer_;
  QSet<QString> pending_;
};

}  // namespace trimlet
