#pragma once
// Gathering the pieces of a split (the colour road's photos, the album
// finder's) into one outcome.
//
//   addSplitPiece  takes one piece's own crop `one` into `all`: the smallest
//                  cut limits of the pieces so far (the result's with the
//                  lowering and scaled size that came with it), the first
//                  piece's box as the outcome's box, and `record` appended
//                  with `one`'s result as its image. `record` is the piece as
//                  the caller describes it (its box, outline, verdict ...).

#include "pipeline/crop_road.h"

namespace trimlet {

void addSplitPiece(CropOutcome& all, CropOutcome one, CropPiece record);

}  // namespace trimlet
