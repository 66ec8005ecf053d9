#pragma once
// The ink of a scanned page on a reduced grey copy, for measuring its skew
// by its content and finding where its content lies.
//
// Layout: `width` x `height` cells of `scale` x `scale` source pixels each,
// rows top-down as displayed (row 0 is the top of the picture, unlike the
// bottom-up ImageBuffer); source pixels beyond the last whole cell on the
// right and at the bottom are left out. A strip narrower than one cell is
// one white cell: it has no lines to measure. Both sides stay below twice
// `workingSide`. `scale` is chosen so that the longer
// side comes to about `workingSide` (never enlarged).
//
// Per working pixel:
//   grey     the average luminance of its cell;
//   ink      how much darker than its neighbourhood it is (the mean of a
//            square window of 2 * windowRadius + 1), when that exceeds
//            `inkContrast`; 0 otherwise. A local threshold: uneven lighting,
//            blur and grey print still give ink, the inside of a large dark
//            area does not;
//   flags    kInk (ink > 0 before pictures are taken out), kDark (darker
//            than the paper by `darkStep`: print, pictures, scanner borders,
//            shadow lines) and kPicture.
// Pictures: blocks of `blockSize` working pixels mostly dark or mostly ink
// that have at least three such neighbours, or one along the image's edge
// (photographs, drawings filled in, the black border a scanner leaves around
// a page, however narrow), grown by one block.
// Their ink is cleared (ink 0, kInk kept): text lines are measured, not
// the edges and texture of pictures.
// `paper` is the grey level of the paper: the 90th percentile of `grey`.
//
// Fails (with a reason) on an image of other than 3 or 4 channels, an
// option out of its range or when memory runs out.

#include <cstdint>
#include <vector>

#include "engine/image/image_buffer.h"
#include "engine/result.h"

namespace trimlet {

struct InkMapOptions {
  int workingSide = 1100;  // 64 .. 8192: the longer side of the working copy
  int windowRadius = 10;   // 2 .. 64 working pixels
  int inkContrast = 20;    // 1 .. 255 grey levels below the local mean
  int darkStep = 48;       // 1 .. 255 grey levels below the paper
  int blockSize = 8;       // 2 .. 64 working pixels
};

struct InkMap {
  enum Flag : uint8_t { kInk = 1, kDark = 2, kPicture = 4 };
  int width = 0;
  int height = 0;
  int scale = 1;  // source pixels per working pixel, each way
  int paper = 255;
  std::vector<uint8_t> grey;
  std::vector<uint8_t> ink;
  std::vector<uint8_t> flags;

  size_t index(int x, int y) const { return size_t(y) * size_t(width) + size_t(x); }
};

Result<InkMap> makeInkMap(const ImageBuffer& image, const InkMapOptions& options);

}  // namespace trimlet
