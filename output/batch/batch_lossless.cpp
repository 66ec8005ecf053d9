// When a batch cuts JPEG files losslessly (see batch_lossless.h).
#include "output/batch/batch_lossless.h"

#include "engine/geometry/rotate.h"

namespace trimlet {

// The road only cuts when there is no fixed size and no edge check, and the picture is not turned.
// In manual mode the set angle must give no quarter turn, no remainder and no flip; otherwise the
// piece's angle must be exactly zero.
bool roadOnlyCuts(const CropSettings& s, const CropPiece& piece) {
  if (s.fixedSize || s.edgeCheck) return false;
  if (s.croppingMode == CroppingMode::kManual) {
    const RotationPlan plan = planRotation(s.rotationDegree);
    return plan.quarterTurns == 0 && plan.remaining == 0.0 && !s.flipHorizontal && !s.flipVertical;
  }
  return piece.degrees == 0.0;
}

bool wantsLosslessCut(const CropSettings& s, SourceFormat source, SourceFormat writer,
                      const CropPiece& piece) {
  return s.losslessJpeg && source == SourceFormat::kJpeg && writer == SourceFormat::kJpeg &&
         roadOnlyCuts(s, piece);
}

// Buffer rows count from the bottom: with sourceHeight 100 and rowEnd 80, the picture box's y is
// 20.
PixelBox pictureBox(const CropBox& box, int sourceHeight) {
  return PixelBox{box.left, sourceHeight - box.rowEnd, box.width(), box.height()};
}

}  // namespace trimlet
