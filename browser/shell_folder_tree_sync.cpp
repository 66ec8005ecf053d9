// The folder tree read again in place (F5 and the folder watch): what is
// open stays open, what is selected stays selected while its folder is
// there.
#include <QDir>

#include <set>

#include "browser/browser_text.h"
#include "browser/model/subfolders.h"
#include "browser/shell_folder_tree.h"
#include "browser/shell_folder_tree_roles.h"

namespace trimlet {

namespace {

// A folder's path as the watch names it: without the final "/" (but "/").
QString watchPath(const QString& path) {
  QString clean = QDir::cleanPath(path);
  return clean.isEmpty() ? path : clean;
}

}  // namespace

QStringList CShellFolderTree::ExpandedFolders() const {
  QStringList folders;
  std::vector<QTreeWidgetItem*> pending;
  for (int k = 0; k < topLevelItemCount(); ++k) pending.push_back(topLevelItem(k));
  while (!pending.empty()) {
    QTreeWidgetItem* node = pending.back();
    pending.pop_back();
    if (!node->isExpanded() || IsPlaceholder(node)) continue;
    if (node != computerItem_) folders << watchPath(ItemPath(node));
    for (int k = 0; k < node->childCount(); ++k) pending.push_back(node->child(k));
  }
  return folders;
}

void CShellFolderTree::SyncExpanded(const QStringList& only) {
  for (int k = 0; k < topLevelItemCount(); ++k) syncNode(topLevelItem(k), only);
}

void CShellFolderTree::syncNode(QTreeWidgetItem* node, const QStringList& only) {
  if (!node || IsPlaceholder(node)) return;
  if (node == computerItem_) {
    if (!node->isExpanded()) return;
    for (int k = 0; k < node->childCount(); ++k) syncNode(node->child(k), only);
    return;
  }
  const std::string path = nativePath(node);
  const bool wanted = only.isEmpty() || only.contains(watchPath(fromNative(path)));
  if (!node->isExpanded()) {
    // A closed node keeps only its expand button right: a placeholder while
    // the folder has subfolders (opening it reads them).
    if (!wanted) return;
    const bool has = HasSubfolders(path);
    if (!has && node->childCount() > 0) {
      DeleteChildren(node, false);
    } else if (has && node->childCount() == 0) {
      addPlaceholder(node);
    }
    return;
  }
  if (wanted) mergeChildren(node, path);
  for (int k = 0; k < node->childCount(); ++k) {
    QTreeWidgetItem* child = node->child(k);
    // A closed child changes only with its parent's folder.
    if (child->isExpanded() || wanted) syncNode(child, child->isExpanded() ? only : QStringList());
  }
}

void CShellFolderTree::mergeChildren(QTreeWidgetItem* node, const std::string& path) {
  std::vector<std::string> names = ListSubfolders(path);
  SortFolderNames(names);
  const std::set<std::string> present(names.begin(), names.end());
  for (int k = node->childCount() - 1; k >= 0; --k) {
    QTreeWidgetItem* child = node->child(k);
    if (nodeKind(child) == NodeKind::kFolder && present.count(nodeName(child)) > 0) continue;
    // Gone from the disk: a selection inside it moves up to this node.
    if (child == currentItem() || isWithin(currentItem(), child)) setCurrentItem(node);
    delete node->takeChild(k);
  }
  // The children left are in the names' order; the new ones go between.
  int at = 0;
  for (const std::string& name : names) {
    if (at < node->childCount() && nodeName(node->child(at)) == name) {
      ++at;
      continue;
    }
    node->insertChild(at, makeFolderItem(path, name));
    ++at;
  }
}

}  // namespace trimlet
