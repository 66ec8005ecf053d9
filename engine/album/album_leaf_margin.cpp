// A leaf's colour told from a picture's (see album_leaf_margin.h).
#include "engine/album/album_leaf_margin.h"

namespace trimlet {

namespace {

constexpr int kPictureSpread = 36;
constexpr int kMarginDepth = 4;

// The share of the places where the bed meets something else that show,
// `kMarginDepth` cells further in, neither the bed nor the leaf's colour.
double contentAtBed(const AlbumGrid& g, const std::function<bool(size_t)>& isLeaf) {
  const int w = g.width, h = g.height;
  const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  int64_t places = 0, content = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!g.platen[size_t(y) * w + x]) continue;
      for (int d = 0; d < 4; ++d) {
        const int nx = x + dx[d], ny = y + dy[d];
        const int fx = x + dx[d] * kMarginDepth, fy = y + dy[d] * kMarginDepth;
        if (fx < 0 || fy < 0 || fx >= w || fy >= h || g.platen[size_t(ny) * w + nx]) continue;
        const size_t f = size_t(fy) * w + fx;
        if (g.platen[f]) continue;  // a thin strip: dust, a line
        ++places;
        if (!isLeaf(f)) ++content;
      }
    }
  return places ? double(content) / double(places) : 0;
}

}  // namespace

bool pictureNotLeaf(const AlbumGrid& g, int spread, const int box[4],
                    const std::function<bool(size_t)>& isLeaf) {
  if (spread < kPictureSpread) return false;
  int64_t bed = 0;
  for (int y = box[1]; y <= box[3]; ++y)
    for (int x = box[0]; x <= box[2]; ++x) bed += g.platen[size_t(y) * g.width + x] ? 1 : 0;
  const int64_t area = int64_t(box[2] - box[0] + 1) * (box[3] - box[1] + 1);
  if (bed * 4 >= area) return true;
  return contentAtBed(g, isLeaf) >= 0.3;
}

}  // namespace trimlet
