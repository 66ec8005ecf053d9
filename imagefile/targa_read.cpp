// The Targa reader: the whole file in memory, the header checked against the
// file's length before the pixels are allocated, then the rows decoded.
#include <cstdint>
#include <vector>

#include "engine/image/checked_size.h"

#include "imagefile/targa_file.h"
#include "imagefile/targa_header.h"
#include "imagefile/targa_pixels.h"
#include "imagefile/whole_file.h"

namespace trimlet {

Result<ImageBuffer> decodeTarga(const uint8_t* data, size_t size) {
  if (!data) size = 0;
  auto header = parseTargaHeader(data, size);
  if (!header) return Result<ImageBuffer>::failure(header.reason());
  const TargaHeader& h = *header;

  auto image = ImageBuffer::create(h.width, h.height, h.outputChannels());
  if (!image) return image;
  const TargaColourMap map = buildTargaColourMap(h, data);
  const Status decoded = decodeTargaPixels(h, map, data, size, &*image);
  if (!decoded) return Result<ImageBuffer>::failure(decoded);
  return image;
}

namespace {

// The most bytes a file with this header can use: the header, its fields,
// the colour map, and the pixels at their largest (a run-length packet of
// one pixel takes a byte more than the pixel). What lies beyond (a footer,
// an extension area) is never read.
size_t targaSpan(const TargaHeader& h) {
  size_t pixels = 0, perPixel = size_t(h.filePixelBytes()) + (h.runLength() ? 1 : 0), data = 0,
         span = 0;
  if (!checkedMultiply(size_t(h.width), size_t(h.height), &pixels) ||
      !checkedMultiply(pixels, perPixel, &data) || !checkedAdd(h.pixelOffset, data, &span))
    return SIZE_MAX;
  return span;
}

}  // namespace

Result<ImageBuffer> readTarga(const std::string& path) {
  std::vector<uint8_t> bytes;
  size_t length = 0;
  size_t limit = SIZE_MAX;
  if (readFileStart(path, kTargaHeaderBytes, &bytes, &length) == WholeFileStatus::kRead) {
    auto header = parseTargaHeader(bytes.data(), length);
    if (!header) return Result<ImageBuffer>::failure(header.reason());
    limit = targaSpan(*header);
  }
  switch (readWholeFile(path, &bytes, limit)) {
    case WholeFileStatus::kRead: break;
    case WholeFileStatus::kCannotOpen:
      return Result<ImageBuffer>::failure("The file " + path + " cannot be opened.");
    case WholeFileStatus::kOutOfMemory: return Result<ImageBuffer>::failure("Out of memory.");
  }
  return decodeTarga(bytes.data(), bytes.size());
}

}  // namespace trimlet
