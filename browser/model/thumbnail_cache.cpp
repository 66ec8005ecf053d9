// The thumbnails already made (see thumbnail_cache.h).
#include "browser/model/thumbnail_cache.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "browser/model/thumbnail_make.h"

namespace trimlet {

namespace fs = std::filesystem;

// The stamp is read before decoding. When size or time cannot be read, there is no stamp, so the
// file is neither looked up nor kept and is decoded on every call.
Result<std::vector<uint8_t>> ThumbnailCache::cachedThumbnail(const std::string& path) {
  std::error_code ec;
  std::optional<Stamp> stamp;
  const auto bytes = fs::file_size(path, ec);
  if (!ec) {
    const auto modified = fs::last_write_time(path, ec);
    if (!ec) stamp = Stamp{int64_t(modified.time_since_epoch().count()), uint64_t(bytes)};
  }
  if (stamp) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto at = kept_.find(path);
    // A hit needs both the same path and an equal stamp; the pixels are copied out while the lock
    // is held.
    if (at != kept_.end() && at->second.stamp == *stamp) return at->second.pixels;
  }
  // Decoding runs outside the lock, so other threads can use the cache meanwhile; made_ counts
  // every decode, failed ones included.
  auto made = MakeThumbnail(path);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++made_;
  }
  if (made && stamp) keep(path, *stamp, *made);
  return made;
}

void ThumbnailCache::keep(const std::string& path, const Stamp& stamp,
                          const std::vector<uint8_t>& pixels) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A capacity of zero keeps nothing.
  if (capacity_ == 0) return;
  auto at = kept_.find(path);
  // Replacing an existing path keeps its place in order_, so its age still runs from when it was
  // first kept.
  if (at != kept_.end()) {
    at->second = Kept{stamp, pixels};
    return;
  }
  // Evicts the oldest entries until there is room for one more.
  while (kept_.size() >= capacity_ && !order_.empty()) {
    kept_.erase(order_.front());
    order_.pop_front();
  }
  kept_.emplace(path, Kept{stamp, pixels});
  order_.push_back(path);
}

size_t ThumbnailCache::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return kept_.size();
}

size_t ThumbnailCache::made() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return made_;
}

}  // namespace trimlet
