#pragma once
// Reads the photos a trimlet-batch report (--report FILE.json) says it found.
//
// Per file of "files": its "source", "width", "height", "status" and the
// pieces. A piece's rectangle is its "rect" ({cx, cy, width, height, angle},
// source pixels, angle in degrees clockwise on screen) when the report has
// one; a report without it (batches that only record the axis-aligned
// "box": {x, y, width, height}, from the top-left corner) gives the box as a
// rectangle at angle 0. A file without "pieces" counts as no photo found.
// The JSON reader takes RFC 8259 text (any nesting up to 200 levels); a
// file that is not such text, or has no "files" array, is refused with a
// reason, and nothing is returned.

#include <string>
#include <vector>

#include "album_score.h"

namespace trimlet::album {

struct ReportFile {
  std::string source;
  int width = 0;
  int height = 0;
  std::string status;
  std::vector<RotatedRect> pieces;
  std::vector<double> confidence;  // per piece, -1 when the report gives none
  int piecesFromBox = 0;           // pieces that had no "rect"
  bool review = false;
};

// True on success; otherwise false with the reason in *error.
bool readReport(const std::string& text, std::vector<ReportFile>* files, std::string* error);

}  // namespace trimlet::album
