#pragma once
// Generated document pages for the content-skew tests and benchmark: lines of
// text-like blobs (letters of random widths with ascenders and descenders,
// grouped into words), tables, staves with notes, a narrow receipt, a page
// with a photograph and text, handwriting-like strokes, and the pages that
// have nothing to measure (blank, one picture, noise). Drawn upright, then
// turned clockwise as displayed by `degrees` (turnImage) on white, so the
// straightening turn that undoes it is -degrees; then, as a scanner would
// add them, blur, noise and dark borders. The same recipe always gives the
// same page. Needs only the engine, so the benchmark can use it too.

#include <cstdint>

#include "engine/image/image_buffer.h"

namespace trimlet::test {

enum class DocumentKind {
  kText,
  kTable,
  kStaves,
  kReceipt,
  kPhotoAndText,
  kHandwriting,
  kBlank,
  kOnePicture,
  kNoise
};

const char* documentKindName(DocumentKind kind);

struct DocumentRecipe {
  DocumentKind kind = DocumentKind::kText;
  int width = 850;  // about 100 dpi for A4-like pages
  int height = 1100;
  double degrees = 0;  // clockwise as displayed
  uint32_t seed = 1;
  int letterHeight = 10;  // x-height of the text, pixels
  bool blur = false;      // a 3 x 3 box blur
  int noise = 0;          // uniform noise of +- this many grey levels
  int border = 0;         // dark scanner border on every side, pixels
};

// Fails only when the size is not allowed or memory runs out (empty image).
ImageBuffer makeDocumentPage(const DocumentRecipe& recipe);

}  // namespace trimlet::test
