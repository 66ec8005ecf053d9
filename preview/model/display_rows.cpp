// Conversion of an image's pixels into the padded blue-first rows a view paints.
#include "preview/model/display_rows.h"

#include <cstring>
#include <new>
#include <string>

#include "engine/image/checked_size.h"

namespace trimlet {

namespace {

// Reads every fourth byte as alpha and stops at the first one that is not 255.
bool anyTranslucent(const uint8_t* pixels, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (pixels[i * 4 + 3] != 255) return true;
  return false;
}

// Rounds c * a / 255 to nearest: c 200, a 128 gives (25600 + 127) / 255 = 100.
uint32_t premultiplied(const uint8_t* rgba) {
  const uint32_t a = rgba[3];
  const auto times = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (times(rgba[0]) << 16) | (times(rgba[1]) << 8) | times(rgba[2]);
}

}  // namespace

Result<DisplayRows> makeDisplayRows(const uint8_t* pixels, int width, int height,
                                    int bytesPerPixel) {
  if (bytesPerPixel != 3 && bytesPerPixel != 4) {
    return Result<DisplayRows>::failure("The image has too few bytes per pixel to be shown.");
  }
  if (pixels == nullptr) return Result<DisplayRows>::failure("The image has no pixels.");
  std::string reason;
  size_t sourceBytes = 0;
  if (!imageByteCount(width, height, bytesPerPixel, &sourceBytes, &reason)) {
    return Result<DisplayRows>::failure(reason);
  }
  // The limit on width * height * 4 keeps width * 3 + 3 and its product with
  // the height far inside size_t.
  DisplayRows rows;
  rows.width = width;
  rows.height = height;
  // A 4-byte image whose every alpha is 255 is stored as 24-bit rows.
  rows.alpha = bytesPerPixel == 4 &&
               anyTranslucent(pixels, static_cast<size_t>(width) * static_cast<size_t>(height));
  // Rounds the row length up to a multiple of 4: width 5 at 3 bytes gives (15 + 3) / 4 * 4 = 16.
  rows.stride = (static_cast<size_t>(width) * (rows.alpha ? 4 : 3) + 3) / 4 * 4;
  size_t total = 0;
  if (!checkedMultiply(rows.stride, static_cast<size_t>(height), &total)) {
    return Result<DisplayRows>::failure("The image is too large to be shown.");
  }
  try {
    // assign fills every byte with 0, padding included; an allocation failure becomes a refusal
    // and returns nothing.
    rows.bytes.assign(total, 0);
  } catch (const std::bad_alloc&) {
    return Result<DisplayRows>::failure("There is not enough memory to show the image.");
  }
  const size_t sourceStride = static_cast<size_t>(width) * bytesPerPixel;
  for (int y = 0; y < height; ++y) {
    // Source rows are packed without padding, and row y of the output is row y of the source, so
    // the row order is kept.
    const uint8_t* in = pixels + sourceStride * static_cast<size_t>(y);
    uint8_t* out = rows.bytes.data() + rows.stride * static_cast<size_t>(y);
    if (rows.alpha) {
      for (int x = 0; x < width; ++x, in += 4, out += 4) {
        const uint32_t pixel = premultiplied(in);
        // The 32-bit value is copied in the machine's byte order, which matches the QImage format
        // the view builds for alpha rows.
        std::memcpy(out, &pixel, 4);
      }
      continue;
    }
    // The input pointer advances by bytesPerPixel, so an opaque 4-byte image skips its alpha byte
    // while red and blue are swapped.
    for (int x = 0; x < width; ++x, in += bytesPerPixel, out += 3) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
    }
  }
  return rows;
}

}  // namespace trimlet
