#pragma once
// RecentFolders: the folders opened last, most recent first, as the File
// menu lists them.
//
//   capacity   eight folders (kMaxRecentFolders); opening a ninth drops the
//              oldest
//   identity   a folder is one entry however it was written: "/a/b" and
//              "/a/b/" are the same folder (compared without the trailing
//              "/", exactly otherwise: the file system tells case apart)
//   opening    a folder opened again moves to the top, it is not listed twice
//   storage    "Recent Folders" / "Folder1" .. "Folder8" in the profile
//              store, most recent first; empty values and repeats read from a
//              hand-edited store are skipped, so a damaged list still loads
//
// The menu shows entry k (0-based) as "&<k+1> <path>", with "&" in the path
// doubled so it is not taken as a mnemonic and a long path shortened in its
// middle to kMaxMenuPathLength characters.

#include <string>
#include <vector>

#include "engine/settings/profile_store.h"

namespace trimlet {

inline constexpr size_t kMaxRecentFolders = 8;
inline constexpr size_t kMaxMenuPathLength = 60;
inline constexpr const char* kRecentFoldersSection = "Recent Folders";

class RecentFolders {
 public:
  // Folders end with "/" in the list (as every folder passed between panes).
  const std::vector<std::string>& folders() const { return folders_; }

  // Puts `folder` at the top; an empty name is ignored. True when the list
  // changed.
  bool opened(const std::string& folder);
  // Takes `folder` out of the list; true when it was listed.
  bool remove(const std::string& folder);

  void read(ProfileStore& store);
  // Writes every slot: the unused ones are emptied.
  void write(ProfileStore& store) const;

 private:
  std::vector<std::string> folders_;
};

// The menu text of entry `index` (0-based) for `folder`.
std::string recentMenuText(size_t index, const std::string& folder);

// The store's value name of entry `index` (0-based): "Folder1" ...
std::string recentValueName(size_t index);

}  // namespace trimlet
