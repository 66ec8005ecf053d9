// The recent folders (see recent_folders.h).
#include "app/model/recent_folders.h"

#include <algorithm>

namespace trimlet {

namespace {

std::string withSlash(const std::string& folder) {
  // Empty stays empty, so read can still tell an unset slot.
  return folder.empty() || folder.back() == '/' ? folder : folder + '/';
}

// The middle of a long path gives way to "...", keeping its start (the
// volume) and its end (the folder's own name), at most `limit` characters.
std::string shortened(const std::string& path, size_t limit) {
  if (path.size() <= limit) return path;
  const std::string dots = "...";
  // keep is the room left for text: 60 - 3 = 57, split into 19 characters at the start and 38 at
  // the end.
  const size_t keep = limit - dots.size();
  // Cut between characters, never inside a UTF-8 sequence.
  auto continuation = [&path](size_t at) {
    return at < path.size() && (static_cast<unsigned char>(path[at]) & 0xC0) == 0x80;
  };
  size_t head = keep / 3;
  while (head > 0 && continuation(head)) --head;
  size_t tailStart = path.size() - (keep - keep / 3);
  while (continuation(tailStart)) ++tailStart;
  return path.substr(0, head) + dots + path.substr(tailStart);
}

}  // namespace

bool RecentFolders::opened(const std::string& folder) {
  if (folder.empty()) return false;
  const std::string entry = withSlash(folder);
  // A folder already on top changes nothing, and false tells the caller so.
  if (!folders_.empty() && folders_.front() == entry) return false;
  // Any older copy is taken out before the insert, so the folder moves up instead of appearing
  // twice; the resize then drops the oldest entry when the list holds nine.
  folders_.erase(std::remove(folders_.begin(), folders_.end(), entry), folders_.end());
  folders_.insert(folders_.begin(), entry);
  if (folders_.size() > kMaxRecentFolders) folders_.resize(kMaxRecentFolders);
  return true;
}

bool RecentFolders::remove(const std::string& folder) {
  const auto at = std::find(folders_.begin(), folders_.end(), withSlash(folder));
  if (at == folders_.end()) return false;
  folders_.erase(at);
  return true;
}

void RecentFolders::read(ProfileStore& store) {
  folders_.clear();
  // Slots are read in order from Folder1, so the stored order is kept and the first of any repeat
  // wins.
  for (size_t k = 0; k < kMaxRecentFolders; ++k) {
    const std::string folder =
        withSlash(store.readString(kRecentFoldersSection, recentValueName(k), ""));
    if (folder.empty() || std::find(folders_.begin(), folders_.end(), folder) != folders_.end())
      continue;
    folders_.push_back(folder);
  }
}

void RecentFolders::write(ProfileStore& store) const {
  for (size_t k = 0; k < kMaxRecentFolders; ++k) {
    // Slots past the end of the list are written empty, so entries from a longer earlier list do
    // not come back.
    store.writeString(kRecentFoldersSection, recentValueName(k),
                      k < folders_.size() ? folders_[k] : std::string());
  }
}

std::string recentMenuText(size_t index, const std::string& folder) {
  std::string escaped;
  // The path is shortened before '&' is doubled, so the limit counts the path's own bytes and the
  // menu text can end up longer.
  for (char c : shortened(folder, kMaxMenuPathLength)) {
    escaped += c;
    if (c == '&') escaped += '&';
  }
  // Index 0 gives "&1 ", so the number serves as the entry's mnemonic.
  return "&" + std::to_string(index + 1) + " " + escaped;
}

std::string recentValueName(size_t index) { return "Folder" + std::to_string(index + 1); }

}  // namespace trimlet
