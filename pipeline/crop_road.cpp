// One image's road from decoded pixels to the result (see crop_road.h).
#include "pipeline/crop_road.h"

#include <algorithm>
#include <utility>

#include "engine/geometry/mirror.h"
#include "pipeline/crop_engine.h"
#include "pipeline/photo_road.h"

namespace trimlet {

// Each named method gets its text; kNone and any other value fall to the default, an empty string.
const char* tiltMethodText(TiltMethod method) {
  switch (method) {
    case TiltMethod::kOutline: return "outline";
    case TiltMethod::kContent: return "content";
    case TiltMethod::kTooLittle: return "too little to tell";
    default: return "";
  }
}

void configureDetector(BackgroundDetector& detector, CroppingMode mode,
                       const CropSettings& gathered, bool wholeSelect) {
  // Outside Auto Crop all three parameters are 0, so every pixel counts as foreground and
  // detection yields the whole image; WholeSelect is passed on in every mode.
  const bool automatic = mode == CroppingMode::kAuto;
  detector.setTolerance(automatic ? gathered.tolerance : 0);
  detector.setNoiseThreshold(automatic ? gathered.noiseThreshold : 0);
  detector.setFilterSize(automatic ? gathered.filterSize : 0);
  detector.setWholeSelect(wholeSelect);
}

CropBox chooseCropBox(const DetectedRect& detected, const CropSettings& settings,
                      bool manualRectValid, const CropBox& manualBox, int width, int height) {
  if (settings.croppingMode != CroppingMode::kAuto && manualRectValid)
    return fitBoxInto(manualBox, width, height);
  DetectedRect r = detected;
  // The detected rectangle is inclusive, so an extent of width or more (e.g. left 0, right 100 on
  // a 100-wide image) reaches past the image and is replaced by the whole of it.
  if (r.right - r.left >= width || r.bottom - r.top >= height)
    r = DetectedRect{0, 0, width - 1, height - 1};
  // Adding 1 makes right and bottom exclusive; fitBoxInto then holds the box inside the source.
  return fitBoxInto(CropBox{r.left, r.top, r.right + 1, r.bottom + 1}, width, height);
}

Result<CropOutcome> cropAtBox(const ImageBuffer& source, const CropBox& box,
                              const CropInputs& inputs) {
  CropOutcome outcome;
  outcome.box = box;
  // For a 200 x 120 box the limit is 120 / 2 - 1 = 59.
  outcome.boxCutLimit = std::min(box.width(), box.height()) / 2 - 1;
  Status run = runCropEngine(source, box, inputs, outcome);
  if (!run) return Result<CropOutcome>::failure(run);
  // Flips only apply in Manual Crop, and a shared box needs Auto Crop, so `result` always holds
  // pixels here.
  if (inputs.settings.croppingMode == CroppingMode::kManual) {
    if (inputs.settings.flipHorizontal) {
      auto mirrored = mirrorLeftRight(outcome.result);
      if (!mirrored) return Result<CropOutcome>::failure(mirrored.reason());
      outcome.result = mirrored.take();
    }
    if (inputs.settings.flipVertical) {
      auto mirrored = mirrorTopBottom(outcome.result);
      if (!mirrored) return Result<CropOutcome>::failure(mirrored.reason());
      outcome.result = mirrored.take();
    }
  }
  CropPiece piece;
  piece.box = box;
  // The outline is the box itself at 0 degrees: a box from column 10 to 30 is centred at 20.
  piece.outline = RotatedRect{(box.left + box.right) / 2.0, (box.bottomRow + box.rowEnd) / 2.0,
                              double(box.width()), double(box.height()), 0.0};
  piece.cutWidth = box.width();
  piece.cutHeight = box.height();
  outcome.pieces.push_back(std::move(piece));
  return outcome;
}

Result<CropOutcome> cropImage(const ImageBuffer& source, CropInputs inputs) {
  const int w = source.width();
  const int h = source.height();
  CropSettings& f = inputs.settings;
  // WholeSelect overwrites the panel rectangle before the manual box is built from it below.
  if (inputs.wholeSelect) {
    f.cropX = 0;
    f.cropY = 0;
    f.cropWidth = w;
    f.cropHeight = h;
  }
  configureDetector(inputs.detector, f.croppingMode, inputs.gathered, inputs.wholeSelect);
  // The photo road measures the foreground itself.
  if (findsPhotos(inputs)) {
    // Its pieces come from turned or cut-out copies, never from the source.
    inputs.shareSource = false;
    // The photo road returns here, so the detector is configured but not run on this road.
    return cropPhotos(source, inputs);
  }
  // Detection runs in both modes, and the outcome carries the detector as it leaves it.
  Status detected = inputs.detector.detect(source, inputs.gathered.backgroundColor);
  if (!detected) return Result<CropOutcome>::failure(detected);
  if (f.croppingMode == CroppingMode::kManual && inputs.manualRectValid)
    inputs.manualBox = manualCropBox(CropRect{f.cropX, f.cropY, f.cropWidth, f.cropHeight}, w, h);
  const CropBox box =
      chooseCropBox(inputs.detector.rectangle(), f, inputs.manualRectValid, inputs.manualBox, w, h);
  return cropAtBox(source, box, inputs);
}

}  // namespace trimlet
