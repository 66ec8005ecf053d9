// ImagePipeline with boxes given instead of found (see image_pipeline.h).
#include <utility>

#include "pipeline/image_pipeline.h"

namespace trimlet {

bool ImagePipeline::ApplyBoxes(const std::vector<GivenBox>& boxes) {
  GivenPage page;
  page.boxes = boxes;
  page.backgrounds = pageBackgrounds_;
  return ApplyBoxes(page);
}

bool ImagePipeline::ApplyBoxes(const GivenPage& page) {
  if (chosenFileMissing() || source_.empty()) {
    boxesFailure_ = "No image is shown.";
    return false;
  }
  if (!applyGivenBoxes(page)) return false;
  givenBoxes_ = page;
  pageBackgrounds_ = page.backgrounds;
  return true;
}

bool ImagePipeline::applyGivenBoxes(const GivenPage& page) {
  CropInputs in = inputs();
  in.composite = true;
  // No box is a page without a photo, not a failure: nothing to show.
  in.batch = page.boxes.empty();
  auto out = cropGivenBoxes(source_, in, page);
  if (!out) {
    boxesFailure_ = out.reason();
    return false;
  }
  boxesFailure_.clear();
  if (!out->pieces.empty()) {
    inwardCutLimit_ = out->boxCutLimit;
    panel_.setInwardCutLimit(inwardCutLimit_);
    cropBox_ = out->box;
    takeBack(*out);
    inwardCutLimit_ = out->resultCutLimit;
  }
  result_ = std::move(out->result);
  pieces_ = std::move(out->pieces);
  view_->showResult(result_);
  view_->updateStatus(statusSizes());
  return true;
}

}  // namespace trimlet
