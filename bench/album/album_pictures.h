#pragma once
// The pictures printed on the generated album pages: real photographs read
// from image folders (the wallpaper packages the bench script installs),
// shrunk to at most kLongSide pixels along their long side and kept, and
// drawn scenes (landscapes, people, rooms) including the hard ones: a large
// uniform sky, a snow field, a white wall reaching the picture's edges.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "album_canvas.h"

namespace trimlet::album {

enum class Scene { kLandscape, kPeople, kRoom, kSky, kSnow, kWhiteWall };

class PictureLibrary {
 public:
  static constexpr int kLongSide = 1400;

  // Every .jpg/.png under the folders (sorted by path, so the same packages
  // give the same pages), leaving out the folders of patterns and logos.
  explicit PictureLibrary(const std::vector<std::string>& folders);

  int photoCount() const { return int(paths_.size()); }
  const std::string& photoPath(int i) const { return paths_[size_t(i)]; }
  // The photograph, read on first use; nullptr when it cannot be read.
  const Picture* photo(int i);

 private:
  std::vector<std::string> paths_;
  std::vector<std::unique_ptr<Picture>> cache_;
  std::vector<bool> tried_;
};

// A drawn scene of about `width` x `height` pixels.
Picture drawScene(Scene scene, uint64_t seed, int width, int height);

}  // namespace trimlet::album
