// Gathering a split's pieces (see split_pieces.h).
#include "pipeline/split_pieces.h"

#include <utility>

namespace trimlet {

void addSplitPiece(CropOutcome& all, CropOutcome one, CropPiece record) {
  const bool first = all.pieces.empty();
  // The first piece sets the limits and later pieces can only lower them. Limits of 12, then 8,
  // then 10 leave 8.
  if (first || one.boxCutLimit < all.boxCutLimit) all.boxCutLimit = one.boxCutLimit;
  // lowered and scaledSize are always taken from the same piece as the smallest result limit.
  if (first || one.resultCutLimit < all.resultCutLimit) {
    all.resultCutLimit = one.resultCutLimit;
    all.lowered = one.lowered;
    all.scaledSize = one.scaledSize;
  }
  if (first) all.box = record.box;
  record.image = std::move(one.result);
  all.pieces.push_back(std::move(record));
}

}  // namespace trimlet
