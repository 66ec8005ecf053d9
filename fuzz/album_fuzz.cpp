// Fuzz target of the album finder: the bytes become a picture and the
// finder looks for photos, leaves and content on it. Nothing may crash, hang
// or read outside the picture, whatever the picture.
//
// Layout of an input: byte 0 the width's cells (1 .. 64), byte 1 the
// height's (1 .. 64), byte 2 the cell's size in pixels (1 .. 16) and, in its
// top bit, a fourth channel; then the cells' colours, row by row, repeated
// when the input runs out (a picture of blocks, as pages are: a bed, a leaf,
// prints). The smallest photo comes from byte 3 (0 .. 25 % of the page),
// Photo Edge from its top bit.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/album/album_finder.h"
#include "engine/image/image_buffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const int cellsX = 1 + data[0] % 64, cellsY = 1 + data[1] % 64;
  const int cell = 1 + (data[2] & 15);
  const int channels = (data[2] & 0x80) ? 4 : 3;
  trimlet::AlbumOptions options;
  options.minPhotoPercent = (data[3] & 0x7f) % 26;
  options.wholePrint = (data[3] & 0x80) != 0;
  const uint8_t* colours = data + 4;
  const size_t count = size - 4;
  auto made =
      trimlet::ImageBuffer::create(int64_t(cellsX) * cell, int64_t(cellsY) * cell, channels);
  if (!made) std::abort();
  trimlet::ImageBuffer page = made.take();
  for (int y = 0; y < page.height(); ++y) {
    uint8_t* row = page.row(y);
    for (int x = 0; x < page.width(); ++x) {
      const size_t c = (size_t(y / cell) * cellsX + size_t(x / cell)) * size_t(channels);
      for (int k = 0; k < channels; ++k)
        row[x * channels + k] = count ? colours[(c + k) % count] : 0;
    }
  }
  auto photos = trimlet::findAlbumPhotos(page, options);
  if (photos)
    for (const trimlet::AlbumPhoto& p : photos->photos)
      if (!(p.confidence >= 0 && p.confidence <= 1) || !(p.rect.width >= 0) ||
          !(p.rect.height >= 0))
        std::abort();
  (void)trimlet::findAlbumLeaves(page);
  (void)trimlet::findPageContent(page, options);
  return 0;
}
