// ImagePipeline with boxes given instead of found (see image_pipeline.h).
#include <utility>

#include "pipeline/image_pipeline.h"

namespace trimlet {

PanelUpdate ImagePipeline::ApplyBoxes(const std::vector<GivenBox>& boxes,
                                      const CropSettings& settings, bool& ok) {
  GivenPage page;
  page.boxes = boxes;
  // The page takes the backgrounds last kept in pageBackgrounds_, so a call with boxes alone keeps
  // the stored backgrounds instead of clearing them.
  page.backgrounds = pageBackgrounds_;
  return ApplyBoxes(page, settings, ok);
}

PanelUpdate ImagePipeline::ApplyBoxes(const GivenPage& page, const CropSettings& settings,
                                      bool& ok) {
  PanelUpdate update;
  // ok stays false on every early return; only the end of a successful apply sets it to true.
  ok = false;
  if (chosenFileMissing() || source_.empty()) {
    boxesFailure_ = "No image is shown.";
    return update;
  }
  if (!applyGivenBoxes(page, settings, update)) return update;
  // The page and its backgrounds are stored only after applyGivenBoxes succeeded, so a failing
  // page leaves the previous ones in place.
  givenBoxes_ = page;
  pageBackgrounds_ = page.backgrounds;
  ok = true;
  return update;
}

bool ImagePipeline::applyGivenBoxes(const GivenPage& page, const CropSettings& work,
                                    PanelUpdate& update) {
  CropInputs in = inputs(work);
  in.composite = true;
  // No box is a page without a photo, not a failure: nothing to show.
  in.batch = page.boxes.empty();
  auto out = cropGivenBoxes(source_, in, page, &givenPieces_);
  if (!out) {
    boxesFailure_ = out.reason();
    return false;
  }
  // A successful crop clears any reason left by an earlier failure.
  boxesFailure_.clear();
  if (!out->pieces.empty()) takePhotoRun(*out, update);
  // The result and pieces are replaced before showResult and statusSizes run, so both report the
  // new crop.
  result_ = std::move(out->result);
  pieces_ = std::move(out->pieces);
  view_->showResult(result_);
  view_->updateStatus(statusSizes());
  return true;
}

}  // namespace trimlet
