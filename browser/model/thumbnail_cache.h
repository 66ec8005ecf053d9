#pragma once
// ThumbnailCache: the thumbnails already made, so that a list filled again
// (a refresh, a burst of changes in the shown folder, a folder shown again)
// decodes only the files that are new or changed.
//
//   cachedThumbnail  the thumbnail of `path`: the one kept for it when the
//                    file's size and modification time are still those it
//                    was made from, else made anew (MakeThumbnail) and kept.
//                    The file is looked at before it is decoded, so a file
//                    written while it was decoded is made again next time.
//                    A file that gives no thumbnail is not kept (it may be
//                    one still being copied).
//   capacity         at most `capacity` thumbnails (about 7 KB each); the
//                    oldest made goes first.
// Safe to use from several threads at once.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/result.h"

namespace trimlet {

class ThumbnailCache {
 public:
  explicit ThumbnailCache(size_t capacity = 4096) : capacity_(capacity) {}

  Result<std::vector<uint8_t>> cachedThumbnail(const std::string& path);

  size_t size() const;
  size_t made() const;  // thumbnails decoded, not taken from the cache

 private:
  struct Stamp {
    int64_t modified = 0;
    uint64_t bytes = 0;
    bool operator==(const Stamp& o) const { return modified == o.modified && bytes == o.bytes; }
  };
  struct Kept {
    Stamp stamp;
    std::vector<uint8_t> pixels;
  };
  void keep(const std::string& path, const Stamp& stamp, const std::vector<uint8_t>& pixels);

  const size_t capacity_;
  mutable std::mutex mutex_;
  std::map<std::string, Kept> kept_;
  std::deque<std::string> order_;  // paths in the order kept, oldest first
  size_t made_ = 0;
};

}  // namespace trimlet
